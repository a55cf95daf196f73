// Keeps at most one toggle on, and one on once any is unless switching off is allowed.
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

namespace scrivora::platform {

// Keeps the group's members as handles and switches the others off when one goes on. Toggle::Set
// changes its own state first and then calls NotifyToggleOn, which writes the other toggles'
// fields directly, so their Set and its group rule do not run again. Handles that have gone empty
// are skipped in the loops and dropped at the next UnregisterToggle.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& t : toggles_)
        if (t.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Walks a copy, because a listener may make a toggle join or leave the group and so change
    // toggles_ during the loop.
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
    // Without this, the last toggle on would find no other one on in Toggle::Set and turn itself
    // back on.
    allowSwitchOff = true;
    for (const auto& handle : std::vector<Handle<Toggle>>(toggles_)) {
        if (Toggle* t = handle.Get()) t->Set(false, notify);
    }
    allowSwitchOff = old;
}

}  // namespace scrivora::platform
