#pragma once
// The moderation panel's edit-mode handles: DragConModPanel moves the panel with the
// pointer and keeps its corners inside two limits (a movement that would leave them is
// undone); ScaleConModPanel resizes it, keeping its aspect ratio and its width within a
// range. Both keep the close button on the inner side while they drag and store the
// placement when the drag ends. The panel sits on an overlay canvas, where a pointer's
// screen point is its world point. Main thread only.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class ConModElementEvader;
class ContentModerationManager;

class DragConModPanel final : public platform::Component,
                              public platform::IBeginDragHandler,
                              public platform::IDragHandler,
                              public platform::IEndDragHandler {
public:
    platform::Handle<ContentModerationManager> ContentModManager;
    platform::Handle<ConModElementEvader> ElementEvader;
    platform::Handle<platform::RectTransform> TargetTransform;
    platform::Vector2 LeftUpperBoundary, RightLowerBoundary;
    // Between the pointer and the panel's centre.
    platform::Vector3 OffSet;
    bool Dragged = false;

    // A corner of the panel lies beyond the limits.
    bool BeyondLimits() const;

    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;

private:
    void Follow(platform::Vector2 pointer);
};

class ScaleConModPanel final : public platform::Component,
                               public platform::IBeginDragHandler,
                               public platform::IDragHandler,
                               public platform::IEndDragHandler {
public:
    platform::Handle<ContentModerationManager> ContentModManager;
    platform::Handle<ConModElementEvader> ElementEvader;
    platform::Handle<platform::RectTransform> TargetTransform;
    float MinXSize = 160, MaxXSize = 640;
    float Factor = 1;
    bool Dragged = false;

    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;

private:
    platform::Vector2 mouseAtStart_, scaleAtStart_;
    float aspectRatio_ = 1;
};

}  // namespace scrivora
