// The silent backend: voices advance on a clock (the runtime's real time by default) so positions
// and ends behave as on a device; a pitch change re-anchors the voice.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/ServiceSlot.h"

namespace scrivora::platform {

// Simulates playback by arithmetic on a clock, without producing sound. Each voice stores an
// anchor, a position and the time it was taken, and its current position is computed from these
// and the pitch when asked. Pausing, seeking and changing settings write a new anchor, so no
// periodic update is needed. The voice table is accessed under a mutex. The end of the file holds
// the process-wide slot through which callers reach the installed backend.
NullAudioBackend::NullAudioBackend(std::function<double()> nowSeconds) : now_(std::move(nowSeconds)) {}

double NullAudioBackend::Now() const {
    // A clock given to the constructor wins, then the current runtime's real time, then the steady
    // clock when there is no runtime.
    if (now_) return now_();
    if (Runtime* runtime = Runtime::Current()) return runtime->RealtimeSinceStartup();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double NullAudioBackend::RawPosition(const Voice& v) const {
    if (v.paused) return v.anchorPosition;
    // An anchor of 2 s, a pitch of 1.5 and 4 s elapsed give 2 + 4 * 1.5 = 8 s. The result may
    // exceed the clip length; callers wrap or limit it.
    return v.anchorPosition + (Now() - v.anchorTime) * double(v.settings.pitch);
}

// A looping voice does not end, however far its raw position has run.
bool NullAudioBackend::Ended(const Voice& v) const { return !v.settings.loop && RawPosition(v) >= v.clip->Length(); }

VoiceId NullAudioBackend::Play(std::shared_ptr<const AudioClip> clip, double startSeconds,
                               const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    if (!clip) return 0;
    Voice v;
    v.clip = std::move(clip);
    v.settings = settings;
    // Written as a negated comparison so that NaN, which fails every comparison, is replaced too.
    if (!(v.settings.pitch > 0) || !std::isfinite(v.settings.pitch)) v.settings.pitch = 1;
    v.anchorPosition = std::isfinite(startSeconds) ? std::clamp(startSeconds, 0.0, v.clip->Length()) : 0.0;
    v.anchorTime = Now();
    const VoiceId id = nextId_++;
    voices_[id] = std::move(v);
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused == paused) return;
    Voice& v = it->second;
    // The position must be taken before the time and the flag change, because RawPosition depends
    // on both. When resuming, it returns the frozen position, so the time spent paused is not
    // counted.
    v.anchorPosition = RawPosition(v);
    v.anchorTime = Now();
    v.paused = paused;
}

void NullAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    // Re-anchor so a pitch change only affects time from now on.
    v.anchorPosition = RawPosition(v);
    v.anchorTime = Now();
    // The new settings go in only after the position was computed with the old pitch. After 10 s
    // at pitch 1, a change to pitch 2 continues from 10 s; the other order would jump to 20 s.
    v.settings = settings;
    if (!(v.settings.pitch > 0) || !std::isfinite(v.settings.pitch)) v.settings.pitch = 1;
}

void NullAudioBackend::Seek(VoiceId voice, double seconds) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end() || !std::isfinite(seconds)) return;
    Voice& v = it->second;
    // Only the anchor moves, so a paused voice stays paused at the new position.
    v.anchorPosition = std::clamp(seconds, 0.0, v.clip->Length());
    v.anchorTime = Now();
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused && !Ended(it->second);
}

double NullAudioBackend::Position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    const Voice& v = it->second;
    const double length = v.clip->Length();
    const double raw = RawPosition(v);
    // Returning early for an empty clip keeps std::fmod from dividing by a zero length.
    if (length <= 0) return 0;
    // With a 4 s clip, a raw position of 9 s is reported as 1 s into the third pass.
    if (v.settings.loop) return std::fmod(raw, length);
    return std::min(raw, length);
}

const VoiceSettings* NullAudioBackend::Settings(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    // The pointer refers to the stored voice, so it must not be used after that voice is stopped;
    // the lock ends with this call.
    return it == voices_.end() ? nullptr : &it->second.settings;
}

namespace {
// Per process on purpose: the one sound device, which every client of the process plays on.
ServiceSlot<AudioBackend>& Slot() {
    static ServiceSlot<AudioBackend> slot([] { return std::make_shared<NullAudioBackend>(); });
    return slot;
}
}  // namespace

AudioBackend& AudioDevice::Current() { return *Slot().Get(); }

void AudioDevice::Install(std::unique_ptr<AudioBackend> backend) { Slot().Install(std::move(backend)); }

}  // namespace scrivora::platform
