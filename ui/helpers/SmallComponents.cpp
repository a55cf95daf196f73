// One-purpose components of the screens: destroy on click, colour and sprite swaps, delayed
// interactability and the like.
#include "ui/helpers/SmallComponents.h"

#include "app/audio/MenuSounds.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora {

// Carries out the small screen behaviours, each driven by a lifecycle callback, a frame update or
// a direct call. Delays run as timed steps that flip a flag or call a method when they end, and
// the update methods read the pointer from the kit. The components share no state with each other,
// and handles are tested before use because their targets may be gone.
void ClickDestroy::DoDestroy() {
    if (kit_->sounds) kit_->sounds->ButtonBackSound();
    platform::SceneObject::Destroy(&Object());
}

void ColorSpriteSwap::Swap(platform::Color color, const std::shared_ptr<const platform::Sprite>& sprite) {
    auto* image = Target.Get();
    if (image == nullptr) return;
    if (SwapColor) {
        image->color = color;
        image->SetVerticesDirty();
    }
    if (SwapSprite) image->SetSprite(sprite);
}

void DelayedInteractable::OnCreated() {
    if (auto* button = Object().GetComponent<platform::Button>()) button->SetInteractable(false);
    // Taken at creation so that OnEnabled can measure the delay from the same moment the button
    // was locked.
    timeOfDisable_ = GetRuntime().Time();
}

void DelayedInteractable::OnStarted() {
    if (!hasExecuted_) StartStep(WaitThenEnable());
}

void DelayedInteractable::OnEnabled() {
    // Unlocks at once when the object is enabled again after the delay. With 0.2 seconds, creation
    // at 10.0 and enabling at 10.5 gives 0.5, which passes. The first enabling before start is
    // left to the timed step.
    if (HasStarted() && !hasExecuted_ && GetRuntime().Time() - timeOfDisable_ > Inactive) Execute();
}

platform::TimedStep DelayedInteractable::WaitThenEnable() {
    co_await platform::WaitSeconds(Inactive);
    Execute();
}

void DelayedInteractable::Execute() {
    // The timed step and OnEnabled can both arrive here; the first one wins, so a later lock by
    // other code is not undone.
    if (hasExecuted_) return;
    hasExecuted_ = true;
    if (auto* button = Object().GetComponent<platform::Button>()) button->SetInteractable(true);
}

void NullZ::Apply() {
    auto& rt = platform::RectTransform::Of(Object());
    auto p = rt.LocalPosition();
    p.z = 0;
    rt.SetLocalPosition(p);
}

void RaycastBlockSizeSetter::OnEnabled() {
    platform::RectTransform::Of(Object()).SetSizeDelta(platform::ScreenSettings::Main().SizePixels());
}

void ResetStretchToZero::OnCreated() {
    auto& rt = platform::RectTransform::Of(Object());
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetAnchoredPosition({0, 0});
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
}

void SetUIUnavailable::SetAvailable(bool available) {
    if (auto* group = CanvasGroup.Get()) group->SetEnabled(!available);
    for (auto& object : DisableObjectsWhenUnavailable)
        if (auto* o = object.Get()) o->SetActive(!available);
}

void TransparentRaycastBlock::OnCreated() {
    bool any = false;
    // A list with no live rectangle disables the block, since otherwise every release would count
    // as outside.
    for (auto& rect : WhiteList) any = any || static_cast<bool>(rect);
    if (!any) SetEnabled(false);
}

void TransparentRaycastBlock::OnEnabled() {
    active_ = false;
    StartStep(ActivateLater());
}

platform::TimedStep TransparentRaycastBlock::ActivateLater() {
    co_await platform::WaitSeconds(TimeUntilActive);
    active_ = true;
}

void TransparentRaycastBlock::OnUpdate() {
    if (!active_ || !kit_->primaryUp()) return;
    const auto pointer = kit_->Pointer();
    if (!pointer) return;
    // A release inside one listed rectangle is enough to let it pass, and the block stays armed.
    for (auto& handle : WhiteList)
        if (auto* rect = handle.Get(); rect != nullptr && rect->ContainsScreenPoint(*pointer, nullptr)) return;
    InterceptActions();
    active_ = false;
    StartStep(ActivateLater());
}

void PointerExitRectHandler::OnUpdate() {
    auto* track = ToTrack.Get();
    const auto pointer = kit_->Pointer();
    if (track == nullptr || !pointer) return;
    platform::Vector2 local;
    if (!track->ScreenPointToLocalPoint(*pointer, nullptr, local)) return;
    const auto r = track->GetRect();
    // Left and top-or-bottom minimum edges count as inside, the maximum edges do not: with x 0 and
    // width 100, 0 is inside and 100 is outside.
    const bool inside = local.x >= r.x && local.x < r.x + r.width && local.y >= r.y && local.y < r.y + r.height;
    if (inside) return;
    InterceptActions();
    if (KindOfDisabled == TypeOfDisable::Inactive) Object().SetActive(false);
    else
        SetEnabled(false);
}

}  // namespace scrivora
