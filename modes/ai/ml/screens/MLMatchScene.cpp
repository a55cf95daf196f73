// ML: machine learning. Registers the ML match scene: the round manager, the local player's
// screens, the chat overlay and the ending.
#include "modes/ai/ml/screens/MLMatchScene.h"

#include "core/GlobalVars.h"
#include "drawing/canvas/CanvasServices.h"
#include "match/MatchContext.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "match/chatui/IngameChat.h"
#include "match/round/ModeSceneSteps.h"
#include "modes/ai/ml/MLRoundManager.h"
#include "modes/ai/ml/screens/MLDrawModule.h"
#include "modes/ai/ml/screens/MLMatchScreens.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Owns what the screens share, on the screen canvas.
class MLSceneHolder final : public platform::Component {
public:
    MLSceneHolder(platform::Runtime& runtime, const KeyboardShortcuts& shortcuts, MLRoundManager* roundManager)
        : shares(runtime, shortcuts, roundManager) {}
    // Declared before screens so that it is destroyed after them: the screens are built on the
    // canvas services, accolades and clock that come from here.
    ModeScreenShares<MLRoundManager> shares;
    std::unique_ptr<MLMatchScreens> screens;
};

}  // namespace

MLPlayerScreens BuildMLSceneScreens(platform::Runtime& runtime, const MLSceneScreenSources& sources,
                                    MatchContext& match, MLRoundManager* roundManager) {
    // Nothing is created in this case, not even the canvas.
    if (sources.drawing == nullptr) return {};
    mode_scene::EnsureMainCamera(runtime);
    platform::SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "MLMatchScreen", 0);
    // The holder is a component of the canvas, so the shares and the screen objects last as long
    // as the canvas does.
    auto* holder = canvas.AddComponent<MLSceneHolder>(runtime, match.Shortcuts(), roundManager);
    ModeScreenShares<MLRoundManager>& shares = holder->shares;
    MLScreenDeps deps{*sources.drawing, shares.CanvasServicesOf(sources), shares.accolades, sources.services,
                      shares.ClockOf(sources)};
    deps.labelText = sources.labelText;
    deps.labelPrefix = sources.labelPrefix;
    deps.playerColor = sources.playerColor;
    deps.offerToArchive = sources.offerToArchive;
    deps.archiveHttp = sources.archiveHttp;
    deps.palette = sources.palette;
    deps.characters = sources.characters;
    deps.archiveLanguage = sources.archiveLanguage;
    deps.archiveBaseUrl = sources.archiveBaseUrl;
    deps.roundManager = roundManager;
    holder->screens = BuildMLMatchScreens(canvas, std::move(deps));
    if (MLDrawModule* draw = holder->screens->draw)
        draw->ChatOpen = [panels = &match.Panels()] {
            // The active chat is asked for at each call, because the chat is added after these
            // screens and destroyed again at the match end. The captured panels must outlive the
            // canvas.
            const IngameChat* chat = panels->Active();
            return chat != nullptr && chat->ChatInputIsShown();
        };
    return holder->screens->screens;
}

namespace {

// The in-match chat on an overlay canvas of its own, over the match screen.
platform::SceneObject& AddIngameChat(platform::Runtime& runtime, MatchContext& match) {
    platform::SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "MLChat", 20);
    IngameChat& chat = BuildIngameChat(canvas, match, match.Panels().services);
    chat.ChatSendTarget = ChatToAllPlayers(match.ClientMatch());
    return canvas;
}

// What the match end does with the scene's own objects, unless the composition root says
// otherwise: the in-match chat goes (the ending screen has its own), and the match
// screen's parts are switched off under the ending screen.
void FillSceneHooks(MLPlayerHooks& hooks, platform::SceneObject& chatCanvas, platform::SceneObject* matchScreen) {
    // A hook that is already set is kept. The handle lets the callback run at the match end
    // without holding a bare pointer to the chat canvas until then.
    if (!hooks.destroyIngameChat)
        hooks.destroyIngameChat = [chat = platform::Handle<platform::SceneObject>(&chatCanvas)] {
            platform::SceneObject::Destroy(chat.Get());
        };
    // The children are switched off one by one and the canvas itself stays active, along with the
    // holder on it.
    if (!hooks.deactivateMatchObjects && matchScreen != nullptr)
        hooks.deactivateMatchObjects = [screen = platform::Handle<platform::SceneObject>(matchScreen)] {
            if (platform::SceneObject* object = screen.Get())
                for (platform::SceneObject* child : object->Children()) child->SetActive(false);
        };
}

}  // namespace

void RegisterMLMatchScene(platform::Runtime& runtime, MatchContext& match, MLMatchSceneConfig config) {
    const std::string name = GlobalVars::SCENE_ACTIVE_PLATFORM_ML();
    // The callback runs when the scene is opened, possibly long after this function returns. It
    // owns config, but runtime and match are held by reference and must outlive the registration.
    runtime.Scenes().RegisterScene(name, [&runtime, &match, config = std::move(config)](platform::Scene& scene) {
        std::shared_ptr<ISkiffMatchLink> link = mode_scene::OpenOnMatch(runtime, config.link.Target(), "ML");
        // Without a link there is no match to run, so the round manager, chat and ending screen
        // are left out.
        if (!link) return;
        MLModeHooks modeHooks = config.hooks ? config.hooks() : MLModeHooks{};
        auto* rm = platform::SceneObject::Create(runtime, "MLRoundManager")
                       ->AddComponent<MLRoundManager>(match, std::move(link), std::move(modeHooks));
        // Kept even when there are no screens, since the player hooks below borrow label texts and
        // interface texts from it. An empty one simply gives them nothing.
        MLSceneScreenSources sources = config.screenSources ? config.screenSources() : MLSceneScreenSources{};
        if (config.screenSources) rm->LocalScreens = BuildMLSceneScreens(runtime, sources, match, rm);
        platform::SceneObject& chatCanvas = AddIngameChat(runtime, rm->Match());
        MLPlayerHooks playerHooks = config.playerHooks ? config.playerHooks() : MLPlayerHooks{};
        if (!playerHooks.labelText) playerHooks.labelText = sources.labelText.Target();
        if (playerHooks.uiTexts == nullptr) playerHooks.uiTexts = sources.services.uiTexts;
        // Either side can turn the phone layout on; hooks that say false do not switch it off on a
        // phone.
        playerHooks.isMobile = playerHooks.isMobile || GlobalVars::IsMobile();
        // The root is found by the name that BuildMLSceneScreens gives its canvas, so the two
        // strings must stay equal. If no such root is found, deactivateMatchObjects is left as it
        // was.
        FillSceneHooks(playerHooks, chatCanvas, scene.FindRoot("MLMatchScreen"));
        rm->LocalPlayerHooks = std::move(playerHooks);
        mode_scene::AddEndingScreen(runtime, config.endingHooks.Target(), *rm);
        // Comes after LocalScreens and LocalPlayerHooks are filled in. Setting either one below
        // this call would equip the local player without it.
        rm->EquipLocalPlayer();
        // Last, so that a listener sees the round manager with its screens, chat, hooks and ending
        // in place.
        if (config.onBuilt) config.onBuilt(*rm);
    });
}

}  // namespace scrivora
