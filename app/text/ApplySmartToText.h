#pragma once
// A label filled from a smart text: the key's text formatted with the component's
// arguments, rebuilt whenever the component is enabled and on every language change.
#include <string>
#include <vector>

#include "app/text/Localisation.h"
#include "app/text/LocalizedReferences.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Label.h"

namespace scrivora {

class ApplySmartToText : public platform::Component {
public:
    struct LocArgument {
        std::string Key;    // placeholder name
        std::string Value;  // literal text
        bool useLocKeyInstead = false;
        LocalizedText LocalizedStringValue;
    };

    explicit ApplySmartToText(Localisation& localisation) : localisation_(localisation) {}

    platform::Handle<platform::Label> Text;
    std::vector<LocArgument> Values;
    SmartTLKey SmartKey = SmartTLKey::Quoted;

    // The arguments by name (a later one with the same name wins), formatted into the key.
    std::string GetText() const;
    void UpdateText();

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDestroyed() override { languageChanged_.Reset(); }

private:
    Localisation& localisation_;
    platform::Event<>::Scoped languageChanged_;
};

// Marks a scene that runs without the online services; it has no behaviour of its own.
class SetLocInOfflineScene : public platform::Component {};

}  // namespace scrivora
