#pragma once
// A label's localised string: resolves its reference in the selected language, writes it
// into the target label first and then raises OnUpdateString with it, whenever it is
// enabled and after every language change. Components that adjust the label afterwards
// listen to OnUpdateString, so they always see the new text.
#include <string>

#include "app/text/Localisation.h"
#include "app/text/LocalizedReferences.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Label.h"

namespace scrivora {

class LocalizeStringEvent : public platform::Component {
public:
    explicit LocalizeStringEvent(Localisation& localisation) : localisation_(localisation) {}

    LocalizedText StringReference;
    platform::Handle<platform::Label> Target;
    platform::Event<const std::string&> OnUpdateString;

    // The reference's text in the selected language, now.
    std::string GetLocalizedString() const;
    void RefreshString();
    Localisation& GetLocalisation() const { return localisation_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override { languageChanged_.Reset(); }

private:
    Localisation& localisation_;
    platform::Event<>::Scoped languageChanged_;
};

}  // namespace scrivora
