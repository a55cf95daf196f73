#pragma once
// A sound player on a scene object: a clip with volume, pitch, loop and mute, routed to a
// mixer group whose volume multiplies its own. Play, pause/unpause, stop, position and
// is-playing go through the installed audio backend. A source set to play on awake
// starts when it is enabled; disabling or destroying it stops it. The mixer's volumes
// are re-applied every frame, so a changed mixer parameter is heard at once.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Component.h"

namespace scrivora::platform {

class AudioSource final : public Component {
public:
    bool playOnAwake = false;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A new clip stops the current one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    AudioMixerGroup* OutputGroup() const { return group_; }
    void SetOutputGroup(AudioMixerGroup* group);

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to 0.01..3
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // Plays the clip from the start (or from the time set while stopped).
    void Play();
    void Stop();
    // Pause keeps the position; UnPause resumes from it. Repeats do nothing.
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Seconds into the clip. Setting it needs a clip; it is clamped to the clip's length
    // and moves a playing or paused voice in place; a stopped source starts there.
    double Time() const;
    void SetTime(double seconds);

    // Gain sent to the backend: volume x group gain, 0 when muted.
    float EffectiveGain() const;

protected:
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    VoiceSettings Settings() const;
    void PushSettings();

    std::shared_ptr<const AudioClip> clip_;
    AudioMixerGroup* group_ = nullptr;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    double startTime_ = 0;
    VoiceId voice_ = 0;
    float pushedGain_ = -1;
};

}  // namespace scrivora::platform
