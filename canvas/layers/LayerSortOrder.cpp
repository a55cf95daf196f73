// The per-layer stroke and fill counters; a stray selection reads layer 0.
#include "canvas/layers/LayerSortOrder.h"

#include <algorithm>
#include <string>

#include "core/log/LogHelper.h"

namespace scrivora {

// Holds two counters per layer, strokes and fills, whose values serve directly as sorting orders.
// The calls without a layer argument act on the layer the callback reports at that moment, while
// the others take explicit layers and handle bad indices themselves. At least one counter of each
// kind exists even for a layer count of zero, which keeps the fallback to layer 0 valid. fills_
// takes its size from strokes_, so strokes_ must stay declared before it.
LayerSortOrder::LayerSortOrder(int totalLayers, int defaultSortOrder, std::function<int()> selectedLayer)
    : default_(defaultSortOrder),
      selected_(std::move(selectedLayer)),
      strokes_(static_cast<std::size_t>(std::max(totalLayers, 1)), defaultSortOrder),
      fills_(strokes_.size(), defaultSortOrder) {}

// The canvas keeps its selection inside its layers; a stray value reads layer 0.
int LayerSortOrder::SelectedOrFirst() const {
    const int layer = selected_ ? selected_() : 0;
    return Valid(layer) ? layer : 0;
}

int LayerSortOrder::StrokeCount(bool isFill) const {
    return Counters(isFill)[static_cast<std::size_t>(SelectedOrFirst())];
}

void LayerSortOrder::IncreaseStrokeCount(bool isFill) {
    ++Counters(isFill)[static_cast<std::size_t>(SelectedOrFirst())];
}

void LayerSortOrder::SetStrokeCount(int changeValue, bool isFill) {
    Counters(isFill)[static_cast<std::size_t>(SelectedOrFirst())] = changeValue;
}

// Resets one kind on all layers, not just on the selected one.
void LayerSortOrder::ResetStrokeCount(bool isFill) {
    std::fill(Counters(isFill).begin(), Counters(isFill).end(), default_);
}

void LayerSortOrder::SetStrokeCountForLayerIfHigher(int layer, int val, bool isFill) {
    if (!Valid(layer)) {
        LogHelper::Warn("Tried to update stroke count for invalid layer: '" + std::to_string(layer) +
                        "'. Replacing it with layer 2 (middle layer).");
        // Index 1 is the second layer; with a single layer the minimum gives 0.
        layer = std::min(1, TotalLayers() - 1);
    }
    std::int32_t& counter = Counters(isFill)[static_cast<std::size_t>(layer)];
    // Only ever raises: a counter at 1050 stays there when 1040 arrives.
    counter = std::max(counter, val);
}

void LayerSortOrder::SetStrokeCountBeforeReceiving(std::span<const std::int32_t> layerStrokeCounts,
                                                   std::span<const std::int32_t> fillStrokeCounts) {
    // Overwrites even with lower values. Layers beyond the end of a shorter span keep their
    // counters, and surplus entries are logged and dropped.
    for (std::size_t i = 0; i < layerStrokeCounts.size(); ++i) {
        if (static_cast<int>(i) >= TotalLayers()) {
            LogHelper::Warn("Tried to update stroke count for invalid layer " + std::to_string(i) +
                            ". Check why this wrong information was sent!");
            continue;
        }
        strokes_[i] = layerStrokeCounts[i];
    }
    for (std::size_t i = 0; i < fillStrokeCounts.size(); ++i) {
        if (static_cast<int>(i) >= TotalLayers()) {
            LogHelper::Warn("Tried to update fill count for invalid layer " + std::to_string(i) +
                            ". Check why this wrong information was sent!");
            continue;
        }
        fills_[i] = fillStrokeCounts[i];
    }
}

int LayerSortOrder::GetLayerStrokeCount(int layer, bool isFill) const {
    if (!Valid(layer)) {
        LogHelper::Warn("Tried to get stroke count for invalid layer " + std::to_string(layer) +
                        ". Check why this wrong request exists!");
        return -1;
    }
    return Counters(isFill)[static_cast<std::size_t>(layer)];
}

int LayerSortOrder::DetermineLikelyLayerIndex(int sortOrder) const {
    for (int i = 1; i <= TotalLayers(); ++i)
        if (static_cast<std::int64_t>(sortOrder) < static_cast<std::int64_t>(i) * LAYER_SORTORDER_SPACE) return i - 1;
    // Beyond the last band: the last layer holds it rather than no layer at all.
    return TotalLayers() - 1;
}

}  // namespace scrivora
