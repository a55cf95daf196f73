// Fills a dropdown's options from text keys and pictures and updates them in place when the locale
// changes.
#include "app/text/LocalizeDropdown.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

void LocalizeDropdown::OnCreated() {
    Dropdown = Object().GetComponent<platform::Dropdown>();
    // Subscribed on creation, not on enable, so the options follow the language while the
    // component is disabled too.
    localeChanged_ = tables_.SelectedLocaleChanged.SubscribeScoped(
        [this](const std::string& locale) { UpdateDropdownOptions(locale); });
}

void LocalizeDropdown::OnDestroyed() {
    localeChanged_.Reset();
    // An id of 0 means not subscribed. The handler captures `this`, so it must not stay on the
    // dropdown after this component.
    if (Dropdown != nullptr && valueChanged_ != 0) Dropdown->onValueChanged.Unsubscribe(valueChanged_);
}

void LocalizeDropdown::OnStarted() { StartStep(PopulateDropdown()); }

// Pictures of our locales load at once, so the fill needs no wait between options.
platform::TimedStep LocalizeDropdown::PopulateDropdown() {
    Populate();
    // Makes the function a coroutine, as its return type requires, although it awaits nothing.
    co_return;
}

// Dropdown must not be null; both callers check it first. An option without a picture leaves the
// caption's picture as it is.
void LocalizeDropdown::ShowCaption(const platform::DropdownOption& option) {
    if (auto* caption = Dropdown->captionText.Get()) caption->SetText(option.text);
    if (auto* picture = Dropdown->captionImage.Get(); picture != nullptr && option.image)
        picture->SetSprite(option.image);
}

void LocalizeDropdown::Populate() {
    if (Dropdown == nullptr) return;
    Dropdown->ClearOptions();
    // Removes the handler of an earlier fill, so that repeated redraws do not stack handlers and
    // the rebuild cannot overwrite selectedOptionIndex. It is subscribed again at the end.
    if (valueChanged_ != 0) Dropdown->onValueChanged.Unsubscribe(valueChanged_);
    valueChanged_ = 0;
    std::vector<platform::DropdownOption> filled;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto& entry = options[i];
        platform::DropdownOption option;
        // The override wins over the text key. An entry with neither is still added, with empty
        // text, so that dropdown positions keep matching `options`.
        if (!entry.overrideText.empty()) {
            option.text = entry.overrideText;
        } else if (entry.text.IsSet()) {
            option.text = localisation_.GetFromTable(entry.text.table, entry.text.entry);
        }
        if (entry.sprite.IsSet()) option.image = entry.sprite.load(tables_.SelectedLocale());
        if (static_cast<int>(i) == selectedOptionIndex) ShowCaption(option);
        filled.push_back(std::move(option));
    }
    Dropdown->AddOptions(filled);
    Dropdown->SetValueWithoutNotify(selectedOptionIndex);
    valueChanged_ = Dropdown->onValueChanged.Subscribe([this](int index) { UpdateSelectedOptionIndex(index); });
    Initialised = true;
}

void LocalizeDropdown::UpdateDropdownOptions(const std::string& locale) {
    if (Dropdown == nullptr) return;
    std::vector<platform::DropdownOption> updated = Dropdown->Options();
    // Stops at the shorter list: with 5 options in the dropdown and 3 entries here, the last 2 are
    // put back unchanged.
    for (std::size_t i = 0; i < updated.size() && i < options.size(); ++i) {
        const auto& entry = options[i];
        auto& option = updated[i];
        if (!entry.overrideText.empty()) option.text = entry.overrideText;
        // An entry with both shows its localised text after a change of language.
        if (entry.text.IsSet()) option.text = localisation_.GetFromTable(entry.text.table, entry.text.entry);
        // Uses the locale the event delivered, whereas a fill asks the tables for the selected
        // one.
        if (entry.sprite.IsSet()) option.image = entry.sprite.load(locale);
        if (static_cast<int>(i) == selectedOptionIndex) ShowCaption(option);
    }
    // Read before the options are cleared and put back without notifying, because the change
    // handler stays subscribed here and a translation is not a new choice.
    const int value = Dropdown->Value();
    Dropdown->ClearOptions();
    Dropdown->AddOptions(updated);
    Dropdown->SetValueWithoutNotify(value);
}

void LocalizeDropdown::Redraw() {
    // Before the first fill there is nothing to redraw; that fill will read the current `options`
    // anyway.
    if (!Initialised) return;
    if (IsActiveAndEnabled()) {
        StartStep(PopulateDropdown());
    } else {
        // An inactive or disabled component cannot run steps, so the fill is called directly.
        Populate();
    }
}

std::string LocalizeDropdown::GetTranslationKeyForSelected() const {
    // Covers an empty list and an index such as -1, which would otherwise turn into a huge
    // unsigned position.
    if (selectedOptionIndex < 0 || selectedOptionIndex >= static_cast<int>(options.size())) return {};
    const auto& entry = options[static_cast<std::size_t>(selectedOptionIndex)];
    if (!entry.overrideText.empty()) return entry.overrideText;
    // Gives the entry key alone, without its table name.
    return entry.text.IsSet() ? entry.text.entry : std::string();
}

}  // namespace scrivora
