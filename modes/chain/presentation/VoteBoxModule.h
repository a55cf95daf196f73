#pragma once
// The desktop vote box: one figure per voter (the own figure in the middle, with the
// buttons), a yes or no marker per vote, and the audience's counts when a streaming
// host lets the audience decide. With anonymous voting only the own figure is shown; the
// markers of every vote still appear. Main thread only.
#include <map>
#include <set>

#include "modes/chain/presentation/VoteAvatar.h"
#include "modes/chain/presentation/VoteBoxModule_Abstract.h"

namespace scrivora {

class VoteBoxModule final : public VoteBoxModule_Abstract {
public:
    // The box on a screen object of its own under `parent`.
    static VoteBoxModule& Build(platform::SceneObject& parent, const ChainPresentationServices& services);

    platform::Handle<platform::SceneObject> VoteResultContainer, AvatarContainer;
    platform::Handle<platform::Label> AudienceCounts;
    std::map<std::uint8_t, platform::Handle<VoteAvatar>> SpawnedVoters;
    std::set<std::uint8_t> SpawnedPlayerVotes;

    void Activate(const std::shared_ptr<ChainSummary>& currentChain,
                  const ChainModeMessages::ChainRoundEndState& roundEndState,
                  const SyncedTimerState* hostTimer) override;
    void ReactToWordMatch(bool wordsMatch) override;
    void ClearPreviousVotes() override;
    void Hide() override;

    void SetUpForAudienceVote(std::int32_t yesVotes, std::int32_t noVotes);
    void SpawnOrRemoveVoterAvatars(bool chainRequiresVote, bool anonymousVoting, bool audienceVoting);
    void SortVoterAvatars();
    // The figures in their order on screen.
    std::vector<VoteAvatar*> OrderedVoters() const;

protected:
    bool UpdateVotesOnStateInternal(const ChainModeMessages::ChainRoundEndState& state, bool anonymousVoting,
                                    const SyncedTimerState* hostTimer) override;
    bool SetUpForPlayerVote(const std::vector<WordMatchVote>& hostVotes) override;
    void DisplayVotesFromLocal() override;

private:
    void ShowAudienceDisplay(bool shown, std::int32_t yes, std::int32_t no);
    void LayOutVoters();

    bool isAudienceVote_ = false;
    std::vector<std::uint8_t> order_;
};

}  // namespace scrivora
