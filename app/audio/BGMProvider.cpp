// The music player: keeps enough wrappers for the configuration, and starts phase music at the
// position the synced timer gives.
#include "app/audio/BGMProvider.h"

#include "app/audio/ZoAudioSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void BGMProvider::OnCreated() {
    context_.PublishMusic(this);
    sceneLoaded_ = platform::Event<platform::Scene&, platform::LoadSceneMode>::Scoped(
        GetRuntime().Scenes().SceneLoaded,
        [this](platform::Scene& scene, platform::LoadSceneMode) { OnSceneLoaded(scene); });
}

void BGMProvider::OnSceneLoaded(platform::Scene& scene) {
    BGMConfig* current = lastConfig.Get();
    if (!current || !current->ContinuePlayingThisScene(scene)) Stop();
}

void BGMProvider::Play(BGMConfig* config, float totalSeconds, float skip, bool reloadIfSame) {
    if (!config) return;
    if (config == lastConfig.Get() && !reloadIfSame) return;
    lastConfig = config;  // the previous one is not unregistered: its wrappers are reused
    CreateNeeded(config->RequiredAudioSources());
    StopAllSteps();
    StartStep(config->Play(totalSeconds, skip, audioSources, BGMBaseVolume));
}

void BGMProvider::CreateNeeded(int count) {
    while (int(audioSources.size()) < count) {
        auto* w = Object().AddComponent<ZoAudioSource>(context_);
        w->AudioSourceType = AudioType::BGM;
        // The configurations play these at once; a start would replay them from 0 a
        // frame later and lose the position taken from the phase timer.
        w->StartPlayingOnStart = false;
        w->CreateAudioSource(BGMBaseVolume, false);
        audioSources.emplace_back(w);
    }
}

void BGMProvider::Stop() {
    if (BGMConfig* current = lastConfig.Get()) current->Unregister();
    lastConfig.Reset();
    StopAllSteps();
    for (auto& h : audioSources)
        if (ZoAudioSource* w = h.Get()) {
            w->Stop();
            w->SetClip(nullptr);
        }
}

void BGMProvider::Transition(BGMTransition transition, bool instant) {
    if (BGMConfig* current = lastConfig.Get()) current->Transition(transition, instant);
}

void BGMProvider::PlayMenuSong() { Play(MainMenu.Get(), 0, 0, false); }
void BGMProvider::PlayBGMLSong() { Play(BRML.Get(), 0, 0, false); }

void BGMProvider::PhaseSong(float totalSeconds, const SyncedTimerState& timer, bool highIntensity) {
    context_.highIntensity = highIntensity;
    Play(Sync.Get(), totalSeconds, timer.ElapsedGametimeInSec(), true);
}

void BGMProvider::PlaySyncSong(const SyncedTimerState& t) { PhaseSong(float(t.RuntimeInSeconds), t, true); }
void BGMProvider::PlayChainChoiceSong(const SyncedTimerState& t) { PhaseSong(float(t.RuntimeInSeconds), t, false); }
void BGMProvider::PlayChainGuessSong(const SyncedTimerState& t) { PhaseSong(float(t.RuntimeInSeconds), t, true); }
void BGMProvider::PlayChainDrawSong(const SyncedTimerState& t) { PhaseSong(float(t.RuntimeInSeconds), t, true); }
void BGMProvider::PlayMLChoiceSong(const SyncedTimerState& t) { PhaseSong(15.0f, t, false); }
void BGMProvider::PlayMLSong(const SyncedTimerState& t) { PhaseSong(float(t.RuntimeInSeconds), t, true); }

}  // namespace scrivora
