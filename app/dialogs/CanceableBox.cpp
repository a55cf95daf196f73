// Lets a cancellable box close on Escape while it is enabled, and clears the UI selection as it
// does.
#include "app/dialogs/CanceableBox.h"

#include "app/dialogs/BoxManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventSystem.h"

namespace scrivora {

void ClearUiSelection() {
    if (auto* events = platform::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
}

void CanceableBox::ListenToEscape() {
    ClearUiSelection();
    // Dropping any earlier registration first leaves one listener even when this is called twice
    // in a row.
    StopListeningToEscape();
    // The handler tests the handle before it uses the raw pointer, so a press that comes after the
    // component has gone does nothing.
    escape_ = manager_.Keys().AddListener(platform::KeyCode::Escape, [h = GetHandle(), this] {
        if (h) CancelClick();
    });
}

void CanceableBox::StopListeningToEscape() {
    if (!escape_) return;
    manager_.Keys().RemoveListener(platform::KeyCode::Escape, *escape_);
    // Clearing the id makes a second stop return at the check above.
    escape_.reset();
}

void CanceableBox::DestroyBox() { platform::SceneObject::Destroy(&Object()); }

void CanceableBox::ClickSound() const {
    if (manager_.Services().sounds.click) manager_.Services().sounds.click();
}

void CanceableBox::BackSound() const {
    if (manager_.Services().sounds.back) manager_.Services().sounds.back();
}

void ColoredBackgroundBox::ColorBg(platform::Color colour) {
    if (!ApplyScriptColor || !Background) return;
    // The colour is written as a plain field, so the image has to be marked dirty as well.
    Background->color = colour;
    Background->SetVerticesDirty();
}

}  // namespace scrivora
