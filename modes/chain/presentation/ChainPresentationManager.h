#pragma once
// The round end on the local player's screen: prepares each chain (the presentation,
// the vote box, the curation pictures), dispatches the host's round-end states to them
// (PresentAndVote: the presentation, then the vote box; Picking: the curator's or the
// watcher's view; Curated: the reveal) and hides everything when the match leaves the
// round end. The Chain player drives it through IChainPresentationManager.
//
//   auto& manager = ChainPresentationManager::Build(screenRoot, services, GlobalVars::IsMobile());
//   manager.SetProgressBar(chainHeader);   // the turn bubbles above the canvas (optional)
//   screens.PresentationManager = &manager;
//
// Main thread only.
#include <memory>
#include <optional>

#include "modes/chain/ChainModeMessages.h"
#include "modes/chain/ChainPresentationModule.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "modes/chain/presentation/CuratePictureModule.h"
#include "modes/chain/presentation/DisplayedDrawnPicture.h"
#include "modes/chain/presentation/PresentationCardManager.h"
#include "modes/chain/presentation/VoteBoxModule_Abstract.h"

namespace scrivora {

class ChainPresentationManager final : public platform::Component, public IChainPresentationManager {
public:
    // Builds the presentation, the vote box and the curation screen under `parent`;
    // `services` must outlive them.
    static ChainPresentationManager& Build(platform::SceneObject& parent, ChainPresentationServices services,
                                           bool mobile);
    ChainPresentationModule* PresentationModule = nullptr;
    VoteBoxModule_Abstract* VoteModule = nullptr;
    CuratePictureModule* CurateModule = nullptr;
    PresentationCardManager* IntroCards = nullptr;
    PictureModeration Moderation;
    bool StartedPresentationForCurrentChain = false;

    void SetProgressBar(IChainBubbleManager* bubbles);

    // IChainPresentationManager
    void HideOnWrongState() override;
    const ChainSummary* CurrentChain() const override { return currentChain_.get(); }
    void PrepareNewChain(const std::shared_ptr<ChainSummary>& chain) override;
    void HandleNewState(const ChainModeMessages::ChainRoundEndState& roundEnd, const SyncedTimerState& timer) override;
    void HandleVoteResultForWordMatch(bool wordsMatch) override;

    void GoFromPresentationToVote();
    const std::shared_ptr<ChainSummary>& CurrentChainShared() const { return currentChain_; }
    const std::optional<ChainModeMessages::ChainRoundEndState>& LatestState() const { return latestState_; }
    ChainPresentationServices& Services() { return *services_; }

private:
    std::unique_ptr<ChainPresentationServices> services_;
    std::shared_ptr<ChainSummary> currentChain_;
    std::optional<ChainModeMessages::ChainRoundEndState> latestState_;
    SyncedTimerState latestTimer_;
};

}  // namespace scrivora
