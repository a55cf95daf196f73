#pragma once
// What plays sounds: voices started from a clip at a position with a gain, a pitch and a
// loop flag, that can be paused, changed, stopped and asked for their position. The
// null backend keeps the playback state and time only (headless runs and tests); the
// SDL2_mixer backend also plays them. AudioDevice holds the one in use (the null
// backend until another is installed). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Callback.h"

namespace scrivora::platform {

using VoiceId = std::uint64_t;  // 0: none

struct VoiceSettings {
    float gain = 1;   // linear, source volume x mixer group
    float pitch = 1;  // playback speed factor, > 0
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, double startSeconds, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
    // Moves a voice to `seconds` into its clip (clamped to the clip), keeping it playing
    // or paused as it was.
    virtual void Seek(VoiceId voice, double seconds) = 0;
    // False once stopped, ended (not looping) or while paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip (0 for an unknown voice).
    virtual double Position(VoiceId voice) const = 0;
};

// Playback bookkeeping by the clock: a voice's position advances by real time x pitch
// from where it started, wraps when looping and ends at the clip's length. A voice
// that has ended stays known (position at the end) until stopped or started again.
// Clients on several threads of one process share it (the one device): its calls are
// serialised.
class NullAudioBackend : public AudioBackend {
public:
    // `nowSeconds` reads real time; by default the current runtime's real time since
    // start-up (so tests step it with the runtime's manual clock).
    explicit NullAudioBackend(std::function<double()> nowSeconds = {});
    const char* Name() const override { return "null"; }
    VoiceId Play(std::shared_ptr<const AudioClip> clip, double startSeconds, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    void Seek(VoiceId voice, double seconds) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    std::size_t VoiceCount() const {
        std::lock_guard lock(mutex_);
        return voices_.size();
    }
    // The settings a voice plays with (tests); none for an unknown voice.
    const VoiceSettings* Settings(VoiceId voice) const;

protected:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double anchorPosition = 0;  // position at anchorTime
        double anchorTime = 0;
        bool paused = false;
    };
    double Now() const;
    // Position without wrapping; whether a non-looping voice has ended.
    double RawPosition(const Voice& v) const;
    bool Ended(const Voice& v) const;
    std::map<VoiceId, Voice> voices_;
    mutable std::recursive_mutex mutex_;  // over voices_ and the id source

private:
    Callback<double()> now_;
    VoiceId nextId_ = 1;
};

class AudioDevice {
public:
    static AudioBackend& Current();
    // Null restores the null backend.
    static void Install(std::unique_ptr<AudioBackend> backend);
};

}  // namespace scrivora::platform
