#pragma once
// The settings menu: a dialog box with a desktop layout (MenuGameSettings_D) and a phone
// layout (MenuGameSettings_M) over this common part. Edits are reversible: most take
// effect on OK; language, full screen, resolution and frame rate take effect at once as a
// preview and Cancel undoes them. Each opening (enable) rebuilds the controls from the
// stored values without raising their change events.
//
// Pending edits are kept under a type tag; a new edit of a tag replaces the tag's pending
// actions, except the language's (cancel-only: the first cancel of the tag stays) and the
// frame rate's cancel, which restores the rate in force when the first pick was made.
#include <optional>
#include <vector>

#include "core/persistence/ReversibleSettings.h"
#include "menus/settings/MenuGameSettingValues.h"
#include "menus/widgets/RequiredStore.h"
#include "menus/settings/MenuSettingsServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Toggle.h"

namespace scrivora {

class SoundButton;

class MenuGameSettings : public platform::Component {
public:
    explicit MenuGameSettings(MenuSettingsServices services)
        : services_(std::move(services)), values_(RequiredStore(services_.preferences, "MenuSettingsServices")) {}

    platform::Handle<platform::Toggle> ImageUploadToggle;
    platform::Handle<platform::Toggle> ClassicBGM;
    std::vector<platform::Handle<platform::SceneObject>> AiCapaButtons;
    platform::Handle<SoundButton> MusicButton;
    platform::Handle<SoundButton> SoundButtonSlider;
    ReversibleSettings<> reversibleSettings;
    bool RestartReqChange = false;

    // The crash report's "playerTitleId", "playerMasterId" and "platformId": the identity's
    // ids, each empty without it, all three empty while data collection is off.
    static void ConfigureCrashAnalytics(platform::CrashReporter& reporter, bool allowDataCollection,
                                        const CrashIdentity& identity);

    virtual void Opening();
    virtual void Ok();
    virtual void Cancel();

    void SetAllowImageUpload(bool on);
    void SetClassicBGM(bool on);
    void PerformMLCapaCheck();
    void OnConfirmPerformCheck();
    void ShowLinkAccountBox();

    MenuGameSettingValues& Values() { return values_; }
    const MenuSettingsServices& Services() const { return services_; }

protected:
    void OnEnabled() override { Opening(); }
    void Play(const std::function<void()>& sound) const {
        if (sound) sound();
    }
    void HideBox();
    void ShowInfo(TranslateKey key, bool force = false);
    bool MLCapable() const { return services_.mlCapable && services_.mlCapable(); }
    // Changes the UI language now; Cancel returns to the language before the first change.
    void PreviewLanguage(Language language);
    const std::vector<RegionChoice>& Regions() const;

    MenuSettingsServices services_;
    MenuGameSettingValues values_;

private:
    platform::Event<bool>::Scoped imageUploadListener_, classicListener_;
};

}  // namespace scrivora
