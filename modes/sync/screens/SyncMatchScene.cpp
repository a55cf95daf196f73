// Registers the Sync match scene: the round manager, the stage and the local player's screens, laid
// out per platform.
#include "modes/sync/screens/SyncMatchScene.h"

#include "core/GlobalVars.h"
#include "drawing/canvas/CanvasServices.h"
#include "match/canvas/MatchCanvasHooks.h"
#include "match/canvas/RunningMatchBrushOptions.h"
#include "match/MatchContext.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "match/round/ModeSceneSteps.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/screens/SyncGuessModule.h"
#include "modes/sync/screens/SyncMatchScreens.h"
#include "modes/sync/stage/Audience_Abstract.h"
#include "modes/sync/stage/BigCurtain.h"
#include "modes/sync/stage/NeonSign.h"
#include "modes/sync/stage/PhoneCurtain.h"
#include "modes/sync/stage/PlayerCellManager.h"
#include "modes/sync/stage/SyncStageHooks.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Owns what the screens and the stage share, on the screen canvas.
class SyncSceneHolder final : public platform::Component {
public:
    SyncSceneHolder(const SyncSceneScreenSources& sources, MatchContext& match, SyncRoundManager* roundManager,
                    platform::Runtime& runtime)
        : stage(sources.stage), shares(runtime, match.Shortcuts(), roundManager), hooks(roundManager) {}
    SyncStageServices stage;
    ModeScreenShares<SyncRoundManager> shares;
    RunningMatchBrushOptions<SyncRoundManager> hooks;
    std::unique_ptr<SyncMatchScreens> screens;
};

SyncSceneHolder* BuildScreens(platform::Runtime& runtime, const SyncSceneScreenSources& sources, MatchContext& match,
                              SyncRoundManager* roundManager);

// What the match end does with the scene's own objects: the in-match chat (the guess
// module) goes, as the ending has its own, and the match screen's parts are switched off
// under the ending screen. A headless scene has neither.
void FillSceneHooks(SyncPlayerHooks& hooks, SyncSceneHolder* holder) {
    if (holder == nullptr || !holder->screens) {
        hooks.destroyIngameChat = NullSeam{"headless: no in-match chat"};
        hooks.deactivateMatchObjects = NullSeam{"headless: no match screen"};
        return;
    }
    SyncGuessModule_Abstract* guess = holder->screens->guess;
    hooks.destroyIngameChat = [chat = platform::Handle<platform::SceneObject>(guess ? &guess->Object() : nullptr)] {
        if (platform::SceneObject* object = chat.Get()) platform::SceneObject::Destroy(object);
    };
    hooks.deactivateMatchObjects = [screen = platform::Handle<platform::SceneObject>(&holder->Object())] {
        if (platform::SceneObject* object = screen.Get())
            for (platform::SceneObject* child : object->Children()) child->SetActive(false);
    };
}

}  // namespace

SyncPlayerScreens BuildSyncSceneScreens(platform::Runtime& runtime, const SyncSceneScreenSources& sources,
                                        MatchContext& match, SyncRoundManager* roundManager) {
    SyncSceneHolder* holder = BuildScreens(runtime, sources, match, roundManager);
    return holder != nullptr ? holder->screens->screens : SyncPlayerScreens{};
}

namespace {

SyncSceneHolder* BuildScreens(platform::Runtime& runtime, const SyncSceneScreenSources& sources, MatchContext& match,
                              SyncRoundManager* roundManager) {
    if (sources.drawing == nullptr) return nullptr;
    mode_scene::EnsureMainCamera(runtime);
    platform::SceneObject& stageCanvas = MakeMatchOverlayCanvas(runtime, "SyncStage", -10);
    platform::SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "SyncMatchScreen", 0);
    auto* holder = canvas.AddComponent<SyncSceneHolder>(sources, match, roundManager, runtime);
    holder->stage.match = &match;
    // Phones have the audience grid, no turn-order strip, and the sign above their canvas.
    const bool phone = GlobalVars::IsMobile();
    Audience_Abstract::Build(stageCanvas, holder->stage);
    if (!phone) PlayerCellManager::Build(stageCanvas, {-500, 250}, holder->stage);
    NeonSign::Build(stageCanvas, holder->stage, phone ? NeonSign::kPhoneCentre : NeonSign::kStageCentre);
    MatchScreenServices services = sources.services;
    if (!services.greenLight) services.greenLight = mode_scene::GreenLightThroughModeration(match);
    holder->screens = BuildSyncMatchScreens(
        canvas, SyncScreenDeps{*sources.drawing, holder->shares.CanvasServicesOf(sources), holder->shares.accolades,
                               match, services, match.Panels().services, holder->shares.ClockOf(sources),
                               &holder->hooks, sources.palette, roundManager});
    // Phones have the phone curtain over the screen. The big curtain closes over the canvas
    // and is seen through the canvas's opening only: under the screen, which keeps the
    // chat, the tools and the round display in front of it.
    if (phone) {
        PhoneCurtain::Build(MakeMatchOverlayCanvas(runtime, "SyncCurtain", 5), holder->stage);
    } else {
        platform::SceneObject& curtainCanvas = MakeMatchOverlayCanvas(runtime, "SyncCurtain", -5);
        BigCurtain::Build(curtainCanvas, holder->stage, SyncDesktopCanvasCentre(), BigCurtain::kHalfWidth);
    }
    return holder;
}

}  // namespace

void RegisterSyncMatchScene(platform::Runtime& runtime, MatchContext& match, SyncMatchSceneConfig config) {
    const std::string name = GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC();
    runtime.Scenes().RegisterScene(name, [&runtime, &match, config = std::move(config)](platform::Scene&) {
        std::shared_ptr<ISkiffMatchLink> link = mode_scene::OpenOnMatch(runtime, config.link.Target(), "Sync");
        if (!link) return;
        SyncModeHooks modeHooks = config.hooks();
        // The stage of this scene answers the desk count and marks leavers on desks and strip.
        InstallStageHooks(modeHooks);
        auto* rm = platform::SceneObject::Create(runtime, "SyncRoundManager")
                       ->AddComponent<SyncRoundManager>(match, std::move(link), std::move(modeHooks));
        SyncSceneHolder* holder =
            config.screenSources ? BuildScreens(runtime, config.screenSources(), rm->Match(), rm) : nullptr;
        if (holder != nullptr) rm->LocalScreens = holder->screens->screens;
        SyncPlayerHooks playerHooks = config.playerHooks();
        FillSceneHooks(playerHooks, holder);
        playerHooks.isMobile = playerHooks.isMobile || GlobalVars::IsMobile();
        if (!playerHooks.greenLightOwnText)
            playerHooks.greenLightOwnText = mode_scene::GreenLightThroughModeration(rm->Match());
        rm->LocalPlayerHooks = std::move(playerHooks);
        mode_scene::AddEndingScreen(runtime, config.endingHooks.Target(), *rm);
        rm->EquipLocalPlayer();
        if (config.onBuilt) config.onBuilt(*rm);
    });
}

}  // namespace scrivora
