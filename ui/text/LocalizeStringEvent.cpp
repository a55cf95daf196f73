// Resolves a label's localised string, writes it into the label and then raises the update event.
#include "ui/text/LocalizeStringEvent.h"

namespace scrivora {

using namespace platform;

std::string LocalizeStringEvent::GetLocalizedString() const {
    if (!StringReference.IsSet()) return {};
    return localisation_.GetFromTable(StringReference.table, StringReference.entry);
}

void LocalizeStringEvent::RefreshString() {
    const std::string text = GetLocalizedString();
    if (auto* label = Target.Get()) label->SetText(text);
    OnUpdateString.Invoke(text);
}

void LocalizeStringEvent::OnEnabled() {
    languageChanged_ = Event<>::Scoped(localisation_.OnLanguageChanged, [this] { RefreshString(); });
    RefreshString();
}

}  // namespace scrivora
