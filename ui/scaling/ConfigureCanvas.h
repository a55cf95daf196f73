#pragma once
// Sets its canvas's scaler, sorting order and sorting layer; ConfigureCanvasOnDisconnect
// switches order and layer while the reconnection prompt is shown.
#include <functional>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace scrivora {

struct CanvasConfigSummary {
    bool AdjustLayer = false;
    int LayerToSet = 0;
    bool AdjustSortingLayer = false;
    int SortingLayerToSet = 0;
};

// Scaler settings shared by the canvas configurators.
struct CanvasScalerSettings {
    platform::ScaleMode ScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    platform::ScreenMatchMode ScreenMatchMode = platform::ScreenMatchMode::MatchWidthOrHeight;
    platform::Vector2 Resolution{1920, 1080};
    void ApplyTo(platform::CanvasScaler& scaler) const;
};

class ConfigureCanvas : public platform::Component {
public:
    bool AdjustLayer = false;
    int LayerToSet = 0;
    // Adds LayerToSet to the root canvas's order instead of replacing it.
    bool OrderInLayerIsRelative = false;
    bool AdjustSortingLayer = false;
    int SortingLayer = 0;  // a sorting-layer id
    bool AdjustScreenScaler = false;
    CanvasScalerSettings Scaler;

    void MakeAdjustments();
    CanvasConfigSummary GetCanvasSummary() const { return {AdjustLayer, LayerToSet, AdjustSortingLayer, SortingLayer}; }
    platform::Canvas* MyCanvas() const { return canvas_.Get(); }

protected:
    void OnCreated() override;
    void OnStarted() override { MakeAdjustments(); }
    void OnEnabled() override { MakeAdjustments(); }

private:
    platform::Handle<platform::Canvas> canvas_;
};

// What the canvas needs of the reconnection prompt (a later subsystem fills it).
class IReconnectionPromptStatus {
public:
    virtual ~IReconnectionPromptStatus() = default;
    virtual bool Showing() const = 0;
    virtual platform::Event<bool>& OnPromptStatusChange() = 0;
};

class ConfigureCanvasOnDisconnect : public ConfigureCanvas {
public:
    // `prompt` may be null (no reconnection prompt in this client): the canvas then keeps
    // its normal values.
    explicit ConfigureCanvasOnDisconnect(IReconnectionPromptStatus* prompt) : prompt_(prompt) {}

    int SortingOrderOnDisconnect = 0;
    int SortingLayerOnDisconnect = 0;

    void OnDisconnectChange(bool showing);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override { subscription_.Reset(); }

private:
    IReconnectionPromptStatus* prompt_;
    platform::Event<bool>::Scoped subscription_;
    bool lastState_ = false;
    int storedOrderNormal_ = 0;
    int storedLayerNormal_ = 0;
};

}  // namespace scrivora
