// Switches objects and runs actions as its element is entered or left, with its manager resetting
// the other helpers.
#include "ui/hover/HoverHelper.h"

#include <algorithm>

namespace scrivora {

// The search starts at the parent, so a manager sitting on this same object is not the one found
// through this call.
void HoverHelper::OnStarted() {
    if (auto* parent = Object().Parent()) {
        if (auto* manager = parent->GetComponentInParent<HoverHelperManager>(true)) {
            manager_ = manager;
            manager->RegisterAsChild(*this);
        }
    }
}

void HoverHelper::Switch(bool entered) {
    for (auto& object : Activates)
        if (auto* o = object.Get()) o->SetActive(entered);
    // This list runs second, so an object in both lists follows it: off when entered, on when
    // left.
    for (auto& object : Deactivates)
        if (auto* o = object.Get()) o->SetActive(!entered);
}

void HoverHelper::HoverEnter() {
    Switch(true);
    ActionsOnEnter();
    // Siblings leave after this helper has switched, so an object shared with a sibling keeps the
    // sibling's left state.
    if (auto* manager = manager_.Get()) manager->DisableRest(*this);
}

void HoverHelper::HoverExit() {
    Switch(false);
    ActionsOnExit();
}

void HoverHelperManager::DisableRest(const HoverHelper& helper) {
    std::erase_if(children_, [](const platform::Handle<HoverHelper>& h) { return !h; });
    // HoverExit runs ActionsOnExit, and a subscriber that registers a helper would grow children_
    // mid-loop; the copy keeps the iteration valid.
    const auto snapshot = children_;
    for (auto& child : snapshot)
        if (auto* other = child.Get(); other != nullptr && other != &helper) other->HoverExit();
}

}  // namespace scrivora
