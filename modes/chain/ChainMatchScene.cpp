#include "modes/chain/ChainMatchScene.h"

#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "match/ending/EndingScreen.h"
#include "modes/chain/ChainRoundManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// The ending screen over the match; the player object starts it through rm.Ending().
void AddEndingScreen(platform::Runtime& runtime, ChainRoundManager& rm, const ChainMatchSceneConfig& config) {
    BuildEndingScreen(runtime, config.endingHooks ? config.endingHooks() : EndingHooks{}, &rm);
}

}  // namespace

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
        AddEndingScreen(runtime, *rm, config);
        if (config.onBuilt) config.onBuilt(*rm);
    });
}

}  // namespace scrivora
