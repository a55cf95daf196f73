/*
 * Declares independent components that are attached to screen objects and configured through their
 * public fields. They act from creation, start, enable, disable or update callbacks, or when a
 * button handler calls them. Components built with a UiKitContext keep a plain pointer to it, so
 * the kit must outlive them. Targets are mostly held as handles, which lets a target be destroyed
 * first.
 */
#pragma once
// One-purpose components of the screens.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

// Gives the target one size while this component is enabled and another once it is disabled; a
// missing target is skipped.
class ChangeSizeOnEnable final : public platform::Component {
public:
    platform::Handle<platform::RectTransform> Target;
    platform::Vector2 SizeOnEnable, SizeOnDisable;

protected:
    void OnEnabled() override {
        if (auto* t = Target.Get()) t->SetSizeDelta(SizeOnEnable);
    }
    void OnDisabled() override {
        if (auto* t = Target.Get()) t->SetSizeDelta(SizeOnDisable);
    }
};

// Back sound, then its object destroyed.
class ClickDestroy final : public platform::Component {
public:
    explicit ClickDestroy(const UiKitContext& kit) : kit_(&kit) {}
    void DoDestroy();

private:
    const UiKitContext* kit_;
};

// Switches an image between two looks. Both calls set a fixed state rather than toggling, so
// repeating SwapA changes nothing further.
class ColorSpriteSwap final : public platform::Component {
public:
    platform::Color ColorA = platform::Color::White();
    platform::Color ColorB{0, 0, 0, 1};
    std::shared_ptr<const platform::Sprite> SpriteA, SpriteB;
    platform::Handle<platform::Image> Target;
    // Each flag limits what a swap touches; with SwapColor off, the image keeps its colour and
    // only the sprite changes.
    bool SwapColor = true, SwapSprite = true;
    void SwapA() { Swap(ColorA, SpriteA); }
    void SwapB() { Swap(ColorB, SpriteB); }

private:
    void Swap(platform::Color color, const std::shared_ptr<const platform::Sprite>& sprite);
};

// The button becomes usable `Inactive` seconds of game time after creation, once.
class DelayedInteractable final : public platform::Component {
public:
    float Inactive = 0.2f;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;

private:
    platform::TimedStep WaitThenEnable();
    // Unlocks the button at most once, whichever of the timed step and OnEnabled gets there first.
    void Execute();
    // Runtime time at which OnCreated locked the button, compared with the current time when the
    // object is enabled again.
    double timeOfDisable_ = 0;
    bool hasExecuted_ = false;
};

// Sets the local z to 0 and keeps x and y. It runs at start as well as at each enabling, so a z
// changed between those two is also cleared.
class NullZ final : public platform::Component {
protected:
    void OnStarted() override { Apply(); }
    void OnEnabled() override { Apply(); }

private:
    void Apply();
};

// Sizes its rectangle to the screen's pixel size, read anew at each enabling.
class RaycastBlockSizeSetter final : public platform::Component {
protected:
    void OnEnabled() override;
};

// Stretches the rectangle over its whole parent by anchoring it from (0, 0) to (1, 1) with zero
// offsets. This happens once, at creation, so later layout changes stay.
class ResetStretchToZero final : public platform::Component {
protected:
    void OnCreated() override;
};

// Unavailable: the canvas group on (dims and blocks) and the listed objects shown.
class SetUIUnavailable final : public platform::Component {
public:
    platform::Handle<platform::CanvasGroup> CanvasGroup;
    std::vector<platform::Handle<platform::SceneObject>> DisableObjectsWhenUnavailable;
    void SetAvailable(bool available);
};

// Exposes the lifecycle callbacks as events. Creation and start fire once each, while
// OnEnableEvents fires again on every enabling, so its listeners must cope with repeats.
class EventTriggerWithinEventCycle final : public platform::Component {
public:
    platform::Event<> AwakeEvents, StartEvents, OnEnableEvents;

protected:
    void OnCreated() override { AwakeEvents(); }
    void OnStarted() override { StartEvents(); }
    void OnEnabled() override { OnEnableEvents(); }
};

class SetObjectStateOnPlay final : public platform::Component {
public:
    // The kit runs outside an editor, so the player state applies.
    bool StateInPlayer = true, StateInEditor = true;

protected:
    void OnCreated() override { Object().SetActive(StateInPlayer); }
};

// A click released outside the white-listed rectangles runs the intercept actions, then
// the block rests for TimeUntilActive seconds.
class TransparentRaycastBlock final : public platform::Component {
public:
    explicit TransparentRaycastBlock(const UiKitContext& kit) : kit_(&kit) {}
    std::vector<platform::Handle<platform::RectTransform>> WhiteList;
    platform::Event<> InterceptActions;
    // Also the delay before the block first becomes active after each enabling, not only the rest
    // between two interceptions.
    float TimeUntilActive = 300;
    bool IsActive() const { return active_; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    platform::TimedStep ActivateLater();
    const UiKitContext* kit_;
    // False while waiting; OnUpdate ignores releases until ActivateLater sets it.
    bool active_ = false;
};

// The pointer outside the tracked rectangle runs the actions, then switches this off.
class PointerExitRectHandler final : public platform::Component {
public:
    enum class TypeOfDisable { Inactive = 0, Disabled = 1 };
    explicit PointerExitRectHandler(const UiKitContext& kit) : kit_(&kit) {}
    platform::Handle<platform::RectTransform> ToTrack;
    // Inactive switches off the whole object, Disabled only this component, leaving the rest of
    // the object running.
    TypeOfDisable KindOfDisabled = TypeOfDisable::Inactive;
    platform::Event<> InterceptActions;

protected:
    void OnUpdate() override;

private:
    const UiKitContext* kit_;
};

}  // namespace scrivora
