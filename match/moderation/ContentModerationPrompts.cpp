// The streaming drawer's private moderation prompts: type a word or choose one, unseen by the
// audience.
#include "match/moderation/ContentModerationPrompts.h"

#include "core/text/TalvenStringExt.h"
#include "match/moderation/ContentModerationManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Runs the two prompts: Show stores the callback and the manager and makes the box visible, and an
// answer calls the callback, hides the box and closes the panel through
// ExitModeratedControl(true). The typed word passes the blank check here twice, on each change to
// switch the submit button and again in Ok after cleaning. The choice prompt hands back only the
// index of the button.
bool ConModProvideText::IsValid(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") != std::string::npos;
}

// Runs again whenever the box is shown, so the flag keeps the handlers from being added twice. The
// widget references must be set before the first run, because a later one does not look at them
// again.
void ConModProvideText::OnEnabled() {
    if (subscribed_) return;
    subscribed_ = true;
    if (auto* input = Input.Get())
        changed_ = input->onValueChanged.Subscribe([this](const std::string& text) {
            if (auto* submit = SubmitButton.Get()) submit->SetInteractable(IsValid(text));
        });
    if (auto* submit = SubmitButton.Get()) submit_ = submit->onClick.Subscribe([this] { Ok(); });
    if (auto* random = RandomButton.Get())
        random_ = random->onClick.Subscribe([this] {
            if (auto* input = Input.Get(); input && getRandom_) input->SetText(getRandom_());
        });
}

// Uses the ids kept by OnEnabled; a widget that is already gone is skipped.
void ConModProvideText::OnDestroyed() {
    if (auto* input = Input.Get()) input->onValueChanged.Unsubscribe(changed_);
    if (auto* submit = SubmitButton.Get()) submit->onClick.Unsubscribe(submit_);
    if (auto* random = RandomButton.Get()) random->onClick.Unsubscribe(random_);
}

void ConModProvideText::Show(std::function<void(const std::string&)> callback, ContentModerationManager* manager,
                             std::function<std::string()> getRandomContentFunc) {
    onOk_ = std::move(callback);
    manager_ = manager;
    getRandom_ = std::move(getRandomContentFunc);
    if (auto* input = Input.Get()) input->SetText("");
    // On the first Show the change handler is not subscribed yet, since that happens when the
    // object becomes active below. The button is therefore disabled here directly, to match the
    // empty input.
    if (auto* submit = SubmitButton.Get()) submit->SetInteractable(false);
    if (auto* random = RandomButton.Get()) random->Object().SetActive(static_cast<bool>(getRandom_));
    Object().SetActive(true);
}

void ConModProvideText::Hide() { Object().SetActive(false); }

void ConModProvideText::Ok() {
    auto* input = Input.Get();
    if (input == nullptr) return;
    // The cleaned word is written back so that the player sees what is sent, without running the
    // change handler.
    input->SetTextWithoutNotify(TalvenStringExt::SanitizeWord(input->Text()));
    const std::string text = input->Text();
    // Cleaning may leave nothing but white space, even though the button was enabled for the raw
    // text. The prompt then stays open and no callback runs.
    if (!IsValid(text)) return;
    if (clickSound) clickSound();
    // The callback gets the word before the box and the panel close.
    if (onOk_) onOk_(text);
    Hide();
    if (auto* manager = manager_.Get()) manager->ExitModeratedControl(true);
}

void ConModProvideOptions::Show(const std::vector<std::string>& options, std::function<void(std::uint8_t)> callback,
                                ContentModerationManager* manager) {
    onOk_ = std::move(callback);
    manager_ = manager;
    Object().SetActive(true);
    for (std::size_t i = 0; i < ButtonTexts.size() && i < options.size(); ++i)
        if (auto* label = ButtonTexts[i].Get()) {
            // Words are shown literally, so markup characters in one do not format the label.
            label->SetRichText(false);
            label->SetText(options[i]);
        }
}

void ConModProvideOptions::Hide() { Object().SetActive(false); }

// The index is passed on unchecked; it has to match the position in the options given to Show.
void ConModProvideOptions::SendButton(std::uint8_t index) {
    if (clickSound) clickSound();
    if (onOk_) onOk_(index);
    Hide();
    if (auto* manager = manager_.Get()) manager->ExitModeratedControl(true);
}

}  // namespace scrivora
