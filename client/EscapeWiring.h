#pragma once
// The Escape key of one client drives its escape handling (the kit's PerformOnESC and
// escape prompts) after the dialogs: while a dialog box listens to Escape, the press is
// the box's alone, so one press closes the top dialog and the next the open panel.
// Disconnects when destroyed.
#include "menus/keyboard/KeyboardConfiguration.h"
#include "menus/keyboard/KeyboardDialogKeys.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class EscapeConnection {
public:
    // Registered before any box listens, so it looks at the boxes before they close.
    EscapeConnection(KeyboardConfiguration& keyboard, const KeyboardDialogKeys& dialogs, UiKitContext& kit);
    ~EscapeConnection();
    EscapeConnection(const EscapeConnection&) = delete;
    EscapeConnection& operator=(const EscapeConnection&) = delete;

private:
    KeyboardConfiguration& keyboard_;
};

}  // namespace scrivora
