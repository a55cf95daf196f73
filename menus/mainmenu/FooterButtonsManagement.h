#pragma once
// The main menu's social-link footer: exactly one of the Discord and QQ buttons shows, the
// QQ one for a Chinese UI language. It follows every language change while it lives.
#include "app/text/Localisation.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class FooterButtonsManagement final : public platform::Component {
public:
    explicit FooterButtonsManagement(Localisation& loc) : loc_(loc) {}

    platform::Handle<platform::SceneObject> DiscordButton;
    platform::Handle<platform::SceneObject> QQButton;

    // Flips the active state of `object` (bound to footer buttons).
    static void ToggleVisibility(platform::SceneObject* object);
    void ShowButtonForLanguage();

protected:
    void OnStarted() override;
    void OnDestroyed() override { languageChanged_.Reset(); }

private:
    Localisation& loc_;
    platform::Event<>::Scoped languageChanged_;
};

}  // namespace scrivora
