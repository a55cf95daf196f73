#pragma once
// The phone vote box: two big buttons (or the confirmation); once the local vote is in, a
// bar of the yes share among the votes heard so far and a row of the voters' heads, grey
// until each has voted; the result as a match or no-match stamp. Main thread only.
#include <utility>

#include "lobby/cards/WaitForPlayersCharHeadRow.h"
#include "modes/chain/presentation/VoteBoxModule_Abstract.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/progress/ComplexProgressBar.h"

namespace scrivora {

class LargeMobileViewer_M;

class VoteBoxModule_M final : public VoteBoxModule_Abstract {
public:
    static constexpr float kBarWidth = 700;
    static constexpr float kHeadStep = 76;

    static VoteBoxModule_M& Build(platform::SceneObject& parent, const ChainPresentationServices& services);

    ComplexProgressBar* ProgressBar = nullptr;
    platform::Handle<platform::SceneObject> VoteButtons, MatchStamp, NoMatchStamp;
    WaitForPlayersCharHeadRow* HeadRow = nullptr;
    platform::Handle<platform::Button> MatchButton, NoMatchButton, ConfirmButton;
    platform::Handle<platform::Label> HeadRowText;
    // The curation screen's picture viewer, reset with the vote box (none: nothing to reset).
    platform::Handle<LargeMobileViewer_M> Viewer;
    bool VoteIsForwarded = false;
    float lastRatio = 0.5f;

    void Activate(const std::shared_ptr<ChainSummary>& currentChain,
                  const ChainModeMessages::ChainRoundEndState& roundEndState,
                  const SyncedTimerState* hostTimer) override;
    void ReactToWordMatch(bool wordsMatch) override;
    void ForwardVote(bool accepted) override;
    void Accept(bool isAutoAccept) override;
    void ClearPreviousVotes() override;
    // (yes, no) among the chain's votes.
    std::pair<int, int> UpdateProgressBar();
    // The yes share the bar shows (or moves to).
    float ShownRatio() const { return ProgressBar != nullptr ? ProgressBar->Target() : 0.5f; }

protected:
    bool UpdateVotesOnStateInternal(const ChainModeMessages::ChainRoundEndState& state, bool anonymousVoting,
                                    const SyncedTimerState* hostTimer) override;
    bool SetUpForPlayerVote(const std::vector<WordMatchVote>& hostVotes) override;
    void DisplayVotesFromLocal() override;

private:
    void SetBarAtOnce(float ratio);
    void ShowHeadRow();
};

}  // namespace scrivora
