// The on/off button: shows its targets while on, informs its effects and debounces user clicks.
#include "ui/toggles/ToggleClick.h"

#include "app/audio/MenuSounds.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

void ToggleClick::OnCreated() {
    if (auto* manager = Manager.Get()) manager->Register(*this);
    effects_.clear();
    // Gathered once, so an effect added to the object later is not called.
    for (auto* effect : Object().GetComponents<TCEffect>()) effects_.emplace_back(effect);
    auto* clock = &GetRuntime().GetClock();
    debouncer_ = std::make_unique<Debounce>(DebounceMS, [clock] { return clock->NowSeconds(); });
}

void ToggleClick::OnDestroyed() {
    if (auto* manager = Manager.Get()) manager->Unregister(*this);
}

void ToggleClick::Apply() {
    for (auto& object : Target)
        if (auto* o = object.Get()) o->SetActive(Toggled);
}

void ToggleClick::Toggle() {
    // Only this path is debounced; ForceToggleOn and UnToggle take effect at once. A rejected
    // click makes no sound and changes nothing.
    if (debouncer_ && !debouncer_->CheckAllowed()) return;
    if (kit_->sounds) kit_->sounds->ToggleSound();
    Toggled = !Toggled;
    Apply();
    // Turning off is not reported, so a group can end with no toggle on. When turning on, the
    // others are switched off before this toggle's own effects run.
    if (Toggled)
        if (auto* manager = Manager.Get()) manager->ChildHasToggleOn(*this);
    for (auto& effect : effects_)
        if (auto* e = effect.Get()) e->Toggle(Toggled);
}

// Silent, and repeats targets and effects even if already on.
void ToggleClick::ForceToggleOn() {
    Toggled = true;
    Apply();
    if (auto* manager = Manager.Get()) manager->ChildHasToggleOn(*this);
    for (auto& effect : effects_)
        if (auto* e = effect.Get()) e->Toggle(true);
}

// Does not call the manager, so ChildHasToggleOn cannot loop back through here.
void ToggleClick::UnToggle() {
    Toggled = false;
    Apply();
    for (auto& effect : effects_)
        if (auto* e = effect.Get()) e->Toggle(false);
}

void OnlyOneToggleClickManager::Unregister(const ToggleClick& toggle) {
    for (auto it = toggles_.begin(); it != toggles_.end(); ++it) {
        if (it->Get() == &toggle) {
            toggles_.erase(it);
            return;
        }
    }
}

void OnlyOneToggleClickManager::ChildHasToggleOn(const ToggleClick& sender) {
    // Iterates over a copy because UnToggle runs effects and activates objects, which could
    // register or unregister toggles and invalidate iterators into toggles_.
    const auto snapshot = toggles_;
    for (auto& handle : snapshot)
        if (auto* toggle = handle.Get(); toggle != nullptr && toggle != &sender) toggle->UnToggle();
}

}  // namespace scrivora
