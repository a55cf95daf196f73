#pragma once
// The wrapper through which every sound and all music play: it drives one engine audio
// source and adds what the game needs on top of plain playback. Playing only while the
// volume setting of its type allows it, a random variation from a clip set, a snippet
// of a clip with fades, linear fades in and out, a timed stop, a cut-off at a time
// stamp, a list of clips played as one sequence, and pause and mute of all music
// through the client's AudioContext. Every wait, fade and stop runs on game time, so a
// match pause (time scale 0) holds it. Steps end when the wrapper is disabled or
// destroyed. Main thread only.
//
// Sections: pass-through members; one-shots; snippets and fades; timed stop and
// cut-off; sequences; pause.
#include <memory>
#include <optional>
#include <vector>

#include "app/audio/AudioClipSet.h"
#include "app/audio/AudioContext.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

enum class AudioType { BGM = 0, Sound = 1 };

class ZoAudioSource final : public platform::Component {
public:
    explicit ZoAudioSource(AudioContext& context) : context_(context) {}

    AudioType AudioSourceType = AudioType::Sound;
    // Only registered music wrappers take part in pausing and muting all music.
    bool RegisterAsAudiosource = true;
    platform::Handle<platform::AudioSource> WrappedAudioSource;
    // Plays the source when the wrapper starts (volumes are adjusted first).
    bool StartPlayingOnStart = true;

    // Pass-through to the wrapped source (nothing without one).
    std::shared_ptr<const platform::AudioClip> Clip() const;
    void SetClip(std::shared_ptr<const platform::AudioClip> clip);
    float Volume() const;
    void SetVolume(float volume);
    bool Loop() const;
    void SetLoop(bool loop);
    float Pitch() const;
    void SetPitch(float pitch);
    bool Mute() const;
    void SetMute(bool mute);
    bool IsPlaying() const;
    double TimeCode() const;
    void SetTimeCode(double seconds);  // ignored while no clip is assigned
    void Play();
    void Stop();
    void DestroyWrapped();

    // Adds an engine source to this object with that volume and auto-play flag, routed
    // to the mixer group of this wrapper's type.
    void CreateAudioSource(float volume, bool autoPlay);

    void PlayOneShot(const std::shared_ptr<const platform::AudioClip>& clip, float volume, bool forceRestartClip);
    // Length of the chosen clip in seconds, or 0 when nothing was chosen.
    float PlayOneVariationShot(const AudioClipSetPtr& clips, float volume, bool forceRestartClip);
    void PlayDelayed(double delaySeconds);

    void PlaySnippetOf(const std::shared_ptr<const platform::AudioClip>& clip, double startSecond, double duration,
                       float volume, bool endWithFadeOut, double fadeOutTime);
    void PlaySnippetOfWithFadeInAndOut(const std::shared_ptr<const platform::AudioClip>& clip, double startSecond,
                                       double duration, float volume, bool startWithFadeIn, double fadeInTime,
                                       bool endWithFadeOut, double fadeOutTime);
    // Plays from volume 0 up to targetVolume over fadeTime (step length 0: every frame).
    void FadeIn(double fadeTime, float targetVolume, double stepLength, bool breakExistingSequence);
    // The fade-out routine: the caller runs it as a timed step (on any component). A
    // target above 0 is held every frame until that step is stopped.
    platform::TimedStep FadeOut(double fadeTime, float targetVolume, bool stopAfterwards);
    void StopInXSeconds(double stopTime, bool endWithFadeOut, double fadeOutTime);
    void EndPlayAt(double timeStampSeconds);
    void PlaySequence(std::vector<std::shared_ptr<const platform::AudioClip>> clips, double skipSeconds,
                      std::optional<float> volume = std::nullopt);

    void Pause();
    void UnPause();
    bool IsPaused() const { return isPaused_; }
    // True when the volume setting of this wrapper's type is below 0.01.
    bool VolumeInSettingsOff() const;

    const platform::StepHandle& FadeInTimedStep() const { return fadeInTimedStep_; }
    const platform::StepHandle& SequenceTimedStep() const { return sequenceTimedStep_; }

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    platform::AudioSource* Source() const { return WrappedAudioSource.Get(); }
    platform::TimedStep FadeInStep(double fadeTime, float targetVolume, double stepLength);
    platform::TimedStep TimedStopStep(double leadTime, bool endWithFadeOut, double fadeOutTime);
    platform::TimedStep EndPlayAtStep(double timeStamp);
    platform::TimedStep SequenceStep(std::vector<std::shared_ptr<const platform::AudioClip>> clips, double skipSeconds);
    platform::TimedStep DelayedPlayStep(double delaySeconds);

    AudioContext& context_;
    bool isPaused_ = false;
    platform::StepHandle fadeInTimedStep_;
    platform::StepHandle sequenceTimedStep_;
};

}  // namespace scrivora
