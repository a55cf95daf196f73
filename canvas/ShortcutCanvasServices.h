#pragma once
// Plain canvas answers with the client's keyboard shortcuts, handed in: the core's
// KeyboardShortcuts, which the menus' keyboard configuration answers once installed. While a
// text field has the focus no shortcut fires and the tool shortcuts are blocked, so typing
// a colour, a name or a chat line never switches tools or undoes a stroke.
#include "core/KeyboardShortcuts.h"
#include "drawing/canvas/CanvasServices.h"

namespace scrivora {

class ShortcutCanvasServices : public PlainCanvasServices {
public:
    explicit ShortcutCanvasServices(const KeyboardShortcuts& shortcuts) : shortcuts_(shortcuts) {}

    bool ShortcutPressedThisFrame(int shortcutId) const override;
    bool ShortcutHeld(int shortcutId) const override;
    bool ShortcutsBlocked() const override;

    // The event system's selected object is a text field with the focus.
    static bool TypingInTextField();

private:
    bool Triggered(int shortcutId, bool hold) const;

    const KeyboardShortcuts& shortcuts_;
};

}  // namespace scrivora
