#pragma once
// The two cards that admit the player into the service-run battle royale.
//
// AIBattleRoyalMenuJoin sits in the lobby: it polls the service's seconds until the next
// match every 4 s of real time, tells the mode switcher whether the mode is available,
// counts down once a second of game time and blocks the ready button below 15 s while
// the battle royale is the lobby's mode, and joins the service match when the lobby's
// host starts one. An Unavailable or ResponseInvalid verdict stops all its steps until
// the lobby scene is loaded again.
//
// AIBattleRoyalMenuJoin_Legacy is the older card of the lobby browser with its own join
// dialogue: it shows the countdown ("mm:ss") once enough players have joined, else the
// missing count, and the joined count against 63. It never stops polling.
//
// Everything outside the AI modes is reached through BattleRoyalJoinHooks, which the
// composition root fills per client; an empty hook does nothing (or answers the stand-in
// its comment names). Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "app/text/SmartFormatter.h"
#include "app/text/SmartTLKey.h"
#include "app/text/TranslateKey.h"
#include "lobby/state/LobbyManager.h"
#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "modes/ai/royale/BattleRoyaleMatch.h"
#include "net/party/MatchEnums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class AIBattleRoyalMenuJoin;

// Texts of the cards and the leaderboard. Empty: the key's name, with the arguments in
// braces for smart texts ("BRStartsIn{time=02:05}"), so headless clients stay readable.
struct BattleRoyalTexts {
    RequiredHook<std::string(TranslateKey)> ui{"BattleRoyalTexts", "ui"};
    RequiredHook<std::string(SmartTLKey, const SmartArgs&)> smart{"BattleRoyalTexts", "smart"};

    std::string Ui(TranslateKey key) const;
    std::string Smart(SmartTLKey key, const SmartArgs& args = {}) const;
};

// The player's ids as the identity record holds them.
struct BattleRoyalPlayerIds {
    std::string titleUserId;
    std::string masterUserId;
    std::string nickname;
};

// What a client's cards share (class-wide in the cards' own terms): the lobby card alive
// and the match joined last.
struct BattleRoyalJoinState {
    platform::Handle<AIBattleRoyalMenuJoin> instance;
    std::optional<BattleRoyalMatch> JoinedMatch;
};

struct BattleRoyalJoinHooks {
    BattleRoyalConnector* connector = nullptr;  // required
    BattleRoyalJoinState* state = nullptr;      // required
    // NetworkInit.Initialized (stand-in: true).
    RequiredHook<bool()> loginFinished{"BattleRoyalJoinHooks", "loginFinished"};
    // The nickname is known (stand-in: true).
    RequiredHook<bool()> nicknameAvailable{"BattleRoyalJoinHooks", "nicknameAvailable"};
    // PlayfabUser of NetworkInit: none while absent.
    RequiredHook<std::optional<BattleRoyalPlayerIds>()> playerIds{"BattleRoyalJoinHooks", "playerIds"};
    // AvatarSelectionManager.LastUsedCharacterId (stand-in: empty).
    RequiredHook<std::string()> lastUsedCharacterId{"BattleRoyalJoinHooks", "lastUsedCharacterId"};
    // The local clock in ticks since 0001-01-01 (for the match's service-clock offset).
    RequiredHook<std::int64_t()> localNowTicks{"BattleRoyalJoinHooks", "localNowTicks"};
    // The lobby's selected mode (stand-in: Chain).
    // Optional: only the lobby's card has a lobby; the server browser's card has none (then: Chain).
    OptionalHook<GameMode()> selectedMode;
    // GameModeSwitcher.InformBRMLAvailable.
    // Optional: only the lobby's card has a mode switcher to tell.
    OptionalHook<void(bool serverAvailable)> informBRMLAvailable;
    // LobbyManager.SetReadyButtonInteractable(stakeholder, add): add = block.
    // Optional: only the lobby's card has a Ready button to block.
    OptionalHook<void(ReadyButtonStakeHolder, bool add)> setReadyButtonBlock;
    // ChatManager.ReceiveSystemChat.
    // Optional: only the lobby's card has a lobby chat to post in.
    OptionalHook<void(const std::string&)> systemChat;
    // ModeScenes.LoadBattleRoyale.
    RequiredHook<void()> loadBattleRoyaleScene{"BattleRoyalJoinHooks", "loadBattleRoyaleScene"};
    // BoxManager.ShowBRMLLeaderboard.
    RequiredHook<void()> showLeaderboard{"BattleRoyalJoinHooks", "showLeaderboard"};
    // MenuSounds: "click" and "back".
    RequiredHook<void(const char*)> playSound{"BattleRoyalJoinHooks", "playSound"};
    BattleRoyalTexts texts;
};

class AIBattleRoyalMenuJoin : public platform::Component {
public:
    static constexpr std::int32_t CUTOFF = 10;
    static constexpr double kPollSeconds = 4.0;
    static constexpr std::int32_t kReadyBlockBelow = 15;

    void Configure(BattleRoyalJoinHooks hooks) { hooks_ = std::move(hooks); }

    // True only while a card is alive and its flag is set.
    static bool ServerAvailable(const BattleRoyalJoinState& state);
    void SetServerAvailable(bool available);
    bool ServerAvailableFlag() const { return serverAvailable_; }

    // From the lobby when the host's start names the battle royale; ignored unless
    // available and no join is under way.
    void JoinMatch(std::function<void()> onSuccess);
    void OpenLeaderboard();
    void OnLate() { SetServerAvailable(true); }

    std::int32_t remainingSeconds = -1;
    bool IsJoining() const { return isJoining_; }
    // The steps stopped for good after an Unavailable or ResponseInvalid verdict.
    bool Stopped() const { return stopped_; }

protected:
    void OnStarted() override;

private:
    platform::TimedStep Begin();
    platform::TimedStep Countdown();
    void SetRemaining(std::int32_t seconds);
    void OnErr(BRMLEnterError kind);
    void JoinMatchSuccess(const MatchJoinResponse& answer);
    bool InBattleRoyalMode() const;

    BattleRoyalJoinHooks hooks_;
    bool serverAvailable_ = false;
    bool isJoining_ = false;
    bool stopped_ = false;
    // Optional: the running join's continuation, set only while a join is under way.
    OptionalHook<void()> onJoinSuccess_;
};

// What the legacy card shows; the browser's screen binds it to its widgets.
struct LegacyJoinCardView {
    std::string stateText;  // the state line(s)
    bool stateShown = true;
    std::optional<std::string> playerCountText;  // "{joined}/63" when the card has a count line
    bool openButtonInteractable = false;         // MLBRJoinButton
    bool joinButtonInteractable = true;          // JoinMatchButton
    bool joinDialogueShown = false;
    bool serverFullDialogueShown = false;
    std::string serverFullText;
    std::string shownCharacterId;  // JoinDialogueInv's character
    int layoutRefreshes = 0;       // RefreshDelayedLayout
};

class AIBattleRoyalMenuJoin_Legacy : public platform::Component {
public:
    static constexpr std::int32_t kMaxPlayers = 63;

    // `characterKnown`: CharacterDictionary knows the id; `resetPersistedChar`:
    // AvatarSelectionManager.ResetPersistedChar.
    void Configure(BattleRoyalJoinHooks hooks, std::function<bool(const std::string&)> characterKnown = {},
                   std::function<void()> resetPersistedChar = {}, bool hasPlayerCountText = true);

    void OpenDialogue();
    void CloseDialogue();
    void JoinMatch();
    void OpenLeaderboard();
    void UpdateJoinedPlayerCount();
    void OnEquipChange(const std::string& characterId);

    const LegacyJoinCardView& View() const { return view_; }
    bool Available() const { return serverAvailable_; }

    std::int32_t remainingSeconds = -1;
    std::int32_t RequiredMinPlayerCount = 8;
    std::int32_t CurrentJoinedPlayerCount = 0;

    // "mm:ss" of a count of seconds, whole hours dropped (3725 s: "02:05").
    static std::string MinutesSeconds(std::int32_t seconds);

protected:
    void OnStarted() override;

private:
    platform::TimedStep Begin();
    platform::TimedStep Countdown();
    void SetAvailable(bool available);
    void SetRemaining(std::int32_t seconds);
    void OnErr(BRMLEnterError kind);
    void OnFull();
    void OnLateOrFull(TranslateKey text);
    void SetState(const std::string& text);

    BattleRoyalJoinHooks hooks_;
    // Optional: a client without the character catalogue knows none; the kept one is then reset.
    OptionalHook<bool(const std::string&)> characterKnown_;
    RequiredHook<void()> resetPersistedChar_{"AIBattleRoyalMenuJoin_Legacy", "resetPersistedChar"};
    LegacyJoinCardView view_;
    bool serverAvailable_ = false;
    bool isJoining_ = false;
};

}  // namespace scrivora
