#include "modes/chain/presentation/VoteBoxModule_M.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "modes/chain/presentation/LargeMobileViewer_M.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using ChainModeMessages::ChainRoundEndState;

VoteBoxModule_M& VoteBoxModule_M::Build(platform::SceneObject& parent, const ChainPresentationServices& services) {
    auto* root = platform::SceneObject::Create("VoteBox", &parent);
    auto* box = root->AddComponent<VoteBoxModule_M>();
    box->BuildCommon(*root, services, true);
    auto& buttons = boxwidgets::Place(*root, "VoteButtons", {0, -200}, {900, 140});
    box->VoteButtons = &buttons.Object();
    box->MatchButton = boxwidgets::TextButton(buttons.Object(), "Vote.Match", {-230, 0}, {420, 130},
                                              services.Loc("ChainMatch"), [box] { box->ForwardVote(true); });
    box->NoMatchButton = boxwidgets::TextButton(buttons.Object(), "Vote.NoMatch", {230, 0}, {420, 130},
                                                services.Loc("ChainNoMatch"), [box] { box->ForwardVote(false); });
    box->ConfirmButton = boxwidgets::TextButton(*box->VoteNotRequired, "Idle.Vote.Match", {0, -390}, {500, 130},
                                                services.Loc("ChainConfirm"), [box] { box->Accept(false); });
    auto* bar = boxwidgets::Panel(*root, "ProgressBar", {0, -40}, {kBarWidth, 40}, {0.8f, 0.22f, 0.2f, 1});
    bar->raycastTarget = false;
    box->ProgressBar = &bar->Object();
    box->ProgressFill =
        boxwidgets::Panel(bar->Object(), "Fill", {-kBarWidth / 4, 0}, {kBarWidth / 2, 40}, {0.18f, 0.6f, 0.3f, 1});
    box->ProgressFill->raycastTarget = false;
    bar->Object().SetActive(false);
    box->HeadRowText = boxwidgets::Text(*root, "HeadRowText", {0, -110}, {900, 50}, "", 30);
    root->SetActive(false);
    return *box;
}

void VoteBoxModule_M::SetBar(float ratio) {
    shownRatio_ = std::clamp(ratio, 0.0f, 1.0f);
    if (!ProgressFill) return;
    auto& rect = platform::RectTransform::Of(ProgressFill->Object());
    rect.SetSizeDelta({kBarWidth * shownRatio_, 40});
    rect.SetAnchoredPosition({-kBarWidth / 2 + kBarWidth * shownRatio_ / 2, 0});
}

void VoteBoxModule_M::Activate(const std::shared_ptr<ChainSummary>& chain, const ChainRoundEndState& state,
                               const SyncedTimerState* hostTimer) {
    VoteBoxModule_Abstract::Activate(chain, state, hostTimer);
    if (!CurrentChainForVote) return;
    const bool notVoted = SetUpForPlayerVote(state.VotesByIdx);
    if (VoteButtons) VoteButtons->SetActive(notVoted && CurrentChainForVote->VoteRequired);
    if (ConfirmButton) ConfirmButton->Object().SetActive(notVoted);
    StartLocalVoteTimer();
}

bool VoteBoxModule_M::SetUpForPlayerVote(const std::vector<WordMatchVote>& hostVotes) {
    const bool notVoted = VoteBoxModule_Abstract::SetUpForPlayerVote(hostVotes);
    // Only the yes button on screen carries the scripted players' name.
    const bool required = CurrentChainForVote && CurrentChainForVote->VoteRequired;
    if (MatchButton) MatchButton->Object().SetName(required ? "Vote.Match" : "Idle.Vote.Match");
    if (ConfirmButton) ConfirmButton->Object().SetName(required ? "Idle.Vote.Match" : "Vote.Match");
    return notVoted;
}

bool VoteBoxModule_M::UpdateVotesOnStateInternal(const ChainRoundEndState& state, bool anonymousVoting,
                                                 const SyncedTimerState*) {
    const auto voters = services_->voterIndices ? services_->voterIndices() : std::vector<std::uint8_t>{};
    const auto& votes = *CurrentChainForVote->Votes;
    if (HeadRowText) {
        if (anonymousVoting) {
            const auto yes = std::count_if(votes.begin(), votes.end(), [](const WordMatchVote& v) { return v.Accept; });
            HeadRowText->SetText(services_->Smart(
                "WaitingForPlayers", {{"num", std::to_string(yes)}, {"total", std::to_string(votes.size())}}));
        } else {
            HeadRowText->SetText(services_->Loc("WaitPlayers"));
        }
        const bool everybody = std::all_of(voters.begin(), voters.end(), [&state](std::uint8_t idx) {
            return std::any_of(state.VotesByIdx.begin(), state.VotesByIdx.end(),
                               [idx](const WordMatchVote& v) { return v.PlayerIdx == idx; });
        });
        HeadRowText->Object().SetActive(!everybody);
    }
    UpdateProgressBar();
    return false;
}

std::pair<int, int> VoteBoxModule_M::UpdateProgressBar() {
    int yes = 0, no = 0;
    if (CurrentChainForVote)
        for (const auto& v : *CurrentChainForVote->Votes) (v.Accept ? yes : no)++;
    if (yes + no > 0 && VoteIsForwarded) {
        if (ProgressBar) ProgressBar->SetActive(true);
        const float ratio = static_cast<float>(yes) / static_cast<float>(yes + no);
        SetBar(ratio);
        if (ratio > lastRatio) services_->Sound("PositiveVoteClip", 0.5f);
        if (ratio < lastRatio) services_->Sound("NegativeVoteClip", 0.5f);
        lastRatio = ratio;
    }
    return {yes, no};
}

void VoteBoxModule_M::DisplayVotesFromLocal() {
    if (HasLocalVote() && CurrentChainForVote && !CurrentChainForVote->Votes->empty()) UpdateProgressBar();
}

void VoteBoxModule_M::ForwardVote(bool accepted) {
    VoteBoxModule_Abstract::ForwardVote(accepted);
    if (VoteButtons) VoteButtons->SetActive(false);
    VoteIsForwarded = true;
    UpdateProgressBar();
    if (HeadRowText) HeadRowText->SetText(services_->Loc("WaitPlayers"));
}

void VoteBoxModule_M::Accept(bool isAutoAccept) {
    if (HasLocalVote()) return;
    VoteBoxModule_Abstract::Accept(isAutoAccept);
    if (VoteNotRequired) VoteNotRequired->SetActive(false);
    if (ProgressBar) ProgressBar->SetActive(false);
    if (HeadRowText) HeadRowText->SetText(services_->Loc("WaitPlayers"));
    if (ResultStamp) {
        ResultStamp->SetText(services_->Loc("ChainStampMatch"));
        ResultStamp->Object().SetActive(true);
    }
    services_->Sound("MatchStampClip", 1.0f);
}

void VoteBoxModule_M::ReactToWordMatch(bool wordsMatch) {
    VoteBoxModule_Abstract::ReactToWordMatch(wordsMatch);
    if (ProgressBar) ProgressBar->SetActive(CurrentChainForVote && CurrentChainForVote->VoteRequired);
    if (VoteButtons) VoteButtons->SetActive(false);
    if (VoteNotRequired) VoteNotRequired->SetActive(false);
}

void VoteBoxModule_M::ClearPreviousVotes() {
    VoteBoxModule_Abstract::ClearPreviousVotes();
    SetBar(0.5f);
    if (ProgressBar) ProgressBar->SetActive(false);
    lastRatio = 0.5f;
    if (ResultStamp) ResultStamp->Object().SetActive(false);
    if (HeadRowText) HeadRowText->Object().SetActive(true);
    VoteIsForwarded = false;
    if (auto* viewer = LargeMobileViewer_M::Instance()) viewer->Reset();
}

}  // namespace scrivora
