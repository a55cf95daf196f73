#include "modes/chain/ChainMatchScene.h"

#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "modes/chain/ChainRoundManager.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void RegisterChainMatchScene(platform::SceneManager& scenes, ChainMatchSceneConfig config) {
    const std::string name = GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN();
    scenes.RegisterScene(name, [config = std::move(config)](platform::Scene&) {
        std::shared_ptr<ISkiffMatchLink> link = config.link ? config.link() : nullptr;
        if (!link) {
            LogHelper::Error("The Chain match scene has no relay match to run on");
            return;
        }
        auto* rm =
            platform::SceneObject::Create("ChainRoundManager")
                ->AddComponent<ChainRoundManager>(std::move(link), config.hooks ? config.hooks() : ChainModeHooks{});
        if (config.onBuilt) config.onBuilt(*rm);
    });
}

}  // namespace scrivora
