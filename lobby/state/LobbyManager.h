#pragma once
// The controller of the lobby scene, one per lobby scene: sets the lobby up as host or
// client, owns the lobby's send controller and router, keeps the local player's ready
// flag, avatar and badge in step with the host's record, decides on the host when the
// match starts (everyone ready, enough players), runs the 5-s countdown and its abort,
// follows host promotion and a lost connection, and hands the start message to the match
// scene. The ready buttons are blocked while any stakeholder holds them.
//
// The start is evaluated whenever the ready count, the entry count or the minimum player
// count changes, so a non-ready player who leaves lets the others start.
// Main thread only; the countdown and cooldowns are timed steps of this component.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/services/RuntimeGameClock.h"
#include "lobby/connect/LobbyConnectionHandler.h"
#include "core/RequiredHook.h"
#include "lobby/state/ILobbyManagerScreen.h"
#include "lobby/sync/LobbyMsgRouter.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "lobby/sync/LobbySyncController.h"
#include "platform/runtime/Component.h"

namespace scrivora {

enum class ReadyButtonStakeHolder { GameStart = 0, Manager = 1, BattleRoyal = 2 };

struct LobbyManagerHooks {
    // Phone build (black cover, no shaker); the development build lets fewer players start.
    bool isMobile = false;
    bool developmentBuild = LogHelper::kDeveloperBuild;
    // M, K and J are held together this frame (desktop host override).
    RequiredHook<bool()> debugKeysHeld{"LobbyManagerHooks", "debugKeysHeld"};
    // The UI language.
    RequiredHook<Language()> uiLanguage{"LobbyManagerHooks", "uiLanguage"};
    // Optional: a client without a word loader keeps the record's list. The default word
    // list of the UI language loaded into a record, the word loader's active list id and
    // its switch to a record's list.
    OptionalHook<void(GameSpec&)> loadDefaultWordlist;
    OptionalHook<std::string()> activeWordlistId;
    OptionalHook<void(const GameSpec&)> useWordlist;
    // The language of the built-in list with this id, for the start analytics.
    RequiredHook<std::optional<std::string>(const std::string&)> defaultListLanguage{"LobbyManagerHooks",
                                                                                     "defaultListLanguage"};
    // The main menu is the last or second-to-last scene of the history.
    RequiredHook<bool()> cameFromMainMenu{"LobbyManagerHooks", "cameFromMainMenu"};
    RequiredHook<std::shared_ptr<UserPlatformInfo>()> localPlatformInfo{"LobbyManagerHooks", "localPlatformInfo"};
    RequiredHook<BadgeType()> selectedBadge{"LobbyManagerHooks", "selectedBadge"};
    RequiredHook<int()> hostPlayerLimit{"LobbyManagerHooks", "hostPlayerLimit"};
    // A joiner's trust rank for a public lobby's minimum (TrustManager::JoinerRankHook).
    RequiredHook<void(const std::string&, std::function<void(std::optional<int>)>)> joinerTrustRank{"LobbyManagerHooks",
                                                                                                    "joinerTrustRank"};
    RequiredHook<void()> forceHeartbeat{"LobbyManagerHooks", "forceHeartbeat"};
    RequiredHook<void()> playMenuMusic{"LobbyManagerHooks", "playMenuMusic"};
    // Optional: a client without the word-list registry has no local copies to view.
    OptionalHook<bool(const std::string&)> hasWordlistLocally;
};

class LobbyManager : public platform::Component, private ILobbyScreen {
public:
    static constexpr const char* kLastUsedCharacterKey = "LAST_USED_AVATAR_ID";
    static constexpr const char* kDefaultCharacterId = "83ba4754-a783-4489-a5bf-a614cfd610be";
    static constexpr double kCountdownStepSeconds = 1.0;
    static constexpr int kCountdownFrom = 5;
    static constexpr double kReadyCooldownSeconds = 1.0;

    LobbyManager(LobbyConnectionHandler& connection, LobbyPartyContext& party, platform::KeyValueStore& preferences,
                 ILobbyManagerScreen* screen, LobbyRouterPartners partners = {}, LobbyManagerHooks hooks = {});
    ~LobbyManager() override;

    LobbySyncController* SyncController() const { return sync_.get(); }
    LobbyMsgRouter* Router() const { return router_.get(); }
    bool CountdownRunning() const { return countdown_.IsRunning(); }
    bool ReadyButtonsInteractable() const { return stakeHolders_.empty(); }
    bool HasStakeHolder(ReadyButtonStakeHolder s) const { return stakeHolders_.contains(s); }
    bool LowPlayerStartAllowed() const;
    std::string LastUsedCharacterId() const;
    // The same from the preference store (a rejoining player, no lobby screen).
    static std::string LastUsedCharacterId(const platform::KeyValueStore& preferences);

    void TogglePlayerReady();
    void ClickDisconnect();
    void ChooseOrViewWordlist();
    void ConfigureLocalUserReady(bool ready);
    void SetReadyButtonInteractable(ReadyButtonStakeHolder stakeholder, bool add);
    void OnBadgeChanged(BadgeType badge);

    // A hook after every handled record; nothing here.
    virtual void OnGameSpecChange(const GameSpec&) {}

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    // ILobbyScreen, for the router.
    void OnStartMatch(const std::shared_ptr<GameSpec>& spec) override;
    void BlockReadyForGameStart() override { SetReadyButtonInteractable(ReadyButtonStakeHolder::GameStart, true); }

    void SetUpHost();
    void SetUpClient();
    void HandleSpec(const std::shared_ptr<GameSpec>& spec);
    void UpdateReadyButtonInteractable(const GameSpec& spec);
    void CheckGameStart(const GameSpec& spec);
    void ErrorBackToMenu(std::string_view errorForUser, const std::string& errorForLog);
    void OnSelfDisconnected(bool userInitiated);
    void OnHostPromotion(const std::string& newHostId);
    void ValidateSpecWordlistOnHost(bool distributeUpdateImmediately);
    bool StreamingWithPhonePlayers(const GameSpec& spec) const;
    void ShowStreamingInfoBox(const GameSpec& spec);
    void ShowWordlistAndModifier(const GameSpec& spec);
    void SetInMatch(bool inMatch);
    double UnscaledNow() const;
    ILobbyDialogs& Dialogs() { return connection_.Dialogs(); }

    platform::TimedStep Countdown();
    platform::TimedStep UnblockGameStartLater();
    platform::TimedStep ReadyCooldown();

    // The lobby's router and controller go, the party forgets the lobby (a match start).
    void LeaveLobbyNetwork();

    LobbyConnectionHandler& connection_;
    LobbyPartyContext& party_;
    platform::KeyValueStore& preferences_;
    ILobbyManagerScreen* screen_;
    HeadlessLobbyScreen headless_;
    LobbyRouterPartners partners_;
    LobbyManagerHooks hooks_;
    // The runtime's unscaled time for the sync controller's avatar deadlines.
    std::optional<RuntimeGameClock> clock_;

    std::unique_ptr<LobbySyncController> sync_;
    std::unique_ptr<LobbyMsgRouter> router_;
    // Destroyed at the match start from inside their own handler; freed next frame.
    std::unique_ptr<LobbyMsgRouter> retiredRouter_;
    std::unique_ptr<LobbySyncController> retiredSync_;
    platform::Event<std::string>::Scoped hostPromotion_;
    platform::Event<std::int32_t, bool>::Scoped selfDisconnected_;
    // What the last start evaluation saw: ready count, entry count, minimum players.
    int lastReadyUsersCount = -1;
    int lastEntryCount = -1;
    int lastMinPlayers = -1;
    platform::StepHandle countdown_, readyCooldown_, unblockGameStart_;
    double lastUnreadyTime_ = 0.0;
    std::set<ReadyButtonStakeHolder> stakeHolders_;
    bool started_ = false;
};

}  // namespace scrivora
