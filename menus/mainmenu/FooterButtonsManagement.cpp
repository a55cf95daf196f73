// Shows the Discord or the QQ footer button by the UI language.
#include "menus/mainmenu/FooterButtonsManagement.h"

namespace scrivora {

// Switches the two social buttons by the UI language, once at start and again on each language
// change, setting both from one test so that they stay opposite.
void FooterButtonsManagement::ToggleVisibility(platform::SceneObject* object) {
    if (object != nullptr) object->SetActive(!object->ActiveSelf());
}

void FooterButtonsManagement::ShowButtonForLanguage() {
    // Until the texts are initialised the buttons keep their state.
    if (loc_.NotInitialised(false)) return;
    const Language language = loc_.ActiveLanguage();
    const bool chinese = language == Language::SChinese || language == Language::TChinese;
    if (auto* discord = DiscordButton.Get()) discord->SetActive(!chinese);
    if (auto* qq = QQButton.Get()) qq->SetActive(chinese);
}

void FooterButtonsManagement::OnStarted() {
    languageChanged_ = loc_.OnLanguageChanged.SubscribeScoped([this] { ShowButtonForLanguage(); });
    // The subscription reports only later changes, so the current language is applied here.
    ShowButtonForLanguage();
}

}  // namespace scrivora
