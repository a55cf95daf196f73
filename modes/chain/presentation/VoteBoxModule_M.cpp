// Builds the phone vote box: two big buttons or the confirmation, then the yes-share bar and
// voters' heads.
#include "modes/chain/presentation/VoteBoxModule_M.h"

#include <algorithm>
#include <map>

#include "app/dialogs/BoxWidgets.h"
#include "modes/chain/presentation/LargeMobileViewer_M.h"
#include "platform/ui/RectTransform.h"
#include "ui/progress/ProgressBarEffects.h"

namespace scrivora {

using ChainModeMessages::ChainRoundEndState;

namespace {

// The same two inks colour the stamps and the bar: the green also fills the yes share, the red is
// the track that shows through as the no share.
constexpr platform::Color kMatchInk{0.18f, 0.6f, 0.3f, 1};
constexpr platform::Color kNoMatchInk{0.8f, 0.22f, 0.2f, 1};

// Both stamps are built at the same spot and start hidden, so at most one should be active at a
// time. They ignore raycasts so that they can't take presses meant for a button beneath.
platform::SceneObject& Stamp(platform::SceneObject& root, const char* name, const std::string& text,
                             platform::Color ink) {
    auto* label = boxwidgets::Text(root, name, {0, 120}, {500, 80}, text, 56);
    label->color = ink;
    label->raycastTarget = false;
    label->Object().SetActive(false);
    return label->Object();
}

// Gives an empty template when there are no character views. The lambda keeps the raw pointer, so
// the views must outlive every use of the template. A head is 70 wide against a step of 76, which
// leaves a gap of 6 between neighbours.
platform::ObjectTemplate VoterHead(ICharacterViews* characters) {
    if (characters == nullptr) return {};
    return {"VoterHead", [characters](platform::SceneObject& o) {
                platform::RectTransform::Of(o).SetSizeDelta({70, 80});
                characters->AddHead(o, true);
            }};
}

}  // namespace

// BuildCommon has to run first, because it fills the VoteRequired and VoteNotRequired panels that
// the buttons are placed in. The box is returned inactive.
VoteBoxModule_M& VoteBoxModule_M::Build(platform::SceneObject& parent, const ChainPresentationServices& services) {
    auto* root = platform::SceneObject::Create("VoteBox", &parent);
    auto* box = root->AddComponent<VoteBoxModule_M>();
    box->BuildCommon(*root, services, true);
    // The phone shows its own stamps in place of the common result label.
    if (box->ResultStamp) platform::SceneObject::Destroy(&box->ResultStamp->Object());
    box->ResultStamp = nullptr;
    box->MatchStamp = &Stamp(*root, "MatchStamp", services.Loc("ChainStampMatch"), kMatchInk);
    box->NoMatchStamp = &Stamp(*root, "NoMatchStamp", services.Loc("ChainStampNoMatch"), kNoMatchInk);

    // The vote buttons belong to the vote panel: a confirmation never shows them.
    auto& buttons = boxwidgets::Place(*box->VoteRequired, "VoteButtons", {0, -390}, {900, 140});
    box->VoteButtons = &buttons.Object();
    box->MatchButton = boxwidgets::TextButton(buttons.Object(), "Vote.Match", {-230, 0}, {420, 130},
                                              services.Loc("ChainMatch"), [box] { box->ForwardVote(true); });
    box->NoMatchButton = boxwidgets::TextButton(buttons.Object(), "Vote.NoMatch", {230, 0}, {420, 130},
                                                services.Loc("ChainNoMatch"), [box] { box->ForwardVote(false); });
    // A confirmation goes through Accept, not ForwardVote, so it never sets VoteIsForwarded and
    // the bar stays out of it.
    box->ConfirmButton = boxwidgets::TextButton(*box->VoteNotRequired, "Idle.Vote.Match", {0, -390}, {500, 130},
                                                services.Loc("ChainConfirm"), [box] { box->Accept(false); });

    // The bar: a red track with the green yes share growing from its left end.
    auto* track = boxwidgets::Panel(*root, "ProgressBar", {0, -40}, {kBarWidth, 40}, kNoMatchInk);
    track->raycastTarget = false;
    auto* fill = boxwidgets::Panel(track->Object(), "Fill", {-kBarWidth / 4, 0}, {kBarWidth / 2, 40}, kMatchInk);
    fill->raycastTarget = false;
    // Two effects work together to pin the fill's left end: one sets its width, the other its
    // centre. At 0 the width is 0 and the centre -350, at 1 they are 700 and 0, and at one half
    // 350 and -175, so the left edge is at -350 each time. Changing one range without the other
    // makes the bar drift.
    auto* size = track->Object().AddComponent<ProgressBarTransformSizeEffect>();
    size->Transform = &platform::RectTransform::Of(fill->Object());
    size->MinVal = {0, 40};
    size->MaxVal = {kBarWidth, 40};
    auto* move = track->Object().AddComponent<ProgressBarMoveEffect>();
    move->Transform = &platform::RectTransform::Of(fill->Object());
    move->MinVal = {-kBarWidth / 2, 0};
    move->MaxVal = {0, 0};
    box->ProgressBar = track->Object().AddComponent<ComplexProgressBar>();
    box->ProgressBar->DefaultValue = 0.5f;
    box->SetBarAtOnce(0.5f);
    track->Object().SetActive(false);

    box->HeadRowText = boxwidgets::Text(*root, "HeadRowText", {0, -110}, {900, 50}, "", 30);
    auto& heads = boxwidgets::Place(*root, "HeadRow", {0, -180}, {900, 90});
    box->HeadRow = heads.Object().AddComponent<WaitForPlayersCharHeadRow>();
    box->HeadRow->CharHeadTemplate = VoterHead(services.characters);
    heads.Object().SetActive(false);
    root->SetActive(false);
    return *box;
}

// Jumps to the ratio without an animation, then puts the Animate flag back as it was, so that
// later votes still move the bar in the usual way.
void VoteBoxModule_M::SetBarAtOnce(float ratio) {
    if (ProgressBar == nullptr) return;
    const bool animate = ProgressBar->Animate;
    ProgressBar->Animate = false;
    ProgressBar->SetProgress(ratio, false);
    ProgressBar->Animate = animate;
}

void VoteBoxModule_M::Activate(const std::shared_ptr<ChainSummary>& chain, const ChainRoundEndState& state,
                               const SyncedTimerState* hostTimer) {
    VoteBoxModule_Abstract::Activate(chain, state, hostTimer);
    if (!CurrentChainForVote) return;
    const bool notVoted = SetUpForPlayerVote(state.VotesByIdx);
    // Both buttons get the same flag although only one is wanted: they sit in different panels,
    // and the panel on show decides which can be seen.
    if (VoteButtons) VoteButtons->SetActive(notVoted);
    if (ConfirmButton) ConfirmButton->Object().SetActive(notVoted);
    StartLocalVoteTimer();
}

bool VoteBoxModule_M::SetUpForPlayerVote(const std::vector<WordMatchVote>& hostVotes) {
    const bool notVoted = VoteBoxModule_Abstract::SetUpForPlayerVote(hostVotes);
    // Only the yes button on screen carries the scripted players' name.
    const bool required = CurrentChainForVote && CurrentChainForVote->VoteRequired;
    // The two names are swapped as a pair, so exactly one button is called "Vote.Match" whichever
    // panel is used. Without a chain the confirm button gets it.
    if (MatchButton) MatchButton->Object().SetName(required ? "Vote.Match" : "Idle.Vote.Match");
    if (ConfirmButton) ConfirmButton->Object().SetName(required ? "Idle.Vote.Match" : "Vote.Match");
    return notVoted;
}

// Rebuilds the row from the current voters. An index without a known player still gets an entry,
// with an empty character and "?" as its nick.
void VoteBoxModule_M::ShowHeadRow() {
    if (HeadRow == nullptr) return;
    std::vector<WaitingPlayer> players;
    for (std::uint8_t idx : services_->voterIndices ? services_->voterIndices() : std::vector<std::uint8_t>{}) {
        const auto player = services_->Player(idx);
        players.push_back({idx, player ? player->character : std::string(), player ? player->nick : "?"});
    }
    HeadRow->Activate(players);
    // One centred row.
    const float first = -kHeadStep * static_cast<float>(players.empty() ? 0 : players.size() - 1) / 2;
    for (std::size_t i = 0; i < players.size(); ++i)
        if (PlayerHeadView* head = HeadRow->HeadFor(players[i].PlayerIndex))
            platform::RectTransform::Of(head->Object())
                .SetAnchoredPosition({first + kHeadStep * static_cast<float>(i), 0});
    if (CurrentChainForVote) {
        std::map<std::uint8_t, bool> submitted;
        // Every voter is entered as not submitted first; the votes then overwrite their entries,
        // so the order of the two loops matters.
        for (const WaitingPlayer& p : players) submitted[p.PlayerIndex] = false;
        for (const WordMatchVote& v : *CurrentChainForVote->Votes) submitted[v.PlayerIdx] = true;
        HeadRow->UpdateSubmissionStates(submitted);
    }
}

// Needs a current chain, which is dereferenced unchecked. The heads follow the votes in the host's
// state, while the bar and the counted text follow the chain's own list. Returning false tells the
// caller that the state was not fully handled here.
bool VoteBoxModule_M::UpdateVotesOnStateInternal(const ChainRoundEndState& state, bool anonymousVoting,
                                                 const SyncedTimerState*) {
    const auto voters = services_->voterIndices ? services_->voterIndices() : std::vector<std::uint8_t>{};
    std::map<std::uint8_t, bool> submitted;
    for (std::uint8_t idx : voters) submitted[idx] = false;
    for (const WordMatchVote& v : state.VotesByIdx) submitted[v.PlayerIdx] = true;
    UpdateProgressBar();
    const auto& votes = *CurrentChainForVote->Votes;
    if (HeadRowText) {
        if (anonymousVoting) {
            const auto yes = std::count_if(votes.begin(), votes.end(), [](const WordMatchVote& v) { return v.Accept; });
            HeadRowText->SetText(services_->Smart(
                "WaitingForPlayers", {{"num", std::to_string(yes)}, {"total", std::to_string(votes.size())}}));
        } else {
            HeadRowText->SetText(services_->Loc("WaitPlayers"));
        }
    }
    if (HeadRow != nullptr) HeadRow->UpdateSubmissionStates(submitted);
    // True for an empty map too, so the waiting text is also hidden when there are neither voters
    // nor votes.
    const bool everybody = std::all_of(submitted.begin(), submitted.end(), [](const auto& s) { return s.second; });
    if (HeadRowText) HeadRowText->Object().SetActive(!everybody);
    return false;
}

// The counts are returned in any case, but the bar appears only after the local vote was
// forwarded, so the others' votes stay unseen until then. Requiring at least one vote also avoids
// a division by zero. From the neutral 0.5, two yes and one no give about 0.67 and the positive
// sound; a further no brings it back to 0.5 and the negative one. An unchanged ratio is silent.
std::pair<int, int> VoteBoxModule_M::UpdateProgressBar() {
    int yes = 0, no = 0;
    if (CurrentChainForVote)
        for (const auto& v : *CurrentChainForVote->Votes) (v.Accept ? yes : no)++;
    if (yes + no > 0 && VoteIsForwarded && ProgressBar != nullptr) {
        ProgressBar->Object().SetActive(true);
        const float ratio = static_cast<float>(yes) / static_cast<float>(yes + no);
        ProgressBar->SetProgress(ratio, false);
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
    // Must be set before UpdateProgressBar, which otherwise leaves the bar hidden.
    VoteIsForwarded = true;
    UpdateProgressBar();
    ShowHeadRow();
    if (HeadRowText) HeadRowText->SetText(services_->Loc("WaitPlayers"));
}

// The check comes before anything else, so a second call, such as an automatic accept after a
// press, neither shows the stamp nor plays its sound again. The match stamp appears at once,
// without waiting for ReactToWordMatch, since there is nothing to vote on.
void VoteBoxModule_M::Accept(bool isAutoAccept) {
    if (HasLocalVote()) return;
    VoteBoxModule_Abstract::Accept(isAutoAccept);
    if (VoteNotRequired) VoteNotRequired->SetActive(false);
    if (ProgressBar != nullptr) ProgressBar->Object().SetActive(false);
    ShowHeadRow();
    if (HeadRowText) HeadRowText->SetText(services_->Loc("WaitPlayers"));
    if (MatchStamp) MatchStamp->SetActive(true);
    services_->Sound("MatchStampClip", 1.0f);
}

// Ends the voting view: no button can be pressed any more, the bar stays only if there was a real
// vote, and exactly one of the two stamps is shown.
void VoteBoxModule_M::ReactToWordMatch(bool wordsMatch) {
    VoteBoxModule_Abstract::ReactToWordMatch(wordsMatch);
    if (ProgressBar != nullptr)
        ProgressBar->Object().SetActive(CurrentChainForVote && CurrentChainForVote->VoteRequired);
    if (VoteButtons) VoteButtons->SetActive(false);
    if (VoteNotRequired) VoteNotRequired->SetActive(false);
    if (MatchStamp) MatchStamp->SetActive(wordsMatch);
    if (NoMatchStamp) NoMatchStamp->SetActive(!wordsMatch);
}

void VoteBoxModule_M::ClearPreviousVotes() {
    VoteBoxModule_Abstract::ClearPreviousVotes();
    SetBarAtOnce(0.5f);
    if (ProgressBar != nullptr) ProgressBar->Object().SetActive(false);
    // Has to agree with the bar's reset position, or the first vote on the next chain would be
    // compared with the old share: after a unanimous yes, a new first yes would make no sound.
    lastRatio = 0.5f;
    if (MatchStamp) MatchStamp->SetActive(false);
    if (NoMatchStamp) NoMatchStamp->SetActive(false);
    // UpdateVotesOnStateInternal hides this text once everybody has voted, so it is switched on
    // again for the next chain.
    if (HeadRowText) HeadRowText->Object().SetActive(true);
    if (HeadRow != nullptr) HeadRow->Hide();
    VoteIsForwarded = false;
    if (auto* viewer = Viewer.Get()) viewer->Reset();
}

}  // namespace scrivora
