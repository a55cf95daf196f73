// The battle royale's join cards ("BattleRoyal" is the class's own spelling): start-time polls
// every 4 s of real time and the id report once known.
#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"

#include <cstdio>
#include <utility>

#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

// Two component cards drive the join through one injected set of hooks: both wait for login and
// nickname, then run the start-time poll, a one-second countdown and the id report as separate
// steps. Poll answers arrive in SetRemaining and poll errors in OnErr, where a failed join ends
// too. remainingSeconds carries the result to the countdown, and a negative value means that no
// start is known. A successful join stores the match in the shared state before it asks for the
// scene. The lobby card stops its steps once the service is unavailable; the legacy card polls on
// and writes what it shows into a view.
template <class E>
std::string KeyName(E key) {
    return EnumToString(key);
}

// An empty hook counts as fulfilled, so a client without login or nickname checks passes both
// waits in Begin instead of hanging there.
bool Holds(const RequiredHook<bool()>& check) { return !check || check(); }

// The start-time poll of both cards: at once, then every 4 s of real time, without waiting
// for the answer before.
platform::TimedStep PollStart(platform::Component& owner, BattleRoyalConnector* connector,
                              std::function<void(std::int32_t)> onSeconds, std::function<void(BRMLEnterError)> onErr) {
    while (true) {
        // The callbacks are handed over as copies: the step keeps its own pair in the coroutine
        // frame, and moving them out would leave the second round without handlers.
        if (connector) connector->FetchSecondsUntilStart(owner, onSeconds, onErr);
        co_await platform::WaitRealSeconds(AIBattleRoyalMenuJoin::kPollSeconds);
    }
}

// The id report of both cards, once the identity record is there.
platform::TimedStep ReportIdsOnceKnown(platform::Component& owner, const BattleRoyalJoinHooks& hooks) {
    while (!hooks.playerIds || !hooks.playerIds()) co_await platform::WaitRealSeconds(1.0);
    // The ids are copied because the hook returns a temporary optional. No wait lies between the
    // check above and this second call, so the step is not suspended between the two.
    const BattleRoyalPlayerIds ids = *hooks.playerIds();
    if (hooks.connector) hooks.connector->ReportIds(owner, ids.titleUserId, ids.masterUserId);
}

}  // namespace

std::string BattleRoyalTexts::Ui(TranslateKey key) const { return ui ? ui(key) : KeyName(key); }

std::string BattleRoyalTexts::Smart(SmartTLKey key, const SmartArgs& args) const {
    if (smart) return smart(key, args);
    std::string text = KeyName(key);
    // Without arguments the bare key name is returned, with no empty braces. Two arguments give
    // for example "BRPercentile{percentage=7.5,playerCount=40}", in the order in which SmartArgs
    // iterates.
    if (args.empty()) return text;
    text += "{";
    bool first = true;
    for (const auto& [name, value] : args) {
        if (!first) text += ",";
        first = false;
        text += name + "=" + value;
    }
    return text + "}";
}

// ---- the lobby card

bool AIBattleRoyalMenuJoin::ServerAvailable(const BattleRoyalJoinState& state) {
    const AIBattleRoyalMenuJoin* card = state.instance.Get();
    return card != nullptr && card->serverAvailable_;
}

void AIBattleRoyalMenuJoin::SetServerAvailable(bool available) {
    serverAvailable_ = available;
    // Only the change to unavailable clears the countdown. Passing true leaves remainingSeconds
    // alone, so OnLate and the TooLate and Full verdicts keep a running count.
    if (!available) remainingSeconds = -1;
    if (hooks_.informBRMLAvailable) hooks_.informBRMLAvailable(available);
}

// Without a selectedMode hook the answer is false, which also keeps the countdown from blocking
// the ready button and OnErr from posting in the chat.
bool AIBattleRoyalMenuJoin::InBattleRoyalMode() const {
    return hooks_.selectedMode && hooks_.selectedMode() == GameMode::AIBattleRoyal;
}

void AIBattleRoyalMenuJoin::OnStarted() {
    if (hooks_.state) {
        hooks_.state->instance = this;
        // A match left over from an earlier join is dropped here, before any step can start a new
        // one.
        hooks_.state->JoinedMatch.reset();
    }
    StartStep(Begin());
}

platform::TimedStep AIBattleRoyalMenuJoin::Begin() {
    // Both waits come before the poll and the id report start, so neither contacts the service
    // before login and nickname are settled.
    co_await platform::WaitUntil([this] { return Holds(hooks_.loginFinished); });
    co_await platform::WaitUntil([this] { return Holds(hooks_.nicknameAvailable); });
    StartStep(PollStart(
        *this, hooks_.connector, [this](std::int32_t s) { SetRemaining(s); }, [this](BRMLEnterError e) { OnErr(e); }));
    StartStep(Countdown());
    StartStep(ReportIdsOnceKnown(*this, hooks_));
}

void AIBattleRoyalMenuJoin::SetRemaining(std::int32_t seconds) {
    // Close to the start the service's answer is ignored: the local countdown goes on.
    if (seconds < CUTOFF) return;
    remainingSeconds = seconds;
    SetServerAvailable(true);
}

platform::TimedStep AIBattleRoyalMenuJoin::Countdown() {
    while (true) {
        co_await platform::WaitSeconds(1.0);
        // At -1 the tick does nothing. A count that has run from 0 to -1 rests here until the poll
        // delivers a new start.
        if (remainingSeconds < 0) continue;
        --remainingSeconds;
        // The decrement comes first, so the tick from 16 to 15 leaves the button free and the one
        // from 15 to 14 blocks it. The block is worked out anew on every counted tick, so leaving
        // the mode or receiving a later start lifts it within about a second.
        const bool block = InBattleRoyalMode() && remainingSeconds < kReadyBlockBelow;
        if (hooks_.setReadyButtonBlock) hooks_.setReadyButtonBlock(ReadyButtonStakeHolder::BattleRoyal, block);
    }
}

void AIBattleRoyalMenuJoin::JoinMatch(std::function<void()> onSuccess) {
    // isJoining_ admits one request at a time; OnErr clears it, so a refused player can try again.
    if (!serverAvailable_ || isJoining_ || !hooks_.connector) return;
    const auto ids = hooks_.playerIds ? hooks_.playerIds() : std::nullopt;
    if (!ids) {
        LogHelper::Warn("Cannot join the BRML match before the player's ids are known");
        return;
    }
    isJoining_ = true;
    // The continuation is kept in the member until JoinMatchSuccess takes it out. It is stored
    // before the request goes out, so it is in place however soon the answer comes.
    onJoinSuccess_ = std::move(onSuccess);
    const std::string character = hooks_.lastUsedCharacterId ? hooks_.lastUsedCharacterId() : std::string();
    hooks_.connector->JoinMatch(
        *this, ids->titleUserId, ids->nickname, character,
        [this](const MatchJoinResponse& answer) { JoinMatchSuccess(answer); }, [this](BRMLEnterError e) { OnErr(e); });
}

void AIBattleRoyalMenuJoin::JoinMatchSuccess(const MatchJoinResponse& answer) {
    const auto ids = hooks_.playerIds ? hooks_.playerIds() : std::nullopt;
    if (hooks_.state) {
        // The match is stored before the continuation and the scene load run, so both can already
        // read it. Missing ids become an empty string and a missing clock becomes 0.
        hooks_.state->JoinedMatch = BattleRoyalMatch::FromJoin(answer, ids ? ids->titleUserId : std::string(),
                                                               hooks_.localNowTicks ? hooks_.localNowTicks() : 0);
    }
    // The exchange empties the member before the call, so the continuation runs once and may set a
    // new one without destroying the function being executed.
    if (auto done = std::exchange(onJoinSuccess_, nullptr)) done();
    // isJoining_ stays set: the scene change ends this card.
    if (hooks_.loadBattleRoyaleScene) hooks_.loadBattleRoyaleScene();
}

// Errors of the poll and of the join both end here. TooLate and Full say that the service did
// answer, so the card stays available and its steps go on; other kinds end the card's work.
void AIBattleRoyalMenuJoin::OnErr(BRMLEnterError kind) {
    isJoining_ = false;
    // A refused join releases the GameStart hold on the ready button. The BattleRoyal hold is a
    // separate one, which the countdown manages.
    if (hooks_.setReadyButtonBlock) hooks_.setReadyButtonBlock(ReadyButtonStakeHolder::GameStart, false);
    if (kind == BRMLEnterError::TooLate) {
        SetServerAvailable(true);
        return;
    }
    if (kind == BRMLEnterError::Full) {
        SetServerAvailable(true);
        if (InBattleRoyalMode() && hooks_.systemChat) hooks_.systemChat(hooks_.texts.Ui(TranslateKey::BRFull));
        return;
    }
    LogHelper::Warn("Disabling BRML join: Server is not available!");
    if (InBattleRoyalMode() && hooks_.systemChat) hooks_.systemChat(hooks_.texts.Ui(TranslateKey::FailJoinBRML));
    // The flag, the countdown value and the mode switcher are updated before the steps stop,
    // because no later poll will correct them.
    SetServerAvailable(false);
    stopped_ = true;
    StopAllSteps();
}

void AIBattleRoyalMenuJoin::OpenLeaderboard() {
    if (hooks_.playSound) hooks_.playSound("click");
    if (hooks_.showLeaderboard) hooks_.showLeaderboard();
}

// ---- the legacy card

void AIBattleRoyalMenuJoin_Legacy::Configure(BattleRoyalJoinHooks hooks,
                                             std::function<bool(const std::string&)> characterKnown,
                                             std::function<void()> resetPersistedChar, bool hasPlayerCountText) {
    hooks_ = std::move(hooks);
    characterKnown_ = std::move(characterKnown);
    resetPersistedChar_ = std::move(resetPersistedChar);
    // Assigning even an empty string engages the optional, and Countdown writes the joined count
    // only into an engaged one. Without this the card has no count line.
    if (hasPlayerCountText) view_.playerCountText = "";
}

std::string AIBattleRoyalMenuJoin_Legacy::MinutesSeconds(std::int32_t seconds) {
    // The second modulo brings negative input into range: -1 gives 3599 and thus "59:59". The
    // result stays within 0 to 3599, so the text takes five characters and its terminator.
    const std::int32_t inHour = ((seconds % 3600) + 3600) % 3600;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", inHour / 60, inHour % 60);
    return text;
}

// Unlike the lobby card, this one does not register itself as the shared instance, so
// AIBattleRoyalMenuJoin::ServerAvailable does not report on it.
void AIBattleRoyalMenuJoin_Legacy::OnStarted() {
    if (hooks_.state) hooks_.state->JoinedMatch.reset();
    SetAvailable(false);
    StartStep(Begin());
}

platform::TimedStep AIBattleRoyalMenuJoin_Legacy::Begin() {
    co_await platform::WaitUntil([this] { return Holds(hooks_.loginFinished); });
    co_await platform::WaitUntil([this] { return Holds(hooks_.nicknameAvailable); });
    StartStep(PollStart(
        *this, hooks_.connector, [this](std::int32_t s) { SetRemaining(s); }, [this](BRMLEnterError e) { OnErr(e); }));
    StartStep(Countdown());
    StartStep(ReportIdsOnceKnown(*this, hooks_));
    if (hooks_.connector) {
        // Asked once per start. On failure RequiredMinPlayerCount keeps the value it had, 8 unless
        // someone has changed it.
        hooks_.connector->FetchMinRequiredPlayerCount(
            *this, [this](std::int32_t count) { RequiredMinPlayerCount = count; },
            [this](const std::string& error) {
                LogHelper::Warn("We are now using default value " + std::to_string(RequiredMinPlayerCount) +
                                ". Unable to fetch required min player count with error. " + error);
            });
    }
    UpdateJoinedPlayerCount();
    OnEquipChange(hooks_.lastUsedCharacterId ? hooks_.lastUsedCharacterId() : std::string());
}

void AIBattleRoyalMenuJoin_Legacy::SetAvailable(bool available) {
    serverAvailable_ = available;
    view_.openButtonInteractable = available;
    if (!available) {
        // Losing the service also closes an open join dialogue. Becoming available again does not
        // reopen it; that takes OpenDialogue.
        view_.joinDialogueShown = false;
        remainingSeconds = -1;
    }
}

// Every answer is accepted, with no cutoff as on the lobby card. It also takes back what
// OnLateOrFull showed: the full dialogue closes, the join button works again and the state line
// returns, so a refusal lasts on screen until the next successful poll.
void AIBattleRoyalMenuJoin_Legacy::SetRemaining(std::int32_t seconds) {
    view_.serverFullDialogueShown = false;
    view_.joinButtonInteractable = true;
    view_.stateShown = true;
    remainingSeconds = seconds;
    SetAvailable(true);
    ++view_.layoutRefreshes;
}

void AIBattleRoyalMenuJoin_Legacy::SetState(const std::string& text) { view_.stateText = text; }

platform::TimedStep AIBattleRoyalMenuJoin_Legacy::Countdown() {
    while (true) {
        co_await platform::WaitSeconds(1.0);
        if (remainingSeconds < 0) {
            SetState({});
        } else {
            // With 8 required and 5 joined, 3 are missing and the waiting text is shown; with 8
            // joined the result is 0 and the time is shown.
            const std::int32_t missing = RequiredMinPlayerCount - CurrentJoinedPlayerCount;
            if (missing < 1) {
                SetState(hooks_.texts.Smart(SmartTLKey::BRStartsIn, {{"time", MinutesSeconds(remainingSeconds)}}));
                // The time is written before the decrement, so 0 still appears as "00:00" and the
                // tick after it clears the line. While players are missing the value is not
                // counted down and changes only through the poll.
                --remainingSeconds;
            } else {
                SetState(hooks_.texts.Smart(SmartTLKey::BRWaitingForXPlayers, {{"number", std::to_string(missing)}}));
            }
        }
        if (view_.playerCountText)
            view_.playerCountText = std::to_string(CurrentJoinedPlayerCount) + "/" + std::to_string(kMaxPlayers);
    }
}

void AIBattleRoyalMenuJoin_Legacy::UpdateJoinedPlayerCount() {
    if (!hooks_.connector) return;
    hooks_.connector->FetchJoinedPlayerCount(
        *this, [this](std::int32_t count) { CurrentJoinedPlayerCount = count; },
        [](const std::string& error) { LogHelper::Warn(" Unable to fetch joined player count with error. " + error); });
}

void AIBattleRoyalMenuJoin_Legacy::OpenDialogue() {
    if (hooks_.playSound) hooks_.playSound("click");
    view_.joinDialogueShown = true;
    OnEquipChange(hooks_.lastUsedCharacterId ? hooks_.lastUsedCharacterId() : std::string());
}

void AIBattleRoyalMenuJoin_Legacy::CloseDialogue() {
    if (hooks_.playSound) hooks_.playSound("back");
    view_.joinDialogueShown = false;
}

void AIBattleRoyalMenuJoin_Legacy::OpenLeaderboard() {
    if (hooks_.playSound) hooks_.playSound("click");
    if (hooks_.showLeaderboard) hooks_.showLeaderboard();
}

// An unknown id, or a card without the characterKnown hook, leaves the shown character as it was
// and resets the persisted one instead.
void AIBattleRoyalMenuJoin_Legacy::OnEquipChange(const std::string& characterId) {
    if (characterKnown_ && characterKnown_(characterId)) {
        view_.shownCharacterId = characterId;
    } else if (resetPersistedChar_) {
        resetPersistedChar_();
    }
}

void AIBattleRoyalMenuJoin_Legacy::JoinMatch() {
    if (!serverAvailable_ || isJoining_ || !hooks_.connector) return;
    const auto ids = hooks_.playerIds ? hooks_.playerIds() : std::nullopt;
    if (!ids) return;
    if (hooks_.playSound) hooks_.playSound("click");
    isJoining_ = true;
    const std::string character = hooks_.lastUsedCharacterId ? hooks_.lastUsedCharacterId() : std::string();
    hooks_.connector->JoinMatch(
        *this, ids->titleUserId, ids->nickname, character,
        [this, own = ids->titleUserId](const MatchJoinResponse& answer) {
            if (hooks_.state) {
                hooks_.state->JoinedMatch =
                    BattleRoyalMatch::FromJoin(answer, own, hooks_.localNowTicks ? hooks_.localNowTicks() : 0);
            }
            if (hooks_.loadBattleRoyaleScene) hooks_.loadBattleRoyaleScene();
        },
        [this](BRMLEnterError e) { OnErr(e); });
}

void AIBattleRoyalMenuJoin_Legacy::OnErr(BRMLEnterError kind) {
    isJoining_ = false;
    if (kind == BRMLEnterError::TooLate) return OnLateOrFull(TranslateKey::BRLate);
    if (kind == BRMLEnterError::Full) return OnFull();
    LogHelper::Warn("Disabling BRML join: Server is not available!");
    // The poll keeps running, so the next successful answer makes the card available again through
    // SetRemaining.
    SetAvailable(false);
}

void AIBattleRoyalMenuJoin_Legacy::OnFull() { OnLateOrFull(TranslateKey::BRFull); }

void AIBattleRoyalMenuJoin_Legacy::OnLateOrFull(TranslateKey text) {
    // The card stays available and the countdown value is kept; only the join button is locked and
    // the state line hidden behind the notice.
    SetAvailable(true);
    view_.serverFullDialogueShown = true;
    view_.serverFullText = hooks_.texts.Ui(text);
    view_.joinButtonInteractable = false;
    view_.stateShown = false;
    ++view_.layoutRefreshes;
}

}  // namespace scrivora
