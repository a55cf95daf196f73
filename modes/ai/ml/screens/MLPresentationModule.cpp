// ML: machine learning. Presents the verdicts drawing by drawing, the same on every peer; a late
// joiner skips ahead to match the host's time left.
#include "modes/ai/ml/screens/MLPresentationModule.h"

#include <algorithm>
#include <cmath>

#include "core/log/LogHelper.h"
#include "drawing/DrawingContainerLookup.h"
#include "drawing/factory/DrawHelpers.h"
#include "modes/ai/ml/MLPresentationTime.h"
#include "modes/ai/ml/MLRoundManager.h"
#include "modes/ai/ml/MLZoPlayer.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using MLModeMessages::MLRoundEndStatePlayer;

// ---- the player order -------------------------------------------------------------------

void MLPlayerOrder::SetUp(const std::vector<MLRoundEndStatePlayer>& players, CardOf cardOf) {
    // Only the first Capacity players get a card at once, and the others are counted for the
    // badge. With a Capacity of 6, 9 players give 6 cards and "+3". 4 players give 4 cards and a
    // count of -2, which leaves the badge hidden.
    cardOf_ = std::move(cardOf);
    Remaining.clear();
    EndingPlayers = players;
    firstShown_ = false;
    const int count = static_cast<int>(players.size());
    for (int i = 0; i < std::min(count, Capacity); ++i) Remaining.push_back(cardOf_(players[i]));
    remaining_ = count - Capacity;
    UpdateBadge();
}

// Moves on to the next drawer. The first call after SetUp drops nothing, because the front card is
// the one about to be presented. Later calls take the drawer just presented off both lists, so the
// front card and the front of EndingPlayers stay the same player.
void MLPlayerOrder::Next() {
    if (firstShown_) {
        if (!Remaining.empty()) Remaining.erase(Remaining.begin());
        if (!EndingPlayers.empty()) EndingPlayers.erase(EndingPlayers.begin());
    }
    firstShown_ = true;
    if (!Remaining.empty()) Remaining.front().MenuShown = true;
    if (remaining_ > 0 && static_cast<int>(EndingPlayers.size()) > Capacity && cardOf_)
        Remaining.push_back(cardOf_(EndingPlayers[static_cast<std::size_t>(Capacity)]));
    // The count is allowed to run below zero, since UpdateBadge and the test above only ask
    // whether it is positive.
    --remaining_;
    UpdateBadge();
}

void MLPlayerOrder::Last() {
    Remaining.clear();
    remaining_ = 0;
    UpdateBadge();
    if (EndingPlayers.empty() || !cardOf_) return;
    Remaining.push_back(cardOf_(EndingPlayers.back()));
    Remaining.front().MenuShown = true;
}

void MLPlayerOrder::Clear() {
    Remaining.clear();
    EndingPlayers.clear();
    remaining_ = 0;
    firstShown_ = false;
    UpdateBadge();
}

void MLPlayerOrder::UpdateBadge() {
    BadgeShown = remaining_ > 0;
    Extra = BadgeShown ? "+" + std::to_string(remaining_) : std::string();
}

// ---- the module ----------------------------------------------------------------------------

MLPresentationModule::MLPresentationModule(MLPresentationHooks hooks) : hooks_(std::move(hooks)) {}

// A negative label means that nothing was recognised and gives an empty string. AnimateEnding
// relies on this to put the "Nothing" text in its place.
std::string MLPresentationModule::Label(std::int16_t label, bool withPrefix) const {
    if (label < 0) return {};
    if (hooks_.labelText) return hooks_.labelText(label, withPrefix);
    return "label " + std::to_string(label);
}

// The hook decides when it is set, otherwise the match's own settings do. Without a match or a
// game spec the answer is false, so strokes are redrawn at the normal pace.
bool MLPresentationModule::FastMode() const {
    if (hooks_.fastMode) return hooks_.fastMode();
    const MLRoundManager* rm = hooks_.roundManager.Get();
    return rm != nullptr && rm->SyncController && rm->SyncController->GameSpec && rm->Spec().BrushOptions.FastMode;
}

// Null when neither the hook nor a match supplies a store. Callers have to allow for that: the
// time calculation then counts every drawing as missing, and Subscribe does nothing.
DrawingContainerLookup* MLPresentationModule::Drawings() const {
    if (hooks_.drawings) return hooks_.drawings();
    MLRoundManager* rm = hooks_.roundManager.Get();
    return rm != nullptr && rm->SyncController ? &rm->SyncController->Drawings() : nullptr;
}

const ZoPlayer* MLPresentationModule::PlayerOf(const std::string& playerId) const {
    if (hooks_.player) return hooks_.player(playerId);
    MLRoundManager* rm = hooks_.roundManager.Get();
    return rm != nullptr ? rm->PlayerIdToPlayer(playerId) : nullptr;
}

void MLPresentationModule::Clip(const std::string& name, float volume) const {
    hooks_.services.OneShot(name, volume, 1.0f);
}

std::int32_t MLPresentationModule::CalculatePresentationTime(const std::vector<MLRoundEndStatePlayer>& players) const {
    std::vector<std::optional<std::size_t>> strokes;
    DrawingContainerLookup* store = Drawings();
    for (const MLRoundEndStatePlayer& player : players) {
        DrawingContainerLookup::DrawingPtr stored = store != nullptr ? store->GetDrawing(player.DrawingId) : nullptr;
        // A drawing that isn't stored is passed as nullopt and not as 0 strokes, which keeps it
        // distinct from a stored drawing that is blank. The entries keep the order of the
        // verdicts.
        strokes.push_back(stored ? std::optional<std::size_t>(stored->NumLines()) : std::nullopt);
    }
    return MLPresentationTime::CalculatePresentationTime(strokes, FastMode());
}

std::size_t MLPresentationModule::SegmentsToSkip(const std::vector<MLRoundEndStatePlayer>& players,
                                                 float remaining) const {
    // k verdicts skipped: the rest, from position k, best matches the host's time left.
    // The last verdict is always presented.
    std::size_t k = 0;
    // Suppose the verdicts from positions 0, 1, 2 and 3 on take 60, 50, 40 and 30 s, and 38 s
    // remain. The differences are 22, 12, 2 and 8, so the search stops at 2 skipped verdicts.
    float d = std::abs(static_cast<float>(CalculatePresentationTime(players)) - remaining);
    // Comparing k + 1 with the size, not k with size - 1, keeps an empty list from wrapping the
    // unsigned subtraction. The result is then 0, and otherwise at most the last position, so
    // Activate can use it as an offset.
    while (k + 1 < players.size()) {
        const std::vector<MLRoundEndStatePlayer> rest(players.begin() + static_cast<std::ptrdiff_t>(k + 1),
                                                      players.end());
        const float next = std::abs(static_cast<float>(CalculatePresentationTime(rest)) - remaining);
        // One more verdict is skipped only if that brings the time closer by more than a second.
        // On a near tie the drawing is shown.
        if (d <= next + 1.0f) break;
        ++k;
        d = next;
    }
    return k;
}

std::string MLPresentationModule::GetConfidenceText(float confidence, std::int16_t label) const {
    // Both bounds are exclusive: exactly 0.9f is still "MediumCertainty", and exactly 0.6f is
    // "Uncertain".
    const std::string key = confidence > 0.9f ? "Confident" : confidence > 0.6f ? "MediumCertainty" : "Uncertain";
    const std::string prefix = label < 0            ? std::string()
                               : hooks_.labelPrefix ? hooks_.labelPrefix(label)
                                                    : std::string();
    return hooks_.services.Smart(key, {{"p", prefix}});
}

// Builds the card from a verdict and the drawer's player object. A drawer who can't be found still
// gets a card, with "?" as the name, no character and not marked as the local player, so the order
// keeps its length.
MLPlayerOrderAvatar MLPresentationModule::CardOf(const MLRoundEndStatePlayer& player) const {
    MLPlayerOrderAvatar card;
    card.PlayerId = player.PlayerId;
    card.Word = hooks_.services.Smart("Quoted", {{"s", Label(player.Word, false)}});
    card.Difficult = player.Difficult;
    const ZoPlayer* drawer = PlayerOf(player.PlayerId);
    // Names only as this player may see them.
    card.Name = drawer != nullptr ? drawer->DisplaySafeName() : "?";
    card.Character = drawer != nullptr ? drawer->CharacterName : std::string();
    card.IsYou = drawer != nullptr && drawer->IsOwnedByLocalPlayer();
    card.UsesSelfOutline = card.IsYou && hooks_.isMobile;
    if (hooks_.playerColor) card.Colour = hooks_.playerColor(player.PlayerId);
    return card;
}

// Puts the judge back to idle with no bubble and no stars. The star step has to stop as well,
// because it writes into Gu533.Stars after each wait and would add stars to the next drawing's
// judge.
void MLPresentationModule::ResetJudge() {
    Gu533 = Gu355{};
    StopStep(stars_);
}

void MLPresentationModule::SetConfidenceText(const std::string& text) {
    Gu533.SpeechBubbleShown = true;
    Gu533.BubbleColor = Gu355::Bubble::Neutral;
    Gu533.ConfidenceText = text;
    Gu533.ConfidenceShown = true;
}

void MLPresentationModule::SetGuess(const std::string& guess, std::int32_t score, bool difficult) {
    Gu533.Guess = guess;
    Gu533.GuessShown = true;
    // An earlier star step is stopped first, so that two of them never count up the same stars.
    StopStep(stars_);
    stars_ = StartStep(ShowStars(score, difficult));
    Gu533.BubbleColor = score != 0 ? Gu355::Bubble::Correct : Gu355::Bubble::Wrong;
    if (score < 1) {
        Clip("WrongClip", 0.5f);
        Gu533.Animation = "sad";
    } else {
        Clip("CorrectClip", 0.5f);
        Gu533.Animation = "happy";
    }
}

platform::TimedStep MLPresentationModule::ShowStars(int stars, bool difficult) {
    StarSetter& s = Gu533.Stars;
    s = StarSetter{};
    s.Shown = true;
    if (stars <= 0) {
        s.Loss = true;
        co_return;
    }
    // The extra star replaces the last regular one and does not add to the score. 3 stars on a
    // difficult word show 2 regular stars and then the extra one, while 1 star on a difficult word
    // stays a regular star.
    const bool extra = stars > 1 && difficult;
    const int regular = extra ? stars - 1 : stars;
    for (int i = 0; i < regular; ++i) {
        if (i > 0) co_await platform::WaitSeconds(StarSetter::TIME_BETWEEN_STARS);
        Gu533.Stars.RegularStars = i + 1;
    }
    if (extra) {
        co_await platform::WaitSeconds(StarSetter::TIME_BETWEEN_STARS);
        Gu533.Stars.ExtraDifficultStar = true;
    }
}

// The redraw step is stopped before the lists are emptied. If it kept running, it would go on
// adding strokes of the old drawing to them.
void MLPresentationModule::ForgetLines() {
    StopStep(spawn_);
    SpawnedLines.clear();
    ShownLines.clear();
    IsWaitingForLineSpawnToFinish = false;
    if (hooks_.linesCleared) hooks_.linesCleared();
}

void MLPresentationModule::Activate(const MLModeMessages::MLRoundEndState& verdicts,
                                    const SyncedTimerState& hostTimer) {
    StopAllSteps();
    // Stopping the steps does not end the store's subscriptions, which are plain callbacks. The
    // new generation makes those of an earlier presentation return without effect.
    ++generation_;
    IsAnimating = true;
    CallAppOpen = false;
    PresentationAppOpen = false;
    ResetJudge();
    ForgetLines();
    if (hooks_.closeTabMenu) hooks_.closeTabMenu();

    const std::vector<MLRoundEndStatePlayer>& players = verdicts.Players;
    const float remaining = hostTimer.DistanceToExpiry();
    const float total = static_cast<float>(CalculatePresentationTime(players));
    FirstPresented = 0;
    // A gap under 5 s is taken as no delay. With a total of 80 s, 76 s remaining starts at the
    // first verdict, and 70 s remaining starts the search for how many to skip.
    if (total - remaining >= 5.0f) {
        LogHelper::Warn("Host presentation " + std::to_string(remaining) + "s remaining, total presentation is " +
                        std::to_string(total) + " => should skip " + std::to_string(total - remaining));
        FirstPresented = SegmentsToSkip(players, remaining);
        LogHelper::Debug("We're starting presentation with segment " + std::to_string(FirstPresented));
    }
    std::vector<MLRoundEndStatePlayer> presented(players.begin() + static_cast<std::ptrdiff_t>(FirstPresented),
                                                 players.end());
    // SetUp copies the list, so it has to run before the list is moved into the sequence below.
    PlayerOrder.SetUp(presented, [this](const MLRoundEndStatePlayer& p) { return CardOf(p); });
    sequence_ = StartStep(OpenCall(std::move(presented)));
}

// Stops without confirming anything to the host, since that happens only at the end of
// AnimateEnding. The cards, the judge and the shown strokes stay as they are until the next
// Activate resets them.
void MLPresentationModule::Deactivate() {
    StopAllSteps();
    ++generation_;
    IsAnimating = false;
    CallAppOpen = false;
    PresentationAppOpen = false;
    IsWaitingForLineSpawnToFinish = false;
}

// The list is taken by value because the step outlives the call in Activate that started it, and a
// reference would dangle after the first wait. The first card's turn comes 4.5 s after the start
// (0.5 + 3 + 1).
platform::TimedStep MLPresentationModule::OpenCall(std::vector<MLRoundEndStatePlayer> players) {
    co_await platform::WaitSeconds(0.5);
    CallAppOpen = true;
    Clip("GuCallClip", 0.5f);
    co_await platform::WaitSeconds(3.0);
    PresentationAppOpen = true;
    co_await platform::WaitSeconds(1.0);
    co_await AnimateEnding(std::move(players));
}

void MLPresentationModule::Subscribe(std::int32_t drawingId) {
    DrawingContainerLookup* store = Drawings();
    if (store == nullptr) return;
    const std::uint64_t generation = generation_;
    // The callback holds a handle and not a bare pointer, since the store may call it after this
    // module is gone. It also checks the generation and the drawing id, so a late update never
    // touches another drawing's strokes.
    store->SubscribeToDrawingUntilFinal(drawingId, [handle = platform::Handle<MLPresentationModule>(this), generation,
                                                    drawingId](const DrawingContainerLookup::DrawingPtr& stored) {
        MLPresentationModule* self = handle.Get();
        if (self == nullptr || stored == nullptr || self->generation_ != generation ||
            self->currentDrawing_ != drawingId)
            return;
        // The first delivery starts the redraw even after the wait has timed out, as long as this
        // drawing's generation lasts. Later deliveries count only while the redraw is still
        // running, so a finished drawing does not change under the judge.
        const bool first = !self->drawingArrived_;
        self->drawingArrived_ = true;
        // A newer drawing restarts the redraw; strokes already shown stay.
        if (first || self->IsWaitingForLineSpawnToFinish) {
            self->StopStep(self->spawn_);
            self->spawn_ = self->StartStep(self->SpawnLinesLive(stored->GetLines()));
        }
    });
}

// Apart from its redraw, each drawing takes 9.4 s of fixed waits, and one that never arrives takes
// 16.4 s with the 7 s wait. An empty list skips the loop but still confirms to the host and shows
// the waiting screen.
platform::TimedStep MLPresentationModule::AnimateEnding(std::vector<MLRoundEndStatePlayer> players) {
    for (const MLRoundEndStatePlayer& player : players) {
        ResetJudge();
        ForgetLines();
        PlayerOrder.Next();
        co_await platform::WaitSeconds(TIME_BEFORE_SHOWING_TITLE);
        Clip("GuReceivingClip", 0.5f);
        co_await platform::WaitSeconds(TIME_BETWEEN_TITLE_AND_LINES);

        // The generation, the id and the flags are set before Subscribe, which captures the
        // generation. A callback that comes at once then finds the state of this drawing and is
        // not undone by a later reset.
        ++generation_;
        currentDrawing_ = player.DrawingId;
        drawingArrived_ = false;
        IsWaitingForLineSpawnToFinish = true;
        Subscribe(player.DrawingId);
        // A drawing no peer stored ends the wait after the time the host allowed it.
        drawingTimedOut_ = false;
        StopStep(missingWait_);
        missingWait_ = StartStep(EndWaitForMissingDrawing());
        co_await platform::WaitUntil([this] { return drawingArrived_ || drawingTimedOut_; });
        StopStep(missingWait_);
        if (!drawingArrived_) {
            LogHelper::Warn("Drawing " + std::to_string(player.DrawingId) + " never arrived; presenting it empty");
            // Only SpawnLinesLive clears this flag otherwise, and it has not run for this drawing.
            // Left set, the wait below would not end.
            IsWaitingForLineSpawnToFinish = false;
        }
        co_await platform::WaitWhile([this] { return IsWaitingForLineSpawnToFinish; });
        co_await platform::WaitSeconds(TIME_BETWEEN_LINES_AND_CONFIDENCE_TEXT);

        SetConfidenceText(GetConfidenceText(player.Confidence, static_cast<std::int16_t>(player.Prediction)));
        Clip("GuProcessingClip", 0.3f);
        std::string guess = Label(static_cast<std::int16_t>(player.Prediction), false);
        co_await platform::WaitSeconds(TIME_BETWEEN_CONFIDENCE_TEXT_AND_GUESS);

        if (guess.empty()) guess = hooks_.services.Loc("Nothing");
        SetGuess(guess,
                 MLRoundManager::GetScoreChange(player.Prediction, player.Confidence, player.Word, player.Difficult),
                 player.Difficult);
        co_await platform::WaitSeconds(TIME_BETWEEN_GUESS_AND_SCREENSHOT);

        ++generation_;  // the drawing's subscription ends here
        co_await platform::WaitSeconds(TIME_AFTER_SCREENSHOT);
    }
    Clip("GuPresentationEndClip", 0.5f);
    co_await platform::WaitSeconds(0.5);
    IsAnimating = false;
    ++ConfirmationsSent;
    // The hook replaces the message to the match, so at most one of them is sent. The waiting
    // screen below follows the same pattern.
    if (hooks_.sendDone) {
        hooks_.sendDone();
    } else if (MLRoundManager* rm = hooks_.roundManager.Get(); rm != nullptr && rm->SyncController) {
        rm->SyncController->SendMLPresentationDone();
    }
    if (hooks_.showWaiting) {
        hooks_.showWaiting();
    } else if (const MLRoundManager* rm = hooks_.roundManager.Get()) {
        if (MLZoPlayer* local = rm->LocalPlayerAs<MLZoPlayer>()) local->SetPleaseWait(true);
    }
}

platform::TimedStep MLPresentationModule::EndWaitForMissingDrawing() {
    co_await platform::WaitSeconds(kMissingDrawingWait);
    drawingTimedOut_ = true;
}

// Adds the strokes to ShownLines one at a time. At the normal pace, 7 lines and 3 dots take 7 x
// 0.12 + 3 x 0.07 = 1.05 s, plus the closing wait. The lines are a copy of their own, which the
// bounds check can trim without touching the stored drawing.
platform::TimedStep MLPresentationModule::SpawnLinesLive(std::vector<LineInformation> lines) {
    IsWaitingForLineSpawnToFinish = true;
    DrawHelpers::RemoveOutOfBounds(lines, 0.01f);
    const bool fast = FastMode();
    for (const LineInformation& line : lines) {
        // After a restart with newer strokes, those already on screen are passed over without a
        // wait, so only the new ones take time.
        if (std::find(SpawnedLines.begin(), SpawnedLines.end(), line.Ident) != SpawnedLines.end()) continue;
        // Counted as shown when it appears, so a restart never draws it twice.
        ShownLines.push_back(line);
        SpawnedLines.push_back(line.Ident);
        const bool dot = line.Points.size() <= 1;
        co_await platform::WaitSeconds(fast ? (dot ? 0.03 : 0.05) : (dot ? 0.07 : 0.12));
    }
    // The flag stays set during this wait, so a newer version of the drawing that arrives now
    // still restarts the redraw in Subscribe's callback. Once it is cleared, AnimateEnding goes on
    // to the judge.
    co_await platform::WaitSeconds(TIME_TO_WAIT_FOR_DRAWING_UPDATE);
    IsWaitingForLineSpawnToFinish = false;
}

}  // namespace scrivora
