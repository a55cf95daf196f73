/*
 * Turns one on/off value into changes elsewhere: enabled components, canvas sorting, colours,
 * active scene objects or a hover tint. A ToggleClick collects these effects from its own object
 * when it is created, and calls Toggle with the new state after switching its own targets. Handles
 * are resolved at each call and empty ones are skipped, so a target may be left unset. Creation
 * itself calls no effect, so the scene has to start out matching the button's state.
 */
#pragma once
// The toggle effects a ToggleClick drives on its own object.
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "ui/toggles/ToggleClick.h"

namespace scrivora {

class MultipleOnHoverTints;

class TCBehaviour final : public TCEffect {
public:
    platform::Handle<platform::Component> ToggledBehaviour, NotToggledBehaviour;
    void Toggle(bool active) override {
        if (auto* c = ToggledBehaviour.Get()) c->SetEnabled(active);
        if (auto* c = NotToggledBehaviour.Get()) c->SetEnabled(!active);
    }
};

class TCCanvasOrder final : public TCEffect {
public:
    platform::Handle<platform::Canvas> TargetCanvas;
    int ActiveOrder = 0, InactiveOrder = 0;
    void Toggle(bool active) override {
        if (auto* c = TargetCanvas.Get()) c->SetSortingOrder(active ? ActiveOrder : InactiveOrder);
    }
};

class TCCanvasOverrideSorting final : public TCEffect {
public:
    platform::Handle<platform::Canvas> TargetCanvas;
    bool SortingOnWhenToggled = true;
    void Toggle(bool active) override {
        // With SortingOnWhenToggled false the result is inverted: turning the toggle on passes
        // false.
        if (auto* c = TargetCanvas.Get()) c->SetOverrideSorting(SortingOnWhenToggled ? active : !active);
    }
};

class TCColorTarget final : public TCEffect {
public:
    platform::Color ToggledColor, NotToggledColor;
    platform::Handle<platform::Graphic> ColorTarget;
    void Toggle(bool active) override {
        if (auto* g = ColorTarget.Get()) {
            // The colour is assigned directly, so the redraw is requested separately.
            g->color = active ? ToggledColor : NotToggledColor;
            g->SetVerticesDirty();
        }
    }
};

class TCSceneObject final : public TCEffect {
public:
    std::vector<platform::Handle<platform::SceneObject>> GOsActiveWhenToggled, GOsInactiveWhenToggled;
    void Toggle(bool active) override {
        for (auto& o : GOsActiveWhenToggled)
            if (o) o->SetActive(active);
        // Runs second, so an object listed in both vectors ends up with !active.
        for (auto& o : GOsInactiveWhenToggled)
            if (o) o->SetActive(!active);
    }
};

// Swaps the rest and hover colours of a tint hover effect.
class TCHoverTint final : public TCEffect {
public:
    // Off gives Origin A and Target B; on exchanges them.
    platform::Color A, B;
    platform::Handle<MultipleOnHoverTints> Target;
    void Toggle(bool active) override;
};

}  // namespace scrivora
