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
#include "testsupport/match/MatchPeers.h"

namespace scrivora::ml_test {

void DeclareOnce();

// Stand-in classifier: names the label the author chose, with this confidence.
std::function<MLVerdict(const MLDrawingInput&)> EchoChosenLabel(float confidence);
// Stand-in classifier: always this label and confidence.
std::function<MLVerdict(const MLDrawingInput&)> ConstantLabel(std::int32_t label, float confidence);

// Two strokes of a drawing, and their content hash under the drawing id.
std::vector<LineInformation> TwoStrokes();

class MLRig {
public:
    explicit MLRig(const std::vector<std::string>& ids);
    ~MLRig();

    // Every peer (but those in `absent`) loads the ML match scene (2 rounds of 30 s unless
    // tweaked) with the hooks hooksOf gives it.
    void Start(const std::function<void(GameSpec&)>& tweak = {},
               const std::function<MLModeHooks(const std::string&)>& hooksOf = {},
               const std::set<std::string>& absent = {});
    // Start, then frames until the first word choice is on the host.
    bool StartAndReachChoosing(const std::function<void(GameSpec&)>& tweak = {},
                               const std::function<MLModeHooks(const std::string&)>& hooksOf = {});

    MLRoundManager& Rm(const std::string& id);
    MLRoundManager& HostRm() { return Rm(peers.relay.hostId); }
    MLModeState& HostState() { return *HostRm().SyncedState; }
    std::uint8_t IndexOf(const std::string& id);

    void Frame();
    void RunFor(double seconds);
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 120.0);
    bool RunUntilPhase(MLModeRoundPhase phase, double maxSeconds = 120.0);

    // The peer sends its word choice; then one frame.
    void Choose(const std::string& id, std::uint8_t slot);
    // The peer streams the strokes of its drawing of this round and announces it final;
    // then one frame.
    void Draw(const std::string& id, const std::vector<LineInformation>& lines = TwoStrokes());
    // The peer announces a drawing id final without sending anything; then one frame.
    void Finalize(const std::string& id, std::int32_t drawingId, std::int32_t finalHash = 1);
    // The peer confirms the presentation; then one frame.
    void Watched(const std::string& id);

    template <class F>
    decltype(auto) As(const std::string& id, F&& f) {
        return peers.Peer(id).With(std::forward<F>(f));
    }

    bool autoPlay = false;
    std::set<std::string> silent;
    std::set<std::string> noPresentation;
    testsupport::MatchPeers peers;

private:
    void Act(testsupport::MatchPeer& peer);
    std::set<std::string> done_;
};

}  // namespace scrivora::ml_test
