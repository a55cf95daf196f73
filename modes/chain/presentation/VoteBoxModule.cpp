// Builds the desktop vote box: voters' figures centred side by side, vote markers and the audience
// counts.
#include "modes/chain/presentation/VoteBoxModule.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "core/log/LogHelper.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using ChainModeMessages::ChainRoundEndState;

namespace {
// Shows the votes held in the current chain as figures and markers, or the audience's counts when
// the audience decides. Activate picks one of the two ways, and each later host state passes
// through UpdateVotesOnStateInternal, which handles an audience vote itself or refreshes the
// figures and lets the base class merge the votes. SpawnedVoters finds a figure by player index,
// while order_ holds the order on screen; both must gain and lose the same indices.
// SpawnedPlayerVotes remembers which votes were already drawn, so DisplayVotesFromLocal can run
// after every change.
constexpr platform::Color kYes{0.18f, 0.6f, 0.3f, 1};
constexpr platform::Color kNo{0.8f, 0.22f, 0.2f, 1};
constexpr float kVoterWidth = 210, kVoterHeight = 260, kMarkerSize = 44;
}  // namespace

// BuildCommon runs first because it stores the services and creates the shared parts and the
// timer. The box is left inactive until Activate shows it.
VoteBoxModule& VoteBoxModule::Build(platform::SceneObject& parent, const ChainPresentationServices& services) {
    auto* root = platform::SceneObject::Create("VoteBox", &parent);
    auto* box = root->AddComponent<VoteBoxModule>();
    box->BuildCommon(*root, services, false);
    box->AvatarContainer = &boxwidgets::Place(*root, "AvatarContainer", {80, -120}, {1000, kVoterHeight}).Object();
    box->VoteResultContainer = &boxwidgets::Place(*root, "VoteResultContainer", {0, 40}, {900, kMarkerSize}).Object();
    box->AudienceCounts = boxwidgets::Text(*root, "AudienceVotes", {0, -120}, {600, 60}, "", 34);
    box->AudienceCounts->Object().SetActive(false);
    root->SetActive(false);
    return *box;
}

void VoteBoxModule::ShowAudienceDisplay(bool shown, std::int32_t yes, std::int32_t no) {
    if (AudienceCounts) {
        AudienceCounts->Object().SetActive(shown);
        AudienceCounts->SetText(std::to_string(yes) + " : " + std::to_string(no));
    }
    // The counts are also passed on through the services, including the call that hides them, so
    // that display follows this one.
    if (services_->showAudienceVotes) services_->showAudienceVotes(shown, yes, no);
}

void VoteBoxModule::Activate(const std::shared_ptr<ChainSummary>& chain, const ChainRoundEndState& state,
                             const SyncedTimerState* hostTimer) {
    // The base class call may clear the figures and markers of an earlier chain, so it has to come
    // before anything is spawned here.
    VoteBoxModule_Abstract::Activate(chain, state, hostTimer);
    if (!CurrentChainForVote) return;
    isAudienceVote_ = state.IsAudienceVote;
    const bool required = CurrentChainForVote->VoteRequired;
    if (isAudienceVote_) {
        if (required) {
            SetUpForAudienceVote(state.AudienceVotesYes, state.AudienceVotesNo);
            // Only the host starts the poll; other clients just show the counts that arrive with
            // the state.
            if (services_->isHost && services_->isHost() && services_->startStreamerWordMatchPoll)
                services_->startStreamerWordMatchPoll();
            // The countdown starts from a clone of the host's timer and has no action of its own
            // at expiry. Without a host timer here, UpdateVotesOnStateInternal starts it from a
            // later state.
            if (timer != nullptr && hostTimer != nullptr) timer->Activate(*hostTimer->Clone(false), {}, false);
        } else {
            // The words need no vote, so they take the match colour at once, and the timer's end
            // asks for the evaluation instead of a poll.
            if (WordColorChanger) WordColorChanger->SetAllToChanged1();
            services_->Sound("PositiveVoteClip", 0.5f);
            if (VoteNotRequired) VoteNotRequired->SetActive(true);
            if (VoteRequired) VoteRequired->SetActive(false);
            ShowAudienceDisplay(false, 0, 0);
            if (timer != nullptr)
                timer->Activate(
                    kAudienceAutoPassSeconds,
                    [s = services_] {
                        // The lambda holds the services pointer rather than the box, and looks the
                        // callback up only when the timer ends.
                        if (s->evaluateAudienceVote) s->evaluateAudienceVote();
                    },
                    false, 0);
        }
        return;
    }
    ShowAudienceDisplay(false, 0, 0);
    SetUpForPlayerVote(state.VotesByIdx);
    // Figures must exist before the votes are displayed: DisplayVotesFromLocal handles each vote
    // once and would not come back to animate a figure spawned later.
    SpawnOrRemoveVoterAvatars(required, services_->Settings().anonymousVoting, false);
    DisplayVotesFromLocal();
    StartLocalVoteTimer();
}

bool VoteBoxModule::SetUpForPlayerVote(const std::vector<WordMatchVote>& hostVotes) {
    ShowAudienceDisplay(false, 0, 0);
    return VoteBoxModule_Abstract::SetUpForPlayerVote(hostVotes);
}

void VoteBoxModule::SetUpForAudienceVote(std::int32_t yesVotes, std::int32_t noVotes) {
    ShowAudienceDisplay(true, yesVotes, noVotes);
    if (VoteRequired) VoteRequired->SetActive(false);
    if (VoteNotRequired) VoteNotRequired->SetActive(false);
}

bool VoteBoxModule::UpdateVotesOnStateInternal(const ChainRoundEndState& state, bool anonymousVoting,
                                               const SyncedTimerState* hostTimer) {
    if (state.IsAudienceVote) {
        // An active timer is left alone, so repeated states do not restart the countdown.
        if (timer != nullptr && !timer->IsActive() && hostTimer != nullptr)
            timer->Activate(*hostTimer->Clone(false), {}, false);
        // Once the vote is no longer ongoing the last counts stay on screen.
        if (state.IsAudienceVoteOngoing) SetUpForAudienceVote(state.AudienceVotesYes, state.AudienceVotesNo);
        // Returning true ends the base class's update here, so no player votes are merged or sent
        // again during an audience vote.
        return true;
    }
    // The voter list is read again with each state, so figures follow players who join or leave.
    // The base class has already checked that the chain is set.
    SpawnOrRemoveVoterAvatars(CurrentChainForVote->VoteRequired, anonymousVoting, false);
    return false;
}

void VoteBoxModule::SpawnOrRemoveVoterAvatars(bool chainRequiresVote, bool anonymousVoting, bool audienceVoting) {
    if (!services_->voterIndices) {
        LogHelper::Warn("Unable to spawn voter avatars: ChainRoundManager is null!");
        return;
    }
    const auto voters = services_->voterIndices();
    for (std::uint8_t idx : voters) {
        if (SpawnedVoters.count(idx) != 0 || !AvatarContainer) continue;
        const auto player = services_->Player(idx);
        // A player who cannot be looked up yet is skipped without being recorded, so the next
        // state tries again.
        if (!player) continue;
        auto& figure =
            VoteAvatar::Build(*AvatarContainer, "Voter" + std::to_string(idx), {kVoterWidth, kVoterHeight}, *services_);
        if (audienceVoting) figure.SetUpChar(*player, true);
        else if (chainRequiresVote)
            figure.InitWithVoteButtons(*player, [this](bool yes) { ForwardVote(yes); });
        else
            figure.InitWithAcceptButton(*player, [this] { Accept(false); });
        // The forced call sets the button container and the resting pose even though hasVoted_ is
        // already false.
        figure.SetHasVoted(false, !audienceVoting, true);
        SpawnedVoters[idx] = &figure;
        order_.push_back(idx);
        // With anonymous voting the other figures are still built and tracked, only hidden, so
        // their votes are processed the same way.
        figure.Object().SetActive(!anonymousVoting || figure.IsSelf());
    }
    // Removes the figures of players no longer among the voters. The iterator advances through
    // erase or the increment, never both, and the index also leaves order_ so that both containers
    // keep agreeing.
    for (auto it = SpawnedVoters.begin(); it != SpawnedVoters.end();) {
        if (std::find(voters.begin(), voters.end(), it->first) == voters.end()) {
            if (auto* figure = it->second.Get()) platform::SceneObject::Destroy(&figure->Object());
            std::erase(order_, it->first);
            it = SpawnedVoters.erase(it);
        } else {
            ++it;
        }
    }
    SortVoterAvatars();
}

// Moves the own figure to the middle once there are at least three. The target is taken after the
// erase: with order 4, 7, 9 and own index 4, the rest is 7, 9, the position is 2 / 2 = 1, and the
// result is 7, 4, 9. Hidden figures count here too.
void VoteBoxModule::SortVoterAvatars() {
    if (order_.size() >= 3) {
        const auto own = std::find_if(order_.begin(), order_.end(), [this](std::uint8_t idx) {
            auto* f = SpawnedVoters[idx].Get();
            return f != nullptr && f->IsSelf();
        });
        if (own != order_.end()) {
            // The index is copied because the erase invalidates the iterator.
            const std::uint8_t self = *own;
            order_.erase(own);
            order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(order_.size() / 2), self);
        }
    }
    LayOutVoters();
}

void VoteBoxModule::LayOutVoters() {
    // Only shown figures take a place, centred side by side.
    std::vector<VoteAvatar*> shown;
    for (auto* f : OrderedVoters())
        if (f->Object().ActiveSelf()) shown.push_back(f);
    // Centres are one figure width apart around 0: three figures start at -0.5 * 210 * 2 = -210
    // and stand at -210, 0 and 210. The empty case avoids subtracting 1 from an unsigned 0.
    const float start = -0.5f * kVoterWidth * static_cast<float>(shown.size() - (shown.empty() ? 0 : 1));
    for (std::size_t i = 0; i < shown.size(); ++i)
        platform::RectTransform::Of(shown[i]->Object())
            .SetAnchoredPosition({start + kVoterWidth * static_cast<float>(i), 0});
}

std::vector<VoteAvatar*> VoteBoxModule::OrderedVoters() const {
    std::vector<VoteAvatar*> figures;
    for (std::uint8_t idx : order_)
        if (auto it = SpawnedVoters.find(idx); it != SpawnedVoters.end() && it->second)
            figures.push_back(it->second.Get());
    return figures;
}

void VoteBoxModule::DisplayVotesFromLocal() {
    if (!CurrentChainForVote) return;
    for (const auto& vote : *CurrentChainForVote->Votes) {
        // Each player's vote is drawn and heard once, however often the list is displayed.
        if (SpawnedPlayerVotes.count(vote.PlayerIdx) != 0) continue;
        // A voter without a figure still gets a marker and a sound.
        if (auto it = SpawnedVoters.find(vote.PlayerIdx); it != SpawnedVoters.end() && it->second) {
            it->second->SetHasVoted(true, !isAudienceVote_, false);
            it->second->PlayAnim(vote.Accept ? CharacterAnim::Correct_StartThenLoop
                                             : CharacterAnim::Wrong_StartThenLoop);
        }
        SpawnedPlayerVotes.insert(vote.PlayerIdx);
        if (VoteResultContainer) {
            // The count already includes this vote, so the first marker gets n = 0 at x = -400 and
            // the second -400 + 52 = -348.
            const auto n = static_cast<float>(SpawnedPlayerVotes.size() - 1);
            auto* marker = boxwidgets::Panel(*VoteResultContainer, vote.Accept ? "AcceptVote" : "RejectVote",
                                             {-400 + n * (kMarkerSize + 8), 0}, {kMarkerSize, kMarkerSize},
                                             vote.Accept ? kYes : kNo);
            marker->raycastTarget = false;
            boxwidgets::Text(marker->Object(), "Mark", {0, 0}, {kMarkerSize, kMarkerSize}, vote.Accept ? "+" : "-", 34)
                ->color = {1, 1, 1, 1};
        }
        services_->Sound(vote.Accept ? "PositiveVoteClip" : "NegativeVoteClip", 0.5f);
    }
}

void VoteBoxModule::ReactToWordMatch(bool wordsMatch) {
    LogHelper::Debug(std::string("We just received the word match vote result from ") +
                     (isAudienceVote_ ? "audience" : "players") + ": " + (wordsMatch ? "True" : "False"));
    VoteBoxModule_Abstract::ReactToWordMatch(wordsMatch);
    // For player votes the base class's stamp is all that is shown; an audience result adds a
    // sound and finalises the audience's votes.
    if (!isAudienceVote_) return;
    services_->Sound(wordsMatch ? "PositiveVoteClip" : "NegativeVoteClip", 0.5f);
    if (services_->finaliseAudienceVotes) services_->finaliseAudienceVotes();
}

void VoteBoxModule::ClearPreviousVotes() {
    VoteBoxModule_Abstract::ClearPreviousVotes();
    if (VoteResultContainer) VoteResultContainer->DestroyAllChildren();
    if (AvatarContainer) AvatarContainer->DestroyAllChildren();
    // The containers' children are destroyed above, so the lookups and the order are emptied with
    // them and the next chain starts with no figures or drawn votes.
    SpawnedVoters.clear();
    SpawnedPlayerVotes.clear();
    order_.clear();
}

void VoteBoxModule::Hide() {
    ShowAudienceDisplay(false, 0, 0);
    VoteBoxModule_Abstract::Hide();
}

}  // namespace scrivora
