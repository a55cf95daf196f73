// Waits for the battle royale's start ("BattleRoyal" is the class's own spelling): pings every 4 s
// of game time, seats players and follows start changes.
#include "modes/ai/royale/match/BattleRoyaleMatchBeginWaiter.h"

#include <utility>

#include "core/log/LogHelper.h"
#include "core/text/StringExtensions.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Keeps the waiting screen up to date until the match may begin. Two loops share
// remainingSeconds_: ping answers set it, and the countdown lowers it once a second in between.
// Whichever reaches the start first calls FetchStartInfo, which stops both loops and asks the
// service once more. That last answer either runs the begin action or starts the loops again.
// Failed requests go to the error action given here.
void BattleRoyalMatchBeginWaiter::WaitAndPing(std::string matchId, std::string userId,
                                              std::function<void()> onMatchShouldBegin, std::function<void()> onError) {
    View.CountDown.clear();
    matchId_ = std::move(matchId);
    userId_ = std::move(userId);
    then_ = std::move(onMatchShouldBegin);
    error_ = std::move(onError);
    StartLoops();
}

void BattleRoyalMatchBeginWaiter::StartLoops() {
    StartStep(PingLoop());
    StartStep(CountDown());
}

platform::TimedStep BattleRoyalMatchBeginWaiter::PingLoop() {
    while (true) {
        // Answers may overlap: each is applied as it comes.
        ++pingsSent_;
        Connector->Ping(
            *this, matchId_, userId_, [this](const BRLobbyInfo& info) { OnPingReceived(info); },
            [this] {
                if (error_) error_();
            });
        // Counted from sending, not from the answer, so a slow answer does not delay the next
        // ping.
        co_await platform::WaitSeconds(kPingInterval);
    }
}

void BattleRoyalMatchBeginWaiter::ConfigureShips(const BRLobbyInfo& info) {
    if (Ships) Ships->ConfigureShips(info.JoinedPlayers, info.PlayerShipNum);
}

void BattleRoyalMatchBeginWaiter::OnPingReceived(const BRLobbyInfo& info) {
    ++pingAnswers_;
    if (Statics) Statics->LastShipNumber = {true, info.PlayerShipNum};
    SetPlayerText(static_cast<int>(info.JoinedPlayers.size()));
    remainingSeconds_ = info.RemainingSec;
    ConfigureShips(info);
    // Covers a start that is already due on arrival, without waiting for the countdown to reach 0.
    if (remainingSeconds_ < 1) FetchStartInfo();
}

void BattleRoyalMatchBeginWaiter::SetPlayerText(int count) {
    // With a minimum of 10 and 7 joined, the count takes the too-few colour, the countdown hides
    // and the text asks for 3 more.
    const bool enough = count >= MinPlayerCount;
    const std::string number =
        StringExtensions::Colored(std::to_string(count), enough ? PlayerCountEnough : PlayerCountTooFew);
    const SmartArgs args{{"num", number}, {"total", std::to_string(kTotalPlayers)}};
    View.PlayerText = Texts.Smart(SmartTLKey::PlayerConnected, args);
    View.PlayerTextShort = Texts.Smart(SmartTLKey::PlayerNum, args);
    View.CountDownShown = enough;
    View.WaitForPlayersShown = !enough;
    if (!enough) {
        const std::string missing =
            Texts.Smart(SmartTLKey::BRWaitingForXPlayers, {{"number", std::to_string(MinPlayerCount - count)}});
        View.WaitForPlayersTextLong = missing;
        // The phone layout keeps the short text it was built with.
        if (!IsMobile) View.WaitForPlayersText = missing;
    }
}

platform::TimedStep BattleRoyalMatchBeginWaiter::CountDown() {
    while (true) {
        // -1 means that no answer has set the time yet; the loop then just ticks on.
        if (remainingSeconds_ >= 0) {
            View.CountDown = MinutesSeconds(remainingSeconds_);
            // 10 is still shown in the normal colour, 9 is the first urgent second.
            View.CountDownColor = remainingSeconds_ < 10 ? UrgentColor : NormalColor;
            if (remainingSeconds_ >= 1 && remainingSeconds_ <= 3 && playBeep) playBeep(0.4f, 1.0f);
            if (remainingSeconds_ == 0) {
                FetchStartInfo();
                co_return;  // FetchStartInfo stopped this step's future segments
            }
            // Lowered after it was shown, so an answer of 5 shows 5 first; the next ping answer
            // overwrites any drift.
            --remainingSeconds_;
        }
        co_await platform::WaitSeconds(1.0);
    }
}

void BattleRoyalMatchBeginWaiter::FetchStartInfo() {
    // Has to come before the new ping: requests are tied to this component's steps, so stopping
    // afterwards would drop that one too.
    StopAllSteps();
    // With 5 sent and 3 answered this gives 4, so exactly one ping counts as open.
    pingsSent_ = pingAnswers_ + 1;  // pings still in flight were abandoned with the steps
    Connector->Ping(
        *this, matchId_, userId_, [this](const BRLobbyInfo& info) { OnStartInfo(info); },
        [this] {
            if (error_) error_();
        });
    View.CountDown.clear();
}

void BattleRoyalMatchBeginWaiter::OnStartInfo(const BRLobbyInfo& info) {
    ++pingAnswers_;
    LogHelper::Debug("Received latest data from server: " + std::to_string(info.JoinedPlayers.size()) + " players / " +
                     std::to_string(info.RemainingSec) + " sec remaining");
    ConfigureShips(info);
    // The begin action runs with both loops already stopped, so no later tick can trigger it
    // again.
    if (info.RemainingSec < 1) {
        if (then_) then_();
        return;
    }
    // The service moved the start: wait again; the next ping answer sets the countdown.
    remainingSeconds_ = -1;
    StartLoops();
}

}  // namespace scrivora
