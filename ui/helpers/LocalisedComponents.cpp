// Components that follow the UI language, and a tinted image for the colour buttons.
#include "ui/helpers/LocalisedComponents.h"

#include <algorithm>

#include "core/log/LogHelper.h"

namespace scrivora {

// Applies the language rule at creation and again on each language change, and separately
// recolours an image on request. The subscription is a member, so it lasts as long as its
// component.
void EnableForLocalisation::OnCreated() {
    subscription_ = platform::Event<>::Scoped(loc_->OnLanguageChanged, [this] { Apply(); });
    Apply();
}

void EnableForLocalisation::Apply() {
    const bool listed = std::find(Languages.begin(), Languages.end(), loc_->ActiveLanguage()) != Languages.end();
    // Equal flags mean no match: an unlisted language without InverseLanguage, or a listed one
    // with it.
    if (listed == InverseLanguage) return;
    for (auto& o : ToDisable)
        if (o) o->SetActive(false);
    for (auto& o : ToEnable)
        if (o) o->SetActive(true);
}

void ColorImageWithTone::SetColor(platform::Color color) {
    if (IsBeingDestroyed()) {
        LogHelper::Warn("Cant set image color on null object");
        return;
    }
    if (auto* image = ImageToTint()) {
        image->color = color;
        image->SetVerticesDirty();
    }
}

}  // namespace scrivora
