#pragma once
// ML matches between headless peers in one process over the in-memory relay, each with
// its own client context and a hand-stepped clock. With autoPlay every peer plays its own
// part once per phase: it picks a slot, streams two strokes of its drawing and announces
// it final, and confirms the presentation (players in `silent` do nothing, those in
// `noPresentation` skip the confirmation). Every message passes the codec and the routers.
//
// The classifiers here are stand-ins with constant outputs, and say so: the real one is
// the on-device model of the AI modes.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "modes/ai/ml/MLRoundManager.h"
#include "testsupport/match/ModeMatchRig.h"

namespace scrivora::ml_test {

void DeclareOnce();

// Stand-in classifier: names the label the author chose, with this confidence.
std::function<MLVerdict(const MLDrawingInput&)> EchoChosenLabel(float confidence);
// Stand-in classifier: always this label and confidence.
std::function<MLVerdict(const MLDrawingInput&)> ConstantLabel(std::int32_t label, float confidence);

// Two strokes of a drawing, and their content hash under the drawing id.
std::vector<LineInformation> TwoStrokes();

class MLRig : public testsupport::ModeMatchRig<MLRoundManager, MLModeHooks> {
public:
    // Start plays 2 rounds of 30 s unless tweaked.
    explicit MLRig(const std::vector<std::string>& ids);
    ~MLRig() override;

    // The peer sends its word choice; then one frame.
    void Choose(const std::string& id, std::uint8_t slot);
    // The peer streams the strokes of its drawing of this round and announces it final;
    // then one frame.
    void Draw(const std::string& id, const std::vector<LineInformation>& lines = TwoStrokes());
    // The peer announces a drawing id final without sending anything; then one frame.
    void Finalize(const std::string& id, std::int32_t drawingId, std::int32_t finalHash = 1);
    // The peer confirms the presentation; then one frame.
    void Watched(const std::string& id);

    bool autoPlay = false;
    std::set<std::string> silent;
    std::set<std::string> noPresentation;

private:
    void Act(testsupport::MatchPeer& peer) override;
    std::set<std::string> done_;
};

}  // namespace scrivora::ml_test
