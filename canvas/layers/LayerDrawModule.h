#pragma once
// A canvas with several layers (the shared lobby canvas, the sketchbook): every layer is
// a parent object holding its strokes, strokes and fills are counted per layer, layers
// can be hidden, and the player draws on the selected layer only: fills see its strokes,
// clearing and the erase buttons act on its own strokes, and nothing is drawn while it is
// hidden. Call InitLayers once after Setup. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/LineInformation.h"
#include "drawing/canvas/DrawModule.h"
#include "canvas/layers/LayerSortOrder.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class LayerDrawModule : public DrawModule {
public:
    using VisibilityMap = std::map<int, bool>;

    // The canvas becomes the current one; the selection is clamped into the layers and new
    // elements go under the selected layer. `layers` must not be empty.
    void InitLayers(std::vector<platform::SceneObject*> layers);
    int TotalLayers() const { return static_cast<int>(layers_.size()); }
    platform::SceneObject* LayerParent(int layer) const;
    LayerSortOrder& SortOrder();

    bool IsLayerVisible(int layer) const;
    bool PreventNextDrawingTick() override;
    std::vector<DrawableElement*> GetMyDrawnElements() override;
    using DrawModule::GetDrawingAsLineInfo;
    // In pixel-art mode the grid's lines; with `limitToCurrentLayer` only the selected layer's.
    std::vector<LineInformation> GetDrawingAsLineInfo(bool finishActiveLines, bool normalizeLinesForExport,
                                                      bool limitToCurrentLayer);
    std::vector<LineInformation> GetLinesForFill() override { return GetDrawingAsLineInfo(true, false, true); }
    // The parent a received line belongs under. A line without a layer gets the layer
    // its sorting order's band names, written into the line.
    platform::SceneObject* DetermineLikelyLayer(LineInformation& line);
    void SetLayer(int layer);
    void SetLayersVisible(std::shared_ptr<VisibilityMap> visibleLayer);
    // Destroys every layer's elements and forgets the own ones; no undo event.
    void ClearCanvas();

    // The sketchbook canvas reports its first stroke once.
    bool IsSketchbookCanvas = false;
    bool AnalyticsLineDrawn = false;

protected:
    void OnFinishDrawingCurrent(DrawableElement& element) override;
    void OnClear() override;

private:
    std::vector<platform::Handle<platform::SceneObject>> layers_;
    std::optional<LayerSortOrder> sortOrder_;
    std::shared_ptr<VisibilityMap> visibleLayer_;  // the tool hub's map once handed over
};

}  // namespace scrivora
