// Answers the canvas's shortcut questions from the client's keyboard shortcuts.
#include "canvas/ShortcutCanvasServices.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace scrivora {

// Ids arrive as plain integers, so anything outside 0 to kShortcutTypeCount - 1 is turned away
// before the cast to the enum.
bool ShortcutCanvasServices::Triggered(int shortcutId, bool hold) const {
    if (shortcutId < 0 || shortcutId >= kShortcutTypeCount) return false;
    return shortcuts_.IsInputTriggered(static_cast<ShortcutType>(shortcutId), hold);
}

// Being selected is not enough: the object must carry an input field that is focused. Without an
// event system or a selection the answer is false and shortcuts keep working.
bool ShortcutCanvasServices::TypingInTextField() {
    const platform::EventSystem* events = platform::EventSystem::Current();
    platform::SceneObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
    if (selected == nullptr) return false;
    const auto* field = selected->GetComponent<platform::InputField>();
    return field != nullptr && field->IsFocused();
}

// The typing check comes first, so the shortcuts are not asked while a field has the focus.
bool ShortcutCanvasServices::ShortcutPressedThisFrame(int shortcutId) const {
    return !TypingInTextField() && Triggered(shortcutId, false);
}

bool ShortcutCanvasServices::ShortcutHeld(int shortcutId) const {
    return !TypingInTextField() && Triggered(shortcutId, true);
}

bool ShortcutCanvasServices::ShortcutsBlocked() const { return TypingInTextField(); }

}  // namespace scrivora
