/*
 * Splits a tile's behaviour in two: the base class decides when it grows, shrinks or changes its
 * look, and the derived classes decide how. Pointer events and selection first call an instant
 * hook for sprites and colours or start a step, and the step calls GoBig or GoSmall once a frame
 * with eased progress. Without an animation the same hooks are called once with 1 to jump to the
 * end. Animators find their group through a list in the shared ShopContext, which they join on
 * creation and leave on destruction.
 */
#pragma once
// The animated look of character and skin tiles: grow on hover (desktop) or selection,
// shrink on leaving or deselection; animators with one Context form a group in which at
// most one is selected. The steps run on scaled time. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class ShopContext;

namespace platform {
class Button;
class Graphic;
class Image;
class RectTransform;
}  // namespace platform

class CharacterButtonAnimator : public platform::Component,
                                public platform::IPointerEnterHandler,
                                public platform::IPointerExitHandler {
public:
    // The context is held by reference and used until OnDestroyed, so it must outlive the
    // animator.
    explicit CharacterButtonAnimator(ShopContext& context) : context_(context) {}
    ~CharacterButtonAnimator() override;

    // Group key, compared as text when a tile is selected; tiles with equal keys deselect each
    // other.
    std::string Context;
    // Length of a grow or shrink in seconds.
    float AnimTime = 0.15f;
    platform::Handle<platform::Image> Background;
    std::shared_ptr<const platform::Sprite> SelectedBG, UnselectedBG;
    // The size the tile is heading for, not the one it has reached. It is separate from Selected
    // because a hovered tile is big without being selected.
    bool Big = false;
    bool Selected = false;

    virtual void OnSelect();
    virtual void OnDeselect();
    // Progress runs from 0 to 1, where 1 is fully big here and fully at rest in GoSmall. The last
    // animated frame may go slightly above 1, so implementations clamp it.
    virtual void GoBig(float progress) = 0;
    virtual void GoSmall(float progress) = 0;
    virtual void PointerLeaveInstant() = 0;
    virtual void PointerEnterInstant() = 0;
    virtual void SelectInstant() = 0;
    virtual void DeselectInstant() = 0;

    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;
    // The base selection, without a variant's own rule.
    void BaseSelect();
    void SetBackground(const std::shared_ptr<const platform::Sprite>& sprite);
    ShopContext& context_;

private:
    platform::TimedStep Grow();
    platform::TimedStep Shrink();
};

class ShopButtonAnimator : public CharacterButtonAnimator {
public:
    using CharacterButtonAnimator::CharacterButtonAnimator;

    // May be left empty: OnStarted then looks for a button on the tile's own object.
    platform::Handle<platform::Button> ButtonComponent;
    platform::Handle<platform::Image> Border;
    std::shared_ptr<const platform::Sprite> NormalBorder, SelectedBorder;
    // Scale fades between these two as the tile grows, so hovering lightens the dark overlay from
    // 0.35 to 0.1 alpha.
    platform::Color NotOwnedOverlayDefault{0, 0, 0, 0.35f}, NotOwnedOverlayOnHover{0, 0, 0, 0.1f};
    platform::Handle<platform::Image> NotOwnedOverlay;
    platform::Handle<platform::RectTransform> TargetTransform;
    float HoverScale = 1.15f, NoHoverScale = 1.0f;
    // Scale writes the target's local position on each call, so a target that does not rest at the
    // local origin needs both of these set.
    platform::Vector3 PosNorm{}, PosBig{};
    platform::Color BorderNoHoverColor{1, 1, 1, 1}, BorderHoverColor{0, 0, 0, 1};
    // Derived from NoHoverScale by SetUp, which overwrites a value set here directly.
    platform::Vector3 NoHoverScaleVec{1, 1, 1};
    bool hoverScaleSet = false;

    // The base selection without any other effect.
    void VisuallySelect() { BaseSelect(); }
    // Selection comes from the button's clicks.
    void OnSelect() override {}
    void GoBig(float progress) override;
    void GoSmall(float progress) override;
    void PointerLeaveInstant() override;
    void PointerEnterInstant() override;
    void SelectInstant() override;
    void DeselectInstant() override;

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void SetUp();
    void Scale(float progress, bool growing);
};

// Keeps the scaling and click handling of ShopButtonAnimator but shows hover and selection through
// the extra border and the corner colours.
class CharacterPortraitShopButtonAnimator final : public ShopButtonAnimator {
public:
    using ShopButtonAnimator::ShopButtonAnimator;
    platform::Handle<platform::SceneObject> AdditionalBorder;
    std::vector<platform::Handle<platform::Graphic>> Corners;
    platform::Color CornerSelectedColor{1, 0.8f, 0.2f, 1};

    void SelectInstant() override;
    void DeselectInstant() override;
    void PointerEnterInstant() override;
    void PointerLeaveInstant() override;
};

// Derives from the base directly: it subscribes to no button and keeps the base OnSelect, so
// whoever owns the tile selects it by calling that.
class SkinItemShopButtonAnimator final : public CharacterButtonAnimator {
public:
    using CharacterButtonAnimator::CharacterButtonAnimator;
    platform::Handle<platform::SceneObject> AdditionalBorder;
    std::vector<platform::Handle<platform::Graphic>> Corners;
    platform::Color CornerSelectedColor{1, 0.8f, 0.2f, 1};
    platform::Handle<platform::RectTransform> TargetTransform;
    float HoverScale = 1.15f;
    platform::Color BorderNoHoverColor{1, 1, 1, 1}, BorderHoverColor{0, 0, 0, 1};
    platform::Event<> OnSelected, OnDeselected;

    void GoBig(float progress) override;
    void GoSmall(float progress) override;
    void PointerLeaveInstant() override;
    void PointerEnterInstant() override;
    void SelectInstant() override;
    void DeselectInstant() override;
};

}  // namespace scrivora
