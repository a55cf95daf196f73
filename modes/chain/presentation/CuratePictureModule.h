#pragma once
// The curation screen: the chain's drawings by players other than its starter (every
// drawing in development mode) as pictures, built when the chain is prepared and updated
// as drawings arrive. The starter picks one as the favourite (a random one when the 10 s
// timer runs out) and the pick goes to the host, again with every picking state that
// lacks it; the others wait with the starter's name in the title; when the host has
// recorded the pick, everybody sees it with the rewarded drawer's figure. Main thread only.
#include <map>
#include <memory>

#include "modes/chain/ChainModeMessages.h"
#include "modes/chain/presentation/ChainPresentationAvatar.h"
#include "modes/chain/presentation/CurateablePic.h"
#include "platform/runtime/Callback.h"
#include "ui/timer/Timer.h"

namespace scrivora {

class LargeMobileViewer_M;

class CuratePictureModule final : public platform::Component {
public:
    using IndexSource = Callback<int(int exclusiveMax)>;

    static CuratePictureModule& Build(platform::SceneObject& parent, const ChainPresentationServices& services,
                                      bool mobile);

    platform::Handle<platform::SceneObject> CurateablePicContainer;
    platform::Handle<platform::Label> TitleText, TimerLabel;
    platform::Handle<platform::Button> ConfirmButton;
    ChainPresentationAvatar* Avatar = nullptr;
    Timer* timer = nullptr;
    LargeMobileViewer_M* Viewer = nullptr;
    std::map<int, platform::Handle<CurateablePic_Base>> CurateablePicsByChainIdx;
    std::shared_ptr<ChainSummary> CurrentChainForCurate;
    bool StartedCuratingPhase = false;
    bool IsLocalPlayerCurating = false;
    int ChosenImageIdx = -1;
    // The random pick at the curator's time-out (tests script it).
    IndexSource randomIndex;

    void CreateImagesAsync(const std::shared_ptr<ChainSummary>& currentChain);
    void ActivateCuratorPerspective(const ChainModeMessages::ChainRoundEndState& state,
                                    const SyncedTimerState& syncedTimerState);
    void ActivateWatcherPerspective(const ChainModeMessages::ChainRoundEndState& state,
                                    const SyncedTimerState& syncedTimerState);
    void RevealCuratedPicture(const ChainModeMessages::ChainRoundEndState& state);
    void Hide();

    void RewardDrawingWithIdx(int rewardedChainSegment);
    void RewardRandomDrawing();
    // The pictures in chain order.
    std::vector<CurateablePic_Base*> Pictures() const;

private:
    void ClearCurateablePics();
    bool RoundStateMatchesLocalState(const ChainModeMessages::ChainRoundEndState& state) const;
    void UpdateLocalState(const ChainModeMessages::ChainRoundEndState& state);
    void ForwardChosenImageIdxToHost();
    void LayOut();
    std::string StarterNick() const;
    void OnUpdate() override;

    const ChainPresentationServices* services_ = nullptr;
    bool mobile_ = false;
    // Bumped with every new chain, so a late drawing update of the old one changes nothing.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace scrivora
