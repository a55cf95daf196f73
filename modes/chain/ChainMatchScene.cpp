#include "modes/chain/ChainMatchScene.h"

#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "modes/chain/ChainRoundManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void RegisterChainMatchScene(platform::Runtime& runtime, ChainMatchSceneConfig config) {
    const std::string name = GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN();
    runtime.Scenes().RegisterScene(name, [&runtime, config = std::move(config)](platform::Scene&) {
        std::shared_ptr<ISkiffMatchLink> link = config.link ? config.link() : nullptr;
        if (!link) {
            LogHelper::Error("The Chain match scene has no relay match to run on");
            return;
        }
        auto* rm =
            platform::SceneObject::Create(runtime, "ChainRoundManager")
                ->AddComponent<ChainRoundManager>(std::move(link), config.hooks ? config.hooks() : ChainModeHooks{});
        rm->LocalScreens = config.playerScreens ? config.playerScreens() : ChainPlayerScreens{};
        rm->LocalPlayerHooks = config.playerHooks ? config.playerHooks() : ChainPlayerHooks{};
        rm->EquipLocalPlayer();  // when the players were spawned already
        if (config.onBuilt) config.onBuilt(*rm);
    });
}

}  // namespace scrivora
