#pragma once
// Sounds through SDL2_mixer's audio device: SDL2_mixer decodes the clips (WAV and Ogg
// Vorbis, converted to the device's rate and channels) on first use and they are kept
// while the backend lives; the voices are mixed by our own VoiceMixer in SDL2_mixer's
// mix hook, so a voice plays at any pitch (resampled), can be started at or moved to
// any position, and can switch looping while it plays. The playback time reported to
// callers is kept as in the null backend, by the clock and the pitch. Gains above 1 play
// at full volume. Main thread only (the mix hook runs on SDL's audio thread, under a lock).
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"

namespace scrivora::platform {

struct AudioDeviceConfig {
    int frequencyHz = 48000;
    int channels = 2;
    int bufferFrames = 1024;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (frequencyHz <= 0) return "frequencyHz must be above 0";
        if (channels < 1 || channels > 8) return "channels must be 1 to 8";
        if (bufferFrames <= 0) return "bufferFrames must be above 0";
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
    void Seek(VoiceId voice, double seconds) override;
    bool IsPlaying(VoiceId voice) const override;

    // Voices the mixer is sounding now (tests).
    std::size_t MixingVoiceCount() const;
    // Mixer cursor of a voice in seconds (tests: follows the audio thread, not the clock).
    double MixerPosition(VoiceId voice) const;

private:
    SdlMixerBackend(int frequencyHz, int channels) : frequencyHz_(frequencyHz), mixer_(channels), channels_(channels) {}
    std::shared_ptr<const PcmBuffer> Decode(const std::shared_ptr<const AudioClip>& clip);
    static void MixHook(void* self, unsigned char* stream, int bytes);

    int frequencyHz_;
    mutable std::mutex mixLock_;  // guards mixer_ against the audio thread
    VoiceMixer mixer_;
    int channels_;
    std::set<VoiceId> undecodable_;  // timed, never heard, never "playing"
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, std::shared_ptr<const PcmBuffer>>> decoded_;
};

}  // namespace scrivora::platform
