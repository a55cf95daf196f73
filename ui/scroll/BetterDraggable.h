#pragma once
// Moves an element with the pointer inside a fixed rectangle; each axis stops at the
// rectangle on its own, so the element slides along an edge while the pointer is out.
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class BetterDraggable : public platform::Component,
                        public platform::IBeginDragHandler,
                        public platform::IDragHandler,
                        public platform::IEndDragHandler {
public:
    explicit BetterDraggable(const UiKitContext& kit) : kit_(&kit) {}

    platform::Vector2 LeftUpperBoundary, RightLowerBoundary;
    platform::Handle<platform::Image> BackgroundImage;
    platform::Color DraggedColor = platform::Color::White(), NotDraggedColor = platform::Color::White();
    platform::Vector3 OffSet;
    platform::Event<> OnBeginDragEvent, OnEndDragEvent;
    platform::Handle<platform::RectTransform> TargetTransform;
    // The camera that maps the pointer to the world; null: screen pixels are world units.
    const platform::UiCamera* MainCamera = nullptr;

    bool Dragged() const { return dragged_; }

    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;
    void Move();

private:
    void Paint(platform::Color c);
    const UiKitContext* kit_;
    bool dragged_ = false;
};

}  // namespace scrivora
