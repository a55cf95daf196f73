// The phone's first-start language choice as a grid of flag buttons.
#include "menus/frontdoor/MobileLanguageSelectPanel.h"

#include "app/text/Localisation.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/buttons/SmallButtons.h"

namespace scrivora {

// Init waits for the bootstrap, then either applies the stored language and ends, or fills the
// flag grid and stays suspended until LanguageSelected turns true. A click on a flag only moves
// the mark and records the language; ConfirmLanguageSelection applies it and releases the wait.
// Flags() decides the order of the grid and falls back to kLanguageRows with null pictures when no
// table was given. The waits and click handlers hold a raw pointer to the panel, so it has to
// outlive them.
std::vector<std::pair<Language, std::shared_ptr<const platform::Sprite>>> MobileLanguageSelectPanel::Flags() const {
    if (!services_.flags.empty()) return services_.flags;
    std::vector<std::pair<Language, std::shared_ptr<const platform::Sprite>>> all;
    for (const auto& row : kLanguageRows) all.emplace_back(row.language, nullptr);
    return all;
}

platform::TimedStep MobileLanguageSelectPanel::Init() {
    co_await platform::WaitUntil(
        [this] { return !services_.bootstrapInitialised || services_.bootstrapInitialised(); });
    if (services_.loc && services_.loc->HadStoredLanguageAtStart()) {
        // Sets the already active language through the same sequence as a confirmed choice:
        // language, then region, then the flag.
        services_.loc->SetLanguage(services_.loc->ActiveLanguage());
        if (services_.setServerRegionForInitialisation) services_.setServerRegionForInitialisation();
        LanguageSelected = true;
        co_return;
    }
    co_await InitLanguageSelectPanel();
}

platform::TimedStep MobileLanguageSelectPanel::InitLanguageSelectPanel() {
    // If the table lacks this language, no button is marked and SelectedLanguage keeps its earlier
    // value, English by default, which a confirm would then apply.
    const Language preferred =
        services_.defaultPlatformLanguage ? services_.defaultPlatformLanguage() : Language::English;
    auto* holder = LanguageSelectorHolder.Get();
    if (holder) {
        std::size_t i = 0;
        for (const auto& [language, flag] : Flags()) {
            ButtonWithSelector* button = nullptr;
            // Buttons already in the holder are reused by position and only the shortfall is
            // created: with 5 buttons and 12 flags, the first 5 are filled and 7 are made.
            // Children beyond the table are left as they are.
            if (i < holder->Children().size()) button = holder->Children()[i]->GetComponent<ButtonWithSelector>();
            if (!button && services_.createButton) button = services_.createButton(*holder);
            ++i;
            if (!button) continue;
            LanguageButtons[button] = language;
            if (auto* image = button->Object().GetComponent<platform::Image>()) image->SetSprite(flag);
            if (language == Language::SChinese) button->SetExtraIcon(SimplifiedChineseIcon);
            else if (language == Language::TChinese)
                button->SetExtraIcon(TraditionalChineseIcon);
            else
                button->DisableExtraIcon();
            const bool marked = language == preferred;
            button->SetSelectorActive(marked);
            if (marked) {
                SelectedButton = platform::Handle<ButtonWithSelector>(button);
                SelectedLanguage = language;
            }
            if (auto* click = button->AssocButton()) {
                platform::Handle<ButtonWithSelector> handle(button);
                // The handle, unlike a raw button pointer, lets a click do nothing once the button
                // is gone.
                click->onClick.Subscribe([this, handle] {
                    if (auto* b = handle.Get()) OnLanguageSelectorClicked(*b);
                });
            }
        }
        // Shown only now, so the grid appears complete and already marked.
        holder->SetActive(true);
    }
    // Reached without a holder as well; in either case only a confirm ends the wait.
    co_await platform::WaitUntil([this] { return LanguageSelected; });
}

void MobileLanguageSelectPanel::OnLanguageSelectorClicked(ButtonWithSelector& button) {
    // The old mark is cleared before the new one is set, so clicking the button that is already
    // selected leaves it marked.
    if (auto* previous = SelectedButton.Get()) previous->SetSelectorActive(false);
    SelectedButton = platform::Handle<ButtonWithSelector>(&button);
    if (const auto it = LanguageButtons.find(&button); it != LanguageButtons.end()) SelectedLanguage = it->second;
    button.SetSelectorActive(true);
}

void MobileLanguageSelectPanel::ConfirmLanguageSelection() {
    // The region belongs to the language, so the language is set first. The flag comes last
    // because it lets the waiting start-up go on.
    if (services_.loc) services_.loc->SetLanguage(SelectedLanguage);
    if (services_.setServerRegionForInitialisation) services_.setServerRegionForInitialisation();
    LanguageSelected = true;
}

}  // namespace scrivora
