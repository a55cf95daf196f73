#pragma once
// Content that moves by itself: a tiled background that jumps back after a fixed
// distance, a scroll view scrolled at a constant speed that slows to a halt after a set
// time, and a credits panel scrolled once from its start to its end.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

struct AxisFlags {
    bool x = false, y = false;
};

class UI_EndlessAutoScrollTiled : public platform::Component {
public:
    AxisFlags ScrollDir;
    platform::Vector2 ScrollSpeed;
    bool ResetAfterSomeDistance = false;
    platform::Vector2 ResetDistance;
    bool ScrollActive = false;
    float OffsetX = 0, OffsetY = 0;

protected:
    void OnCreated() override;
    void OnFixedUpdate() override;

private:
    platform::Vector3 start_;
};

class UI_ScrollRectAutoScroller : public platform::Component {
public:
    AxisFlags ScrollDir;
    platform::Vector2 ScrollSpeed;
    bool ScrollActive = false;
    float ScrollTime = 60;  // 0 or less: no slow-down
    float StopTime = 2;
    platform::Handle<UI_EndlessAutoScrollTiled> Neighbour;

    void EnableScroll(platform::Vector2 offset);
    void DisableScroll();
    // Per axis: distance / (content size - view size); an axis without scrollable
    // distance converts to 0, which leaves the position unchanged.
    platform::Vector2 ConvertUIDistanceToScrollDist(platform::Vector2 distance) const;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    platform::TimedStep StopStep();
    void Shift(platform::Vector2 scrollDistance);
    platform::Handle<platform::ScrollRect> scroll_;
    platform::StepHandle stop_;
};

class CreditsScroll : public platform::Component {
public:
    float Speed = 75;
    float WaitBeforeScroll = 1;
    // The panel stops this far short of its full height (the visible screen's height).
    static constexpr float kVisibleHeight = 650;

    bool Scrolling() const { return step_.IsRunning(); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::TimedStep Scroll();
    platform::Vector2 start_;
    platform::StepHandle step_;
};

}  // namespace scrivora
