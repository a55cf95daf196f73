#pragma once
// What one client's audio shares: the settings it reads, the published mixer manager,
// sound and music providers and menu sounds, the registry of wrappers that pausing or
// muting all music walks, the sound debounce times, and the flags the music keeps for
// the whole run. The client context owns one; every audio component is given it, so
// two clients in one process share nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "app/audio/AudioSettings.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

class ZoAudioSource;
class ZoAudioSourceManager;
class SoundProvider;
class MenuSounds;
class BGMProvider;

class AudioContext {
public:
    // `isShuttingDown` tells when the app quits (sounds are dropped then);
    // `localTicks` reads the local clock in 100-nanosecond ticks (the sound debounce).
    // Missing functions default to "never" and the system clock.
    AudioContext(AudioSettings& settings, std::function<bool()> isShuttingDown = {},
                 std::function<std::int64_t()> localTicks = {});

    AudioSettings& Settings() const { return settings_; }
    bool IsShuttingDown() const { return isShuttingDown_ && isShuttingDown_(); }
    std::int64_t LocalTicks() const;

    // Published instances (none until created, or once destroyed).
    ZoAudioSourceManager* Manager() const;
    SoundProvider* Sounds() const;
    MenuSounds* Menu() const;
    BGMProvider* Music() const;
    void PublishManager(ZoAudioSourceManager* manager);
    void PublishSounds(SoundProvider* sounds);
    // The first menu sounds published stay; false for a later one.
    bool PublishMenu(MenuSounds* menu);
    void PublishMusic(BGMProvider* music);

    // Every wrapper that has started; destroyed ones stay until the next pause or mute
    // of all music drops them.
    void AddStarted(ZoAudioSource* source);
    std::size_t StartedCount() const { return allAudioSources_.size(); }
    // All registered music wrappers at once (the match pause calls the first two).
    void PauseAllBGM();
    void UnpauseAllBGM();
    void MuteAllBGM();
    void UnmuteAllBGM();

    // The sound debounce: key -> local ticks when it was last accepted. Lives for the run.
    std::unordered_map<std::uint32_t, std::int64_t>& ClipDebounce() { return clipDebounce_; }
    bool soundsInitialised = false;
    // The menu intro plays once per run; the last phase song's intensity picks the
    // short classic piece.
    bool firstMenuPlay = true;
    bool highIntensity = true;

private:
    void DropDestroyed();

    AudioSettings& settings_;
    Callback<bool()> isShuttingDown_;
    Callback<std::int64_t()> localTicks_;
    platform::Handle<ZoAudioSourceManager> manager_;
    platform::Handle<SoundProvider> sounds_;
    platform::Handle<MenuSounds> menu_;
    platform::Handle<BGMProvider> music_;
    std::vector<platform::Handle<ZoAudioSource>> allAudioSources_;
    std::vector<platform::Handle<ZoAudioSource>> pausedAudioSources_;
    std::vector<platform::Handle<ZoAudioSource>> mutedAudioSources_;
    std::unordered_map<std::uint32_t, std::int64_t> clipDebounce_;
};

}  // namespace scrivora
