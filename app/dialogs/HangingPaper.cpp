// Shows the login pages' wait note with its text, loader and optional close button.
#include "app/dialogs/HangingPaper.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora {

void HangingPaper::Show(const std::string& text, bool showLoader, std::function<void()> buttonAction) {
    Object().SetActive(true);
    if (HangingPaperText) HangingPaperText->SetText(text);
    if (HangingPaperCloseButton) {
        const bool hasAction = static_cast<bool>(buttonAction);
        if (hasAction) HangingPaperCloseButton->SetOnlyListener(std::move(buttonAction));
        HangingPaperCloseButton->Object().SetActive(hasAction);
    }
    if (HangingPaperLoader) HangingPaperLoader->SetActive(showLoader);
}

void HangingPaper::Hide() { Object().SetActive(false); }

}  // namespace scrivora
