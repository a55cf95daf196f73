// The sound player component: keeps its clip and settings and passes play, pause, stop and changes
// to the backend's voice.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace scrivora::platform {

// Keeps a sound's clip and settings on the component and forwards them to the current audio
// backend through one voice id, where 0 means no voice. Setters store the value first and then
// push all settings to the voice if there is one. Starting creates the voice, stopping drops it,
// and the frame update pushes again when the resulting gain has changed.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    startTime_ = 0;
}

void AudioSource::SetOutputGroup(AudioMixerGroup* group) {
    group_ = group;
    PushSettings();
}

void AudioSource::SetVolume(float volume) {
    // NaN and infinity keep the previous volume, since std::clamp would let a NaN through.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
    PushSettings();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 3.0f) : pitch_;
    PushSettings();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    PushSettings();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushSettings();
}

float AudioSource::EffectiveGain() const {
    if (mute_) return 0;
    return volume_ * (group_ ? group_->Gain() : 1.0f);
}

VoiceSettings AudioSource::Settings() const { return {EffectiveGain(), pitch_, loop_}; }

void AudioSource::PushSettings() {
    if (!voice_) return;
    const VoiceSettings s = Settings();
    AudioDevice::Current().Change(voice_, s);
    pushedGain_ = s.gain;
}

void AudioSource::Play() {
    if (!clip_) return;
    auto& backend = AudioDevice::Current();
    // Playing again restarts the sound: the old voice is stopped first so that it does not sound
    // on beneath the new one.
    if (voice_) backend.Stop(voice_);
    const VoiceSettings s = Settings();
    voice_ = backend.Play(clip_, startTime_, s);
    pushedGain_ = s.gain;
    // The time set while stopped serves one start only; the next Play begins at 0.
    startTime_ = 0;
    paused_ = false;
}

void AudioSource::Stop() {
    if (voice_) AudioDevice::Current().Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!voice_ || paused_) return;
    AudioDevice::Current().SetPaused(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!voice_ || !paused_) return;
    AudioDevice::Current().SetPaused(voice_, false);
    paused_ = false;
}

bool AudioSource::IsPlaying() const { return voice_ && AudioDevice::Current().IsPlaying(voice_); }

double AudioSource::Time() const { return voice_ ? AudioDevice::Current().Position(voice_) : startTime_; }

void AudioSource::SetTime(double seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    const double at = std::clamp(seconds, 0.0, clip_->Length());
    auto& backend = AudioDevice::Current();
    // A paused voice also reports that it is not playing, so it is excluded here and can be moved
    // in place. A voice that ran out is dropped instead, because seeking it back would make it
    // sound again without a Play.
    if (voice_ && !paused_ && !backend.IsPlaying(voice_)) Stop();  // it ended: stopped now
    if (!voice_) {
        startTime_ = at;
        return;
    }
    backend.Seek(voice_, at);
}

void AudioSource::OnEnabled() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnUpdate() {
    // A mixer group does not notify its sources, so the gain is recomputed and compared with the
    // last one pushed; an unchanged gain costs no backend call.
    if (voice_ && EffectiveGain() != pushedGain_) PushSettings();
}

void AudioSource::OnDisabled() { Stop(); }
// A Stop after an earlier one finds voice_ at 0 and makes no backend call.
void AudioSource::OnDestroyed() { Stop(); }

}  // namespace scrivora::platform
