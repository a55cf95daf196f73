// Fills a label from a smart text, again on enable and on each language change.
#include "app/text/ApplySmartToText.h"

namespace scrivora {

std::string ApplySmartToText::GetText() const {
    SmartArgs args;
    for (const auto& argument : Values) {
        args[argument.Key] = argument.useLocKeyInstead ? localisation_.GetFromTable(argument.LocalizedStringValue.table,
                                                                                    argument.LocalizedStringValue.entry)
                                                       : argument.Value;
    }
    return localisation_.GetLoc(SmartKey, args);
}

void ApplySmartToText::UpdateText() {
    if (auto* label = Text.Get()) label->SetText(GetText());
}

void ApplySmartToText::OnStarted() {
    languageChanged_ = localisation_.OnLanguageChanged.SubscribeScoped([this] { UpdateText(); });
}

void ApplySmartToText::OnEnabled() { UpdateText(); }

}  // namespace scrivora
