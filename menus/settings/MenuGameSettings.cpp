// The settings menu's common part for both layouts: regions, opening and closing.
#include "menus/settings/MenuGameSettings.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"
#include "ui/forms/rows/SoundButton.h"

namespace scrivora {

// Fills the shared settings controls from the stored values and turns changes to them into pending
// edits. Opening drops the old listeners, sets the toggles and listens again; the handlers then
// queue actions in reversibleSettings under a tag. Ok runs the queued applies and Cancel reverts
// them, and both close the menu through HideBox. RestartReqChange carries the need for a restart
// note from the edits to Ok, so Opening and Cancel clear it.
std::vector<RegionChoice> DefaultRegionChoices() {
    return {{ServerRegion::Global, "UIKey.RegionGlobal", true}, {ServerRegion::ASIA, "UIKey.RegionASIA", true}};
}

void MenuGameSettings::ConfigureCrashAnalytics(platform::CrashReporter& reporter, bool allowDataCollection,
                                               const CrashIdentity& identity) {
    // The two player ids need both consent and a login, the platform id only consent: a logged-out
    // player who allows collection still reports the platform id. All three keys are written on
    // each call, so turning consent off also overwrites ids set earlier.
    const bool named = allowDataCollection && identity.loggedIn;
    reporter.SetMetadata("playerTitleId", named ? identity.titleUserId : std::string());
    reporter.SetMetadata("playerMasterId", named ? identity.masterUserId : std::string());
    reporter.SetMetadata("platformId", allowDataCollection && identity.platformUserOrDeviceId
                                           ? *identity.platformUserOrDeviceId
                                           : std::string());
}

const std::vector<RegionChoice>& MenuGameSettings::Regions() const {
    // Static because the method returns a reference, which has to outlive the call. Only an empty
    // table falls back; one whose entries are all disabled is returned as it is.
    static const std::vector<RegionChoice> fallback = DefaultRegionChoices();
    return services_.regions.empty() ? fallback : services_.regions;
}

void MenuGameSettings::Opening() {
    RestartReqChange = false;
    imageUploadListener_.Reset();
    classicListener_.Reset();
    if (auto* toggle = ImageUploadToggle.Get()) {
        toggle->SetIsOnWithoutNotify(values_.AllowDataCollection.Value());
        imageUploadListener_ = {toggle->onValueChanged, [this](bool on) { SetAllowImageUpload(on); }};
    }
    if (auto* toggle = ClassicBGM.Get()) {
        toggle->SetIsOnWithoutNotify(values_.PEnableClassicBGM.Value());
        classicListener_ = {toggle->onValueChanged, [this](bool on) { SetClassicBGM(on); }};
    }
    // The buttons offer the capability check, so they show only while the device has not passed
    // it.
    const bool capable = MLCapable();
    for (auto& button : AiCapaButtons)
        if (auto* object = button.Get()) object->SetActive(!capable);
}

void MenuGameSettings::SetAllowImageUpload(bool on) {
    Play(services_.toggleSound);
    reversibleSettings.AddApply("analysis", [this, on] {
        values_.AllowDataCollection.SetValue(on);
        if (services_.writeDataAccepted) services_.writeDataAccepted(on);
    });
}

void MenuGameSettings::SetClassicBGM(bool on) {
    Play(services_.toggleSound);
    reversibleSettings.AddApply("classicbgm", [this, on] {
        values_.PEnableClassicBGM.SetValue(on);
        // Raised inside the apply action, so an edit that is never applied asks for no restart. Ok
        // reads the flag after running the applies and therefore sees it.
        RestartReqChange = true;
    });
}

void MenuGameSettings::PreviewLanguage(Language language) {
    if (!services_.loc) return;
    const Language before = services_.loc->ActiveLanguage();
    // The active language is read before the switch. Going English, Deutsch, Polski, the second
    // call captures Deutsch, but the tag keeps its first cancel, so Cancel returns to English.
    reversibleSettings.AddCancel("lang", [this, before] {
        if (services_.loc) services_.loc->SetLanguage(before);
    });
    services_.loc->SetLanguage(language);
}

void MenuGameSettings::ShowInfo(TranslateKey key, bool force) {
    if (!services_.boxes) return;
    services_.boxes->ShowInfoBox(services_.loc ? services_.loc->GetLoc(key) : EnumToString(key), force);
}

void MenuGameSettings::HideBox() {
    if (services_.boxes && services_.boxes->DisableBox(this)) return;
    // A menu the manager does not hold (built into a screen) is hidden here; one in a
    // cached box stays active, so the box shows it again when it opens.
    if (Object().ActiveSelf()) Object().SetActive(false);
}

void MenuGameSettings::Ok() {
    // Applies come first because they may raise RestartReqChange. The menu is hidden before the
    // restart note is shown, so the note does not open over a menu that is about to close.
    reversibleSettings.ApplyOnce();
    Play(services_.backSound);
    HideBox();
    if (RestartReqChange) {
        RestartReqChange = false;
        ShowInfo(TranslateKey::RestartToApply);
    }
}

void MenuGameSettings::Cancel() {
    RestartReqChange = false;
    if (auto* slider = MusicButton.Get()) slider->Revert();
    if (auto* slider = SoundButtonSlider.Get()) slider->Revert();
    reversibleSettings.Revert();
    Play(services_.backSound);
    HideBox();
}

void MenuGameSettings::PerformMLCapaCheck() {
    Play(services_.clickSound);
    // Without a box manager nobody can be asked, so the check runs at once.
    if (!services_.boxes) {
        OnConfirmPerformCheck();
        return;
    }
    const std::string text = services_.loc ? services_.loc->GetLoc(TranslateKey::PerformMLCapaWarning)
                                           : EnumToString(TranslateKey::PerformMLCapaWarning);
    services_.boxes->ShowPromptBox(text, [this] { OnConfirmPerformCheck(); });
}

void MenuGameSettings::OnConfirmPerformCheck() {
    if (services_.performMLCheck) services_.performMLCheck();
    // Capability is asked again after the check has run, so the message reflects its result. The
    // buttons are hidden on failure too; the next Opening shows them again if the device is still
    // not capable.
    ShowInfo(MLCapable() ? TranslateKey::MLCapaSuccess : TranslateKey::MLCapaFail);
    for (auto& button : AiCapaButtons)
        if (auto* object = button.Get()) object->SetActive(false);
}

void MenuGameSettings::ShowLinkAccountBox() {
    if (services_.boxes) services_.boxes->ShowAccountLinkBox();
}

}  // namespace scrivora
