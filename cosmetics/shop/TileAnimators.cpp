// The tiles' hover and selection animations.
#include "cosmetics/shop/TileAnimators.h"

#include <algorithm>

#include "core/EasingFunction.h"
#include "cosmetics/shop/ShopContext.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

namespace {
platform::Color LerpColor(platform::Color a, platform::Color b, float t) {
    return {platform::Lerp(a.r, b.r, t), platform::Lerp(a.g, b.g, t), platform::Lerp(a.b, b.b, t),
            platform::Lerp(a.a, b.a, t)};
}
platform::Vector3 LerpVec(platform::Vector3 a, platform::Vector3 b, float t) { return a + (b - a) * t; }
// Corners whose handle yields null are skipped, so a tile can lose a corner object without the
// others missing their colour.
void ColourCorners(const std::vector<platform::Handle<platform::Graphic>>& corners, platform::Color colour) {
    for (const auto& corner : corners)
        if (auto* c = corner.Get()) c->color = colour;
}
void Show(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
}  // namespace

CharacterButtonAnimator::~CharacterButtonAnimator() = default;

// Registers the tile in the context's list, which BaseSelect walks to find its group. OnDestroyed
// takes it out again, so the list keeps no pointer to a destroyed tile.
void CharacterButtonAnimator::OnCreated() { context_.allAnimators.push_back(this); }

void CharacterButtonAnimator::OnDestroyed() {
    auto& all = context_.allAnimators;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Jumps to the end state that Big stands for, so a tile enabled again shows its full or rest size
// and not a stage in between.
void CharacterButtonAnimator::OnEnabled() {
    if (Big) GoBig(1);
    else
        GoSmall(1);
}

// A null sprite means "keep the current background", so variants can leave SelectedBG or
// UnselectedBG unset.
void CharacterButtonAnimator::SetBackground(const std::shared_ptr<const platform::Sprite>& sprite) {
    if (!sprite) return;
    if (auto* bg = Background.Get()) bg->SetSprite(sprite);
}

void CharacterButtonAnimator::OnSelect() { BaseSelect(); }

void CharacterButtonAnimator::BaseSelect() {
    // A copy is walked because OnDeselect is virtual and may run event handlers; a tile
    // registering or leaving meanwhile would invalidate iterators into the shared list.
    const std::vector<CharacterButtonAnimator*> group = context_.allAnimators;
    for (CharacterButtonAnimator* other : group)
        if (other != this && other->Context == Context) other->OnDeselect();
    // Set before SelectInstant, so code reached from there, such as OnSelected handlers, already
    // sees the tile as selected.
    Selected = true;
    SelectInstant();
    const bool live = IsActiveAndEnabled();
    // Without hover on mobile, selection itself plays the growth, and a tile already big is left
    // as it is. On the desktop, or when the tile is not active and enabled, the size jumps
    // straight to big.
    if (context_.IsMobile() && live) {
        if (!Big) {
            StopAllSteps();
            StartStep(Grow());
        }
    } else {
        Big = true;
        GoBig(1);
    }
}

// BaseSelect calls this on the whole rest of the group, selected or not. A tile that is already
// small just has its rest state applied again.
void CharacterButtonAnimator::OnDeselect() {
    Selected = false;
    if (Big && IsActiveAndEnabled()) StartStep(Shrink());
    else
        GoSmall(1);
    // Cleared after the test above, which needs the old value to choose between the animation and
    // the jump.
    Big = false;
    DeselectInstant();
}

void CharacterButtonAnimator::OnPointerEnter(platform::PointerEventData&) {
    if (context_.IsMobile()) return;
    if (context_.Services().hoverSound) context_.Services().hoverSound();
    PointerEnterInstant();
    // A tile that is growing or selected is already Big and is not restarted. One that is
    // shrinking has Big false, so its shrink is stopped and growth begins.
    if (!Big) {
        StopAllSteps();
        StartStep(Grow());
    }
}

void CharacterButtonAnimator::OnPointerExit(platform::PointerEventData&) {
    if (context_.IsMobile()) return;
    PointerLeaveInstant();
    // A selected tile keeps its size when the pointer leaves; OnDeselect shrinks it later.
    if (!Selected && Big) {
        StopAllSteps();
        StartStep(Shrink());
    }
}

platform::TimedStep CharacterButtonAnimator::Grow() {
    // Set at the start, not the end, so pointer and selection events during the animation see
    // where the tile is heading.
    Big = true;
    double t = 0;
    for (;;) {
        // Tested before the division, so an AnimTime of 0 finishes at once instead of dividing by
        // zero.
        if (t >= AnimTime) {
            GoBig(1);
            co_return;
        }
        t += GetRuntime().DeltaTime();
        // The frame that crosses the end can pass a value above 1: with AnimTime 0.15, t going
        // from 0.14 to 0.16 gives a ratio of about 1.07. GoBig clamps it, and the next pass
        // applies exactly 1 and ends.
        GoBig(EasingFunction::EaseInCubic(0, 1, static_cast<float>(t / AnimTime)));
        co_await platform::NextFrame();
    }
}

platform::TimedStep CharacterButtonAnimator::Shrink() {
    // Cleared at the start, so a pointer coming back during the shrink starts Grow.
    Big = false;
    double t = 0;
    for (;;) {
        if (t >= AnimTime) {
            GoSmall(1);
            co_return;
        }
        t += GetRuntime().DeltaTime();
        GoSmall(EasingFunction::EaseOutCubic(0, 1, static_cast<float>(t / AnimTime)));
        co_await platform::NextFrame();
    }
}

// --- ShopButtonAnimator

void ShopButtonAnimator::SetUp() {
    // Caches the rest scale as a vector. A later change of NoHoverScale takes effect at the next
    // enabling, since Scale calls this just once.
    hoverScaleSet = true;
    NoHoverScaleVec = platform::Vector3(1, 1, 1) * NoHoverScale;
}

void ShopButtonAnimator::OnEnabled() {
    // Comes before the base call, which goes through GoBig or GoSmall into Scale and reads the
    // cached rest scale.
    SetUp();
    CharacterButtonAnimator::OnEnabled();
    if (auto* overlay = NotOwnedOverlay.Get()) overlay->color = NotOwnedOverlayDefault;
}

void ShopButtonAnimator::OnStarted() {
    // Falls back to the button on the tile's own object when none was assigned; with neither,
    // clicks do not select the tile.
    if (!ButtonComponent.Get())
        if (auto* own = Object().GetComponent<platform::Button>())
            ButtonComponent = platform::Handle<platform::Button>(own);
    if (auto* button = ButtonComponent.Get()) {
        // The button may outlive the tile, so the callback holds a handle and does nothing once
        // the tile is gone. It calls BaseSelect because OnSelect is empty in this class.
        platform::Handle<ShopButtonAnimator> self(this);
        button->onClick.Subscribe([self] {
            if (auto* animator = self.Get()) animator->BaseSelect();
        });
    }
}

void ShopButtonAnimator::Scale(float progress, bool growing) {
    if (!hoverScaleSet) SetUp();
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // Both directions share one blend, 0 at rest and 1 at hover. GoSmall(0.25) gives t = 0.75, so
    // with scales 1.0 and 1.15 the tile stands at 1.1125; GoSmall(1) gives t = 0, the rest state.
    const float t = growing ? p : 1 - p;
    if (auto* overlay = NotOwnedOverlay.Get())
        overlay->color = LerpColor(NotOwnedOverlayDefault, NotOwnedOverlayOnHover, t);
    if (auto* target = TargetTransform.Get()) {
        target->SetLocalScale(LerpVec(NoHoverScaleVec, platform::Vector3(HoverScale, HoverScale, HoverScale), t));
        target->SetLocalPosition(LerpVec(PosNorm, PosBig, t));
    }
}

void ShopButtonAnimator::GoBig(float progress) { Scale(progress, true); }
void ShopButtonAnimator::GoSmall(float progress) { Scale(progress, false); }

void ShopButtonAnimator::SelectInstant() {
    auto* border = Border.Get();
    if (border == nullptr) return;
    if (SelectedBorder) border->SetSprite(SelectedBorder);
    // Clears a hover tint left by the pointer, since PointerEnterInstant does not tint a selected
    // tile.
    border->color = BorderNoHoverColor;
    SetBackground(SelectedBG);
}

void ShopButtonAnimator::DeselectInstant() {
    if (auto* border = Border.Get(); border && NormalBorder) border->SetSprite(NormalBorder);
    SetBackground(UnselectedBG);
}

void ShopButtonAnimator::PointerEnterInstant() {
    if (auto* border = Border.Get(); border && !Selected) border->color = BorderHoverColor;
}

void ShopButtonAnimator::PointerLeaveInstant() {
    if (auto* border = Border.Get()) border->color = BorderNoHoverColor;
}

// --- CharacterPortraitShopButtonAnimator

void CharacterPortraitShopButtonAnimator::SelectInstant() {
    Show(AdditionalBorder, true);
    ColourCorners(Corners, CornerSelectedColor);
    if (auto* border = Border.Get(); border && SelectedBorder) border->SetSprite(SelectedBorder);
    SetBackground(SelectedBG);
}

void CharacterPortraitShopButtonAnimator::DeselectInstant() {
    Show(AdditionalBorder, false);
    ColourCorners(Corners, BorderNoHoverColor);
    if (auto* border = Border.Get(); border && NormalBorder) border->SetSprite(NormalBorder);
    SetBackground(UnselectedBG);
}

void CharacterPortraitShopButtonAnimator::PointerEnterInstant() {
    Show(AdditionalBorder, true);
    // A selected tile keeps its selection colour on the corners while hovered.
    if (!Selected) ColourCorners(Corners, BorderHoverColor);
}

void CharacterPortraitShopButtonAnimator::PointerLeaveInstant() {
    // The deselected look is also the resting look, so applying it undoes the hover border and
    // corners.
    if (!Selected) DeselectInstant();
}

// --- SkinItemShopButtonAnimator

void SkinItemShopButtonAnimator::GoBig(float progress) {
    // Unlike ShopButtonAnimator, this blends from a fixed scale of 1 and leaves the position
    // alone.
    const float p = std::clamp(progress, 0.0f, 1.0f);
    if (auto* target = TargetTransform.Get())
        target->SetLocalScale(LerpVec({1, 1, 1}, {HoverScale, HoverScale, HoverScale}, p));
}

void SkinItemShopButtonAnimator::GoSmall(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    if (auto* target = TargetTransform.Get())
        target->SetLocalScale(LerpVec({HoverScale, HoverScale, HoverScale}, {1, 1, 1}, p));
}

void SkinItemShopButtonAnimator::SelectInstant() {
    Show(AdditionalBorder, true);
    ColourCorners(Corners, CornerSelectedColor);
    OnSelected.Invoke();
    SetBackground(SelectedBG);
}

void SkinItemShopButtonAnimator::DeselectInstant() {
    Show(AdditionalBorder, false);
    ColourCorners(Corners, BorderNoHoverColor);
    // Also raised for tiles that were not selected: BaseSelect deselects the whole rest of the
    // group, and PointerLeaveInstant comes through here too. Handlers see repeats, not one call
    // per selection.
    OnDeselected.Invoke();
    SetBackground(UnselectedBG);
}

void SkinItemShopButtonAnimator::PointerEnterInstant() {
    if (!Selected) ColourCorners(Corners, BorderHoverColor);
}

void SkinItemShopButtonAnimator::PointerLeaveInstant() {
    if (!Selected) DeselectInstant();
}

}  // namespace scrivora
