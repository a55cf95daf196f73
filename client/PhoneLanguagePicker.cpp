// Runs the phone's first-run language picker over the splash when no UI language is stored.
#include "client/PhoneLanguagePicker.h"

#include "account/PlatformLanguage.h"
#include "app/Bootstrap.h"
#include "app/ClientApp.h"
#include "app/startup/ClientStartup.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "menus/frontdoor/MobileLanguagePicker.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Shows the language picker and holds the start-up back until a language is set.
// ChoosePhoneLanguage collects what the panel needs and starts this step on the panel itself; the
// step waits for the panel's Init, removes the panel and then calls done. The caller continues
// only through done, so each path has to reach it.
platform::TimedStep RunPicker(MobileLanguageSelectPanel* panel, std::function<void()> done) {
    co_await panel->Init();
    LogHelper::Debug("[MobileLanguageSelectPanel] UI language set");
    platform::SceneObject::Destroy(&panel->Object());
    done();
}

}  // namespace

void ChoosePhoneLanguage(Bootstrap& root, const LanguageFlagOf& flagOf, std::function<void()> done) {
    ClientApp* app = root.App();
    ClientStartup* startup = root.Startup();
    if (app == nullptr || startup == nullptr) {
        done();
        return;
    }
    LanguagePanelServices services;
    services.loc = &app->Loc();
    // Asked through the pointer each time, so the panel sees when the start-up becomes
    // initialised; startup must outlive the panel.
    services.bootstrapInitialised = [startup] { return startup->State().Initialised; };
    services.setServerRegionForInitialisation = [startup] { startup->SetServerRegionForInitialisation(); };
    services.defaultPlatformLanguage = [] {
        return PlatformHandler::GetDefaultPlatformLanguage(PlatformHandler::DesktopSystemLocale());
    };
    // Each language row gets an entry even without a picture; its sprite is then null.
    for (const auto& row : kLanguageRows)
        services.flags.emplace_back(row.language, flagOf ? flagOf(row.language) : nullptr);
    const MobileLanguagePickerTexts texts{app->Loc().GetLoc("UIKey.Language"), app->Loc().GetLoc("UIKey.Ok")};
    MobileLanguageSelectPanel& panel = BuildMobileLanguagePicker(root.Runtime(), std::move(services), texts);
    panel.StartStep(RunPicker(&panel, std::move(done)));
}

}  // namespace scrivora
