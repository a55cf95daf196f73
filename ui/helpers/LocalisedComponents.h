#pragma once
// Components that follow the UI language, and a tinted image the canvas's colour
// buttons call.
#include <vector>

#include "app/text/Language.h"
#include "app/text/Localisation.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"

namespace scrivora {

// While the UI language is one of `Languages` (or is not, with InverseLanguage), ToDisable
// is switched off and ToEnable on; other languages change nothing.
class EnableForLocalisation final : public platform::Component {
public:
    explicit EnableForLocalisation(Localisation& loc) : loc_(&loc) {}
    bool InverseLanguage = false;
    std::vector<Language> Languages;
    std::vector<platform::Handle<platform::SceneObject>> ToDisable, ToEnable;

protected:
    void OnCreated() override;

private:
    void Apply();
    Localisation* loc_;
    platform::Event<>::Scoped subscription_;
};

class ColorImageWithTone final : public platform::Component {
public:
    void SetColor(platform::Color color);
    platform::Image* ImageToTint() const { return Object().GetComponent<platform::Image>(); }
};

}  // namespace scrivora
