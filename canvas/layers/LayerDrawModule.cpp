// A canvas with several layers, each a parent object of its strokes, with visibility and sorting
// per layer.
#include "canvas/layers/LayerDrawModule.h"

#include <algorithm>

#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "platform/render/Renderer2D.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Keeps each layer's strokes under its own parent object and routes drawing, counting and erasing
// through SelectedLayer. A finished element takes its order from the selected layer's counter and
// is tagged with that layer, and the tag later decides which elements count as the player's own
// there. SetLayer moves the selection, while SetLayersVisible stores a shared map that also blocks
// drawing on a hidden layer. InitLayers fills the layer list first, since the clamp and the
// counters created by its closing SortOrder() call depend on the layer count.
void LayerDrawModule::InitLayers(std::vector<platform::SceneObject*> layers) {
    layers_.clear();
    for (platform::SceneObject* l : layers) layers_.emplace_back(l);
    GetContext().SetDrawModuleInstance(this);
    SelectedLayer = std::clamp(SelectedLayer, 0, std::max(TotalLayers() - 1, 0));
    if (platform::SceneObject* parent = LayerParent(SelectedLayer)) SetLineParent(*parent);
    SortOrder();
}

platform::SceneObject* LayerDrawModule::LayerParent(int layer) const {
    if (layer < 0 || layer >= TotalLayers()) return nullptr;
    return layers_[static_cast<std::size_t>(layer)].Get();
}

LayerSortOrder& LayerDrawModule::SortOrder() {
    // Created on first use with the layer count of that moment. The lambda reads SelectedLayer on
    // each call, so the counters follow the selection without being told.
    if (!sortOrder_) sortOrder_.emplace(TotalLayers(), Default_SortOrder, [this] { return SelectedLayer; });
    return *sortOrder_;
}

bool LayerDrawModule::IsLayerVisible(int layer) const {
    // No map, or no entry for the layer, means visible; the hub's GetLayerVisible treats a missing
    // entry as hidden.
    if (!visibleLayer_) return true;
    auto it = visibleLayer_->find(layer);
    return it == visibleLayer_->end() || it->second;
}

bool LayerDrawModule::PreventNextDrawingTick() { return !IsLayerVisible(SelectedLayer); }

void LayerDrawModule::OnFinishDrawingCurrent(DrawableElement& element) {
    if (IsSketchbookCanvas && !AnalyticsLineDrawn) {
        GetServices().DesignEvent("Sketchbook:DrawModule:FirstLineDrawn");
        AnalyticsLineDrawn = true;
    }
    // The layer's own counter gives the element its order, then counts it.
    const bool isFill = element.MyDrawType == DrawElementT::Fill;
    // The order is read before the counter goes up: at 1030 this element gets 1030 and the next of
    // its kind 1031.
    if (platform::Renderer2D* renderer = element.GetGenericRenderer())
        renderer->sortingOrder = SortOrder().GetNextSortOrder(isFill);
    SortOrder().IncreaseStrokeCount(isFill);
    DrawModule::OnFinishDrawingCurrent(element);
    element.Layer = SelectedLayer;
}

std::vector<DrawableElement*> LayerDrawModule::GetMyDrawnElements() {
    std::vector<DrawableElement*> own = DrawModule::GetMyDrawnElements();
    std::erase_if(own, [this](const DrawableElement* e) { return e->Layer != SelectedLayer; });
    return own;
}

std::vector<LineInformation> LayerDrawModule::GetDrawingAsLineInfo(bool finishActiveLines, bool normalizeLinesForExport,
                                                                   bool limitToCurrentLayer) {
    std::vector<LineInformation> lines;
    if (IsPixelArt()) {
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) lines = host->CreatePoints();
    } else {
        // Ends the stroke in progress so that it can be among the collected lines.
        if (finishActiveLines) FinishLine(false);
        for (const auto& layer : layers_) {
            platform::SceneObject* parent = layer.Get();
            if (parent == nullptr) continue;
            for (const DrawableElement* e : parent->GetComponentsInChildren<DrawableElement>(true)) {
                // Elements on their way out can still hang under the parent and must not be
                // exported.
                if (e->IsMarkedAsDeleted || e->IsBeingDestroyed()) continue;
                if (auto line = e->ToLineInformation(false, normalizeLinesForExport)) lines.push_back(std::move(*line));
            }
        }
    }
    // Filters by the layer stored in the line, so it works for pixel-art lines as well.
    if (limitToCurrentLayer)
        std::erase_if(lines, [this](const LineInformation& l) { return l.Layer != SelectedLayer; });
    return lines;
}

platform::SceneObject* LayerDrawModule::DetermineLikelyLayer(LineInformation& line) {
    if (line.Layer < 0) {
        // An order of 9300 is reduced to 8276, which lies past the first 8191 and so gives layer
        // 1.
        const int reduced = static_cast<int>(line.SortingOrder) - LayerSortOrder::kBandBase;
        line.Layer = static_cast<std::int8_t>(SortOrder().DetermineLikelyLayerIndex(reduced));
    }
    // Only the lookup is clamped, so line.Layer keeps an index beyond the last layer. At least one
    // layer must exist.
    return LayerParent(std::clamp<int>(line.Layer, 0, TotalLayers() - 1));
}

void LayerDrawModule::SetLayer(int layer) {
    platform::SceneObject* parent = LayerParent(layer);
    if (parent == nullptr) return;
    const DrawTool tool = ActiveDrawTool();
    // Comes before SelectedLayer changes, because OnFinishDrawingCurrent counts and tags a stroke
    // with the layer selected at that time.
    FinishLine(false);
    ActivateTool(DrawTool::Brush, true, true);
    SelectedLayer = layer;
    SetLineParent(*parent);
    ActivateTool(tool, false, false);
    const bool own = !GetMyDrawnElements().empty();
    if (OnEraseButtonsChanged) OnEraseButtonsChanged(own);
}

void LayerDrawModule::SetLayersVisible(std::shared_ptr<VisibilityMap> visibleLayer) {
    // The map is shared, not copied, so later changes by its other holder show in IsLayerVisible
    // at once, but the parents are switched only by this call.
    visibleLayer_ = std::move(visibleLayer);
    for (int i = 0; i < TotalLayers(); ++i)
        if (platform::SceneObject* parent = LayerParent(i)) parent->SetActive(IsLayerVisible(i));
}

void LayerDrawModule::ClearCanvas() {
    for (const auto& layer : layers_)
        if (platform::SceneObject* parent = layer.Get()) parent->DestroyAllChildren();
}

void LayerDrawModule::OnClear() {
    if (IsPixelArt())
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) host->Clear(true);
}

}  // namespace scrivora
