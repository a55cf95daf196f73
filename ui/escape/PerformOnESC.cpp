// Runs OnEsc on Escape unless another enabled instance of this client has a higher priority.
#include "ui/escape/PerformOnESC.h"

#include <algorithm>

namespace scrivora {

// Enters each enabled component in its client's Escape handling twice: as a callback for the press
// and in activeEsc for comparing priorities. A press reaches the registered components in turn,
// and each decides for itself whether a higher one silences it. Disabling takes both entries back,
// just as the quit-box component drops its subscription.
bool PerformOnESC::AnyActive(const UiKitContext& kit) { return !kit.escape.activeEsc.empty(); }

bool PerformOnESC::AnyActive(const UiKitContext& kit, std::uint32_t myPrio, const PerformOnESC* me) {
    const auto& active = kit.escape.activeEsc;
    return std::any_of(active.begin(), active.end(),
                       [&](const PerformOnESC* p) { return p != me && p->Priority > myPrio; });
}

void PerformOnESC::Perform() {
    // With priorities 1, 2 and 2 enabled, both 2s run and the 1 stays silent.
    if (!AnyActive(*kit_, Priority, this)) OnEsc.Invoke();
}

void PerformOnESC::OnEnabled() {
    kit_->escape.Add(this, [this] { Perform(); });
    auto& active = kit_->escape.activeEsc;
    if (std::find(active.begin(), active.end(), this) == active.end()) active.push_back(this);
}

void PerformOnESC::OnDisabled() {
    kit_->escape.Remove(this);
    std::erase(kit_->escape.activeEsc, this);
}

void PerformOnQuitBoxCancel::OnEnabled() {
    sub_ = kit_->quitBoxClosed.Subscribe([this] { OnQuitBoxClosed.Invoke(); });
}

void PerformOnQuitBoxCancel::OnDisabled() {
    kit_->quitBoxClosed.Unsubscribe(sub_);
    sub_ = 0;
}

}  // namespace scrivora
