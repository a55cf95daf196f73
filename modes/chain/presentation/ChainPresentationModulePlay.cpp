// ChainPresentationModule's show on every peer: the set-up of a chain, the catch-up with
// the host's timer, and the timed step that presents the segments.
#include <algorithm>

#include "core/log/LogHelper.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/chain/ChainPresentationModule.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "modes/chain/presentation/ChainPresentationAvatar.h"
#include "modes/chain/presentation/DisplayedDrawnPicture.h"
#include "modes/chain/presentation/PresentationCardManager.h"
#include "modes/chain/presentation/PresentationCatchUp.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {
// Presents one chain in step with the host: ActivateOnNewChain clears the previous show, works out
// from the host's remaining time which segment to begin at and starts PresentChain as a timed
// step. For each segment that step shows the drawer's card and subscribes to the drawing. Arriving
// versions go through OnDrawingUpdate to StartReplay, which runs a stroke replay or PixelReplay.
// The two sides meet in drawingArrived_ and Replay.IsWaitingForLineSpawnToFinish, which the step
// waits on before it reveals the guess. Finish then hands over through OnPresentationDone, while
// Hide breaks the show off without calling it.
std::optional<PresentedPlayer> OrUnknown(const ChainPresentationServices& s, std::uint8_t idx) {
    if (auto p = s.Player(idx)) return p;
    PresentedPlayer unknown;
    unknown.index = idx;
    unknown.nick = "?";
    return unknown;
}
}  // namespace

// Remembers the position even without a progress bar, because PresentChain advances relative to
// bubble_. Each segment owns two bubbles, so segment 1 starts at bubble 2, its reveal moves to 3
// and its end to 4.
void ChainPresentationModule::GoToBubble(int index) {
    bubble_ = index;
    if (PresentationProgressBar != nullptr) PresentationProgressBar->GoToBubble(index, false);
}

void ChainPresentationModule::SpawnLine(const LineInformation& line) {
    if (LineParent && services_ != nullptr && services_->spawnLine) services_->spawnLine(*LineParent, line);
}

void ChainPresentationModule::PlayPenStroke() {
    if (services_ != nullptr) services_->Sound("PenStroke", 1.0f);
}

void ChainPresentationModule::ActivateOnNewChain(const std::shared_ptr<ChainSummary>& chain,
                                                 const ChainModeMessages::ChainRoundEndState& state,
                                                 const SyncedTimerState& hostTimer,
                                                 std::function<void()> onPresentationDone) {
    // Stored before the checks below, so a callback from an earlier chain is replaced even when
    // this call returns early.
    OnPresentationDone = std::move(onPresentationDone);
    if (services_ == nullptr || services_->LocalIndex() == ChainPresentationServices::kNoPlayer) {
        LogHelper::Warn("Unable to start presentation if we have no local player!");
        return;
    }
    if (!chain) return;
    // The previous chain's step has to stop before the shared state below is reset, or it would go
    // on moving cards and bubbles of the new show.
    StopAllSteps();
    // Replacing the token expires the weak pointers held by earlier drawing subscriptions, so
    // their callbacks do nothing from here on.
    generation_ = std::make_shared<int>(*generation_ + 1);
    const auto& parts = *chain->ChainSegments;
    if (PresentationProgressBar != nullptr) {
        PresentationProgressBar->ClearAndHide();
        PresentationProgressBar->SetNrOfBubbles(static_cast<std::uint32_t>(2 * parts.size()), false);
    }
    if (TaskResponder != nullptr) TaskResponder->SetPositionImmediately(false);
    const auto settings = services_->Settings();
    // Set before the first PixelGrid() call below, since PixelGrid() returns null while
    // pixelChain_ is false. The grid is set up only in pixel-art mode; if that fails, the chain
    // falls back to stroke replay.
    pixelChain_ = settings.strokeMode == GameSpecialMode::PixelArt && SetUpPixelGrid();
    // Reaches the grid directly instead of through PixelGrid(), so pixels left from an earlier
    // chain are cleared even when this one is replayed as strokes.
    if (PixelArtHost* grid = PixelArtModule ? PixelArtModule->PixelHost.Get() : nullptr; grid && grid->Initialised)
        grid->Clear(false);
    Replay.Reset();
    if (LineParent) LineParent->DestroyAllChildren();
    Object().SetActive(true);

    const std::uint32_t round = services_->currentGameRound ? services_->currentGameRound() : 0;
    // True for the first chain shown of a round; later chains of the same round find
    // LastMajorRound already equal.
    const bool newMajorRound = round != LastMajorRound;
    LastMajorRound = round;
    auto summaries = services_->summariesForRound ? services_->summariesForRound(round)
                                                  : std::vector<std::shared_ptr<ChainSummary>>{};
    // Null entries must go before the sort and the card search, which both dereference every
    // element.
    std::erase(summaries, nullptr);
    std::stable_sort(summaries.begin(), summaries.end(),
                     [](const auto& a, const auto& b) { return a->ChainStarterIdx < b->ChainStarterIdx; });
    if (services_->startOrSetChain) {
        const PixelArtHost* grid = PixelGrid();
        // The size comes from the initialised grid, so this has to follow SetUpPixelGrid; without
        // a grid both dimensions are -1.
        services_->startOrSetChain(round, settings.wordListName, summaries, grid ? grid->XRes : -1,
                                   grid ? grid->YRes : -1, true);
    }
    if (IntroCardManager != nullptr) IntroCardManager->InitPlayers(summaries, newMajorRound);
    // The current chain's card by its place among the round's chains (player indices may
    // have gaps once somebody left).
    int cardIdx = 0;
    // With starters 0, 2 and 5, a current starter of 5 gives card 2. This relies on the same
    // sorted list that InitPlayers received; a starter not in the list leaves card 0.
    for (std::size_t i = 0; i < summaries.size(); ++i)
        if (summaries[i]->ChainStarterIdx == state.CurrentChainStarterIdx) cardIdx = static_cast<int>(i);

    DrawingContainerLookup none;
    const DrawingContainerLookup* drawings = services_->drawings ? services_->drawings() : nullptr;
    // The plan may name a first segment at or past the end of the chain; PresentChain takes that
    // as nothing left to show.
    const auto plan = PresentationCatchUp::Plan(hostTimer.DistanceToExpiry(), parts, settings.fastMode,
                                                settings.strokeMode, drawings ? *drawings : none);
    // Must come before the step starts, because the step only ever adds to bubble_. Joining at
    // segment 2 without the intro starts at bubble 4.
    GoToBubble(plan.withIntro ? 0 : static_cast<int>(2 * plan.firstSegment));
    StartStep(PresentChain(chain, plan.firstSegment, plan.withIntro, newMajorRound, cardIdx));
}

// Entry point for the versions a subscription delivers. An update counts only during the round
// end, and only if its drawing belongs to this chain and is the one on screen.
void ChainPresentationModule::OnDrawingUpdate(const std::shared_ptr<ChainSummary>& chain,
                                              const DrawingContainerLookup::DrawingPtr& drawing) {
    if (!drawing || (services_->inRoundEnding && !services_->inRoundEnding())) return;
    const auto& parts = *chain->ChainSegments;
    if (std::none_of(parts.begin(), parts.end(),
                     [&](const GameChainPart& p) { return p.GameDrawingId == drawing->DrawingId; }))
        return;
    // Only the drawing on screen restarts the replay: a late update of an earlier
    // segment's drawing must not draw over the current one.
    if (drawing->DrawingId != drawingOnScreen_) return;
    // Ends PresentChain's wait for a first version, even if no replay is started below.
    drawingArrived_ = true;
    // While the replay is still awaited, a newer version restarts it; once it has finished, later
    // versions no longer change the picture, so the reveal is not disturbed.
    if (Replay.IsWaitingForLineSpawnToFinish) StartReplay(drawing->GetLines(), drawingIsLocal_);
}

// Null unless this chain is presented as pixels and the grid is initialised, so callers use the
// result both to choose the pixel path and to reach the grid.
PixelArtHost* ChainPresentationModule::PixelGrid() const {
    PixelArtHost* grid = pixelChain_ && PixelArtModule ? PixelArtModule->PixelHost.Get() : nullptr;
    return grid != nullptr && grid->Initialised ? grid : nullptr;
}

bool ChainPresentationModule::SetUpPixelGrid() {
    PixelArtDrawModule* companion = PixelArtModule.Get();
    PixelArtHost* grid = companion != nullptr ? companion->PixelHost.Get() : nullptr;
    DrawModule* canvas = services_->localDrawModule ? services_->localDrawModule() : nullptr;
    if (grid == nullptr || canvas == nullptr) {
        LogHelper::Warn("No pixel grid to present on; pixel drawings replay like strokes");
        return false;
    }
    // Only the grid: the companion stays out of the canvas's own pixel set-up.
    grid->Setup(*companion, *canvas, services_->Settings().paGranularity, false, {}, {});
    grid->SetActive(true);
    return grid->Initialised;
}

// The local player's own drawing is shown without moderation; for other drawers the moderation
// gets the lines about to be replayed.
void ChainPresentationModule::ApplyModeration(const std::vector<LineInformation>& lines, bool isLocal) {
    if (DrawingModeration == nullptr) return;
    if (isLocal) {
        if (DrawingModeration->disable) DrawingModeration->disable();
    } else if (DrawingModeration->setLines) {
        DrawingModeration->setLines(lines);
    }
}

void ChainPresentationModule::StartReplay(const std::vector<LineInformation>& lines, bool isLocal) {
    if (services_->LocalIndex() == ChainPresentationServices::kNoPlayer) {
        LogHelper::Error("No local player when trying to spawn lines during presentation!");
        // PresentChain waits on this flag, so giving up without clearing it would hold the show at
        // this segment.
        Replay.IsWaitingForLineSpawnToFinish = false;
        return;
    }
    if (PixelArtHost* grid = PixelGrid()) {
        // A reveal already running goes on; a later version waits for the next segment.
        if (grid->PresentationInProgress) return;
        if (replayStep_.IsRunning()) StopStep(replayStep_);
        replayStep_ = StartStep(PixelReplay(lines, isLocal));
        return;
    }
    ApplyModeration(lines, isLocal);
    // Two replays at once would both spawn lines into the same parent, so the running one is
    // stopped before its successor starts.
    if (replayStep_.IsRunning()) StopStep(replayStep_);
    // Trimmed as the still pictures trim theirs, so the replay ends showing the same.
    std::vector<LineInformation> shown = lines;
    DrawHelpers::TrimNormalisedToBounds(shown);
    replayStep_ = StartStep(Replay.Play(std::move(shown), services_->Settings().fastMode, *this));
}

// Takes the lines by value because the step outlives the caller's list, which may be a temporary.
// The waiting flag stays up across StartPresent, and that keeps the drum roll from starting before
// the picture is complete.
platform::TimedStep ChainPresentationModule::PixelReplay(std::vector<LineInformation> lines, bool isLocal) {
    PixelArtHost* grid = PixelGrid();
    if (grid == nullptr) co_return;
    Replay.IsWaitingForLineSpawnToFinish = true;
    grid->PreparePresentation(lines);
    ApplyModeration(lines, isLocal);
    co_await grid->StartPresent();
    Replay.IsWaitingForLineSpawnToFinish = false;
}

// The timed step behind the whole show. Its order carries the suspense: drawer and word, then the
// drawing, then the drum roll, and only then the guess. The chain is held by value so it lives
// across the waits.
platform::TimedStep ChainPresentationModule::PresentChain(std::shared_ptr<ChainSummary> chain, std::size_t firstSegment,
                                                          bool withIntro, bool newMajorRound, int cardIdx) {
    const auto disableModeration = [this] {
        if (DrawingModeration != nullptr && DrawingModeration->disable) DrawingModeration->disable();
    };
    disableModeration();
    // A copy, so references into it stay valid across the waits even if the chain's own segment
    // list changes meanwhile.
    const auto parts = *chain->ChainSegments;
    const std::size_t n = parts.size();
    // Too late for any segment: all bubbles are marked done and the callback runs at once. Three
    // segments mark bubbles 0 to 5; the check for n > 0 keeps 2 * n - 1 from wrapping on an empty
    // chain.
    if (firstSegment >= n) {
        LogHelper::Debug("Skipping presentation to catch up with host");
        if (PresentationProgressBar != nullptr && n > 0)
            PresentationProgressBar->SetBubblesDone(0, static_cast<std::int32_t>(2 * n - 1), false);
        Finish();
        co_return;
    }
    LogHelper::Debug("We're starting presentation with segmentIdx " + std::to_string(firstSegment + 1) + " / " +
                     std::to_string(n));
    if (withIntro) {
        if (TaskAuthor != nullptr) TaskAuthor->SetPositionImmediately(false);
        if (TaskResponder != nullptr) TaskResponder->SetPositionImmediately(false);
        if (IntroCardManager != nullptr) co_await IntroCardManager->PlayPresentation(cardIdx, newMajorRound);
    }
    const auto settings = services_->Settings();
    const std::string localId = services_->LocalId();
    for (std::size_t s = firstSegment; s < n; ++s) {
        const GameChainPart& part = parts[s];
        segmentOnScreen_ = static_cast<int>(s);
        Replay.Reset();
        disableModeration();
        if (LineParent) LineParent->DestroyAllChildren();
        // Each drawer worked from the previous segment's guess. With start word "cat" and a first
        // guess "dog", segment 0 shows "cat" and segment 1 shows "dog".
        const std::string word = s > 0 ? parts[s - 1].WordFromGuesser : chain->StartInfo.ChainStartWord;
        const bool randomWord = s > 0 ? parts[s - 1].NoGuessSubmitted : chain->StartInfo.WasRandomWord;
        const auto drawer = OrUnknown(*services_, part.DrawerIdx);
        const auto guesser = OrUnknown(*services_, part.GuesserIdx);
        // The check for an empty id matters: a drawer who can't be looked up has no id, and would
        // otherwise match a missing local id and skip moderation.
        drawingIsLocal_ = !drawer->id.empty() && drawer->id == localId;
        std::optional<AudienceHead> audience;
        // Only the first segment's word can come from the audience; later words are players'
        // guesses.
        if (s == 0 && chain->StartInfo.IsStreamerWord()) {
            const auto& name = chain->StartInfo.WordAuthorName;
            audience = AudienceHead{services_->freeCharFromUsername(name), name, chain->StartInfo.Service};
        }
        if (TaskAuthor != nullptr) {
            TaskAuthor->ConfigureAsDrawer(*drawer, word, randomWord, audience);
            TaskAuthor->SetNickActive(true);
            TaskAuthor->SetWordActive(true);
            TaskAuthor->Show(true);
        }
        if (TaskResponder != nullptr) {
            TaskResponder->ConfigureAsGuesser(*guesser, part.WordFromGuesser, part.NoGuessSubmitted);
            TaskResponder->SetNickActive(true);
            // The guess is already on the card but stays hidden until the drum roll has ended.
            TaskResponder->SetWordActive(false);
            co_await TaskResponder->ShowAsync();
        }

        // These three fields are set before subscribing, so a version delivered at once already
        // finds the right drawing id and its arrival flag isn't reset afterwards.
        Replay.IsWaitingForLineSpawnToFinish = true;
        drawingArrived_ = false;
        drawingOnScreen_ = part.GameDrawingId;
        if (auto* drawings = services_->drawings ? services_->drawings() : nullptr) {
            // Held weakly, so the subscription doesn't keep the token alive; Hide or the next
            // chain expires it, and the callback then leaves the module alone.
            std::weak_ptr<int> generation = generation_;
            drawings->SubscribeToDrawingUntilFinal(
                part.GameDrawingId, [this, generation, chain](const DrawingContainerLookup::DrawingPtr& d) {
                    if (!generation.expired()) OnDrawingUpdate(chain, d);
                });
        }
        double waited = 0;
        while (!drawingArrived_ && waited < kTimeoutWaitingForDrawingSeconds) {
            co_await platform::NextFrame();
            waited += GetRuntime().DeltaTime();
        }
        if (!drawingArrived_) {
            LogHelper::Warn("Timed out waiting for an image to spawn!");
            // An empty drawing stands in for the missing one, so the segment still reaches its
            // reveal.
            StartReplay({}, false);
        }
        co_await platform::WaitWhile([this] { return Replay.IsWaitingForLineSpawnToFinish; });

        const bool last = s + 1 == n;
        // Only the last segment outside fast mode gets the long drum roll; sound and waiting time
        // use the same condition and have to be changed together.
        lastDrumRoll_ = last && !settings.fastMode ? kLastDrumRollSeconds : kDrumRollSeconds;
        services_->Sound(last && !settings.fastMode ? "LongDrum" : "MidDrum", 1.0f);
        co_await platform::WaitRealSeconds(lastDrumRoll_);

        if (TaskResponder != nullptr) TaskResponder->SetWordActive(true);
        GoToBubble(bubble_ + 1);
        co_await platform::WaitSeconds(settings.fastMode ? kRevealPauseFast : kRevealPauseNormal);
        if (TaskAuthor != nullptr) TaskAuthor->Hide(true);
        if (TaskResponder != nullptr) co_await TaskResponder->HideAsync();
        GoToBubble(bubble_ + 1);
    }
    co_await platform::WaitSeconds(WAIT_TIME_BEFORE_VOTE);
    services_->setPleaseWait(false);
    Finish();
}

// Common end of a full show and of a skipped one. The grid is put away and the cards snap off
// screen first, so the next screen, opened by the callback, doesn't find them in its way.
void ChainPresentationModule::Finish() {
    if (PixelArtHost* grid = PixelGrid()) {
        grid->SetActive(false);
        grid->Clear(false);
        grid->SetCanDraw(false);
    }
    if (TaskAuthor != nullptr) TaskAuthor->SetPositionImmediately(false);
    if (TaskResponder != nullptr) TaskResponder->SetPositionImmediately(false);
    if (OnPresentationDone) OnPresentationDone();
}

void ChainPresentationModule::Hide() {
    // Renewed before the check for an inactive object, so pending drawing subscriptions are cut
    // off even when there is nothing to hide.
    generation_ = std::make_shared<int>(*generation_ + 1);
    if (!Object().ActiveSelf()) return;
    StopAllSteps();
    Replay.Reset();
    Object().SetActive(false);
}

}  // namespace scrivora
