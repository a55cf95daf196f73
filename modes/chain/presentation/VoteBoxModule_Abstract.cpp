// The vote box logic shared by desktop and phone: the local vote, its timer, and the host's list
// merged with local votes.
#include "modes/chain/presentation/VoteBoxModule_Abstract.h"

#include <algorithm>
#include <cmath>

#include "app/dialogs/BoxWidgets.h"
#include "core/log/LogHelper.h"

namespace scrivora {

using ChainModeMessages::ChainRoundEndState;
using ChainModeMessages::RoundEndSubPhase;

namespace {
// Keeps one client's vote in step with the host while a chain is being judged. Activate binds the
// box to a chain, SetUpForPlayerVote and StartLocalVoteTimer open the vote, and a button press or
// the timer's end reaches CastVote. Votes live in the shared ChainSummary, not in the box;
// CastVote adds the local one at once and then sends it, and UpdateVotesOnState merges the host's
// list into the same place. Subclasses draw that list in DisplayVotesFromLocal and can take over a
// state update through UpdateVotesOnStateInternal.
constexpr platform::Color kInk{0.12f, 0.12f, 0.14f, 1};
constexpr platform::Color kMatch{0.18f, 0.6f, 0.3f, 1};
constexpr platform::Color kNoMatch{0.8f, 0.22f, 0.2f, 1};
constexpr platform::Color kBox{0.97f, 0.95f, 0.9f, 1};
}  // namespace

// Must run before any other method, as they use services_ without checking it. Only the pointer is
// kept, so the services must outlive the box.
void VoteBoxModule_Abstract::BuildCommon(platform::SceneObject& root, const ChainPresentationServices& services,
                                         bool mobile) {
    services_ = &services;
    boxwidgets::Fill(root);
    boxwidgets::Panel(root, "Backdrop", {0, 0}, {1280, 720}, kBox)->raycastTarget = false;
    const float wordY = mobile ? 250 : 270;
    InitialWord = boxwidgets::Text(root, "InitialWord", {-300, wordY}, {420, 70}, "", 44);
    FinalWord = boxwidgets::Text(root, "FinalWord", {300, wordY}, {420, 70}, "", 44);
    boxwidgets::Text(root, "Arrow", {0, wordY}, {120, 70}, "->", 44);
    WordColorChanger = root.AddComponent<ThreeColorHandler>();
    WordColorChanger->NormalColor = kInk;
    WordColorChanger->ChangedColor1 = kMatch;
    WordColorChanger->ChangedColor2 = kNoMatch;
    // Both words must already exist here, since the colour handler is given pointers to them.
    WordColorChanger->Targets = {InitialWord.Get(), FinalWord.Get()};
    auto& required = boxwidgets::Place(root, "VoteRequired", {0, 190}, {800, 60});
    boxwidgets::Text(required.Object(), "Question", {0, 0}, {800, 60}, services.Loc("ChainDoWordsMatch"), 30);
    VoteRequired = &required.Object();
    // This caption lies in the same place as the question above it, so the setup methods show at
    // most one of them.
    auto& notRequired = boxwidgets::Place(root, "VoteNotRequired", {0, 190}, {800, 60});
    boxwidgets::Text(notRequired.Object(), "Same", {0, 0}, {800, 60}, services.Loc("ChainWordsAreSame"), 30);
    VoteNotRequired = &notRequired.Object();
    ResultStamp = boxwidgets::Text(root, "ResultStamp", {0, 120}, {500, 80}, "", 56);
    ResultStamp->Object().SetActive(false);
    TimerLabel = boxwidgets::Text(root, "Timer", {560, 300}, {120, 60}, "", 36);
    timer = root.AddComponent<Timer>();
    ChainStarterAvatar = &ChainPresentationAvatar::Build(root, "ChainStarter", {-520, 40}, {180, 260}, services);
}

// Looks in the chain's own vote list, so a vote counts as cast from the moment CastVote adds it,
// before the host has confirmed it.
bool VoteBoxModule_Abstract::HasLocalVote() const {
    if (!CurrentChainForVote) return false;
    const std::uint8_t local = services_->LocalIndex();
    const auto& votes = *CurrentChainForVote->Votes;
    return std::any_of(votes.begin(), votes.end(), [local](const WordMatchVote& v) { return v.PlayerIdx == local; });
}

void VoteBoxModule_Abstract::ResetWordMatchColor() {
    if (WordColorChanger) WordColorChanger->SetAllToNormal();
    if (ResultStamp) ResultStamp->Object().SetActive(false);
}

void VoteBoxModule_Abstract::Activate(const std::shared_ptr<ChainSummary>& chain, const ChainRoundEndState& state,
                                      const SyncedTimerState* /*hostTimer*/) {
    if (!chain) return;
    // Activating an equal chain again keeps its votes and figures. For a different one the virtual
    // clear also empties the subclass's display; it resets CurrentChainForVote, so the new chain
    // is stored only afterwards.
    if (!chain->Equals(CurrentChainForVote.get())) {
        ClearPreviousVotes();
        ResetWordMatchColor();
    }
    CurrentChainForVote = chain;
    const auto& parts = *chain->ChainSegments;
    // The starter is the drawer of the first segment. A chain without segments leaves the avatar
    // unconfigured and the final word blank.
    if (!parts.empty() && ChainStarterAvatar) {
        if (auto starter = services_->Player(parts.front().DrawerIdx)) {
            ChainStarterAvatar->ConfigureAsDrawer(*starter, chain->StartInfo.ChainStartWord, false);
            ChainStarterAvatar->SetNickActive(true);
            ChainStarterAvatar->SetWordActive(false);
        }
    }
    if (InitialWord) InitialWord->SetText(chain->StartInfo.ChainStartWord);
    if (FinalWord) FinalWord->SetText(parts.empty() ? std::string() : parts.back().WordFromGuesser);
    Object().SetActive(true);
    if (ChainStarterAvatar) ChainStarterAvatar->Show(true);
    (void)state;
}

bool VoteBoxModule_Abstract::SetUpForPlayerVote(const std::vector<WordMatchVote>& hostVotes) {
    const std::uint8_t local = services_->LocalIndex();
    // Once set, the flag stays set until the votes are cleared, even if a later host list lacks
    // the local vote.
    LocalVoteSubmitted = LocalVoteSubmitted || std::any_of(hostVotes.begin(), hostVotes.end(),
                                                           [local](const auto& v) { return v.PlayerIdx == local; });
    // The chain's VoteRequired is a yes or no value, while the box's member of that name is the
    // caption object shown for it.
    const bool required = CurrentChainForVote && CurrentChainForVote->VoteRequired;
    if (VoteRequired) VoteRequired->SetActive(required);
    if (VoteNotRequired) VoteNotRequired->SetActive(!required);
    isAutoPass_ = !required;
    // True means the local player still has to vote: neither the host nor the local list holds a
    // vote of theirs.
    return !LocalVoteSubmitted && !HasLocalVote();
}

void VoteBoxModule_Abstract::StartLocalVoteTimer() {
    if (timer == nullptr) return;
    // The timer starts without an action; UpdateTimer then adds one only if the local player has
    // not voted.
    timer->Activate(kLocalVoteSeconds, {}, false, 0);
    UpdateTimer(CurrentChainForVote && CurrentChainForVote->VoteRequired, !HasLocalVote());
}

// Chooses what happens at the timer's end. With a vote already cast the action is removed but the
// countdown goes on; otherwise the action votes or confirms automatically, depending on whether
// the chain needs a vote.
void VoteBoxModule_Abstract::UpdateTimer(bool voteRequired, bool hasNotVotedYet) {
    if (timer == nullptr) return;
    if (!hasNotVotedYet) {
        timer->RemoveAction();
        return;
    }
    if (voteRequired) timer->SetPostAction([this] { VoteYes(true); });
    else
        timer->SetPostAction([this] { Accept(true); });
}

void VoteBoxModule_Abstract::UpdateVotesOnState(const ChainRoundEndState& state, bool anonymousVoting,
                                                const SyncedTimerState* hostTimer) {
    // States from other phases are ignored, as are those that arrive before a chain is bound.
    if (state.RoundEndPhase != RoundEndSubPhase::PresentAndVote || !CurrentChainForVote) return;
    if (UpdateVotesOnStateInternal(state, anonymousVoting, hostTimer)) return;
    const std::uint8_t local = services_->LocalIndex();
    const auto hasLocal = [local](const std::vector<WordMatchVote>& votes) {
        return std::any_of(votes.begin(), votes.end(),
                           [local](const WordMatchVote& v) { return v.PlayerIdx == local; });
    };
    if (hasLocal(state.VotesByIdx)) LocalVoteSubmitted = true;
    // An expired or stopped timer gets no new action from a late state.
    if (timer != nullptr && timer->IsActive()) UpdateTimer(CurrentChainForVote->VoteRequired, !HasLocalVote());
    auto& votes = *CurrentChainForVote->Votes;
    // The local list has the own vote but the host's does not, so it is sent again. This has to be
    // tested before the merge, while the iterator into the old list is still valid. The resend is
    // repeated for each such state until the host's list contains the vote.
    if (!hasLocal(state.VotesByIdx) && HasLocalVote()) {
        const auto mine =
            std::find_if(votes.begin(), votes.end(), [local](const WordMatchVote& v) { return v.PlayerIdx == local; });
        LogHelper::Debug("Host sent a state that they did not receive our vote, so we resend it!");
        if (CurrentChainForVote->VoteRequired) {
            if (services_->sendVote) services_->sendVote(mine->Accept, false);
        } else if (services_->sendConfirm) {
            services_->sendConfirm(false);
        }
    }
    // The host's list leads; local votes of players it lacks stay.
    if (!state.VotesByIdx.empty()) {
        // The host's entry wins for any player in both lists. With host votes 2: yes and local
        // votes 2: no and 5: no, the result is 2: yes and 5: no, so a vote still on its way to the
        // host is not lost.
        std::vector<WordMatchVote> merged = state.VotesByIdx;
        for (const auto& v : votes)
            if (std::none_of(merged.begin(), merged.end(),
                             [&v](const WordMatchVote& h) { return h.PlayerIdx == v.PlayerIdx; }))
                merged.push_back(v);
        votes = std::move(merged);
    }
    // Runs after the merge so that votes known only to the host are drawn as well.
    DisplayVotesFromLocal();
}

bool VoteBoxModule_Abstract::UpdateVotesOnStateInternal(const ChainRoundEndState&, bool, const SyncedTimerState*) {
    return false;
}

// The one path by which a local vote is added, from a button or the timer. The early return makes
// a second press or a late timer harmless, and a client without a player index cannot vote. The
// vote is recorded and shown before it is sent, so the box reacts without waiting for the host; if
// the message is lost, UpdateVotesOnState sends it again.
void VoteBoxModule_Abstract::CastVote(bool yes, bool isAutoAccept, bool confirmation) {
    if (!CurrentChainForVote || HasLocalVote()) return;
    const std::uint8_t local = services_->LocalIndex();
    if (local == ChainPresentationServices::kNoPlayer) return;
    CurrentChainForVote->Votes->push_back(WordMatchVote{local, yes, isAutoAccept});
    DisplayVotesFromLocal();
    // Without its action the timer can run out without trying to vote again.
    if (timer != nullptr) timer->RemoveAction();
    if (confirmation) {
        if (services_->sendConfirm) services_->sendConfirm(isAutoAccept);
    } else if (services_->sendVote) {
        services_->sendVote(yes, isAutoAccept);
    }
    LocalVoteSubmitted = true;
}

void VoteBoxModule_Abstract::ForwardVote(bool accepted) { CastVote(accepted, false, false); }

// A confirmation is stored as a yes vote like any other, but goes out through sendConfirm instead
// of sendVote.
void VoteBoxModule_Abstract::Accept(bool isAutoAccept) { CastVote(true, isAutoAccept, true); }

void VoteBoxModule_Abstract::ReactToWordMatch(bool wordsMatch) {
    // Set on the shared chain, so it remains after the box lets go of the chain.
    if (CurrentChainForVote) CurrentChainForVote->DidTrophyBadge = true;
    if (timer != nullptr) timer->Deactivate();
    if (WordColorChanger) wordsMatch ? WordColorChanger->SetAllToChanged1() : WordColorChanger->SetAllToChanged2();
    if (ResultStamp) {
        ResultStamp->SetText(services_->Loc(wordsMatch ? "ChainStampMatch" : "ChainStampNoMatch"));
        ResultStamp->color = wordsMatch ? kMatch : kNoMatch;
        ResultStamp->Object().SetActive(true);
    }
    services_->Sound(wordsMatch ? "MatchStampClip" : "NoMatchStampClip", 1.0f);
}

void VoteBoxModule_Abstract::ClearPreviousVotes() {
    // Only the box's reference is dropped; the votes stay with the chain for its other holders.
    CurrentChainForVote.reset();
    LocalVoteSubmitted = false;
}

void VoteBoxModule_Abstract::Hide() {
    // Clears the stamp and colours now, because activating an equal chain again would not reset
    // them.
    ResetWordMatchColor();
    if (ChainStarterAvatar) ChainStarterAvatar->Hide(false);
    if (timer != nullptr) timer->Deactivate();
    Object().SetActive(false);
}

void VoteBoxModule_Abstract::OnUpdate() {
    if (TimerLabel && timer != nullptr) {
        TimerLabel->Object().SetActive(timer->IsActive());
        // Rounding up keeps the label at 1 while any part of the last second remains: 0.2 s shows
        // 1. The lower bound keeps a negative remainder from showing.
        if (timer->IsActive())
            TimerLabel->SetText(std::to_string(std::max(0, static_cast<int>(std::ceil(timer->TimeRemainingInSecF())))));
    }
}

void VoteBoxModule_Abstract::OnDisabled() {
    // Disabling the box by any route, not just Hide, stops the countdown with it.
    if (timer != nullptr) timer->Deactivate();
}

}  // namespace scrivora
