// The hold-to-confirm button: fills its ring while the pointer stays on it and the input is held,
// and confirms when full.
#include "ui/buttons/ProgressButton.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "ui/helpers/FindRaycastTargets.h"

namespace scrivora {

void ProgressButton::Click() {
    if (!IsActiveAndEnabled()) return;
    pressed_ = true;
    OnProgressStartSound();
}

void ProgressButton::ActivateViaShortcut() {
    viaShortcut_ = true;
    Click();
}

bool ProgressButton::PointerOverButton() const {
    if (!kit_->Pointer()) return false;
    for (const auto& hit : FindRaycastTargets::FindRaycastTargetsUnderMouse(*kit_)) {
        const auto* object = hit.object.Get();
        // The button's own graphic counts too: a button drawn by its own image is
        // as much under the pointer as one drawn by a child.
        if (object != nullptr && (object == &Object() || object->Parent() == &Object())) return true;
    }
    return false;
}

bool ProgressButton::InputHeld() const {
    if (kit_->primaryHeld()) return true;
    return UsesShortCut && kit_->shortcutHeld && kit_->shortcutHeld(ShortCut);
}

void ProgressButton::OnUpdate() {
    if (!pressed_) return;
    const bool over = PointerOverButton();
    if ((over || UsesShortCut) && InputHeld()) Advance();
    else if (progress_ > 0 || !over)
        Cancel();
}

void ProgressButton::Advance() {
    auto& runtime = GetRuntime();
    if (auto* ring = WaitRing.Get()) ring->Object().SetActive(true);
    progress_ += float(UseRealTime ? runtime.UnscaledDeltaTime() : runtime.DeltaTime());
    const float fill = RequiredTime > 0 ? progress_ / RequiredTime : 1.0f;
    if (auto* ring = WaitRing.Get()) ring->SetFillAmount(fill);
    for (auto& handle : Additionals) {
        if (auto* image = handle.Get()) {
            image->Object().SetActive(true);
            image->SetFillAmount(fill);
        }
    }
    if (progress_ > RequiredTime) {
        ThenExecute();
        Cancel();
        OnExecuteSound();
    }
}

void ProgressButton::Cancel() {
    OnProgressStopSound();
    pressed_ = false;
    viaShortcut_ = false;
    progress_ = 0;
    if (auto* ring = WaitRing.Get()) {
        ring->SetFillAmount(0);
        ring->Object().SetActive(false);
    }
    for (auto& handle : Additionals) {
        if (auto* image = handle.Get()) {
            image->Object().SetActive(false);
            image->SetFillAmount(0);
        }
    }
}

void ProgressButton::OnDisabled() {
    if (pressed_) Cancel();
}

}  // namespace scrivora
