#pragma once
// Components that block the drawing canvas's tool shortcuts: a panel while it is enabled,
// a text field while it is focused. The block holds while the client's set is not empty
// (kit.escape.IsOneOpen()).
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/InputField.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class PreventShortcutsWhileEnabled : public platform::Component {
public:
    explicit PreventShortcutsWhileEnabled(UiKitContext& kit) : kit_(&kit) {}

    static bool IsOneOpen(const UiKitContext& kit) { return kit.escape.IsOneOpen(); }
    static void AddOther(UiKitContext& kit, const void* component) { kit.escape.AddBlocker(component); }
    static void RemoveOther(UiKitContext& kit, const void* component) { kit.escape.RemoveBlocker(component); }

protected:
    void OnEnabled() override { kit_->escape.AddBlocker(this); }
    void OnDisabled() override { kit_->escape.RemoveBlocker(this); }
    void OnDestroyed() override { kit_->escape.RemoveBlocker(this); }

private:
    UiKitContext* kit_;
};

class PreventShortcutsWhileInputSelected : public platform::Component {
public:
    explicit PreventShortcutsWhileInputSelected(UiKitContext& kit) : kit_(&kit) {}
    platform::Handle<platform::InputField> InputField;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Hook();
    UiKitContext* kit_;
    bool hooked_ = false;
};

}  // namespace scrivora
