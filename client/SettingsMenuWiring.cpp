// The settings menu's services of one client, and the dialog manager's settings box (the
// pause menu's Settings button) built as the same menu.
#include "app/audio/MenuSounds.h"
#include "app/audio/ZoAudioSourceManager.h"
#include "app/dialogs/DefaultBoxTemplates.h"
#include "client/MainMenuRoot.h"
#include "match/MatchContext.h"
#include "match/widgets/SmallWidgets.h"
#include "menus/screens/SettingsMenuScreen.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "ui/forms/FormsContext.h"

namespace scrivora {

MenuSettingsServices MainMenuRoot::SettingsServices() {
    ClientApp& app = d_.app;
    MenuWidgetServices sounds;
    sounds.audio = &app.Audio();
    MenuSettingsServices settings;
    settings.preferences = &app.Client().Preferences();
    settings.loc = &app.Loc();
    settings.boxes = &app.Boxes();
    settings.keyboard = d_.keyboard;
    settings.display = d_.display;
    // The safety options are the match framework's, read by the rest of the game too.
    if (d_.match != nullptr) settings.safety = &d_.match->Safety();
    settings.clickSound = [sounds] { sounds.ClickSound(); };
    settings.backSound = [sounds] { sounds.BackSound(); };
    // The settings' switches (the safety section's too) play the toggle sound.
    settings.toggleSound = [sounds] {
        if (const MenuSounds* menu = sounds.Sounds()) menu->ToggleSound();
    };
    if (!settingsForms_) {
        settingsForms_ = std::make_unique<FormsContext>();
        settingsForms_->hooks.buttonClick = settings.clickSound;
    }
    settings.forms = settingsForms_.get();
    settings.volumes = &app.Audio().Settings();
    settings.kit = d_.kit;
    ConnectSettings(settings);
    return settings;
}

void MainMenuRoot::InstallSettingsBox() {
    BoxVariants variants = DefaultBoxTemplates()[BoxKind::GameSettings];
    std::weak_ptr<bool> alive = alive_;
    variants.desktop = [this, alive](platform::SceneObject& root, BoxManager&) {
        if (alive.expired()) return;
        // Shown whenever its box is: the box's canvas hides and shows it.
        platform::SceneObject& menu = BuildDesktopSettingsMenu(root, SettingsServices())->Object();
        menu.SetActive(true);
        // Its lists scroll under the wheel, not the brush size of a canvas behind it.
        menu.AddComponent<ScrollBrushSizeDisabler>()->ScrollListener = [&drawing = d_.app.Drawing()](bool active) {
            drawing.SetBrushScrollActive(active);
        };
    };
    d_.app.Boxes().SetTemplate(BoxKind::GameSettings, std::move(variants));
}

}  // namespace scrivora
