// Registers the Chain match scene: the round manager, the local player's screens, the chat panel
// with player lists, and the ending.
#include "modes/chain/ChainMatchScene.h"

#include "app/dialogs/BoxWidgets.h"
#include "core/GlobalVars.h"
#include "match/MatchContext.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "match/pause/ui/GamePauseView.h"
#include "match/playerlist/PlayerListFacade.h"
#include "match/round/ModeSceneSteps.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/header/ChainChat.h"
#include "modes/chain/playerlist/ChainPlayerListScreen.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

// A background piece of the Chain chat, filling the panel behind its lines; shown only
// while the chat input shows (ChainChat switches it).
platform::Handle<platform::SceneObject> AddChatBackground(platform::SceneObject& panel, const char* name,
                                                          platform::Color colour) {
    auto* object = platform::SceneObject::Create(name, &panel);
    auto& rect = platform::RectTransform::Of(*object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    object->SetAsFirstSibling();
    auto* image = object->AddComponent<platform::Image>();
    image->color = colour;
    image->raycastTarget = false;
    object->SetActive(false);
    return platform::Handle<platform::SceneObject>(object);
}

struct ChatAndLists {
    IPlayerListScreen* waitScreen = nullptr;
    platform::Handle<platform::SceneObject> chat;
};

// The chat panel with the Chain chat's sends and backgrounds, and the player lists (tab menu
// and the player's please-wait overlay) on an overlay canvas of their own, with the client's
// chat and player list services.
ChatAndLists AddChatAndPlayerLists(platform::Runtime& runtime, ChainRoundManager& rm,
                                   const ChainMatchSceneConfig& config) {
    const platform::Handle<ChainRoundManager> owner(&rm);
    const TextLookup* texts = config.uiTexts;
    platform::SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "ChatAndPlayerLists", 20);
    // The in-match menu button: the leave prompt, as Escape opens it (on phones the slider
    // menu holds it).
    if (!config.buildSliderMenu)
        boxwidgets::TextButton(canvas, "MatchMenuButton", {-580, 334}, {100, 40},
                               texts ? texts->UiText("MatchMenu") : "Menu", [owner] {
                                   ChainRoundManager* m = owner.Get();
                                   if (ZoPlayer* player = m != nullptr ? m->Session().localPlayer : nullptr)
                                       player->ForwardDCPromptToggle();
                               });
    IngameChat& chat = BuildIngameChat(canvas, rm.Match(), rm.Match().Panels().services);
    chat.ChatSendTarget = ChatToAllPlayers(rm.Match().ClientMatch());
    auto* chainChat = chat.Object().AddComponent<ChainChat>();
    chainChat->Panel = &chat;
    chainChat->Sync = rm.SyncController.get();
    chainChat->ChatBoardBG = AddChatBackground(chat.Object(), "ChatBoardBG", {0.96f, 0.93f, 0.86f, 0.92f});
    chainChat->ChatHistoryBG = AddChatBackground(chat.Object(), "ChatHistoryBG", {1, 1, 1, 0.35f});
    chainChat->ChatUpperGradient = AddChatBackground(chat.Object(), "ChatUpperGradient", {0.96f, 0.93f, 0.86f, 0.4f});
    const player_lists::MatchLists lists = player_lists::BuildForMatch(canvas, rm.Match());
    // Over the lists: its players button closes the tab menu it opened.
    if (config.buildSliderMenu) config.buildSliderMenu(canvas);
    return {canvas.AddComponent<ChainPlayerListScreen>(lists.waitScreen, rm),
            platform::Handle<platform::SceneObject>(&chat.Object())};
}

// The local player's pause controls and block screens on a canvas of their own, over
// whatever the Chain screens show.
void AddPauseControls(platform::Runtime& runtime, ChainRoundManager& rm, const TextLookup* texts) {
    platform::SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "ChainPauseCanvas", 10);
    platform::Handle<ChainRoundManager> handle(&rm);
    BuildGamePauseView(
        canvas, rm.Match(), [handle]() -> RoundManager* { return handle.Get(); }, UiTextFunction(texts))
        .BecomeLocal();
}

}  // namespace

void RegisterChainMatchScene(platform::Runtime& runtime, MatchContext& match, ChainMatchSceneConfig config) {
    const std::string name = GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN();
    runtime.Scenes().RegisterScene(name, [&runtime, &match, config = std::move(config)](platform::Scene&) {
        std::shared_ptr<ISkiffMatchLink> link = mode_scene::OpenOnMatch(
            runtime, [&link = config.link] { return link(); }, "Chain");
        if (!link) return;
        auto* rm = platform::SceneObject::Create(runtime, "ChainRoundManager")
                       ->AddComponent<ChainRoundManager>(match, std::move(link), config.hooks());
        ChainPlayerScreens screens = config.playerScreens(*rm);
        const ChatAndLists chatAndLists = AddChatAndPlayerLists(runtime, *rm, config);
        if (!screens.WaitScreenWithAvatars) screens.WaitScreenWithAvatars = chatAndLists.waitScreen;
        rm->LocalScreens = screens;
        ChainPlayerHooks playerHooks = config.playerHooks();
        if (!playerHooks.startEnding)
            playerHooks.startEnding = [rm](const std::vector<EndingPlayerInfo>& infos, bool wasDisconnected) {
                rm->Ending().StartEnding(infos, wasDisconnected);
            };
        // The in-match chat goes at the match end; the ending has its own.
        if (!playerHooks.destroyIngameChat)
            playerHooks.destroyIngameChat = [chat = chatAndLists.chat] {
                if (platform::SceneObject* object = chat.Get()) platform::SceneObject::Destroy(object);
            };
        if (!playerHooks.greenLightOwnText)
            playerHooks.greenLightOwnText = mode_scene::GreenLightThroughModeration(rm->Match());
        rm->LocalPlayerHooks = std::move(playerHooks);
        mode_scene::AddEndingScreen(
            runtime, [&ending = config.endingHooks] { return ending(); }, *rm);
        rm->EquipLocalPlayer();  // when the players were spawned already
        AddPauseControls(runtime, *rm, config.uiTexts);
        if (config.onBuilt) config.onBuilt(*rm);
    });
}

}  // namespace scrivora
