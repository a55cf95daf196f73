#pragma once
// The match vote on the chain just presented: the start word beside the last guess, the
// starter's figure, and either the vote (do they still match?) or, when the last guess is
// the start word, a mere confirmation. A local vote goes to everybody; the host's votes of
// each state are merged into the chain's own list, and a vote the host's state lacks is
// sent again. A player who does not vote votes yes (or confirms) automatically when the
// box's 10 s timer runs out. The desktop box shows one figure per voter, the phone box a
// progress bar and a row of heads. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "modes/chain/ChainModeMessages.h"
#include "modes/chain/presentation/ChainPresentationAvatar.h"
#include "modes/chain/presentation/ChainPresentationServices.h"
#include "platform/runtime/Component.h"
#include "ui/helpers/ColorHandlers.h"
#include "ui/timer/Timer.h"

namespace scrivora {

class VoteBoxModule_Abstract : public platform::Component {
public:
    static constexpr int kLocalVoteSeconds = 10;
    static constexpr int kAudienceAutoPassSeconds = 3;

    // The parts every box has; Build fills them.
    ChainPresentationAvatar* ChainStarterAvatar = nullptr;
    platform::Handle<platform::Label> InitialWord, FinalWord, ResultStamp, TimerLabel;
    platform::Handle<platform::SceneObject> VoteRequired, VoteNotRequired;
    ThreeColorHandler* WordColorChanger = nullptr;
    Timer* timer = nullptr;
    bool LocalVoteSubmitted = false;
    std::shared_ptr<ChainSummary> CurrentChainForVote;

    bool IsAutoPass() const { return isAutoPass_; }

    virtual void Activate(const std::shared_ptr<ChainSummary>& currentChain,
                          const ChainModeMessages::ChainRoundEndState& roundEndState,
                          const SyncedTimerState* hostTimer);
    void UpdateVotesOnState(const ChainModeMessages::ChainRoundEndState& roundEndState, bool anonymousVoting,
                            const SyncedTimerState* hostTimer);
    virtual void ReactToWordMatch(bool wordsMatch);
    virtual void ForwardVote(bool accepted);
    virtual void Accept(bool isAutoAccept);
    virtual void ClearPreviousVotes();
    virtual void Hide();

    void VoteYes(bool isAutoAccept) { CastVote(true, isAutoAccept, false); }
    void VoteNo(bool isAutoAccept) { CastVote(false, isAutoAccept, false); }
    void UpdateTimer(bool voteRequired, bool hasNotVotedYet);
    void SetNewChain(const std::shared_ptr<ChainSummary>& chain) { CurrentChainForVote = chain; }
    void ResetWordMatchColor();
    bool HasLocalVote() const;

protected:
    // Returns true when the state was fully handled (an audience vote).
    virtual bool UpdateVotesOnStateInternal(const ChainModeMessages::ChainRoundEndState& state, bool anonymousVoting,
                                            const SyncedTimerState* hostTimer);
    // Shows the vote or the confirmation panel; true while the local player has not voted.
    virtual bool SetUpForPlayerVote(const std::vector<WordMatchVote>& hostVotes);
    virtual void DisplayVotesFromLocal() {}
    void CastVote(bool yes, bool isAutoAccept, bool confirmation);
    void StartLocalVoteTimer();
    void OnUpdate() override;
    void OnDisabled() override;

    // Builds the common parts under `root` (the box's own object).
    void BuildCommon(platform::SceneObject& root, const ChainPresentationServices& services, bool mobile);

    const ChainPresentationServices* services_ = nullptr;
    bool isAutoPass_ = false;
};

}  // namespace scrivora
