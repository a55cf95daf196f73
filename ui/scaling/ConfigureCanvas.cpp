// Sets a canvas's scaler, order and layer, and switches them while the reconnect prompt shows.
#include "ui/scaling/ConfigureCanvas.h"

#include "platform/render/SortingLayers.h"
#include <string>
#include <utility>

#include "platform/runtime/SceneObject.h"

namespace scrivora {

using namespace platform;

void CanvasScalerSettings::ApplyTo(CanvasScaler& scaler) const {
    scaler.uiScaleMode = ScaleMode;
    scaler.screenMatchMode = ScreenMatchMode;
    scaler.referenceResolution = Resolution;
}

void ConfigureCanvas::OnCreated() {
    if (AdjustScreenScaler) {
        if (auto* scaler = Object().GetComponent<CanvasScaler>()) Scaler.ApplyTo(*scaler);
    }
    canvas_ = Handle<Canvas>(Object().GetComponent<Canvas>());
}

// Can be run again at any time: it applies the current field values, and does nothing if the
// object has no canvas.
void ConfigureCanvas::MakeAdjustments() {
    auto* canvas = canvas_.Get();
    if (canvas == nullptr) return;
    if (AdjustLayer) {
        if (OrderInLayerIsRelative) {
            // With a root order of 10 and LayerToSet 5, the canvas gets 15.
            canvas->SetSortingOrder(canvas->RootCanvas().SortingOrder() + LayerToSet);
        } else {
            canvas->SetSortingOrder(LayerToSet);
        }
    }
    if (AdjustSortingLayer) {
        // An unknown id sorts as the default layer.
        std::string name = SortingLayers::IDToName(SortingLayer);
        canvas->SetSortingLayerName(name.empty() ? "Default" : std::move(name));
    }
    if (AdjustLayer || AdjustSortingLayer) canvas->SetOverrideSorting(true);
}

void ConfigureCanvasOnDisconnect::OnCreated() {
    // Saved before anything switches, because OnDisconnectChange overwrites LayerToSet and
    // SortingLayer; these copies are the only way back to the normal values.
    storedOrderNormal_ = LayerToSet;
    storedLayerNormal_ = SortingLayer;
    ConfigureCanvas::OnCreated();
}

void ConfigureCanvasOnDisconnect::OnEnabled() {
    if (prompt_ != nullptr) {
        subscription_ = Event<bool>::Scoped(prompt_->OnPromptStatusChange(), [this](bool s) { OnDisconnectChange(s); });
        const bool showing = prompt_->Showing();
        // Set to the opposite of the current status so that the next call passes its check for a
        // change. Otherwise a prompt that opened or closed while this component was disabled could
        // be missed.
        lastState_ = !showing;
        OnDisconnectChange(showing);
    }
    // Covers the case without a prompt, where nothing above has applied the values.
    MakeAdjustments();
}

void ConfigureCanvasOnDisconnect::OnDisconnectChange(bool showing) {
    // Repeated announcements of the same status are ignored. The switch goes through the ordinary
    // fields, so it shows only where AdjustLayer or AdjustSortingLayer is set, and
    // GetCanvasSummary reports the values in force.
    if (showing == lastState_) return;
    lastState_ = showing;
    LayerToSet = showing ? SortingOrderOnDisconnect : storedOrderNormal_;
    SortingLayer = showing ? SortingLayerOnDisconnect : storedLayerNormal_;
    MakeAdjustments();
}

}  // namespace scrivora
