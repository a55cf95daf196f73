// Keeps two objects, or every object registered under one target, mutually exclusive, with a
// per-client registry.
#include "ui/helpers/XORActivate.h"

#include <algorithm>

namespace scrivora {


// Registers its object at start and, from then on, switches the other objects of its target to the
// opposite state whenever it is enabled or disabled. The shared switching list suppresses
// reactions to those changes.
void XORActivateTargeted::OnStarted() {
    auto& list = registry_->Of(TargetType);
    std::erase_if(list, [](const auto& h) { return !h; });
    list.emplace_back(&Object());
    registered_ = true;
    SetOthers(false);
}

void XORActivateTargeted::OnEnabled() {
    if (registered_) SetOthers(false);
}

void XORActivateTargeted::OnDisabled() {
    if (registered_) SetOthers(true);
}

void XORActivateTargeted::OnDestroyed() {
    auto& list = registry_->Of(TargetType);
    std::erase_if(list, [this](const auto& h) { return !h || h.Get() == &Object(); });
}

void XORActivateTargeted::SetOthers(bool active) {
    auto& switching = registry_->switching;
    if (std::find(switching.begin(), switching.end(), &Object()) != switching.end()) return;
    // Copied because activating an object may start its component, which adds to the registry's
    // list during the loop.
    auto others = registry_->Of(TargetType);
    const auto mark = switching.size();
    for (auto& h : others)
        if (auto* o = h.Get(); o != nullptr && o != &Object()) switching.push_back(o);
    for (auto& h : others)
        if (auto* o = h.Get(); o != nullptr && o != &Object()) o->SetActive(active);
    // Removes only the entries added by this call.
    switching.resize(mark);
}

}  // namespace scrivora
