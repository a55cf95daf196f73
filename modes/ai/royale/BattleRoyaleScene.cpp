// Registers the battle-royale scene with its begin waiter and match manager; a dispatcher outlives
// the scene for the leave requests.
#include "modes/ai/royale/BattleRoyaleScene.h"

#include <memory>
#include <utility>

#include "core/GlobalVars.h"
#include "modes/ai/royale/match/BattleRoyaleMatchBeginWaiter.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Owns requests that must outlive the scene that started them.
class BattleRoyalLeaveDispatcher final : public platform::Component {};

}  // namespace

void RegisterBattleRoyaleScene(platform::Runtime& runtime, BattleRoyaleSceneConfig config) {
    auto dispatcher = std::make_shared<platform::Handle<BattleRoyalLeaveDispatcher>>();
    runtime.Scenes().RegisterScene(
        GlobalVars::SCENE_ACTIVE_PLATFORM_BATTLEROYALE(),
        [&runtime, config = std::move(config), dispatcher](platform::Scene&) {
            BattleRoyalMatchHooks hooks = config.hooks();
            if (!hooks.dispatch) {
                // Made while the scene is built: during the scene's end there is no scene to make it in.
                if (dispatcher->Get() == nullptr) {
                    auto* keeper = platform::SceneObject::Create(runtime, "BRLeaveDispatcher");
                    keeper->KeepAcrossSceneLoads();
                    *dispatcher = keeper->AddComponent<BattleRoyalLeaveDispatcher>();
                }
                hooks.dispatch = [dispatcher](std::function<void(platform::Component&)> request) {
                    if (auto* owner = dispatcher->Get()) request(*owner);
                };
            }
            auto* object = platform::SceneObject::Create(runtime, "BattleRoyalMatchManager");
            auto* waiter = object->AddComponent<BattleRoyalMatchBeginWaiter>();
            waiter->Connector = hooks.connector;
            waiter->Statics = hooks.statics;
            waiter->Texts = hooks.texts;
            waiter->IsMobile = hooks.isMobile;
            if (hooks.joinState && hooks.joinState->JoinedMatch)
                waiter->MinPlayerCount = hooks.joinState->JoinedMatch->MinPlayerCount;
            auto* manager = object->AddComponent<BattleRoyalMatchManager>();
            manager->BeginWaiter = waiter;
            if (config.scenery) BuildBattleRoyaleScenery(runtime, *manager, *waiter, hooks, config.scenery());
            waiter->playBeep = [playSound = hooks.playSound, waiter](float volume, float pitch) {
                (void)pitch;
                if (playSound) playSound(waiter->CountDownBeep, volume);
            };
            manager->Configure(std::move(hooks));
            if (config.onBuilt) config.onBuilt(*manager, *waiter);
        });
}

}  // namespace scrivora
