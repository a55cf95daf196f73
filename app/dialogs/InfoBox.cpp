// Shows a text with an optional colour and closes on its button.
#include "app/dialogs/InfoBox.h"

#include "app/dialogs/BoxManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void InfoBox::Show(const std::string& text, std::optional<platform::Color> colour) {
    AssignColorIfPresent(colour);
    manager_.LastInfoText() = text;
    Object().SetActive(true);
    if (Message) Message->SetText(text);
}

void InfoBox::CancelClick() {
    ClickSound();
    if (destroyAfterClose) DestroyBox();
    else
        Object().SetActive(false);
    manager_.LastInfoText().clear();
}

}  // namespace scrivora
