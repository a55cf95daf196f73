#pragma once
// Sounds through SDL2_mixer: each voice plays on a mixer channel; clips are decoded by
// SDL2_mixer (WAV and Ogg Vorbis) on first use and kept while the backend lives. The
// playback time is kept as in the null backend. SDL2_mixer cannot change the speed of a
// channel, so voices play at pitch 1 (and their time runs at pitch 1); gains above 1
// play at full volume.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace scrivora::platform {

struct AudioDeviceConfig {
    int frequencyHz = 48000;
    int channels = 2;
    int bufferFrames = 1024;
    int mixerChannels = 32;  // voices heard at once
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (frequencyHz <= 0) return "frequencyHz must be above 0";
        if (channels < 1 || channels > 8) return "channels must be 1 to 8";
        if (bufferFrames <= 0) return "bufferFrames must be above 0";
        if (mixerChannels <= 0) return "mixerChannels must be above 0";
        return {};
    }
};

class SdlMixerBackend final : public NullAudioBackend {
public:
    // None (reason in `error`) when no audio device can be opened.
    static std::unique_ptr<SdlMixerBackend> Open(const AudioDeviceConfig& config = {}, std::string* error = nullptr);
    ~SdlMixerBackend() override;

    const char* Name() const override { return "sdl_mixer"; }
    VoiceId Play(std::shared_ptr<const AudioClip> clip, double startSeconds, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    struct Channel {
        VoiceId voice = 0;
        Mix_Chunk* offsetChunk = nullptr;  // a view into a decoded chunk, for starts past 0
    };
    SdlMixerBackend() = default;
    Mix_Chunk* Decode(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(VoiceId voice) const;
    void ReleaseChannel(int channel);

    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, Mix_Chunk*>> chunks_;
    std::vector<Channel> channels_;
    int bytesPerFrame_ = 4;
    int frequencyHz_ = 48000;
};

}  // namespace scrivora::platform
