#pragma once
// Bridges the wait between the join and the service's start of the match: pings the
// service at once and then every 4 s of game time (without waiting for answers), seats the
// joined players on the ships, shows the connected count against the match's minimum and
// the total of 63, counts down once a second of game time ("mm:ss", urgent below 10 s,
// beeps at 3, 2 and 1), and when the start is reached asks once more: a start still in
// the future restarts both loops, else the match manager's begin action runs.
// Main thread only; the loops end with the scene.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Callback.h"
#include "core/RequiredHook.h"
#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"
#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "modes/ai/royale/match/BattleRoyaleMatchStatics.h"
#include "platform/runtime/Component.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class ShipManager;

// What the waiter's texts show; the scene binds its text lists to these.
struct BeginWaiterView {
    std::string CountDown;  // every countdown text
    bool CountDownShown = true;
    platform::Color CountDownColor{1, 1, 1, 1};
    std::string PlayerText;       // every long "players connected" text
    std::string PlayerTextShort;  // every short one
    std::string WaitForPlayersTextLong;
    std::string WaitForPlayersText;
    bool WaitForPlayersShown = false;
};

class BattleRoyalMatchBeginWaiter final : public platform::Component {
public:
    static constexpr int kTotalPlayers = 63;
    static constexpr double kPingInterval = 4.0;

    // Scene set-up.
    BattleRoyalConnector* Connector = nullptr;   // required
    ShipManager* Ships = nullptr;                // optional
    BattleRoyalMatchStatics* Statics = nullptr;  // LastShipNumber is written here
    BattleRoyalTexts Texts;
    std::uint8_t MinPlayerCount = 0;  // of the joined match
    bool IsMobile = false;
    platform::Color PlayerCountEnough{0.3f, 0.9f, 0.3f, 1}, PlayerCountTooFew{0.9f, 0.3f, 0.3f, 1};
    platform::Color NormalColor{1, 1, 1, 1}, UrgentColor{1, 0.2f, 0.2f, 1};
    // Plays `CountDownBeep` at volume and pitch (empty: silent).
    RequiredHook<void(float volume, float pitch)> playBeep{"BattleRoyalMatchBeginWaiter", "playBeep"};
    std::string CountDownBeep = "CountDownBeep";

    BeginWaiterView View;

    void WaitAndPing(std::string matchId, std::string userId, std::function<void()> onMatchShouldBegin,
                     std::function<void()> onError);

    std::int32_t RemainingSeconds() const { return remainingSeconds_; }
    int PingsSent() const { return pingsSent_; }
    int PingAnswers() const { return pingAnswers_; }  // answers applied so far
    static std::string MinutesSeconds(std::int32_t seconds) {
        return AIBattleRoyalMenuJoin_Legacy::MinutesSeconds(seconds);
    }

private:
    void StartLoops();
    void OnPingReceived(const BRLobbyInfo& info);
    void SetPlayerText(int count);
    void FetchStartInfo();
    void OnStartInfo(const BRLobbyInfo& info);
    void ConfigureShips(const BRLobbyInfo& info);
    platform::TimedStep PingLoop();
    platform::TimedStep CountDown();

    Callback<void()> then_, error_;
    std::string matchId_, userId_;
    std::int32_t remainingSeconds_ = -1;
    int pingsSent_ = 0;
    int pingAnswers_ = 0;
};

}  // namespace scrivora
