// One client's audio state: the local ticks the sound debounce reads (injectable for tests), the
// published menu sounds and the wrapper registry pruned of destroyed entries.
#include "app/audio/AudioContext.h"

#include <algorithm>
#include <chrono>

#include "app/audio/BGMProvider.h"
#include "app/audio/MenuSounds.h"
#include "app/audio/SoundProvider.h"
#include "app/audio/ZoAudioSource.h"
#include "app/audio/ZoAudioSourceManager.h"

namespace scrivora {

AudioContext::AudioContext(AudioSettings& settings, std::function<bool()> isShuttingDown,
                           std::function<std::int64_t()> localTicks)
    : settings_(settings), isShuttingDown_(std::move(isShuttingDown)), localTicks_(std::move(localTicks)) {}

// The injected clock wins when one was given. Otherwise the system clock's time since its epoch is
// converted to 100-nanosecond units, so 1 ms counts as 10,000 ticks.
std::int64_t AudioContext::LocalTicks() const {
    if (localTicks_) return localTicks_();
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

ZoAudioSourceManager* AudioContext::Manager() const { return manager_.Get(); }
SoundProvider* AudioContext::Sounds() const { return sounds_.Get(); }
MenuSounds* AudioContext::Menu() const { return menu_.Get(); }
BGMProvider* AudioContext::Music() const { return music_.Get(); }
void AudioContext::PublishManager(ZoAudioSourceManager* manager) { manager_ = manager; }
void AudioContext::PublishSounds(SoundProvider* sounds) { sounds_ = sounds; }
void AudioContext::PublishMusic(BGMProvider* music) { music_ = music; }

// The handle tests false again once its menu sounds are destroyed, so a later instance can then
// take the place.
bool AudioContext::PublishMenu(MenuSounds* menu) {
    if (menu_) return false;
    menu_ = menu;
    return true;
}

void AudioContext::AddStarted(ZoAudioSource* source) { allAudioSources_.emplace_back(source); }

void AudioContext::DropDestroyed() {
    // A handle whose wrapper is gone tests false. Only this registry is pruned; the paused and
    // muted lists check their handles when they are walked.
    std::erase_if(allAudioSources_, [](const platform::Handle<ZoAudioSource>& h) { return !h; });
}

namespace {
bool IsRegisteredMusic(const ZoAudioSource* s) {
    return s && s->AudioSourceType == AudioType::BGM && s->RegisterAsAudiosource;
}
}  // namespace

void AudioContext::PauseAllBGM() {
    DropDestroyed();
    for (auto& h : allAudioSources_) {
        ZoAudioSource* s = h.Get();
        // Only music playing now is recorded, so UnpauseAllBGM does not start wrappers that were
        // already silent.
        if (!IsRegisteredMusic(s) || !s->IsPlaying()) continue;
        pausedAudioSources_.push_back(h);
        s->Pause();
    }
}

void AudioContext::UnpauseAllBGM() {
    // Taking the list out first means a second call with no pause in between finds nothing to
    // resume.
    auto paused = std::move(pausedAudioSources_);
    pausedAudioSources_.clear();
    for (auto& h : paused)
        if (ZoAudioSource* s = h.Get(); s && s->RegisterAsAudiosource) s->UnPause();
}

void AudioContext::MuteAllBGM() {
    DropDestroyed();
    for (auto& h : allAudioSources_) {
        ZoAudioSource* s = h.Get();
        if (!IsRegisteredMusic(s) || !s->IsPlaying()) continue;
        mutedAudioSources_.push_back(h);
        s->SetMute(true);
    }
}

void AudioContext::UnmuteAllBGM() {
    auto muted = std::move(mutedAudioSources_);
    mutedAudioSources_.clear();
    for (auto& h : muted) {
        ZoAudioSource* s = h.Get();
        if (!s || !s->RegisterAsAudiosource) continue;
        // Read before the volume is zeroed because it is the fade's target: at 0.6, FadeIn is
        // handed 0.6, where a later read would hand it 0.
        const float volume = s->Volume();
        // Zeroed while still muted, so that unmuting does not let the music through at its old
        // volume.
        s->SetVolume(0);
        s->SetMute(false);
        s->FadeIn(0.2, volume, 0, false);
    }
}

}  // namespace scrivora
