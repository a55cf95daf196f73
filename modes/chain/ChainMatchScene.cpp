#include "modes/chain/ChainMatchScene.h"

#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "match/MatchContext.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "match/ending/EndingScreen.h"
#include "match/moderation/ContentModerationManager.h"
#include "match/pause/ui/GamePauseView.h"
#include "match/playerlist/PlayerListFacade.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/playerlist/ChainPlayerListScreen.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventSystem.h"

namespace scrivora {
namespace {

// The chat panel and the player lists (tab menu and the player's please-wait overlay) on an
// overlay canvas of their own, with the client's chat and player list services. Returns the
// please-wait overlay the local player drives.
IPlayerListScreen* AddChatAndPlayerLists(platform::Runtime& runtime) {
    platform::SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "ChatAndPlayerLists", 20);
    IngameChat& chat = BuildIngameChat(canvas, MatchContext::Current(), ClientChatPanelServices());
    chat.ChatSendTarget = SendChatToAllPlayers;
    const player_lists::MatchLists lists = player_lists::BuildForMatch(canvas);
    return canvas.AddComponent<ChainPlayerListScreen>(lists.waitScreen);
}

// The ending screen over the match; the player object starts it through rm.Ending().
void AddEndingScreen(platform::Runtime& runtime, ChainRoundManager& rm, const ChainMatchSceneConfig& config) {
    EndingHooks hooks = config.endingHooks ? config.endingHooks() : EndingHooks{};
    if (!hooks.buildChat)
        hooks.buildChat = [](platform::SceneObject& area) {
            BuildEndingChat(area, MatchContext::Current(), ClientChatPanelServices());
        };
    BuildEndingScreen(runtime, std::move(hooks), &rm);
}

// The local player's pause controls and block screens on a canvas of their own, over
// whatever the Chain screens show.
void AddPauseControls(platform::Runtime& runtime, ChainRoundManager& rm,
                      const std::function<std::string(const std::string&)>& localise) {
    platform::SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "ChainPauseCanvas", 10);
    platform::Handle<ChainRoundManager> handle(&rm);
    BuildGamePauseView(
        canvas, rm.Match(), [handle]() -> RoundManager* { return handle.Get(); }, localise)
        .BecomeLocal();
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
        // The scene's pointer and keys: the previous scene's event system went with it.
        if (platform::EventSystem::Current() == nullptr)
            platform::SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
        auto* rm =
            platform::SceneObject::Create(runtime, "ChainRoundManager")
                ->AddComponent<ChainRoundManager>(std::move(link), config.hooks ? config.hooks() : ChainModeHooks{});
        ChainPlayerScreens screens = config.playerScreens ? config.playerScreens() : ChainPlayerScreens{};
        IPlayerListScreen* waitScreen = AddChatAndPlayerLists(runtime);
        if (!screens.WaitScreenWithAvatars) screens.WaitScreenWithAvatars = waitScreen;
        rm->LocalScreens = screens;
        ChainPlayerHooks playerHooks = config.playerHooks ? config.playerHooks() : ChainPlayerHooks{};
        if (!playerHooks.startEnding)
            playerHooks.startEnding = [rm](const std::vector<EndingPlayerInfo>& infos, bool wasDisconnected) {
                rm->Ending().StartEnding(infos, wasDisconnected);
            };
        if (!playerHooks.greenLightOwnText)
            playerHooks.greenLightOwnText = [](const std::string& text) {
                if (ContentModerationManager* moderation = ContentModerationManager::Instance())
                    moderation->GreenLightString(text);
            };
        rm->LocalPlayerHooks = std::move(playerHooks);
        AddEndingScreen(runtime, *rm, config);
        rm->EquipLocalPlayer();  // when the players were spawned already
        AddPauseControls(runtime, *rm, config.localise);
        if (config.onBuilt) config.onBuilt(*rm);
    });
}

}  // namespace scrivora
