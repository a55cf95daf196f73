// The text prompt: OK by click or Enter goes through the same validator and trims blanks first.
#include "app/dialogs/GetTextPromptBox.h"

#include "app/dialogs/BoxManager.h"
#include "core/text/TalvenStringExt.h"
#include "platform/ui/EventSystem.h"

namespace scrivora {
namespace {

// Runs a text prompt from opening to its single answer. Show stores the request's callbacks,
// empties the input and wires it so that typing and Enter both pass through Validate, which also
// drives the look of the OK button. OkClick hands over the trimmed text and CancelClick runs the
// cancel callback; both then set destroyed_ and destroy the box, after which further calls of
// either do nothing. A text of blanks alone is trimmed to an empty one.
std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

}  // namespace

CloseAction GetTextPromptBox::Show(GetTextRequest request) {
    AssignColorIfPresent(request.colour);
    okay_ = std::move(request.submit);
    cancel_ = std::move(request.cancel);
    validate_ = std::move(request.validator);
    if (Messagebox) Messagebox->SetText(request.prompt);
    if (InputField) {
        InputField->SetTextWithoutNotify("");
        InputField->characterLimit = request.maxLength;
        // Old subscriptions are dropped first, so showing the box again does not run the handlers
        // twice.
        InputField->onValueChanged.Clear();
        InputField->onSubmit.Clear();
        if (validate_) InputField->onValueChanged.Subscribe([this](const std::string& t) { Validate(t); });
        if (request.okOnEnter)
            InputField->onSubmit.Subscribe([this](const std::string& t) {
                // Enter goes through the same check as the OK button.
                if (Validate(t)) OkClick();
            });
    }
    if (raycastBlock) raycastBlock->SetActive(request.blockerShown);
    if (raycastClickListener) raycastClickListener->SetInteractable(request.blockerButtonEnabled);
    // Sets the OK button for the empty input, as no change event has fired yet; validate_ must
    // already be stored. A validator that rejects empty text thus opens the box with OK disabled.
    Validate("");
    if (InputField) {
        if (auto* events = platform::EventSystem::Current()) events->SetSelectedGameObject(&InputField->Object());
        InputField->ActivateInputField();
    }
    // The handle is tested before the box is touched, so the caller may keep the action and run it
    // after the box is gone.
    return [h = GetHandle(), this] {
        if (h) CancelClick();
    };
}

bool GetTextPromptBox::Validate(const std::string& text) {
    // Without a validator every text is accepted.
    const bool valid = !validate_ || validate_(text);
    if (OkButton) OkButton->SetInteractable(valid);
    if (OkButtonBG) {
        OkButtonBG->color.a = valid ? 1.0f : 0.4f;
        OkButtonBG->SetVerticesDirty();
    }
    if (OkHoverEffect) OkHoverEffect->SetEffectActive(valid);
    return valid;
}

void GetTextPromptBox::OkClick() {
    if (destroyed_) return;
    const std::string text = InputField ? TrimBlanks(InputField->Text()) : std::string();
    if (okay_) okay_(text);
    ClickSound();
    destroyed_ = true;
    DestroyBox();
}

void GetTextPromptBox::CancelClick() {
    if (destroyed_) return;
    if (cancel_) cancel_();
    BackSound();
    destroyed_ = true;
    DestroyBox();
}

}  // namespace scrivora
