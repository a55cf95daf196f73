// Hides a scrollbar (and its stand-in slider) while the content fits.
#include "ui/scroll/AutoHideScrollbar.h"

#include "core/MiscFunctions.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

bool AutoHideScrollbar::Overflows() const {
    auto* bar = scrollbar.Get();
    return bar != nullptr && bar->Size() < 1;
}

void AutoHideScrollbar::OnEnabled() {
    // Set up with AddComponent before the scrollbar is assigned: checked at the first
    // update instead of disabling at once.
    if (scrollbar.Get() == nullptr && HasStarted()) SetEnabled(false);
}

void AutoHideScrollbar::HideIfNecessary() {
    auto* bar = scrollbar.Get();
    if (bar == nullptr) {
        SetEnabled(false);
        return;
    }
    const bool show = Overflows();
    if (bar->Object().ActiveSelf() != show) bar->Object().SetActive(show);
}

void AutoHideScrollbarAndProxy::HideIfNecessary() {
    AutoHideScrollbar::HideIfNecessary();
    if (scrollbar.Get() == nullptr) return;
    const bool show = Overflows();
    if (auto* s = slider.Get(); s != nullptr && s->Object().ActiveSelf() != show) s->Object().SetActive(show);
}

void AutoHideScrollbarAndProxy::OnEnabled() {
    AutoHideScrollbar::OnEnabled();
    if (auto* field = OptionalFlipFlop.Get()) {
        field->ForceLabelUpdate();
        platform::Handle<platform::InputField> f = field;
        StartStep(MiscFunctions::WaitNFramesThenDo(2, [f] {
            if (auto* again = f.Get()) again->ForceLabelUpdate();
        }));
    }
}

}  // namespace scrivora
