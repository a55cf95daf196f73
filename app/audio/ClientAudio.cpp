// Creates one client's audio objects on a kept-alive object, the mixer manager first so later
// wrappers find their groups.
#include "app/audio/ClientAudio.h"

#include "app/audio/AudioAssets.h"
#include "app/audio/BGMProvider.h"
#include "app/audio/BRMLBGMConfig.h"
#include "app/audio/MainMenuBGMConfig.h"
#include "app/audio/MenuSounds.h"
#include "app/audio/SoundProvider.h"
#include "app/audio/SyncBGMConfig.h"
#include "app/audio/ZoAudioSourceManager.h"

namespace scrivora {

platform::SceneObject* BuildClientAudio(platform::Runtime& runtime, AudioContext& context,
                                        const std::string& audioFolder, std::shared_ptr<platform::AudioMixer> mixer) {
    platform::SceneObject* root = platform::SceneObject::Create(runtime, "Audio");
    root->KeepAcrossSceneLoads();
    // The manager first: wrappers created later are routed to its groups.
    root->AddComponent<ZoAudioSourceManager>(context, std::move(mixer));
    AudioAssets assets(audioFolder);
    root->AddComponent<SoundProvider>(context);
    assets.FillMenuSounds(*root->AddComponent<MenuSounds>(context));

    platform::SceneObject* musicObject = platform::SceneObject::Create(runtime, "Music", root);
    auto* music = musicObject->AddComponent<BGMProvider>(context);
    auto* menu = musicObject->AddComponent<MainMenuBGMConfig>(context);
    auto* sync = musicObject->AddComponent<SyncBGMConfig>(context);
    auto* brml = musicObject->AddComponent<BRMLBGMConfig>(context);
    assets.FillMusic(*menu, *sync, *brml);
    music->MainMenu = menu;
    music->Sync = sync;
    music->BRML = brml;
    return root;
}

}  // namespace scrivora
