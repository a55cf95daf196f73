#pragma once
// The lobby scene built in code: the slot grid (ScalingGridLayout) with its invite
// placeholders, the ready and unready buttons with their shaker, the chat panel, the
// match settings box and its button, the lobby name, the modifier label, the word-list
// area, the estimate, the room code, the leave button and, when the client has one, the
// lobby canvas panel with its cues and join progress. It is the lobby controller's
// screen (ILobbyManagerScreen) and builds the controller itself.
//
//   LobbyScreenContext context(preferences, chatLog, shortcuts);  // one per client, kept across scenes
//   scenes.RegisterScene(lobbySceneName, [&](platform::Scene&) { BuildLobbyScene(deps); });
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/TextLookup.h"
#include "lobby/canvas/LobbyCanvasLinks.h"
#include "lobby/canvas/LobbyPanelWidgets.h"
#include "lobby/screen/LobbyChat.h"
#include "lobby/screen/LobbyChatLog.h"
#include "lobby/screen/LobbyDecorations.h"
#include "lobby/screen/LobbyName.h"
#include "lobby/screen/LobbyPlayerList.h"
#include "lobby/screen/LobbyPlayerList_M.h"
#include "lobby/settings/LobbyLockAndLimit.h"
#include "lobby/settings/MatchSettingsPage.h"
#include "lobby/state/EstimatedTimeSync.h"
#include "lobby/state/LobbyManager.h"
#include "lobby/sync/PlayerColorTracker.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "ui/anim/TalvAnimation.h"

namespace scrivora {

class LobbyChat_M;
class PlatformIntegration;

// What one client keeps for its lobby screens across scene loads. The chat log and the
// keyboard shortcuts are the client's and outlive the context.
struct LobbyScreenContext {
    LobbyScreenContext(platform::KeyValueStore& preferences, ILobbyChatLog& chatLog, KeyboardShortcuts& keys)
        : settings(preferences), chat(chatLog), shortcuts(keys) {}
    LobbyMatchSettings settings;
    MatchSettingsState state;
    ILobbyChatLog& chat;
    KeyboardShortcuts& shortcuts;
    PlayerColorTracker colours;
    LobbyNameState name;
    LobbyLimitState limit;
};

// The room code's widgets, for the writer the composition root attaches: the code label
// (shown while the code is not hidden), the mask shown in its place while it is, the copy
// button and its confirmation.
struct LobbyRoomCodeParts {
    platform::SceneObject* area = nullptr;
    platform::Label* code = nullptr;
    platform::Label* mask = nullptr;
    platform::Button* copy = nullptr;
    TalvAnimation* confirm = nullptr;
};

struct LobbyScreenDependencies {
    LobbyScreenDependencies(platform::Runtime& runtime, LobbyConnectionHandler* handler, LobbyPartyContext& party,
                            platform::KeyValueStore& preferences, LobbyScreenContext& context)
        : runtime(runtime), handler(handler), party(party), preferences(preferences), context(context) {}

    platform::Runtime& runtime;
    // The lobby connection; none: the screen runs without its controller (screen tests).
    LobbyConnectionHandler* handler;
    LobbyPartyContext& party;
    platform::KeyValueStore& preferences;
    LobbyScreenContext& context;
    LobbyManagerHooks managerHooks;
    LobbySlotSeams seams;
    // The client's store platform, for the invite button; null: no invites (screen tests).
    const PlatformIntegration* storePlatform = nullptr;
    // UI texts ("UIKey." + key) and smart texts ("Smart." + key); empty: the key itself.
    const TextLookup* uiTexts = nullptr;
    // Required: the screen's smart texts (the lobby name, the player counts).
    RequiredHook<std::string(const std::string& key, const std::map<std::string, std::string>&)> localiseSmart{
        "LobbyScreenDependencies", "localiseSmart"};
    platform::Event<>* languageChanged = nullptr;
    UiSounds* sounds = nullptr;
    // Required: the chat's sent and received sounds (MenuSounds.ChatSendSound, ChatRcvSound).
    RequiredHook<void()> chatSendSound{"LobbyScreenDependencies", "chatSendSound"};
    RequiredHook<void()> chatReceivedSound{"LobbyScreenDependencies", "chatReceivedSound"};
    // Required: the own account's user name, for the default lobby name.
    RequiredHook<std::string()> ownUserName{"LobbyScreenDependencies", "ownUserName"};
    // The lobby canvas: the router's partner, and (required) the builder of this client's
    // canvas in the panel with the screen as its view. Empty: no canvas panel.
    ILobbyCanvasLink* canvas = nullptr;
    RequiredHook<void(platform::SceneObject& panel, ILobbyCanvasView& view)> buildCanvas{"LobbyScreenDependencies",
                                                                                         "buildCanvas"};
    // Required: the waiting-for-players head row under the grid. Empty: the row stays empty.
    RequiredHook<void(platform::SceneObject& row)> buildWaitingHeads{"LobbyScreenDependencies", "buildWaitingHeads"};
    // Required: the settings pages of time, tools, lock, limit and region on the match
    // settings box (LobbySettingsExtras: ExtendLobbySettingsPage). Empty: the box shows its
    // own sections only.
    RequiredHook<void(MatchSettingsPage& page, platform::SceneObject& window, const MatchSettingsServices& services)>
        extendSettingsPage{"LobbyScreenDependencies", "extendSettingsPage"};
    // Required: fills the page's questions outside the lobby (a connected stream, battle
    // royale). Empty: the stand-in answers.
    RequiredHook<void(MatchSettingsServices& services)> extendSettingsServices{"LobbyScreenDependencies",
                                                                               "extendSettingsServices"};
    // Required: the word-list window over the screen: the host's choice of the match's
    // list, and a non-host player's read-only view of it by id. Empty: nothing opens.
    RequiredHook<void(platform::SceneObject& screen)> showWordlistChooser{"LobbyScreenDependencies",
                                                                          "showWordlistChooser"};
    RequiredHook<void(platform::SceneObject& screen, const std::string& wordlistId)> viewWordlist{
        "LobbyScreenDependencies", "viewWordlist"};
    // Required: attaches the one writer of the room code's widgets (the code, the mask that
    // follows the player's choice to hide it, the copy button). Empty: the screen writes
    // the code on `RoomCode` itself, never masked, and the copy button stays unusable.
    RequiredHook<void(const LobbyRoomCodeParts& parts)> attachRoomCode{"LobbyScreenDependencies", "attachRoomCode"};
    // Required: the lobby browser's one-shot instant robot request (its solo offer).
    RequiredHook<bool()> takeInstantRobotRequest{"LobbyScreenDependencies", "takeInstantRobotRequest"};
    bool isMobile = false;
    // Scripted input for tests; none: the window's input.
    platform::Input* input = nullptr;
    platform::InputSource* inputSource = nullptr;
};

class LobbyScreen final : public platform::Component, public ILobbyManagerScreen, public ILobbyCanvasView {
public:
    explicit LobbyScreen(LobbyScreenDependencies d);
    ~LobbyScreen() override;

    // What the scene holds, for the scene's own wiring and for tests.
    LobbyManager* Manager = nullptr;
    LobbyPlayerList_Abstract* PlayerList = nullptr;
    LobbyChat* Chat = nullptr;
    LobbyName* Name = nullptr;
    MatchSettingsPage Settings;
    GameModifierLabel* Modifier = nullptr;
    EstimatedTimeSync* Estimate = nullptr;
    platform::Button* ReadyButton = nullptr;
    platform::Button* UnreadyButton = nullptr;
    platform::Button* SettingsButton = nullptr;
    platform::Button* LeaveButton = nullptr;
    platform::Button* SendButton = nullptr;
    platform::Button* InviteButton = nullptr;
    platform::Button* CanvasButton = nullptr;
    platform::Button* WordlistButton = nullptr;
    platform::Label* RoomCodeLabel = nullptr;
    LobbyRoomCodeParts RoomCode;
    platform::Label* ReadyCountLabel = nullptr;
    platform::Label* WordlistLabel = nullptr;
    platform::Label* LoadingLabel = nullptr;
    platform::SceneObject* WordlistArea = nullptr;
    platform::SceneObject* CanvasPanel = nullptr;
    // The backdrop's piece over the canvas's drawing area, shown while the panel is hidden.
    platform::SceneObject* CanvasClosed = nullptr;
    platform::SceneObject* BlackCover = nullptr;
    std::vector<ShakeVisualCue*> Cues;
    bool ReadyShaking() const { return shaking_; }

    // ILobbyManagerScreen.
    void ShowPlayers(const GameSpec& spec) override;
    void ConfigureLocalUserReady(bool ready) override;
    void SetReadyButtonsInteractable(bool interactable) override;
    void SetReadyShaking(bool shaking) override { shaking_ = shaking; }
    void ShowReadyCount(int ready, int total) override;
    void ShowWordlist(const LobbyWordlistView& view) override;
    void ShowModifier(GameSpecialMode modifier) override;
    void OpenSettingsWindow() override;
    void RestoreHostSettings() override;
    void ReloadSettings(const GameSpec& spec) override;
    void RefreshModeObjects(const GameSpec& spec) override {
        if (services_.refreshModeObjects) services_.refreshModeObjects(spec.Mode);
    }
    void ShowBlackCover() override;
    void ShowWordlistChooser() override {
        if (d_.showWordlistChooser) d_.showWordlistChooser(Object());
    }
    void ViewWordlist(const std::string& wordlistId) override {
        if (d_.viewWordlist) d_.viewWordlist(Object(), wordlistId);
    }

    // ILobbyCanvasView.
    void NotifyCues() override;
    void SetLoadingText(const std::optional<std::string>& text) override;
    void OnToggleUI(bool shown) override;
    void AttachReadyButton(LobbyDrawingReadyButton& button) override;
    // The canvas panel's ready button, told what the screen's ready buttons show.
    platform::Handle<LobbyDrawingReadyButton> CanvasReady;

    // The canvas panel's button.
    void ToggleCanvasPanel();
    void Build();
    // Moves a child built after the screen (the battle royale's card) under the screen's
    // windows and covers, which open over everything else.
    void PlaceUnderWindows(platform::SceneObject& child);

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    std::string Loc(const std::string& key) const { return UiTextOf(d_.uiTexts, key); }
    std::string Smart(const std::string& key, const std::map<std::string, std::string>& args) const;
    void BuildGrid(platform::SceneObject& root);
    void BuildChat(platform::SceneObject& root);
    void BuildPhoneChatViews(platform::SceneObject& root, platform::SceneObject& full, LobbyChat_M& chat);
    void BuildSide(platform::SceneObject& root);
    void BuildRoomCode(platform::SceneObject& root);
    void WatchJoinsAndLeaves();

    LobbyScreenDependencies d_;
    MatchSettingsServices services_;
    platform::SceneObject* firstWindow_ = nullptr;  // the match settings' holder
    bool shaking_ = false;
    platform::CanvasGroup* gridGroup_ = nullptr;
    bool readyInteractable_ = true;
    // Set while the screen writes the room code itself (no writer attached).
    bool writesRoomCode_ = false;
    std::string shownRoomCode_;
    float shakePhase_ = 0;
    const ISkiffMatchLink* watched_ = nullptr;
    platform::Event<const SkiffPresence*>::Scoped joined_, left_;
};

// Builds the lobby scene's objects (camera, event system, canvas) and the screen with its
// controller; returns the screen.
LobbyScreen& BuildLobbyScene(LobbyScreenDependencies d);

}  // namespace scrivora
