#pragma once
// Small components that copy sizes or positions from one rect transform to others while
// enabled, acting only when the copied value changed, or set a size or position once.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class RefreshDelayedLayout;

// Two 2D or 3D values count as different when their squared distance is 1e-10 or more.
bool UiValueChanged(platform::Vector2 a, platform::Vector2 b);
bool UiValueChanged(platform::Vector3 a, platform::Vector3 b);

// Gives the targets the source's size plus padding (at least the minimum), per axis.
class SetSizeToOthers : public platform::Component {
public:
    platform::Handle<platform::RectTransform> SourceTransform;
    std::vector<platform::Handle<platform::RectTransform>> TargetTransforms;
    std::vector<platform::Handle<RefreshDelayedLayout>> LayoutRefreshers;
    float WidthPadding = 0, HeightPadding = 0, MinWidth = 0, MinHeight = 0;
    bool AffectWidth = true, AffectHeight = true, DuringUpdate = true;

    void SetSize();

protected:
    void OnUpdate() override;

private:
    platform::Vector2 last_{};
};

// Moves the targets to the source's world position on the flagged axes.
class SetPositionToOthers : public platform::Component {
public:
    struct Axes {
        bool x = true, y = true, z = true;
    };
    platform::Handle<platform::RectTransform> SourceTransform;
    std::vector<platform::Handle<platform::RectTransform>> TargetTransforms;
    Axes Axis;

    void AdjustPosition();

protected:
    void OnUpdate() override;

private:
    platform::Vector3 lastPos_{};
};

// Keeps Target at Host's world position plus an offset, every frame.
class SyncPositions : public platform::Component {
public:
    platform::Handle<platform::RectTransform> Target, Host;
    platform::Vector3 offset{};

protected:
    void OnUpdate() override;
};

// Copies Host's size delta to the targets when it changes.
class ApplyTransformToTarget : public platform::Component {
public:
    std::vector<platform::Handle<platform::RectTransform>> Targets;
    platform::Handle<platform::RectTransform> Host;

protected:
    void OnUpdate() override;

private:
    platform::Vector2 last_{};
};

// One size while enabled, another while disabled.
class ApplySizeToTargetOnDisable : public platform::Component {
public:
    platform::Handle<platform::RectTransform> Target;
    platform::Vector2 SizeOnDisable{}, SizeOnEnable{};

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

// Fixes the world (or anchored) position on the flagged axes.
class FixGlobalPosition : public platform::Component {
public:
    bool FixX = false, FixY = false;
    platform::Vector2 Position{};
    bool PerformOnEnable = false, FixAnchoredPosition = false;

    void SetPositionNow();

protected:
    void OnEnabled() override {
        if (PerformOnEnable) SetPositionNow();
    }
};

}  // namespace scrivora
