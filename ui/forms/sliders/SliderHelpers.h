#pragma once
// Sliders that reset when shown, hide when there is nothing to scroll, or fire once when
// pushed to their end.
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace scrivora {

// Puts the slider on its object at TargetValue when shown; one frame later it passes
// through 0.5 and back, so listeners hear a change even when the value did not move.
class ResetSliderOnEnable final : public platform::Component {
public:
    bool DoOnEnable = true;
    bool DoOnDisable = false;
    float TargetValue = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

// Shows Slider exactly when Content is taller than ViewPort.
class DisableSlider final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> Slider;
    platform::Handle<platform::RectTransform> ViewPort, Content;

protected:
    void OnUpdate() override;
};

// Shows Slider when the entries overflow the viewport on a checked axis (x first).
class HideSliderByViewport final : public platform::Component {
public:
    platform::Handle<platform::RectTransform> ViewPort, Entries;
    bool CheckX = false;
    bool CheckY = true;
    platform::Handle<platform::SceneObject> Slider;

protected:
    void OnUpdate() override;
};

// Keeps a slider and a scroll view's vertical position in step, both ways.
class ScrollWithSlider final : public platform::Component {
public:
    platform::Handle<platform::ScrollRect> Rect;
    platform::Handle<platform::Slider> ScrollSlider;

protected:
    // Configured after it is added, so it subscribes again when it starts.
    void OnEnabled() override;
    void OnStarted() override { OnEnabled(); }
    void OnDisabled() override;

private:
    platform::Event<float>::Scoped sliderChanged_;
    platform::Event<platform::Vector2>::Scoped scrollChanged_;
};

// Keeps a slider and a text field's own scrollbar in step, both ways, ignoring
// differences of at most 0.0001 so the two do not feed each other back and forth.
class ScrollWithSliderInputField final : public platform::Component {
public:
    platform::Handle<platform::Scrollbar> ProxyScrollbar;
    platform::Handle<platform::Slider> ScrollSlider;

protected:
    // Configured after it is added, so it subscribes again when it starts.
    void OnEnabled() override;
    void OnStarted() override { OnEnabled(); }
    void OnDisabled() override;

private:
    platform::Event<float>::Scoped sliderChanged_, scrollbarChanged_;
};

class SyncSliderToScrollRect final : public platform::Component {
public:
    platform::Handle<platform::Slider> Slider;
    platform::Handle<platform::ScrollRect> rect;

protected:
    void OnUpdate() override;
};

// Raises OnBump once when the slider reaches its end (or its start with BumpAtZero);
// ResetBump moves it back a little and arms it again.
class ActionWhenSliderAtMax final : public platform::Component {
public:
    platform::Handle<platform::Slider> Slider;
    platform::Event<> OnBump;
    bool BumpAtZero = false;

    void ResetBump();
    bool BumpPending() const { return bumped_; }

protected:
    // Configured after it is added: subscribes once it starts (or is enabled later).
    void OnEnabled() override { Subscribe(); }
    void OnStarted() override { Subscribe(); }

private:
    void Subscribe();
    void OnValue(float value);
    platform::Handle<platform::Slider> subscribedTo_;
    platform::Event<float>::Scoped changed_;
    bool bumped_ = false;
};

// Swallows drags that start on its object, so a scroll view above does not move.
class DragBlocker final : public platform::Component,
                          public platform::IBeginDragHandler,
                          public platform::IDragHandler,
                          public platform::IEndDragHandler {
public:
    void OnBeginDrag(platform::PointerEventData&) override {}
    void OnDrag(platform::PointerEventData&) override {}
    void OnEndDrag(platform::PointerEventData&) override {}
    void SetDraggable(bool draggable) { SetEnabled(!draggable); }
};

}  // namespace scrivora
