#pragma once
// A chain's round-end presentation: the estimate of its length that the host's
// PresentAndVote timer and every client's catching-up use, and the show itself on every
// peer (the intro cards, then per segment the drawer with its word, the replayed drawing,
// a drum roll and the guess). The show runs in modes/chain/presentation/; the estimate
// needs no screen. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/DrawingContainerLookup.h"
#include "drawing/GameSpecialMode.h"
#include "match/chain/ChainSummary.h"
#include "modes/chain/presentation/ChainPresentationServices.h"
#include "modes/chain/presentation/StrokeReplay.h"
#include "net/party/SyncedTimerState.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace ChainModeMessages {
class ChainRoundEndState;
}
class ChainPresentationAvatar;
class PixelArtDrawModule;
class PixelArtHost;
class IChainBubbleManager;
class PresentationCardManager;
struct PictureModeration;

class ChainPresentationModule final : public platform::Component, private IReplayCanvas {
public:
    static constexpr float ANIMATE_TIME_LINES_NORMAL = 0.12f;
    static constexpr float ANIMATE_TIME_LINES_FAST = 0.05f;
    static constexpr float ANIMATE_TIME_POINTS_NORMAL = 0.07f;
    static constexpr float ANIMATE_TIME_POINTS_FAST = 0.03f;
    static constexpr float TIME_TO_WAIT_FOR_DRAWING_UPDATE = 1.0f;
    static constexpr float kMissingDrawingSeconds = 7.0f;
    static constexpr float kPixelArtReplaySeconds = 1.0f;
    static constexpr float kLastDrumRollSeconds = 1.2f;
    static constexpr float kDrumRollSeconds = 0.7f;
    static constexpr float kAvatarMoveSeconds = 0.5f;  // ChainPresentationAvatar::AnimationTime
    static constexpr float kRevealPauseFast = 2.0f;
    static constexpr float kRevealPauseNormal = 5.0f;
    static constexpr float kClosingSeconds = 0.5f;

    // Seconds the presentation of these segments takes: per segment the replay (the
    // stroke count times the per-stroke pause, then the hold after the last stroke; a
    // missing drawing counts 7 s, a pixel-art replay 1 s), the drum roll, the two avatar
    // moves and the pause after the reveal; then 0.5 s. `strokeMode` and `fastStrokes`
    // are the match settings' stroke modifier and fast flag.
    static float CalculatePresentationTimeForChain(const std::vector<GameChainPart>& chain, bool fastMode,
                                                   GameSpecialMode strokeMode, bool fastStrokes,
                                                   const DrawingContainerLookup& drawings);

    // ---- the show (every peer)
    static constexpr double kTimeoutWaitingForDrawingSeconds = 2.0;
    static constexpr double WAIT_TIME_BEFORE_VOTE = 0.5;

    PresentationCardManager* IntroCardManager = nullptr;
    ChainPresentationAvatar* TaskAuthor = nullptr;
    ChainPresentationAvatar* TaskResponder = nullptr;
    platform::Handle<platform::SceneObject> LineParent;
    // The grid pixel-art drawings are revealed on (with its companion).
    platform::Handle<PixelArtDrawModule> PixelArtModule;
    IChainBubbleManager* PresentationProgressBar = nullptr;
    PictureModeration* DrawingModeration = nullptr;
    // Optional: given by ActivateOnNewChain's caller; a presentation started without one just ends.
    OptionalHook<void()> OnPresentationDone;
    std::uint32_t LastMajorRound = 0;
    StrokeReplay Replay;

    void SetServices(const ChainPresentationServices& services) { services_ = &services; }
    // Starts presenting `chain` where the host's timer says (see PresentationCatchUp).
    void ActivateOnNewChain(const std::shared_ptr<ChainSummary>& chain,
                            const ChainModeMessages::ChainRoundEndState& state, const SyncedTimerState& hostTimer,
                            std::function<void()> onPresentationDone);
    void Hide();

    bool IsWaitingForLineSpawnToFinish() const { return Replay.IsWaitingForLineSpawnToFinish; }
    // The segment on screen (-1 before the first), the drum roll last played, for tests.
    int SegmentOnScreen() const { return segmentOnScreen_; }
    double LastDrumRollSeconds() const { return lastDrumRoll_; }
    int Bubble() const { return bubble_; }
    // The pixel grid when this chain is revealed on it (a pixel-art match with a local
    // canvas to set it up with), else null.
    PixelArtHost* PixelGrid() const;

private:
    platform::TimedStep PresentChain(std::shared_ptr<ChainSummary> chain, std::size_t firstSegment, bool withIntro,
                                     bool newMajorRound, int cardIdx);
    void OnDrawingUpdate(const std::shared_ptr<ChainSummary>& chain, const DrawingContainerLookup::DrawingPtr& drawing);
    void StartReplay(const std::vector<LineInformation>& lines, bool isLocal);
    void ApplyModeration(const std::vector<LineInformation>& lines, bool isLocal);
    bool SetUpPixelGrid();
    platform::TimedStep PixelReplay(std::vector<LineInformation> lines, bool isLocal);
    void Finish();
    void GoToBubble(int index);
    void SpawnLine(const LineInformation& line) override;
    void PlayPenStroke() override;

    const ChainPresentationServices* services_ = nullptr;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
    platform::StepHandle replayStep_;
    std::int32_t drawingOnScreen_ = 0;
    bool drawingArrived_ = false;
    bool drawingIsLocal_ = false;
    bool pixelChain_ = false;
    int segmentOnScreen_ = -1;
    int bubble_ = -1;
    double lastDrumRoll_ = 0;
};

}  // namespace scrivora
