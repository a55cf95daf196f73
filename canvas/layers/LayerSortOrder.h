#pragma once
// The sorting-order counters of a canvas with layers: one stroke and one fill counter per
// layer, read and raised on the canvas's selected layer. Each layer owns a band of
// LAYER_SORTORDER_SPACE orders above 1024; a received stroke without a layer is placed by
// the band its order lies in, and one beyond the last band goes to the last layer.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/runtime/Callback.h"

namespace scrivora {

class LayerSortOrder {
public:
    static constexpr int LAYER_SORTORDER_SPACE = 8191;
    static constexpr int kBandBase = 1024;

    // `selectedLayer` is read live (the canvas's selection).
    LayerSortOrder(int totalLayers, int defaultSortOrder, std::function<int()> selectedLayer);

    int DefaultSortOrder() const { return default_; }
    int TotalLayers() const { return static_cast<int>(strokes_.size()); }

    int StrokeCount(bool isFill) const;
    void IncreaseStrokeCount(bool isFill);
    void SetStrokeCount(int changeValue, bool isFill);
    // The order the next element on the selected layer gets.
    int GetNextSortOrder(bool isFill) const { return StrokeCount(isFill); }
    void ResetStrokeCount(bool isFill);

    void SetStrokeCountForLayerIfHigher(int layer, int val, bool isFill);
    void SetStrokeCountBeforeReceiving(std::span<const std::int32_t> layerStrokeCounts,
                                       std::span<const std::int32_t> fillStrokeCounts);
    int GetLayerStrokeCount(int layer, bool isFill) const;
    // `sortOrder` already reduced by 1024.
    int DetermineLikelyLayerIndex(int sortOrder) const;

private:
    bool Valid(int layer) const { return layer >= 0 && layer < TotalLayers(); }
    int SelectedOrFirst() const;
    std::vector<std::int32_t>& Counters(bool isFill) { return isFill ? fills_ : strokes_; }
    const std::vector<std::int32_t>& Counters(bool isFill) const { return isFill ? fills_ : strokes_; }

    int default_;
    Callback<int()> selected_;
    std::vector<std::int32_t> strokes_;
    std::vector<std::int32_t> fills_;
};

}  // namespace scrivora
