// Plays the menu music: the modern intro once per run then the loop, or the classic loop when the
// setting asks for it.
#include "app/audio/MainMenuBGMConfig.h"

#include "app/audio/ZoAudioSource.h"
#include "core/GlobalVars.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::TimedStep;

namespace {

void PlayLooping(ZoAudioSource& w, const std::shared_ptr<const platform::AudioClip>& clip, float volume, bool loop) {
    w.SetClip(clip);
    w.SetVolume(volume);
    w.SetLoop(loop);
    w.Play();
}

}  // namespace

TimedStep MainMenuBGMConfig::Play(float, float, MusicSources sources, float baseVolume) {
    // The setting is read on each Play, but PlayMenuSong returns early while the menu music is
    // current, so a change is heard only once the music starts anew.
    if (Classic()) co_await PlayClassic(std::move(sources), baseVolume);
    else
        co_await PlayModern(std::move(sources), baseVolume);
}

TimedStep MainMenuBGMConfig::PlayClassic(MusicSources sources, float baseVolume) {
    ZoAudioSource* w = At(sources, 0);
    if (!w || LegacyClips.empty()) co_return;
    w->SetPitch(1);
    PlayLooping(*w, LegacyClips[0], baseVolume, true);
}

TimedStep MainMenuBGMConfig::PlayModern(MusicSources sources, float baseVolume) {
    mySources = sources;
    // Held as a handle because the wrapper may be destroyed during the wait below.
    platform::Handle<ZoAudioSource> w(At(sources, 0));
    if (!w || Clips.size() < 2) co_return;
    w->SetPitch(1);
    if (context_.firstMenuPlay) {
        // Cleared before the wait, so a step ended during the intro does not bring it back: the
        // next Play goes straight to the loop.
        context_.firstMenuPlay = false;
        PlayLooping(*w, Clips[0], baseVolume, false);
        // A 20 s intro gives way to the loop after 19.7 s; a missing intro waits 0 s.
        co_await platform::WaitSeconds(Clips[0] ? Clips[0]->Length() - 0.3 : 0.0);
        if (!w) co_return;
    }
    PlayLooping(*w, Clips[1], baseVolume, true);
}

// For other scenes BGMProvider calls Stop, which also forgets the current configuration, so the
// next PlayMenuSong starts the music again.
bool MainMenuBGMConfig::ContinuePlayingThisScene(const platform::Scene& scene) const {
    const std::string& name = scene.Name();
    return name == GlobalVars::SCENE_ACTIVE_PLATFORM_MENU() || name == GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY() ||
           name == GlobalVars::SCENE_ACTIVE_PLATFORM_SKETCHBOOK();
}

}  // namespace scrivora
