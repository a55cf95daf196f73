// Runs this client's side of the battle royale ("BattleRoyal" is the class's own spelling): fetches
// round events and plays them; an unreadable event ends the match.
#include "modes/ai/royale/match/BattleRoyaleMatchManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/log/LogHelper.h"
#include "modes/ai/royale/match/BattleRoyaleMatchBeginWaiter.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "modes/ai/royale/ships/Ships.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/timer/Timer.h"

namespace scrivora {
namespace {

// Plays the match as a chain of numbered events. OnStarted hands over to the begin waiter, then
// StartSequence fetches the first event, and OnNewEvent passes each one to its handler. The
// handlers do not fetch at once: a round asks for the next event when its drawing time ends, a
// round end after its board was shown. lastEvent_ keeps the place in the chain, and left_ stops
// further fetches once the player has gone. MatchEnd leaves the chain for the finale and one of
// two outros.
constexpr double kTicksPerSecond = 10'000'000.0;

// The pointer form of dynamic_cast yields null on a mismatch, which is turned into an error with
// the event's number. The result refers into the event itself, so it is valid only as long as the
// event is.
template <class T>
const T& As(const BRMatchEvent& event) {
    // A round event without the record its type names cannot be handled: the fetch's
    // error path ends the match for this client.
    const auto* typed = dynamic_cast<const T*>(&event);
    if (typed == nullptr) throw std::runtime_error("event " + std::to_string(event.Num) + " lacks its record");
    return *typed;
}

// Game time of the current frame, which LoserOutro adds up for its fade; 0 without a runtime.
double GameDelta() {
    const platform::Runtime* runtime = platform::Runtime::Current();
    return runtime ? runtime->Frame().deltaTime : 0.0;
}

}  // namespace

void BattleRoyalMatchManager::Configure(BattleRoyalMatchHooks hooks) {
    h_ = std::move(hooks);
    // Configured after it was enabled (the scene adds it, then configures it): the Escape
    // listener of OnEnabled is added now.
    if (IsActiveAndEnabled() && !removeEscape_ && h_.addEscapeListener)
        removeEscape_ = h_.addEscapeListener([this] { ToggleDcPrompt(); });
}

// Without the hook the reason still reaches the log as a warning.
void BattleRoyalMatchManager::MarkLogs(const std::string& reason) const {
    if (h_.markShouldSendLogs) h_.markShouldSendLogs(reason);
    else
        LogHelper::Warn("Logs flagged for submission: " + reason);
}

void BattleRoyalMatchManager::Count(const char* counter) const {
    if (h_.incrementCounter) h_.incrementCounter(counter);
}

void BattleRoyalMatchManager::Anim(const std::string& anim, const std::string& id) const {
    if (h_.characterAnim) h_.characterAnim(anim, id);
}

std::string BattleRoyalMatchManager::Label(std::int32_t index) const {
    // Without a label table the index itself is used as the word, for example "12".
    return h_.labelByIndex ? h_.labelByIndex(index) : std::to_string(index);
}

// ---- scene start

void BattleRoyalMatchManager::OnStarted() {
    // The reset comes first, so the match id written below survives it.
    if (h_.statics) h_.statics->ResetForScene();
    if (h_.joinState == nullptr || !h_.joinState->JoinedMatch || h_.connector == nullptr) {
        LogHelper::Error("The battle-royale scene started without a joined match");
        OnError();
        return;
    }
    // Requests take the match id, own id and key from here. While it is empty, OnDestroyed has no
    // match to leave.
    matchInfo_ = *h_.joinState->JoinedMatch;
    if (h_.statics) h_.statics->LastMatchID = matchInfo_.MatchID;
    LogHelper::Debug("Joined MLBR match '" + matchInfo_.MatchID + "'");
    // With a waiter the sequence starts when the service confirms the start; without one it starts
    // right away.
    if (BeginWaiter) {
        BeginWaiter->WaitAndPing(
            matchInfo_.MatchID, matchInfo_.OwnId, [this] { StartStep(StartSequence()); }, [this] { OnError(); });
    } else {
        StartStep(StartSequence());
    }
    if (showDrawModuleButton) showDrawModuleButton(h_.capableOfOnnx && h_.capableOfOnnx());
    if (h_.playMusic) h_.playMusic();
    if (h_.topDisplay) h_.topDisplay(true, false);
    Finale->HideBoard();
}

platform::TimedStep BattleRoyalMatchManager::StartSequence() {
    SendDesignEvent(h_.design, "BRML:Started");
    LogHelper::Debug("Match timer expired! Checking for MatchStart data ...");
    if (DrawModule) DrawModule->BackToLobby();
    Finale->CreatureToNormal();
    // Game time between the lobby's end and the first fetch.
    co_await platform::WaitSeconds(4.0);
    GetNextEvent();
}

// ---- the event loop

void BattleRoyalMatchManager::GetNextEvent() {
    // Steps and callbacks may still arrive after the player left; they end here instead of asking
    // for more events.
    if (left_) return;
    fetching_ = true;
    // lastEvent_ tells the service how far this client has come; OnNewEvent expects the number
    // after it.
    h_.connector->FetchEvent(
        *this, matchInfo_.MatchID, matchInfo_.OwnId, lastEvent_,
        [this](std::shared_ptr<BRMatchEvent> event) { OnNewEvent(event); }, [this] { OnNoEvent(); },
        [this] { OnError(); });
}

void BattleRoyalMatchManager::OnNoEvent() {
    fetching_ = false;
    // Each empty answer uses up one retry and a received event refills them. With 2 left, two more
    // fetches follow, and a third empty answer ends the match.
    if (retries_ == 0) {
        OnError();
        return;
    }
    --retries_;
    StartStep(RetryAfterDelay());
}

platform::TimedStep BattleRoyalMatchManager::RetryAfterDelay() {
    // Real time, so a slowed or stopped game clock does not hold up the retry.
    co_await platform::WaitRealSeconds(kRetryDelay);
    GetNextEvent();
}

void BattleRoyalMatchManager::OnNewEvent(const std::shared_ptr<BRMatchEvent>& event) {
    fetching_ = false;
    if (!event) throw std::runtime_error("empty event");
    retries_ = kRetries;
    // A gap is reported but does not stop play: after event 4, event 6 is logged as a skip and
    // still handled, and 7 is expected next.
    if (event->Num != lastEvent_ + 1) {
        LogHelper::Warn("Last handled event: " + std::to_string(lastEvent_) +
                        " / New event: " + std::to_string(event->Num) + " => We just skipped an event!?");
        MarkLogs("BRML: Skipped an event!");
    }
    // Set before the handler runs, because a round that arrives too late fetches again from inside
    // StartRound and would otherwise ask for the same event.
    lastEvent_ = event->Num;
    // Kept because RoundEndSequence looks back through the list for the round's elimination count.
    events_.push_back(event);
    switch (event->EventType) {
        case MatchEventType::MatchEndNotEnoughPlayers:
            LogHelper::Debug("Match had to end: Not enough players joined!");
            NotEnoughPlayers();
            return;
        case MatchEventType::RoundStart: {
            LogHelper::Debug("Received round start event!");
            const auto& round = As<RoundInfo>(*event);
            StartRound(Label(event->Label), round);
            return;
        }
        case MatchEventType::EpicRoundStart: {
            LogHelper::Debug("Received epic round start event!");
            const auto& round = As<EpicRoundInfo>(*event);
            StartEpicRound(Label(event->Label), round);
            return;
        }
        case MatchEventType::RoundEnd: {
            LogHelper::Debug("Received round end event!");
            (void)As<RoundEndInfo>(*event);
            // The shared pointer is handed on, since the round-end sequence goes on long after
            // this call. The check above makes the static cast valid.
            EndRound(std::static_pointer_cast<RoundEndInfo>(event));
            return;
        }
        case MatchEventType::MatchEndWinner:
            LogHelper::Debug("Received match end event!");
            MatchEnd(As<MatchVictoryInfo>(*event));
            return;
    }
    // A type this client does not know: skipped, and the match goes on with the next one
    // (stopping here would leave the player stuck on screen).
    LogHelper::Warn("Received event that we're unable to handle: " +
                    std::to_string(static_cast<std::int32_t>(event->EventType)));
    GetNextEvent();
}

void BattleRoyalMatchManager::OnError() {
    fetching_ = false;
    // Several requests can fail around the same time; only the first one leaves and shows the box.
    if (left_) return;
    LeaveForMenu();
    if (h_.showInfoBox) h_.showInfoBox(h_.texts.Ui(TranslateKey::MLDisconnected));
}

// The flags are set before the menu loads, so callbacks during loading already find the match
// left. The draw timer is not one of this component's steps and is stopped separately, or its end
// would still submit a drawing.
void BattleRoyalMatchManager::LeaveForMenu() {
    left_ = true;
    ended_ = true;
    StopAllSteps();
    if (DrawTimer) DrawTimer->Deactivate();
    if (h_.loadMenu) h_.loadMenu();
}

void BattleRoyalMatchManager::NotEnoughPlayers() {
    if (left_) return;
    LeaveForMenu();
    if (h_.showInfoBox) h_.showInfoBox(h_.texts.Ui(TranslateKey::MLNotEnoughPlayers));
}

// Measures the event's age on the server's clock and rounds it up, so a client stops early rather
// than late. An event of 30 s that is 4.2 s old counts as 5 s old and leaves 25. The result can be
// negative for an old event.
std::int32_t BattleRoyalMatchManager::DetermineSecondsLeft(std::int64_t eventTime, std::int32_t time) const {
    const std::int64_t local = h_.localNowTicks ? h_.localNowTicks() : 0;
    const auto passed =
        static_cast<float>(static_cast<double>(matchInfo_.ServerNowTicks(local) - eventTime) / kTicksPerSecond);
    return time - static_cast<std::int32_t>(std::ceil(passed));
}

namespace {

double UnscaledNow() {
    const platform::Runtime* runtime = platform::Runtime::Current();
    return runtime ? runtime->UnscaledTime() : 0.0;
}

}  // namespace

int BattleRoyalMatchManager::DrawSecondsLeft() const {
    // -1 means that no drawing time is running, while 0 means it is just ending.
    if (DrawTimer) return DrawTimer->IsActive() ? std::max(DrawTimer->TimeRemainingInSec(), 0) : -1;
    if (drawEndsAt_ < 0) return -1;
    // The small subtraction keeps rounding noise from adding a second: 20.0000001 s left shows 20,
    // not 21.
    return std::max(static_cast<int>(std::ceil(drawEndsAt_ - UnscaledNow() - 1e-6)), 0);
}

void BattleRoyalMatchManager::StartDrawTimer(int seconds) {
    // The end is noted in unscaled time, matching the real-time wait below, so the shown seconds
    // and the actual end agree when no timer is present.
    drawEndsAt_ = UnscaledNow() + seconds;
    if (DrawTimer) {
        DrawTimer->Activate(
            seconds, [this] { OnEndOfDrawTime(); }, true, 0);
        return;
    }
    drawWait_ = StartStep(DrawTimeWait(seconds));
}

platform::TimedStep BattleRoyalMatchManager::DrawTimeWait(int seconds) {
    co_await platform::WaitRealSeconds(seconds);
    OnEndOfDrawTime();
}

// ---- rounds

void BattleRoyalMatchManager::StartRound(const std::string& label, const RoundInfo& round) {
    BattleRoyalMatchStatics* s = h_.statics;
    // -1 means not set yet. The first round seen fixes the starting number, against which the
    // creature's health is measured in later rounds.
    if (s && s->StartPlayers == -1) s->StartPlayers = round.PlayerCount;
    // An empty list leaves the ships as they were seated before.
    if (!round.JoinedPlayers.empty() && ShipMan)
        ShipMan->ConfigureShips(round.JoinedPlayers, s ? s->LastShipNumber.value : 0);
    if (onStartObjects) onStartObjects(true);
    // The member is emptied before the call, so the leaderboard is closed once even if closing
    // leads back here.
    if (auto close = std::exchange(closeLeaderboard_, nullptr)) close();
    Finale->ResetThumbnails();
    Finale->HideBoard();
    // Counted by this client, not read from the event, and raised before the canvas and the board
    // use it.
    ++roundsPlayed_;
    Finale->SetCreatureHealth(s ? s->StartPlayers : round.PlayerCount, round.PlayerCount);
    const std::string word = h_.localisedLabel ? h_.localisedLabel(label, true) : label;
    Anim("Draw");
    if (DrawModule) DrawModule->OpenRound(word, round.PlayerCount, roundsPlayed_, round.ToEliminate);
    ViewState.CountDownShown = true;
    ViewState.TransferringShown = false;
    const std::int32_t left = DetermineSecondsLeft(round.EventTime, round.Time);
    // Too little time to draw: an event of 30 s that is 28.5 s old leaves 1, so the round is
    // handed in at once. The canvas was opened above, so the submission belongs to this round and
    // not to the last one.
    if (left < 2) {
        OnEndOfDrawTime();
        return;
    }
    StartDrawTimer(left);
    if (h_.isMobile && h_.scaleMobileShips) h_.scaleMobileShips(true);
    ViewState.TopText = h_.texts.Smart(SmartTLKey::BRRemainingP, {{"num", std::to_string(round.PlayerCount)}});
}

void BattleRoyalMatchManager::StartEpicRound(const std::string& label, const EpicRoundInfo& round) {
    if (h_.statics) h_.statics->IsEpic = true;
    if (onStartObjects) onStartObjects(true);
    if (round.Modifier == GameSpecialMode::Normal && h_.topDisplay) h_.topDisplay(false, true);
    ViewState.TopText = h_.texts.Smart(SmartTLKey::BRRemainingP, {{"num", "2"}});
    Finale->CreatureToGiga();
    ViewState.TopButtonsShown = false;
    // The pods are filled once and kept through the epic rounds; if that fails here, MatchEnd
    // fills them from the final result.
    if (!Finale->PodsAssigned()) {
        const std::vector<BRPodInfo> pods = ShipMan ? ShipMan->GetPodInfo() : std::vector<BRPodInfo>{};
        // The first entry becomes the left pod and the second the right. With any other number the
        // round still goes on, just without pods.
        if (pods.size() == 2) {
            LogHelper::Debug("Left pod is " + pods[0].Nick + " [" + pods[0].PlayerID + "] | Right pod is " +
                             pods[1].Nick + " [" + pods[1].PlayerID + "]");
            Finale->AssignPods({pods[0].PlayerID, pods[0].Nick, pods[0].Character},
                               {pods[1].PlayerID, pods[1].Nick, pods[1].Character});
        } else {
            LogHelper::Warn("Unable to fill Escape Pods in Epic Rounds: We don't have 2 players but " +
                            std::to_string(pods.size()) + "!");
            MarkLogs("BRML: Wrong number of players in epic rounds!");
        }
    }
    // Set before EpicDrawingStart opens the round, so the canvas already knows the modifier by
    // then.
    if (DrawModule) DrawModule->SetRoundSpecialMode(round.Modifier);
    Finale->ResetThumbnails();
    Finale->HideBoard();
    ++roundsPlayed_;
    const std::string word = h_.localisedLabel ? h_.localisedLabel(label, true) : label;
    ViewState.CountDownShown = true;
    ViewState.TransferringShown = false;
    const std::int32_t kept = DetermineSecondsLeft(round.EventTime, round.Time);
    // An epic round without a modifier waits 13 s before drawing opens; the others open without
    // that pause.
    const double delay = round.Modifier == GameSpecialMode::Normal ? 13.0 : 0.0;
    StartStep(EpicDrawingStart(word, delay, kept, round.EventTime, round.Time, round.Modifier));
}

// The label is taken by value because this step outlives the call that started it.
platform::TimedStep BattleRoyalMatchManager::EpicDrawingStart(std::string label, double delay, int keptSeconds,
                                                              std::int64_t eventTime, std::int32_t time,
                                                              GameSpecialMode modifier) {
    co_await platform::WaitSeconds(delay);
    if (DrawModule) DrawModule->SetEpic();
    Anim("Draw");
    if (DrawModule) {
        // Two finalists are left and nobody is eliminated by count, so -1 is passed, which the
        // round display shows as "?".
        DrawModule->OpenRound(label, 2, roundsPlayed_, -1);
        DrawModule->SetWarning(modifier);
    }
    if (h_.topDisplay) h_.topDisplay(true, true);
    if (keptSeconds < 2) {
        OnEndOfDrawTime();
        co_return;
    }
    // Worked out again after the pause, which therefore comes off the drawing time: with 60 s, an
    // event 2 s old and a 13 s pause, 45 s remain.
    StartDrawTimer(DetermineSecondsLeft(eventTime, time));
}

// Reached from the timer, from the wait, or directly from a round that came too late. A drawing
// the player already handed in is not sent again by the canvas. The fetch happens here and not on
// an early submit, so the next event is asked for once a round.
void BattleRoyalMatchManager::OnEndOfDrawTime() {
    drawEndsAt_ = -1;
    if (DrawModule) DrawModule->SubmitDrawing();
    GetNextEvent();
    ViewState.CountDownShown = false;
    ViewState.TransferringShown = true;
    if (h_.playSound) h_.playSound(DataTransfer, 0.6f);
    if (h_.pulseGreen) h_.pulseGreen();
}

void BattleRoyalMatchManager::SendDrawing(std::vector<LineInformation> strokes) {
    if (h_.isMobile && h_.scaleMobileShips) h_.scaleMobileShips(false);
    if (h_.menuSound) {
        h_.menuSound("click");
        h_.menuSound("back");
    }
    Anim("Idle");
    // A failed upload ends the match through OnError, as a failed fetch does.
    h_.connector->SubmitDrawing(*this, matchInfo_.MatchID, matchInfo_.OwnId, matchInfo_.Key, std::move(strokes),
                                [this] { OnError(); });
    Finale->StartCollectingThumbnails();
}

void BattleRoyalMatchManager::EndRound(const std::shared_ptr<RoundEndInfo>& end) {
    if (DrawModule) DrawModule->HideCanvas();
    const bool anyOut = end->AnyPlayerOut();
    const bool out = anyOut && end->PlayerOut(matchInfo_.OwnId);
    if (anyOut) {
        LogHelper::Debug(std::to_string(end->BootedPlayers.size()) + " players were removed this round - " +
                         (out ? "including us!" : "but not us!"));
        std::vector<std::string> ids;
        for (const auto& p : end->BootedPlayers) ids.push_back(p.PlayerID);
        if (ShipMan) {
            // The ships are found by player id, so they are looked up and pulsed before the
            // players are removed.
            for (BackShip* ship : ShipMan->GetBackShipsWithPlayers(ids)) ship->PulseRed();
            ShipMan->RemovePlayers(ids);
        }
        if (h_.playSound) h_.playSound(DataFailTransfer, 0.6f);
    }
    StartStep(RoundEndSequence(end, anyOut, out));
}

// Holds its own share of the event, because own and best below point into it across the waits.
platform::TimedStep BattleRoyalMatchManager::RoundEndSequence(std::shared_ptr<RoundEndInfo> end, bool anyOut,
                                                              bool out) {
    // 3 s if the local player is out, 7 s if only others are, and no wait if nobody is.
    if (anyOut) co_await platform::WaitSeconds(out ? 3.0 : 7.0);
    int toEliminate = 0;
    // Searched from the newest event backwards for the round just played; stays 0 if no such round
    // was received.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (const auto* round = dynamic_cast<const RoundInfo*>(it->get())) {
            toEliminate = round->ToEliminate;
            break;
        }
    }
    const BRMLPlayerInfoWithDrawing* best = end->BestPlayer ? &*end->BestPlayer : nullptr;
    const BRMLPlayerInfoWithDrawing* own = end->RequestingPlayer ? &*end->RequestingPlayer : nullptr;
    // No further fetch follows for an eliminated player: the board stays until the player quits
    // it.
    if (out) {
        Finale->ShowBoard(BREvalStatus::Lost, own, best, roundsPlayed_, toEliminate);
        Finale->EnableBoardQuit();
        Count(GamesFinished_BRML);
        LogHelper::Debug("We were kicked, waiting for the user to leave the eval board now");
        eliminated_ = true;
        ended_ = true;
        co_return;
    }
    // Compared by id, since both entries are separate records; either one may be missing.
    if (best && own && best->PlayerID == own->PlayerID) {
        Finale->ShowBoard(BREvalStatus::Lead, best, best, roundsPlayed_, toEliminate);
        Count(GamesWon_BRML);
    } else {
        Finale->ShowBoard(BREvalStatus::Accepted, own, best, roundsPlayed_, toEliminate);
    }
    // Time to read the board before the next round's start is fetched and hides it.
    co_await platform::WaitSeconds(5.0);
    GetNextEvent();
}

// ---- the final

void BattleRoyalMatchManager::MatchEnd(const MatchVictoryInfo& v) {
    if (DrawModule) DrawModule->HideCanvas();
    if (h_.topDisplay) h_.topDisplay(false, true);
    // Checked before front() is used, which is undefined on an empty list.
    if (v.PlayerA.empty() || v.PlayerB.empty()) {
        LogHelper::Warn("Incomplete match end data: " + std::to_string(v.PlayerA.size()) + " entries of A, " +
                        std::to_string(v.PlayerB.size()) + " of B, " + std::to_string(v.PlayerAWinner.size()) +
                        " round results");
        MarkLogs("BRML: Received incomplete match end data!");
        OnError();
        return;
    }
    const BRMLPlayerInfoWithDrawing& a = v.PlayerA.front();
    const BRMLPlayerInfoWithDrawing& b = v.PlayerB.front();
    const auto aWins = std::count(v.PlayerAWinner.begin(), v.PlayerAWinner.end(), true);
    // B is taken as the winner whenever A falls short of the required wins; B's own wins are not
    // counted.
    const bool aWon = aWins >= REQ_WINS_BRML;
    const BRMLPlayerInfoWithDrawing& winner = aWon ? a : b;
    const BRMLPlayerInfoWithDrawing& loser = aWon ? b : a;
    const bool localIsA = a.PlayerID == matchInfo_.OwnId;
    const bool won = winner.PlayerID == matchInfo_.OwnId;
    LogHelper::Debug("Match ended: " + a.PlayerName + " [" + a.PlayerID + "] vs " + b.PlayerName + " [" + b.PlayerID +
                     "]\n\tWinner: " + (aWon ? "A" : "B") + (won ? "\n\tThat's us \\o/" : "\n\tWe lost =("));
    RewardChar = v.RewardChar;
    WinnerScore = v.WinnerScore;
    WinnerWins = v.WinnerWins;
    LoserScore = v.LoserScore;
    WinnerNick = winner.PlayerName;
    // Still empty if no epic round could fill them; A then goes left and B right.
    if (!Finale->PodsAssigned())
        Finale->AssignPods({a.PlayerID, a.PlayerName, a.CharacterId}, {b.PlayerID, b.PlayerName, b.CharacterId});
    Count(GamesFinished_BRML);
    ended_ = true;
    LogHelper::Debug("Displaying evaluation board sequence ...");
    std::vector<bool> ownWins = v.PlayerAWinner;
    // The results are stored from A's side. For B, {true, false, true} becomes {false, true,
    // false}.
    if (!localIsA) ownWins.flip();
    // Comes last because the default finale runs the callback at once, so the scores must already
    // be stored. The ids are copied into it, since the event's references may be gone when a real
    // board finishes.
    Finale->DisplayFinale(
        localIsA ? v.PlayerA : v.PlayerB, localIsA ? v.PlayerB : v.PlayerA, ownWins, v.OriginalLabels,
        [this, won, winnerId = winner.PlayerID, loserId = loser.PlayerID] { EvalBoardDone(won, winnerId, loserId); });
}

// Both outros start with a 3 s wait, during which the loser's pod crashes and the winner's
// animation plays.
void BattleRoyalMatchManager::EvalBoardDone(bool won, const std::string& winnerId, const std::string& loserId) {
    LogHelper::Debug("Evaluation presentation is done!");
    if (won) {
        LogHelper::Debug("Starting the winner outro sequence");
        Finale->SetLeftPod(winnerId);
        StartStep(WinnerOutro());
    } else {
        LogHelper::Debug("Starting the loser outro sequence");
        StartStep(LoserOutro());
    }
    Finale->CrashPod(loserId);
    Anim("Win_StartThenLoop", winnerId);
}

platform::TimedStep BattleRoyalMatchManager::WinnerOutro() {
    co_await platform::WaitSeconds(3.0);
    Finale->FirePodLaser(matchInfo_.OwnId);
    // The points appear when the creature's speech is over, or immediately with the default
    // finale.
    Finale->Purify([this] { ShowPointsDialogue(); });
}

void BattleRoyalMatchManager::ShowPointsDialogue() {
    ViewState.WinPoints = h_.texts.Smart(SmartTLKey::BRVictoryPointsDebrief, {{"points", std::to_string(WinnerScore)}});
    ViewState.WinDialogueShown = true;
}

platform::TimedStep BattleRoyalMatchManager::LoserOutro() {
    co_await platform::WaitSeconds(3.0);
    constexpr double kFade = 2.5;
    double elapsed = 0;
    ViewState.RedFade = 0;
    while (elapsed < kFade) {
        // Rises evenly with game time: 1 s into the 2.5 s gives 0.4.
        ViewState.RedFade = static_cast<float>(elapsed / kFade);
        co_await platform::NextFrame();
        elapsed += GameDelta();
    }
    // The loop stops with its last value below 1, so the full red is set here.
    ViewState.RedFade = 1;
    ViewState.TopButtonsShown = true;
    co_await platform::WaitSeconds(0.5);
    ViewState.LossText = h_.texts.Smart(SmartTLKey::BRLossPointsDebrief, {{"points", std::to_string(LoserScore)}});
    ViewState.LossDialogueShown = true;
}

// ---- leaving

void BattleRoyalMatchManager::OnEnabled() {
    if (h_.addEscapeListener) removeEscape_ = h_.addEscapeListener([this] { ToggleDcPrompt(); });
}

void BattleRoyalMatchManager::OnDisabled() {
    // Emptied as well as called, so a later enable can register again and the listener is not
    // removed twice.
    if (auto remove = std::exchange(removeEscape_, nullptr)) remove();
}

void BattleRoyalMatchManager::OnDestroyed() {
    if (matchInfo_.MatchID.empty() || h_.connector == nullptr) return;
    // The manager's own steps end with it: the leave request runs on the dispatcher.
    if (!h_.dispatch) {
        LogHelper::Warn("No dispatcher for the battle-royale leave request");
        return;
    }
    // Copies the ids and the connector pointer instead of capturing this, because the manager is
    // gone when the request runs; the connector has to outlive it.
    h_.dispatch([connector = h_.connector, match = matchInfo_.MatchID,
                 own = matchInfo_.OwnId](platform::Component& owner) { connector->LeaveMatch(owner, match, own, {}); });
}

void BattleRoyalMatchManager::ToggleDcPrompt() {
    const std::int64_t frame = h_.frameCount ? h_.frameCount() : 0;
    // An open prompt blocks a second one. The frame check keeps the Escape press that just closed
    // the prompt from opening it again in the same frame.
    if (closeLeavePrompt_ || frame == exitPromptLastCloseFrame_ || !h_.showLeaveBox) return;
    // The answer can come before showLeaveBox returns. The shared flag records that, so a finished
    // prompt is not stored as open.
    auto answeredEarly = std::make_shared<bool>(false);
    auto close = h_.showLeaveBox([this, answeredEarly](bool confirmed) {
        *answeredEarly = true;
        closeLeavePrompt_ = nullptr;
        if (confirmed) {
            LeaveForMenu();
        } else {
            exitPromptLastCloseFrame_ = h_.frameCount ? h_.frameCount() : 0;
        }
    });
    // closeLeavePrompt_ doubles as the sign that a prompt is open, so an empty closer is replaced
    // by one that does nothing.
    if (!*answeredEarly) closeLeavePrompt_ = close ? std::move(close) : [] {};
}

void BattleRoyalMatchManager::OpenLeaderboard() {
    if (h_.menuSound) h_.menuSound("click");
    // The closer is kept so that the next normal round can shut the leaderboard by itself.
    if (h_.showLeaderboard) closeLeaderboard_ = h_.showLeaderboard();
}

void BattleRoyalMatchManager::OnWin() {
    if (h_.loadMenu) h_.loadMenu();
}

void BattleRoyalMatchManager::OnOut() {
    if (h_.loadMenu) h_.loadMenu();
}

}  // namespace scrivora
