#pragma once
// The hover-effect family. OnHover folds pointer enter, exit, press and release into one
// entered/left state; OnAnimatedHover fades between the resting look (0) and the hovered
// look (1) over TransitionDuration; members apply the fade to alpha or colours.
// Fades count real time while the game is paused, so menus still react.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class OnHover : public platform::Component,
                public platform::IPointerEnterHandler,
                public platform::IPointerExitHandler,
                public platform::IPointerDownHandler,
                public platform::IPointerUpHandler {
public:
    bool ResetOnDisable = true;

    bool Entered() const { return entered_; }

    void OnPointerEnter(platform::PointerEventData&) override { Enter(); }
    void OnPointerDown(platform::PointerEventData&) override { Enter(); }
    void OnPointerExit(platform::PointerEventData&) override { Exit(); }
    void OnPointerUp(platform::PointerEventData&) override { Exit(); }

    // As on a pointer exit: the entered flag cleared and the exit look run.
    void ResetAsExit() { Exit(); }

    virtual void MouseEnter() = 0;
    virtual void MouseExit() = 0;

protected:
    void OnDisabled() override;

private:
    void Enter();
    void Exit();
    bool entered_ = false;
};

class OnAnimatedHover : public OnHover {
public:
    explicit OnAnimatedHover(const UiKitContext& kit) : kit_(&kit) {}

    float TransitionDuration = 0.1f;
    bool EffectActive = true;

    void MouseEnter() override;
    void MouseExit() override;
    // 0 resting, 1 hovered; members clamp to 0..1.
    virtual void Apply(float progress) = 0;

private:
    platform::TimedStep FadeIn(bool realTime);
    platform::TimedStep FadeOut(bool realTime);
    const UiKitContext* kit_;
};

class OnHoverColorEffect : public OnAnimatedHover {
public:
    using OnAnimatedHover::OnAnimatedHover;

    platform::Color Origin;
    platform::Color Target;
    platform::Color Disabled;
    bool UseDisabledColor = false;

    virtual void SetColor(platform::Color color) = 0;
    // Switched off, the effect shows Origin (or Disabled with UseDisabledColor) and fades
    // no more until switched on again.
    void SetEffectActive(bool isActive);
    void RestoreOriginColor() { SetColor(Origin); }
};

class OnHoverAlphaEffect final : public OnAnimatedHover {
public:
    using OnAnimatedHover::OnAnimatedHover;
    platform::Handle<platform::Graphic> Target;
    float HoverAlpha = 0.5f;
    bool InvertAlpha = false;
    void Apply(float progress) override;

protected:
    void OnDisabled() override;
};

class MultipleOnHoverAlphaEffect final : public OnAnimatedHover {
public:
    using OnAnimatedHover::OnAnimatedHover;
    std::vector<platform::Handle<platform::Graphic>> Targets;
    float HoverAlpha = 0.5f;
    void Apply(float progress) override;

protected:
    void OnDisabled() override;
};

class MultipleOnHoverTints final : public OnHoverColorEffect {
public:
    using OnHoverColorEffect::OnHoverColorEffect;
    std::vector<platform::Handle<platform::Graphic>> Targets;
    void Apply(float progress) override;
    void SetColor(platform::Color color) override;

protected:
    void OnCreated() override { SetColor(Origin); }
    void OnDisabled() override;
};

class MultipleOnHoverMultiTints final : public OnAnimatedHover {
public:
    using OnAnimatedHover::OnAnimatedHover;
    struct ColorPair {
        platform::Handle<platform::Graphic> TargetGraphic;
        platform::Color ColorNormal;
        platform::Color ColorOnHover;
    };
    std::vector<ColorPair> Targets;
    void Apply(float progress) override;
};

platform::Color LerpColor(platform::Color a, platform::Color b, float t);

}  // namespace scrivora
