#pragma once
// A dropdown whose option texts and pictures follow the language. The first fill runs
// when the component starts; later locale changes update the options in place, and
// Redraw fills them again. The chosen option is remembered by index.
#include <string>
#include <vector>

#include "app/text/Localisation.h"
#include "app/text/LocalizedReferences.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Dropdown.h"

namespace scrivora {

struct LocalizedDropdownOption {
    LocalizedText text;
    LocalizedPicture sprite;
    // When not empty, it takes the place of `text` on a fill.
    std::string overrideText;
};

class LocalizeDropdown : public platform::Component {
public:
    LocalizeDropdown(Localisation& localisation, StringTableDatabase& tables)
        : localisation_(localisation), tables_(tables) {}

    std::vector<LocalizedDropdownOption> options;
    int selectedOptionIndex = 0;
    platform::Dropdown* Dropdown = nullptr;  // the dropdown of the same object
    bool Initialised = false;

    // Fills the dropdown again once it was filled the first time.
    void Redraw();
    // The chosen entry's override text, else the table key of its text ("" without one).
    std::string GetTranslationKeyForSelected() const;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    platform::TimedStep PopulateDropdown();
    void Populate();
    void UpdateDropdownOptions(const std::string& locale);
    void UpdateSelectedOptionIndex(int index) { selectedOptionIndex = index; }
    void ShowCaption(const platform::DropdownOption& option);

    Localisation& localisation_;
    StringTableDatabase& tables_;
    platform::Event<const std::string&>::Scoped localeChanged_;
    platform::SubscriptionId valueChanged_ = 0;
};

}  // namespace scrivora
