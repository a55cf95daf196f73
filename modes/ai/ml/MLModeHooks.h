#pragma once
// What the ML round manager asks of the services outside the match framework: the
// on-device classifier, the label dictionary's word picks, the streaming bridge and the
// local player's screens. The composition root fills them per client; a hook left empty
// answers its stand-in (below), so headless peers and tests run without them. Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/LineInformation.h"

namespace scrivora {

namespace MLModeMessages {
class MLModeState;
}

// One drawing to judge: its author's player index, its id and its strokes.
struct MLDrawingInput {
    std::uint8_t AuthorIdx = 0;
    std::int32_t DrawingId = 0;
    std::vector<LineInformation> Lines;
};

// The classifier's verdict: the label index (-1: no prediction) and its confidence.
struct MLVerdict {
    std::int32_t PredictionIdx = -1;
    float Confidence = 1.0f;
};

struct MLModeHooks {
    // MLProcessor.Predict of one drawing, classification only. It may throw (an error of
    // the inference runtime): that drawing then has no prediction. Empty: this device has
    // no classifier (failed capability probe, no model), and the round scores nobody.
    // Optional: a machine that cannot run the classifier model has none; the round then scores nobody.
    OptionalHook<MLVerdict(const MLDrawingInput&)> classify;
    // LabelDictionary.GetEasyLabel / GetDifficultLabel: a random label index of that
    // difficulty not in the set. Empty: the lowest index not in the set.
    RequiredHook<std::int16_t(const std::set<std::int16_t>& exclude)> easyLabel{"MLModeHooks", "easyLabel"};
    RequiredHook<std::int16_t(const std::set<std::int16_t>& exclude)> difficultLabel{"MLModeHooks", "difficultLabel"};
    // StreamingBridge.AnyConnected (stand-in: no stream).
    // Optional: a streaming chat exists only once the player links one; empty: none.
    OptionalHook<bool()> anyStreamingConnected;
    // Replaces the local player's application of each accepted state
    // (MLZoPlayer.UpdateOnState); empty: the local player applies it.
    // Optional: tests replace the local player's own.
    OptionalHook<void(const std::shared_ptr<MLModeMessages::MLModeState>&)> applyStateToLocalPlayer;
};

}  // namespace scrivora
