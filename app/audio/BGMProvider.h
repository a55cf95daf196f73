#pragma once
// The client's one music player. It owns a pool of music wrappers, hands it to the
// configuration it plays, positions phase music from the phase's synced timer (so a
// player who joins late hears what everybody hears), forwards transitions to the current
// configuration, and stops the music on a scene load unless the current configuration
// goes on in the new scene. Publishes itself to the AudioContext when created.
#include "app/audio/AudioContext.h"
#include "app/audio/BGMConfig.h"
#include "net/party/SyncedTimerState.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SceneManager.h"

namespace scrivora {

class BGMProvider final : public platform::Component {
public:
    explicit BGMProvider(AudioContext& context) : context_(context) {}

    float BGMBaseVolume = 0.6f;
    platform::Handle<BGMConfig> MainMenu, Sync, BRML;

    void Play(BGMConfig* config, float totalSeconds, float skip, bool reloadIfSame);
    void Stop();
    void Transition(BGMTransition transition, bool instant);
    void CreateNeeded(int count);

    void PlayMenuSong();
    void PlayBGMLSong();
    void PlaySyncSong(const SyncedTimerState& timer);
    void PlayChainChoiceSong(const SyncedTimerState& timer);
    void PlayChainGuessSong(const SyncedTimerState& timer);
    void PlayChainDrawSong(const SyncedTimerState& timer);
    void PlayMLChoiceSong(const SyncedTimerState& timer);
    void PlayMLSong(const SyncedTimerState& timer);

    const MusicSources& Pool() const { return audioSources; }
    BGMConfig* Current() const { return lastConfig.Get(); }

protected:
    void OnCreated() override;

private:
    void PhaseSong(float totalSeconds, const SyncedTimerState& timer, bool highIntensity);
    void OnSceneLoaded(platform::Scene& scene);

    AudioContext& context_;
    MusicSources audioSources;
    platform::Handle<BGMConfig> lastConfig;
    platform::Event<platform::Scene&, platform::LoadSceneMode>::Scoped sceneLoaded_;
};

}  // namespace scrivora
