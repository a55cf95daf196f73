// The desktop settings menu (opened, a language preview, Cancel; the volume sliders, the
// fifteen shortcut rows and reset-all), the profile page of a rate-limited player and a
// phone's with its referral section, and the room-code box with a valid and an invalid code, built in
// the software renderer over a real dialog manager and compared with the references in
// menus/tests/data. SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them; look before committing.
#include <gtest/gtest.h>

#include "app/audio/AudioSettings.h"
#include "app/dialogs/GetTextPromptBox.h"
#include "menus/keyboard/ClientKeyboard.h"
#include "menus/keyboard/KeyboardButtonLink.h"
#include "core/GlobalVars.h"
#include "menus/frontdoor/RoomCodePrompt.h"
#include "menus/screens/ProfilePageScreen.h"
#include "menus/screens/SettingsMenuScreen.h"
#include "menus/tests/MenuRigOptions.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/ui/ScreenRig.h"
#include "ui/forms/FormsContext.h"
#include "ui/forms/rows/SoundButton.h"

namespace scrivora {
namespace {

using namespace std::chrono_literals;
// Builds the real menu screens on a 640 by 360 canvas, works their controls and checks widget
// state, stored values and service calls beside the rendered images. Each test starts from a
// Screen, which supplies the dialog manager, the localization, the preference store and the
// canvas. The test then fills a services struct with pointers to its own fakes, builds the page,
// activates it and lets frames run before it reads or renders. Those fakes are locals and must
// stay alive while the page uses them.
constexpr int kWidth = 640, kHeight = 360;

struct Screen {
    testing::DialogRig rig;
    std::shared_ptr<platform::MemoryKeyValueStore> prefs = std::make_shared<platform::MemoryKeyValueStore>();
    platform::SceneObject* canvas = nullptr;

    Screen() {
        // The screen settings are shared by the whole process, so the size is set before the
        // canvas is built.
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        auto* camera = platform::SceneObject::Create(rig.scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
        canvas = &MakeScreenCanvas(rig.scene.runtime, "MenuCanvas");
    }
    platform::RgbaImage Render() {
        // Each call moves the scene on by two frames before the picture is taken, so rendering
        // also advances running animations.
        rig.Frames(2);
        return testsupport::RenderScreen(kWidth, kHeight);
    }
};

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("menus/tests/data", actual, name);
}

TEST(FrontDoorScreen, SettingsMenuOpenedPreviewedAndCancelled) {
    Screen s;
    platform::ScriptedDisplaySettings display;
    // Two modes have the same size and differ only in refresh rate, which the caption checked
    // below leaves out.
    display.modes = {{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}};
    display.frameRate = 120;
    MenuSettingsServices services;
    services.preferences = s.prefs.get();
    services.loc = s.rig.loc.get();
    services.boxes = s.rig.manager;
    services.display = &display;
    services.inMainMenuScene = [] { return true; };
    auto* menu = BuildDesktopSettingsMenu(*s.canvas, services);
    menu->Object().SetActive(true);
    ExpectScreen(s.Render(), "settings-menu-opened.png");
    EXPECT_EQ(menu->ResolutionDropdown->captionText->Text(), "1920x1080");
    EXPECT_EQ(menu->FPSDropdown->captionText->Text(), "120");

    // Choosing a language applies it at once as a preview: the title is German before anything is
    // confirmed.
    menu->LanguageDropdown->SetValue(static_cast<int>(Language::German));
    EXPECT_EQ(s.rig.loc->ActiveLanguage(), Language::German);
    // The title is found by its object name, so renaming that object in the menu builder breaks
    // this lookup.
    auto* title = menu->Object().FindChild("Title")->GetComponent<platform::Label>();
    EXPECT_EQ(title->Text(), "Einstellungen");
    ExpectScreen(s.Render(), "settings-menu-german.png");

    // Cancel must undo the preview as well as close the menu.
    menu->Cancel();
    EXPECT_EQ(s.rig.loc->ActiveLanguage(), Language::English);
    EXPECT_FALSE(menu->Object().ActiveSelf());
    // The key is absent after Cancel, so neither showing the menu nor leaving it this way stored
    // that setting.
    EXPECT_FALSE(s.prefs->HasKey("mfps"));
    ExpectScreen(s.Render(), "settings-menu-cancelled.png");
}

TEST(FrontDoorScreen, SettingsMenuVolumesShortcutRowsAndResetAll) {
    Screen s;
    // The volumes refer to the preference store in s, so they are declared after it and destroyed
    // before it.
    AudioSettings volumes{*s.prefs};
    FormsContext forms;
    std::vector<std::pair<float, float>> mixer;
    platform::Input input;
    KeyboardConfigurationServices keys;
    keys.input = &input;
    keys.loc = s.rig.loc.get();
    auto* keyboardObject = platform::SceneObject::Create(s.rig.scene.runtime, "Keyboard");
    InstalledKeyboardShortcuts shortcuts;
    std::shared_ptr<KeyboardConfiguration> keyboard = InstallKeyboardConfiguration(*keyboardObject, keys, shortcuts);
    ComplexInput moved = KeyboardConfiguration::LoadDefault(ShortcutType::Chat);
    moved.KeyCode = InputKey::T;
    // Chat is moved to T before the menu is built, so the rows start from a changed binding and
    // reset-all has something to undo.
    keyboard->SetKey(ShortcutType::Chat, moved, true);

    MenuSettingsServices services;
    services.preferences = s.prefs.get();
    services.loc = s.rig.loc.get();
    services.boxes = s.rig.manager;
    services.keyboard = keyboard.get();
    services.volumes = &volumes;
    services.forms = &forms;
    services.input = &input;
    // Every call is kept as a (music, sound) pair, so the last pair is the mix now in force.
    services.mixerVolumes = [&](float music, float sound) { mixer.emplace_back(music, sound); };
    auto* menu = BuildDesktopSettingsMenu(*s.canvas, services);
    menu->Object().SetActive(true);
    s.rig.Frame();
    // There is one row for each shortcut type, so a new type needs its row here too.
    ASSERT_EQ(menu->KBLinks.size(), static_cast<std::size_t>(kShortcutTypeCount));
    // These are assertions and not expectations because the sliders are dereferenced below.
    ASSERT_NE(menu->MusicButton.Get(), nullptr);
    ASSERT_NE(menu->SoundButtonSlider.Get(), nullptr);
    ExpectScreen(s.Render(), "settings-menu-volumes-and-shortcuts.png");

    // A slider sets the stored volume and the mixer at once; Cancel brings both back.
    menu->MusicButton->Slider->SetValue(0.2f);
    EXPECT_FLOAT_EQ(volumes.MusicVolume.Value(), 0.2f);
    ASSERT_FALSE(mixer.empty());
    EXPECT_FLOAT_EQ(mixer.back().first, 0.2f);
    menu->SoundButtonSlider->Slider->SetValue(0.9f);
    EXPECT_FLOAT_EQ(mixer.back().second, 0.9f);
    menu->Cancel();
    // Cancel restores the values from before the sliders moved. Music returns from 0.2 to 0.5 and
    // sound from 0.9 to 0.5, and the mixer is told again, not just the stored setting.
    EXPECT_FLOAT_EQ(volumes.MusicVolume.Value(), 0.5f);
    EXPECT_FLOAT_EQ(mixer.back().first, 0.5f);
    EXPECT_FLOAT_EQ(mixer.back().second, 0.5f);

    // Reset-all gives every row its default, which the bindings take on OK only.
    menu->Object().SetActive(true);
    // The menu was closed by Cancel, so it is opened again and given a frame before its rows are
    // used.
    s.rig.Frame();
    auto* reset = menu->Object().FindChild("Shortcuts")->FindChild("ResetAll")->GetComponent<platform::Button>();
    reset->onClick.Invoke();
    // Right after the reset the live binding is still T, because the rows hold the defaults as a
    // pending change until Ok.
    EXPECT_EQ(keyboard->CurrentSetKey(ShortcutType::Chat).KeyCode, InputKey::T);
    menu->Ok();
    EXPECT_EQ(keyboard->CurrentSetKey(ShortcutType::Chat).KeyCode,
              KeyboardConfiguration::LoadDefault(ShortcutType::Chat).KeyCode);
}

// An account that passes the login, record and email checks, so the rate limit is what holds back
// the name change. Its name contains a rich-text tag, so the reference image also covers how such
// a name is drawn.
struct RateLimited final : AccountView {
    TimePoint until;
    bool LoginFinished() const override { return true; }
    bool HasRecord() const override { return true; }
    bool EmailVerified() const override { return true; }
    std::string UserName() const override { return "Ink<color=red>Fox"; }
    std::optional<std::chrono::seconds> RateLimitRemaining(TimePoint now) const override {
        // At the exact end of the limit there is no remaining time to report, so the caller never
        // gets zero or a negative duration.
        if (until <= now) return std::nullopt;
        return std::chrono::duration_cast<std::chrono::seconds>(until - now);
    }
};

TEST(FrontDoorScreen, ProfilePageOfARateLimitedPlayer) {
    Screen s;
    RateLimited account;
    // A fixed clock keeps the countdown, and with it the reference image, the same in every run.
    AccountView::TimePoint now{std::chrono::hours(480000)};
    account.until = now + 26h + 3min + 4s;
    ProfileServices services;
    services.account = &account;
    services.loc = s.rig.loc.get();
    services.now = [&] { return now; };
    auto* page = BuildProfilePage(*s.canvas, services);
    page->Object().SetActive(true);
    s.rig.Frame();
    // 26 h 3 min 4 s is one day and 02:03:04, written as days, a dot, then the time. The search
    // allows for other text or markup around it.
    EXPECT_NE(page->NameChangeTimerRichText->Text().find("01.02:03:04"), std::string::npos);
    EXPECT_FALSE(page->NameChangeButton->Interactable());
    ExpectScreen(s.Render(), "profile-rate-limited.png");
}

// A verified account whose creation time is set by the test, because the offer to enter a referrer
// depends on the account's age.
struct NewPhoneAccount final : AccountView {
    TimePoint created;
    bool LoginFinished() const override { return true; }
    bool HasRecord() const override { return true; }
    bool EmailVerified() const override { return true; }
    std::string UserName() const override { return "InkFox"; }
    std::string TitleUserId() const override { return "T-INKFOX"; }
    std::optional<TimePoint> CreationDate() const override { return created; }
};

// Three invited players, one of whom played enough; the referrer "Mole" is not known.
struct ThreeReferrals final : ReferralClient {
    int fetches = 0;
    std::vector<std::string> submitted;
    void RetrieveReferrals(const std::string&, std::function<void(const Counts&)> ok, std::function<void()>) override {
        ++fetches;
        // The answer arrives inside the call, so the page must accept its counts before
        // RetrieveReferrals has returned.
        ok({3, 1});
    }
    void RefererValidation(const std::string& name, std::function<void()>,
                           std::function<void(ReferralError)> failed) override {
        // The name is recorded before the failure is reported, so a test can check exactly what
        // the page sent.
        submitted.push_back(name);
        failed(ReferralError::ReferrerNotFound);
    }
};

TEST(FrontDoorScreen, PhoneProfilePageShowsTheReferralProgressAndTheReferrerEntry) {
    Screen s;
    // The flag is global and has to be set before the page is built, since the phone layout with
    // its referral section depends on it.
    GlobalVars::SetIsMobile(true);
    NewPhoneAccount account;
    AccountView::TimePoint now{std::chrono::hours(480000)};
    account.created = now - 10h;
    ThreeReferrals referrals;
    ProfileServices services;
    services.account = &account;
    services.referral = &referrals;
    services.loc = s.rig.loc.get();
    services.now = [&] { return now; };
    auto* page = BuildProfilePage(*s.canvas, services);
    page->Object().SetActive(true);
    s.rig.Frame();
    ASSERT_EQ(page->ReferralSceneObjects.size(), 1u);
    EXPECT_TRUE(page->ReferralSceneObjects[0]->ActiveSelf());
    // Opening the page asks the service once, and the later frames have no part in this count.
    EXPECT_EQ(referrals.fetches, 1);
    // Progress uses the second count, the players who played enough: {3, 1} shows 1 of 2, not 3 of
    // 2.
    EXPECT_EQ(page->RewardProgressText->Text(), "<size=+14>1</size>/2") << "one of the two of the first reward";
    EXPECT_TRUE(page->ReferrerEnterButton->ActiveSelf()) << "created 10 h ago, never referred";
    s.rig.Frames(40);  // the bar eases to one half over 0.5 s
    ExpectScreen(s.Render(), "profile-phone-referral.png");

    page->ReferrerEnterButton->GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_TRUE(page->ReferrerPage->ActiveSelf());
    page->ReferrerNameSubmitButton->onClick.Invoke();
    EXPECT_TRUE(referrals.submitted.empty()) << "a blank name never reaches the service";
    page->ReferrerInputField->SetText("  Mole ");
    page->ReferrerNameSubmitButton->onClick.Invoke();
    // Surrounding blanks are removed before sending, so "  Mole " reaches the service as "Mole".
    // The list also shows that it was sent once.
    EXPECT_EQ(referrals.submitted, std::vector<std::string>{"Mole"});
    EXPECT_EQ(page->ReferrerNameSubmitErrorText->Text(), s.rig.loc->GetLoc(TranslateKey::ReferralErrorUserNotFound));
    // The button must be usable again after a failure, or the player couldn't correct the name and
    // retry.
    EXPECT_TRUE(page->ReferrerNameSubmitButton->Interactable());
    ExpectScreen(s.Render(), "profile-phone-referrer-entry.png");
    // Later tests in the same process would otherwise build phone layouts.
    GlobalVars::SetIsMobile(false);
}

TEST(FrontDoorScreen, RoomCodeBoxWithAValidAndAnInvalidCode) {
    Screen s;
    std::vector<std::string> joined;
    RoomCodePromptServices services;
    services.boxes = s.rig.manager;
    services.loc = s.rig.loc.get();
    services.clickSound = NullSeam{"the screen is checked, not its sounds"};
    services.joinByRoomCode = [&](const std::string& c) { joined.push_back(c); };
    // The join callback refers to the joined list, which is declared before the prompt and so
    // outlives it.
    RoomCodePrompt prompt(std::move(services));
    prompt.OpenPrompt();
    s.rig.Frames(3);
    auto* box = s.rig.Last<GetTextPromptBox>();
    // The rest of the test dereferences the box, so it must stop here if the manager shows none.
    ASSERT_NE(box, nullptr);
    // This code has four characters, as "qwik" below does, so a bare character count would not
    // tell the valid one from the invalid one.
    box->InputField->SetText("ab c");
    EXPECT_FALSE(box->OkButton->Interactable());
    ExpectScreen(s.Render(), "roomcode-invalid.png");
    box->InputField->SetText("qwik");
    EXPECT_TRUE(box->OkButton->Interactable());
    ExpectScreen(s.Render(), "roomcode-valid.png");
    box->OkClick();
    // The code is typed in lower case and handed over in upper case, exactly once.
    EXPECT_EQ(joined, std::vector<std::string>{"QWIK"});
}

}  // namespace
}  // namespace scrivora
