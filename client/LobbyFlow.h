#pragma once
// One client's way into lobbies and matches: its relay client (connection handler and
// relay match, identified by the login) on the process's transport, the lobby connection
// handler on the object kept across scenes, the host's heartbeat, the lobby scene's
// controller with the lobby screen, and the Chain, Sync and ML match scenes.
//
//   LobbyFlow flow({runtime, client, app, startup, online, transport});
//   flow.JoinInvitation(code);   // "+connect_lobby CODE": once the version gate passes
//
// Main thread of the client only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/ClientApp.h"
#include "app/ClientContext.h"
#include "app/scenes/CallbackList.h"
#include "app/startup/ClientStartup.h"
#include "core/RequiredHook.h"
#include "client/ClientSaveUi.h"
#include "client/OnlineServices.h"
#include "ui/characters/BlankCharacterViews.h"
#include "lobby/connect/LobbyConnectionHandler.h"
#include "lobby/screen/LobbyCanvasPanel.h"
#include "lobby/screen/LobbyScreen.h"
#include "lobby/settings/MatchSettingsServices.h"
#include "modes/ai/ml/player/MLPlayerScreens.h"
#include "modes/ai/ml/screens/MLMatchScene.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainModeHooks.h"
#include "modes/chain/player/ChainPlayerHooks.h"
#include "modes/sync/player/SyncPlayerScreens.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "lobby/sync/LobbyCanvasLink.h"
#include "lobby/sync/LobbyHeartbeat.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "match/chatui/LobbyChatLogAdapter.h"
#include "match/ending/EndingHooks.h"
#include "modes/chain/ChainMatchSceneScreens.h"
#include "net/client/SkiffConnectionHandler.h"
#include "net/client/SkiffMatch.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "streaming/AudienceVoteDisplays.h"
#include "platform/runtime/Handle.h"
#include "transport/SystemTransportRuntime.h"

namespace scrivora {

class WordlistRoot;
struct LobbySlotWiringSources;
struct MatchPlayerListSources;
class LobbyModeHideContext;
struct UiKitContext;
class WordLoader;
class WordlistManager;
class MatchDAO;
class MatchContext;
class CharacterDictionary;
class SceneTablePictures;
class BattleRoyaleLobbyRoot;
class StreamingRoot;
class BattleRoyaleRoot;
struct EndingHooks;
struct MinTrustServices;
struct SyncModeHooks;
class MLClassifierRoot;
class MatchSliderMenuRoot;
class SketchLibrary;

struct LobbyFlowDependencies {
    platform::Runtime& runtime;
    ClientContext& client;
    MatchContext& match;
    ClientApp& app;
    ClientStartup& startup;
    OnlineServices& online;
    std::shared_ptr<SystemTransportRuntime> transport;
    // The assets folder (the stage's and the canvas's clips and pictures).
    std::filesystem::path assetsFolder = {};
    // The client's word lists and word loader: the host's word-list window and a non-host
    // player's view of the match's list. None: no window opens.
    WordlistRoot* wordlists = nullptr;
    WordLoader* words = nullptr;
    // The client's match archive; none: Chain rounds are not archived.
    MatchDAO* archive = nullptr;
    // The client's character dictionary (free characters of names, names); none: the
    // match stage shows ids only.
    CharacterDictionary* dictionary = nullptr;
    // The client's battle royale: the lobby scene's join card and the mode's start; none:
    // a battle-royale start is ignored.
    BattleRoyaleRoot* royale = nullptr;
    // The client's sketches: the lobby canvas's "save to sketchbook" and image exports;
    // none: the canvas has no export row.
    SketchLibrary* sketches = nullptr;
    // The client's heads and placed characters for the lobby's slots, cards and waiting
    // heads; none: blank heads and no characters.
    ICharacterViews* views = nullptr;
    // The client's streaming hub and sign-ins: the streaming questions of the lobby and the
    // match screens, the audience of the modes and the settings page's streamer options.
    StreamingRoot& streaming;
};

class LobbyFlow {
public:
    explicit LobbyFlow(LobbyFlowDependencies dependencies);
    ~LobbyFlow();
    LobbyFlow(const LobbyFlow&) = delete;
    LobbyFlow& operator=(const LobbyFlow&) = delete;

    // Joins the lobby of the room code once, after the version gate has passed.
    void JoinInvitation(const std::string& roomCode);
    // The scene tables' pictures: the word-list window's language flags (none: no flags).
    void UseScenePictures(const SceneTablePictures* pictures) { scenePictures_ = pictures; }
    // The client's UI kit: the lobby's mode-dependent widgets hide through its registry,
    // over this flow's lobby view.
    void UseUiKit(UiKitContext& kit);
    // The relay the lobby service chose for new matches.
    void SetPreferredRelay(const RelayServer& relay);
    // The quit routine's steps: leave the lobby (no menu), leave the relay match.
    void LeaveLobby();
    void LeaveRelayMatch();

    LobbyConnectionHandler& Handler() { return *handler_; }
    // The battle royale's lobby-side screens; none without the battle-royale root.
    BattleRoyaleLobbyRoot* RoyaleLobby() { return royaleLobby_.get(); }
    // Set by the lobby browser's solo offer; the lobby it opens takes it and adds the robot.
    bool& InstantRobotRequest() { return instantRobotRequest_; }
    SkiffMatch& Match() { return *match_; }
    // The relay connection handler; it carries the client's relay hooks and logger.
    SkiffConnectionHandler& Connection() { return *connection_; }
    // The lobby's colour per player, kept across scenes.
    PlayerColorTracker& Colours() { return screen_->colours; }
    // The reconnection's builder of a match scene's own reconnect prompt (the Chain scene
    // puts it on its screen canvas) and whether a prompt is shown; empty: the scenes build
    // none.
    // Adds the upward calls of pieces above the lobby flow (quests, rewards, the review
    // prompt, ads) to every mode's end-of-match hooks.
    void SetEndingHooksExtension(std::function<void(EndingHooks&)> fill) { extendEndingHooks_ = std::move(fill); }
    // Fills the slots' wardrobe and gift seams of each lobby scene; `manager` answers the
    // scene's lobby manager (null once it is gone).
    void SetSlotSeamsExtension(std::function<void(LobbySlotSeams&, std::function<LobbyManager*()> manager)> fill) {
        extendSeams_ = std::move(fill);
    }
    // What the root adds to every lobby scene's match settings (the classifier's check, the
    // battle royale, streaming); a test may change it before the scene loads.
    std::function<void(MatchSettingsServices&)>& SettingsServicesFill() { return settingsFill_; }
    // The client's classifier and its capability check.
    MLClassifierRoot& Classifier() { return *ml_; }
    // The required seams of the bags this flow's scenes are built with that are empty. The
    // bags are filled as the scenes get them, with lambdas over this flow: not const.
    void ListWiring(WiringGaps& gaps);
    // What each Sync match builds its local player's screens from (empty before the scenes
    // are registered).
    const std::function<SyncSceneScreenSources()>& SyncScreenSources() const { return syncScreenSources_; }
    void SetReconnectPrompt(std::function<void(platform::SceneObject& canvas)> build, std::function<bool()> shown) {
        buildReconnectPrompt_ = std::move(build);
        reconnectPromptShown_ = std::move(shown);
    }

private:
    class Dialogs;
    LobbyFlowHooks Hooks();
    void RegisterScenes();
    LobbyScreenDependencies LobbyScreenDeps();
    LobbySlotWiringSources SlotWiringSources() const;
    void ConnectManagerHooks(LobbyManagerHooks& hooks) const;
    // What the Chain match scene's turn screens and presentation use of this client.
    ChainSceneScreenSources ChainScreenSources();
    // The audience vote displays' texts and sounds of this client.
    AudienceDisplayServices AudienceDisplays();
    void RegisterMLScene(std::function<std::shared_ptr<ISkiffMatchLink>()> link,
                         std::function<EndingHooks()> endingHooks);
    // The lobby canvas panel's contributor rows and palette: texts, boxes, sounds, heads.
    void WireCanvasPanel();
    // The host's minimum-trust choice on the settings page: the stored choice, the own rank.
    MinTrustServices MinTrustSeams();
    // The contributor rows' system lines go to the lobby chat.
    std::function<void(const std::string&)> ContributorChatLine();
    // The in-match chat panel's and player lists' services of this client: texts, heads,
    // the cards' sounds and boxes.
    void WireMatchPanels();
    MatchPlayerListSources PlayerListSources();
    // The word-list window on the lobby screen, built on first use.
    WordlistManager* WordlistWindow(platform::SceneObject& screen);

    LobbyFlowDependencies d_;
    std::unique_ptr<Dialogs> dialogs_;
    SkiffRelayServerHandler relays_;
    std::shared_ptr<SkiffConnectionHandler> connection_;
    std::shared_ptr<SkiffMatch> match_;
    LobbyPartyContext party_;
    // The lobby's view of the client's chat log; the screen context reads it.
    std::unique_ptr<LobbyChatLogAdapter> chatLog_;
    std::unique_ptr<LobbyScreenContext> screen_;
    // The client's lobby canvas: the router's partner and the screen's panel.
    std::unique_ptr<LobbyCanvasLink> canvasLink_;
    std::unique_ptr<LobbyCanvasPanel> canvasPanel_;
    std::unique_ptr<AudioContextUiSounds> sounds_;
    // The phone's in-match slider menu and its form controls, over sounds_.
    std::unique_ptr<MatchSliderMenuRoot> sliderMenus_;
    // The lobby canvas's save dialogs (with the client's sketches).
    std::unique_ptr<ClientSaveUi> saveUi_;
    BlankCharacterViews blankViews_;
    ICharacterViews& views_;
    const SceneTablePictures* scenePictures_ = nullptr;
    UiKitContext* kit_ = nullptr;
    std::unique_ptr<LobbyModeHideContext> modeHides_;     // the kit's lobby view while set
    std::unique_ptr<BattleRoyaleLobbyRoot> royaleLobby_;  // over the views and the battle-royale root
    CallbackList::Id forgetLobbyName_ = 0;
    std::unique_ptr<LobbyHeartbeat> heartbeat_;
    // The client's one ML classifier and label list.
    std::unique_ptr<MLClassifierRoot> ml_;
    platform::SceneObject* keep_ = nullptr;
    platform::Handle<LobbyScreen> lobbyScreen_;
    LobbyConnectionHandler* handler_ = nullptr;
    std::shared_ptr<CommonMessages::StartMatchMsg> lastStart_;
    bool instantRobotRequest_ = false;
    std::function<void(EndingHooks&)> extendEndingHooks_;
    // Every mode's ending hooks, kept for the wiring census.
    std::function<EndingHooks()> endingHooks_;
    std::function<void(LobbySlotSeams&, std::function<LobbyManager*()>)> extendSeams_;
    // Set in the constructor (the battle royale's and the classifier's answers); the census
    // reads the services it fills, and the lobby screen test of a composed client reaches it.
    std::function<void(MatchSettingsServices&)> settingsFill_;
    // The player hooks the match scenes are built with, set when their scenes register and
    // kept for the wiring census (which names their required members); the bots' whole
    // matches reach them.
    std::function<ChainPlayerHooks()> chainPlayerHooks_;
    std::function<SyncPlayerHooks()> syncPlayerHooks_;
    std::function<SyncModeHooks()> syncModeHooks_;
    std::function<ChainModeHooks()> chainModeHooks_;
    // The Chain scene's config as registered, for the census.
    ChainMatchSceneConfig chainScene_;
    std::function<MLPlayerHooks()> mlPlayerHooks_;
    std::function<MLSceneScreenSources()> mlScreenSources_;
    std::function<SyncSceneScreenSources()> syncScreenSources_;
    std::function<void(platform::SceneObject&)> buildReconnectPrompt_;
    std::function<bool()> reconnectPromptShown_;
};

}  // namespace scrivora
