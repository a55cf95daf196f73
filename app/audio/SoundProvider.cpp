// Plays short sounds on a rotating pool of wrappers, dropping repeats of the same clip within the
// bounce window and requests during shutdown.
#include "app/audio/SoundProvider.h"

#include "app/audio/ZoAudioSource.h"
#include "core/DeterministicHasher.h"
#include "core/MiscFunctions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::AudioClip;

// The key comes from the name, so two clip objects with one name share a debounce time.
std::uint32_t SoundProvider::KeyOf(const AudioClip& clip) {
    return static_cast<std::uint32_t>(FixedStringHash(clip.Name()));
}

// Folds the upper half of the address into the lower: 0x7F1012345678 gives 0x12345678 ^ 0x7F10 =
// 0x12342968. Widening to 64 bits keeps the shift by 32 valid where pointers have only 32 bits.
std::uint32_t SoundProvider::KeyOf(const AudioClipSet& clips) {
    const auto address = reinterpret_cast<std::uintptr_t>(&clips);
    return static_cast<std::uint32_t>(address ^ (std::uint64_t(address) >> 32));
}

void SoundProvider::OnStarted() {
    context_.PublishSounds(this);
    for (int i = 0; i < AudioSources; ++i) {
        auto* wrapper = Object().AddComponent<ZoAudioSource>(context_);
        wrapper->AudioSourceType = AudioType::Sound;
        wrapper->StartPlayingOnStart = false;  // nothing to play yet
        wrapper->CreateAudioSource(1.0f, false);
        audioSources_.emplace_back(wrapper);
    }
    sceneChanged_ = platform::Event<platform::Scene*, platform::Scene*>::Scoped(
        GetRuntime().Scenes().ActiveSceneChanged, [this](platform::Scene*, platform::Scene*) { StopAllSources(); });
    context_.soundsInitialised = true;
}

// True means drop the request. A dropped repeat leaves the stored time alone, so a steady stream
// is thinned, not silenced: with a window of 100 ticks, requests at 0, 60 and 120 give play, drop,
// play.
bool SoundProvider::CheckBounce(std::uint32_t key) {
    auto& times = context_.ClipDebounce();
    const std::int64_t now = context_.LocalTicks();
    if (auto it = times.find(key); it != times.end() && now - it->second < kDebounceTicks) return true;
    times[key] = now;
    return false;
}

void SoundProvider::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                                bool reserved) {
    if (!clip) return;
    Request(clip, nullptr, volume, pitch, reserved);
}

void SoundProvider::PlayOneVariationShot(const AudioClipSetPtr& clips, float volume, float pitch, bool reserved) {
    if (!clips) return;
    Request(nullptr, clips, volume, pitch, reserved);
}

// Exactly one of clip and clips is set. Both callers reject null first, which the key lookup
// relies on.
void SoundProvider::Request(const std::shared_ptr<const AudioClip>& clip, const AudioClipSetPtr& clips, float volume,
                            float pitch, bool reserved) {
    if (context_.IsShuttingDown()) return;
    if (CheckBounce(clip ? KeyOf(*clip) : KeyOf(*clips))) return;
    if (reserved) {
        StartStep(ReservedStep(clip, clips, volume, pitch));
        return;
    }
    // The pool is empty until OnStarted has run, and the modulo below needs a size above 0.
    if (audioSources_.empty()) return;
    if (ZoAudioSource* wrapper = audioSources_[std::size_t(num_)].Get()) {
        wrapper->SetPitch(pitch);
        if (clip) wrapper->PlayOneShot(clip, volume, false);
        else
            wrapper->PlayOneVariationShot(clips, volume, false);
    }
    // With 4 wrappers, slot 3 is followed by (3 + 1) % 4 = 0.
    num_ = (num_ + 1) % int(audioSources_.size());  // advances even when nothing played
}

// The clip and set are taken by value, so this step shares their ownership across the wait. Its
// wrapper stays out of the pool, so later sounds cannot take it over.
platform::TimedStep SoundProvider::ReservedStep(std::shared_ptr<const AudioClip> clip, AudioClipSetPtr clips,
                                                float volume, float pitch) {
    auto* wrapper = Object().AddComponent<ZoAudioSource>(context_);
    wrapper->AudioSourceType = AudioType::Sound;
    wrapper->StartPlayingOnStart = false;  // it plays below; a start would replay it
    wrapper->CreateAudioSource(1.0f, false);
    wrapper->SetPitch(pitch);
    platform::Handle<ZoAudioSource> handle(wrapper);
    // Stays 0 when a single clip does not start, and the wrapper then lasts 1 s. A 2 s clip at
    // pitch 0.5 keeps it for 2 / 0.5 + 1 = 5 s.
    double length = 0;
    if (clip) {
        wrapper->PlayOneShot(clip, volume, false);
        if (wrapper->IsPlaying()) length = clip->Length();
    } else {
        length = wrapper->PlayOneVariationShot(clips, volume, false);
    }
    // The clip plays for its length divided by the pitch: a slowed sound is not cut off.
    co_await platform::WaitSeconds(length / double(wrapper->Pitch()) + 1.0);
    // The wrapper may have been destroyed during the wait, so the raw pointer is not used again.
    if (ZoAudioSource* w = handle.Get()) {
        w->DestroyWrapped();
        Component::Destroy(w);
    }
}

// Walks the pool only; wrappers made by ReservedStep are not in it.
void SoundProvider::StopAllSources() {
    for (auto& h : audioSources_) MiscFunctions::FlipFlop(h.Get());
}

}  // namespace scrivora
