// The audio wrapper over one engine source: fades, pauses that follow the app's state, and
// positions taken from elapsed time.
#include "app/audio/ZoAudioSource.h"

#include <algorithm>
#include <cmath>

#include "app/audio/ZoAudioSourceManager.h"
#include "core/collections/ArrayExtensions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::AudioClip;
using platform::AudioSource;
using platform::Handle;
using platform::TimedStep;

namespace {

// The engine's approximate float equality.
bool Approximately(double a, double b) {
    // The tolerance is a millionth of the larger value, with a tiny floor. Without the floor two
    // zeros would not count as equal, since the comparison is strict and the relative part would
    // be 0.
    return std::fabs(b - a) < std::max(1e-6 * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38 * 8);
}

double Ratio(double elapsed, double total) {
    if (!(total > 0)) return 1.0;  // a fade of no length is over at once
    return std::clamp(elapsed / total, 0.0, 1.0);
}

}  // namespace

// --- pass-through members --------------------------------------------------------------

std::shared_ptr<const AudioClip> ZoAudioSource::Clip() const { return Source() ? Source()->Clip() : nullptr; }
void ZoAudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (auto* s = Source()) s->SetClip(std::move(clip));
}
float ZoAudioSource::Volume() const { return Source() ? Source()->Volume() : 0.0f; }
void ZoAudioSource::SetVolume(float volume) {
    if (auto* s = Source()) s->SetVolume(volume);
}
bool ZoAudioSource::Loop() const { return Source() && Source()->Loop(); }
void ZoAudioSource::SetLoop(bool loop) {
    if (auto* s = Source()) s->SetLoop(loop);
}
float ZoAudioSource::Pitch() const { return Source() ? Source()->Pitch() : 1.0f; }
void ZoAudioSource::SetPitch(float pitch) {
    if (auto* s = Source()) s->SetPitch(pitch);
}
bool ZoAudioSource::Mute() const { return Source() && Source()->Mute(); }
void ZoAudioSource::SetMute(bool mute) {
    if (auto* s = Source()) s->SetMute(mute);
}
bool ZoAudioSource::IsPlaying() const { return Source() && Source()->IsPlaying(); }
double ZoAudioSource::TimeCode() const { return Source() ? Source()->Time() : 0.0; }
void ZoAudioSource::SetTimeCode(double seconds) {
    // Callers have to assign the clip before they seek, or the position is lost.
    if (auto* s = Source(); s && s->Clip()) s->SetTime(seconds);
}
void ZoAudioSource::Play() {
    if (auto* s = Source()) s->Play();
    // Cleared even without a source, so an old pause never makes a later Pause return early.
    isPaused_ = false;
}
void ZoAudioSource::Stop() {
    if (auto* s = Source()) s->Stop();
    isPaused_ = false;
}
void ZoAudioSource::DestroyWrapped() {
    if (auto* s = Source()) Component::Destroy(s);
    // The handle is emptied at once, so from here on the pass-through members act as if there were
    // no source, whenever the engine carries out the destruction.
    WrappedAudioSource.Reset();
}

void ZoAudioSource::CreateAudioSource(float volume, bool autoPlay) {
    // Added enabled without a clip, so nothing plays until one is assigned; the auto-play
    // flag then starts it whenever the source becomes active again.
    auto* source = Object().AddComponent<AudioSource>();
    source->playOnAwake = autoPlay;
    source->SetVolume(volume);
    WrappedAudioSource = source;
    // The manager may not be published yet; OnStarted sets the group again for that case.
    if (auto* manager = context_.Manager()) source->SetOutputGroup(manager->GetMixerGroup(*this));
}

// --- lifecycle ---------------------------------------------------------------------------

void ZoAudioSource::OnStarted() {
    context_.AddStarted(this);
    AudioSource* source = Source();
    if (source)
        if (auto* manager = context_.Manager()) source->SetOutputGroup(manager->GetMixerGroup(*this));
    // An auto-play source may already be running at this point. A looping one is paused and keeps
    // its position, another is stopped; after that StartPlayingOnStart decides whether it plays.
    if (source && source->playOnAwake && !VolumeInSettingsOff()) {
        if (source->Loop()) Pause();
        else
            Stop();
    }
    if (StartPlayingOnStart) Play();
}

void ZoAudioSource::OnEnabled() {
    if (auto* s = Source()) s->SetEnabled(true);
}

void ZoAudioSource::OnDisabled() {
    if (auto* s = Source()) s->SetEnabled(false);
    // A pause does not outlast being disabled: UnPause then does nothing, and the next Pause takes
    // effect again.
    isPaused_ = false;
}

bool ZoAudioSource::VolumeInSettingsOff() const {
    const float volume = AudioSourceType == AudioType::Sound ? context_.Settings().SoundVolume.Value()
                                                             : context_.Settings().MusicVolume.Value();
    return volume < 0.01f;
}

// --- one-shots ---------------------------------------------------------------------------

void ZoAudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, bool forceRestartClip) {
    if (!clip || !Source()) return;
    // Clips are compared by identity, so a request for the clip already playing lets it run on
    // instead of starting it over.
    if (!forceRestartClip && IsPlaying() && Clip() == clip) return;
    Stop();
    SetLoop(false);
    SetClip(clip);
    SetVolume(volume);
    Play();
}

float ZoAudioSource::PlayOneVariationShot(const AudioClipSetPtr& clips, float volume, bool forceRestartClip) {
    if (!clips || clips->clips.empty() || VolumeInSettingsOff()) return 0.0f;
    // Without force, any clip of the set that is still playing blocks a new pick, not just the
    // same one.
    if (!forceRestartClip && IsPlaying() && clips->Contains(Clip().get())) return 0.0f;
    auto clip = ArrayExtensions::RandomElement(clips->clips);
    if (!clip) return 0.0f;
    PlayOneShot(clip, volume, false);  // a forced pick of the clip already playing leaves it playing
    return float(clip->Length());
}

TimedStep ZoAudioSource::DelayedPlayStep(double delaySeconds) {
    co_await platform::WaitSeconds(delaySeconds);
    Play();
}

// Requests do not replace one another: two calls give two separate starts.
void ZoAudioSource::PlayDelayed(double delaySeconds) { StartStep(DelayedPlayStep(delaySeconds)); }

// --- snippets and fades ------------------------------------------------------------------

void ZoAudioSource::PlaySnippetOf(const std::shared_ptr<const AudioClip>& clip, double startSecond, double duration,
                                  float volume, bool endWithFadeOut, double fadeOutTime) {
    PlaySnippetOfWithFadeInAndOut(clip, startSecond, duration, volume, false, 0, endWithFadeOut, fadeOutTime);
}

void ZoAudioSource::PlaySnippetOfWithFadeInAndOut(const std::shared_ptr<const AudioClip>& clip, double startSecond,
                                                  double duration, float volume, bool startWithFadeIn,
                                                  double fadeInTime, bool endWithFadeOut, double fadeOutTime) {
    if (VolumeInSettingsOff()) return;
    // Ends the fades, sequence and timed stop of earlier requests; a timed stop left over from the
    // last snippet would otherwise cut this one short.
    StopAllSteps();
    Stop();
    // Checked after the stop, so a null clip still silences the wrapper.
    if (!clip) return;
    SetLoop(false);
    SetClip(clip);
    SetVolume(volume);
    SetTimeCode(startSecond);
    if (startWithFadeIn) FadeIn(fadeInTime, volume, 0, true);
    else
        Play();
    // A duration of 0 sets no timed stop, and the clip plays to its end.
    if (!Approximately(duration, 0.0)) StopInXSeconds(duration, endWithFadeOut, fadeOutTime);
}

void ZoAudioSource::FadeIn(double fadeTime, float targetVolume, double stepLength, bool breakExistingSequence) {
    // Two fades at once would both write the volume, so the older one ends first. A running
    // sequence is a separate step and goes on changing clips under the fade unless the caller asks
    // to break it.
    StopStep(fadeInTimedStep_);
    if (breakExistingSequence) StopStep(sequenceTimedStep_);
    fadeInTimedStep_ = StartStep(FadeInStep(fadeTime, targetVolume, stepLength));
}

TimedStep ZoAudioSource::FadeInStep(double fadeTime, float targetVolume, double stepLength) {
    // Volumes end at 1: a higher target could never be reached.
    const float target = std::clamp(targetVolume, 0.0f, 1.0f);
    co_await platform::EndOfFrame();
    // Silenced before it starts, so nothing is heard at the old volume.
    SetVolume(0);
    Play();
    double elapsed = 0;
    // The volume itself ends the loop, so a target of 0 leaves at once with the clip playing
    // silently, and a volume raised to the target from outside ends the fade early.
    while (Source() && Volume() < target) {
        // Time is added before the volume is set, so the first value is already one step up. With
        // steps of 0.25 s, a fade of 1 s and a target of 0.8 the volumes are 0.2, 0.4, 0.6 and
        // 0.8.
        elapsed += stepLength > 0 ? stepLength : GetRuntime().DeltaTime();
        SetVolume(float(target * Ratio(elapsed, fadeTime)));
        if (stepLength > 0) co_await platform::WaitSeconds(stepLength);
        else
            co_await platform::NextFrame();
    }
}

TimedStep ZoAudioSource::FadeOut(double fadeTime, float targetVolume, bool stopAfterwards) {
    // Runs on whichever component the caller chose, so it holds this wrapper weakly.
    Handle<ZoAudioSource> self(this);
    // Fetched now, because the wrapper that gives access to it may be gone after a wait.
    platform::Runtime& runtime = GetRuntime();
    const float start = Volume();
    double elapsed = 0;
    while (self && self->Volume() > 0) {
        elapsed += runtime.DeltaTime();
        // Linear from the starting volume: from 0.8 to 0 over 2 s, the volume after 0.5 s is 0.6.
        self->SetVolume(float(start + (targetVolume - start) * Ratio(elapsed, fadeTime)));
        co_await platform::NextFrame();
    }
    if (!self) co_return;
    if (targetVolume < 0.05f && stopAfterwards) {
        // The starting volume comes back only after the stop, so it is not heard now but the next
        // Play is audible.
        self->Stop();
        self->SetVolume(start);
    }
}

// --- timed stop and cut-off ----------------------------------------------------------------

void ZoAudioSource::StopInXSeconds(double stopTime, bool endWithFadeOut, double fadeOutTime) {
    // The fade belongs to the stop time: a stop after 5 s with a fade of 2 s begins fading at 3 s.
    // A fade longer than the stop time begins at once.
    const double lead = endWithFadeOut ? std::max(0.0, stopTime - fadeOutTime) : stopTime;
    StartStep(TimedStopStep(lead, endWithFadeOut, fadeOutTime));
}

TimedStep ZoAudioSource::TimedStopStep(double leadTime, bool endWithFadeOut, double fadeOutTime) {
    const double start = GetRuntime().Time();
    while (GetRuntime().Time() - start < leadTime) co_await platform::NextFrame();
    // The fade runs as a step of its own on this wrapper, so StopAllSteps ends it as well.
    if (endWithFadeOut) StartStep(FadeOut(fadeOutTime, 0, true));
    else
        Stop();
}

void ZoAudioSource::EndPlayAt(double timeStampSeconds) { StartStep(EndPlayAtStep(timeStampSeconds)); }

TimedStep ZoAudioSource::EndPlayAtStep(double timeStamp) {
    const auto clip = Clip();
    // A time stamp past the end of the clip could never be reached, so there is nothing to watch.
    if (!clip || timeStamp > clip->Length()) co_return;
    // Watches until the step itself is ended. With a stamp of 12 s a looping source repeats its
    // first 12 s, while another is stopped there, and again after a later Play. The wait stands at
    // the top so that both continues pass through it.
    for (;;) {
        co_await platform::EndOfFrame();
        if (!(IsPlaying() || (Source() && Source()->IsPaused()))) continue;
        if (TimeCode() < timeStamp) continue;
        if (Loop()) SetTimeCode(0);
        else
            Stop();
    }
}

// --- sequences ---------------------------------------------------------------------------

void ZoAudioSource::PlaySequence(std::vector<std::shared_ptr<const AudioClip>> clips, double skipSeconds,
                                 std::optional<float> volume) {
    if (clips.empty() || VolumeInSettingsOff()) return;
    const float v = volume.value_or(Volume());
    // Leftover steps would fade or stop the new sequence, or change clips against it.
    StopAllSteps();
    sequenceTimedStep_ = StartStep(SequenceStep(std::move(clips), skipSeconds));
    SetVolume(v);
}

TimedStep ZoAudioSource::SequenceStep(std::vector<std::shared_ptr<const AudioClip>> clips, double skipSeconds) {
    // Running end position of the clips within the whole list. For clips of 10, 20 and 30 s and a
    // skip of 15 s, the first is passed over, the second starts at 15 - 10 = 5 s and the third at
    // 0.
    double end = 0;
    bool first = true;
    for (const auto& clip : clips) {
        if (!clip) continue;
        const double clipStart = end;
        end += clip->Length();
        if (end < skipSeconds) continue;
        const double from = first ? std::max(0.0, skipSeconds - clipStart) : 0.0;
        first = false;
        SetClip(clip);
        SetPitch(1);
        // Stopped first, so that Play begins at the position set next.
        Stop();
        SetTimeCode(from);
        Play();
        // Time counts only in frames in which the source plays, so a pause holds the
        // sequence. A clip that ended by itself (its last frame's time not yet counted)
        // or was stopped from outside moves the sequence on instead of holding it forever.
        const double wait = clip->Length() - from;
        double played = 0;
        while (played < wait) {
            co_await platform::NextFrame();
            if (IsPlaying()) played += GetRuntime().DeltaTime();
            else if (!(Source() && Source()->IsPaused()) && !isPaused_)
                break;
        }
    }
    // Also reached when the skip passes over the whole list, which leaves the source silent.
    Stop();
}

// --- pause -------------------------------------------------------------------------------

void ZoAudioSource::Pause() {
    if (isPaused_) return;
    isPaused_ = true;
    if (auto* s = Source()) s->Pause();
}

void ZoAudioSource::UnPause() {
    // Lifts only a pause made through this wrapper. A Play, Stop or disable since then has cleared
    // the flag, and the call does nothing.
    if (!isPaused_) return;
    isPaused_ = false;
    if (auto* s = Source()) s->UnPause();
}

}  // namespace scrivora
