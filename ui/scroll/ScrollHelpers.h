#pragma once
// Helpers next to a scroll view: lock it while its content fits, show edge masks only
// where more content lies beyond, step it item by item, and pass drags to an enclosing
// scroll view.
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ScrollRect.h"

namespace scrivora {

class ScrollRectAutoLock : public platform::Component {
public:
    platform::Event<> OnScrollRectLocked, OnScrollRectUnlocked;
    bool UseFixedOriginalPosition = false;
    platform::Vector2 FixedOriginalPosition;

    void CheckAndLockScrollRect();

protected:
    void OnCreated() override;
    void OnEnabled() override { CheckAndLockScrollRect(); }
    void OnUpdate() override { CheckAndLockScrollRect(); }

private:
    platform::Handle<platform::ScrollRect> scrollRect_;
    platform::Vector3 initialContentPosition_;
    bool positionTaken_ = false;
};

class ScrollRectMaskAutoHide : public platform::Component {
public:
    platform::Handle<platform::ScrollRect> scrollRect;
    platform::Handle<platform::SceneObject> upperMask, lowerMask;
    float offsetMargin = 0;

    void Refresh();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Handle<platform::ScrollRect> listening_;
    platform::SubscriptionId sub_ = 0;
};

// Excludes its item from ScrollRectSnapHelper's steps.
class ScrollSnapIgnorance : public platform::Component {};

class ScrollRectSnapHelper : public platform::Component {
public:
    platform::Handle<platform::ScrollRect> scrollRect;
    float edgeOffset = 0;
    float scrollDuration = 0.2f;
    // Items less than this far past a margin are taken as aligned with it.
    static constexpr float kDeadZone = 5;

    void ScrollUp();
    void ScrollDown();
    void StartScrollAnimation(float normalizedMovement);

protected:
    void OnCreated() override;

private:
    platform::ScrollRect* Scroll() const;
    platform::TimedStep Step(float movement);
    platform::StepHandle step_;
};

class PassDragToParentScrollRect : public platform::Component,
                                   public platform::IBeginDragHandler,
                                   public platform::IDragHandler,
                                   public platform::IEndDragHandler {
public:
    platform::Handle<platform::ScrollRect> scrollRect;

    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;

protected:
    void OnStarted() override;
};

}  // namespace scrivora
