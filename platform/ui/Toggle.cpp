#include "platform/ui/Toggle.h"

#include <algorithm>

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

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& t : toggles_)
        if (t.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (const auto& handle : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* t = handle.Get();
        if (!t || t == &toggle || !t->isOn_) continue;
        t->isOn_ = false;
        t->UpdateGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : toggles_)
        if (t && t->IsOn()) on.push_back(t.Get());
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    for (const auto& handle : std::vector<Handle<Toggle>>(toggles_)) {
        if (Toggle* t = handle.Get()) t->Set(false, notify);
    }
    allowSwitchOff = old;
}

}  // namespace scrivora::platform
