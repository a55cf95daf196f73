// Blocks the canvas's tool shortcuts while a panel is enabled or a text field focused.
#include "ui/escape/ShortcutBlock.h"

namespace scrivora {

void PreventShortcutsWhileInputSelected::OnCreated() { Hook(); }
// The field is usually set after AddComponent: hook it then.
void PreventShortcutsWhileInputSelected::OnStarted() { Hook(); }

void PreventShortcutsWhileInputSelected::Hook() {
    auto* field = InputField.Get();
    if (hooked_ || field == nullptr) return;
    hooked_ = true;
    platform::Handle<platform::Component> self(this);
    UiKitContext* kit = kit_;
    field->onSelect.Subscribe([self, kit](const std::string&) {
        if (auto* c = self.Get()) kit->escape.AddBlocker(c);
    });
    field->onDeselect.Subscribe([self, kit](const std::string&) {
        if (auto* c = self.Get()) kit->escape.RemoveBlocker(c);
    });
}

void PreventShortcutsWhileInputSelected::OnDestroyed() { kit_->escape.RemoveBlocker(this); }

}  // namespace scrivora
