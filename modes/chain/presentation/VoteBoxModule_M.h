#pragma once
// The phone vote box: two big buttons (or the confirmation), then a bar of the yes share
// among the votes heard so far and the count of who is still voting. Main thread only.
#include <utility>

#include "modes/chain/presentation/VoteBoxModule_Abstract.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace scrivora {

class VoteBoxModule_M final : public VoteBoxModule_Abstract {
public:
    static constexpr float kBarWidth = 700;

    static VoteBoxModule_M& Build(platform::SceneObject& parent, const ChainPresentationServices& services);

    platform::Handle<platform::SceneObject> VoteButtons, ProgressBar;
    platform::Handle<platform::Image> ProgressFill;
    platform::Handle<platform::Button> MatchButton, NoMatchButton, ConfirmButton;
    platform::Handle<platform::Label> HeadRowText;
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
    float ShownRatio() const { return shownRatio_; }

protected:
    bool UpdateVotesOnStateInternal(const ChainModeMessages::ChainRoundEndState& state, bool anonymousVoting,
                                    const SyncedTimerState* hostTimer) override;
    bool SetUpForPlayerVote(const std::vector<WordMatchVote>& hostVotes) override;
    void DisplayVotesFromLocal() override;

private:
    void SetBar(float ratio);
    float shownRatio_ = 0.5f;
};

}  // namespace scrivora
