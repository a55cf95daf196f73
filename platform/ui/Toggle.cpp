// The toggle's state and checkmark, within its group's rules.
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace scrivora::platform {

void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = Handle<ToggleGroup>(group);
    if (group) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle on in a group that may not be empty stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    UpdateGraphic();
    if (notify && isOn_ == on) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    UpdateGraphic();
}

void Toggle::OnDestroyed() {
    if (auto* g = group_.Get()) g->UnregisterToggle(*this);
}

}  // namespace scrivora::platform
