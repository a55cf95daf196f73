// The time and tool sections on the real settings page: the pickers' mapping (rounds,
// chain length labels, the time table with its doubled 9001 and the typed-value notch),
// the phone's number fields and popups, the tool controls' two values, and Cancel.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/BoxWidgets.h"
#include "lobby/settings/TimeToolSectionsBuilder.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using lobby_test::FakeMatchLink;

// Builds the real match settings page in a hosted lobby and drives its controls as a player would.
// A changed control is held as a pending change until OK, or a direct Apply, writes it to the live
// game spec; showing a record goes the other way, from a spec to the controls. The phone
// components are not part of the built page, so their tests create them on the canvas and apply
// them through the page's options. The click count lets a test see how often control handlers ran.
struct CountingSounds final : UiSounds {
    int clicks = 0;
    void PlayOneShot(const UiClip&, float, float) override {}
    void ButtonClick() override { ++clicks; }
    void ButtonBack() override {}
};

class TimeAndToolSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        lobby_test::StartHostedLobby(link, sync, party);
        services.settings = &settings;
        services.state = &state;
        services.setPlayerLimitMin = NullSeam{"no player-limit control beside this page"};
        services.sounds = &sounds;
        services.chat = &chat;
        services.languageChanged = &languageChanged;
        texts.prefix = language + ":";
        services.uiTexts = &texts;
        // Spells out the key and its values, so key MaxNum with number 2 gives "en:MaxNum
        // number=2". The language is read at each call, while texts.prefix holds its own copy and
        // has to be set again by hand when the language changes.
        services.localiseSmart = [this](const std::string& key, const std::map<std::string, std::string>& values) {
            std::string text = language + ":" + key;
            for (const auto& [name, value] : values) text += " " + name + "=" + value;
            return text;
        };
        holder = platform::SceneObject::Create("Holder");
        canvas = platform::SceneObject::Create("Canvas");
        // The page comes first because the sections are built onto it and into its settings
        // window. Values are then restored, set for the host and the options opened, so each test
        // starts from an open page with a live spec behind it.
        page = BuildMatchSettingsPage(*holder, *canvas, services, party);
        sections = BuildTimeAndToolSections(page, services, *page.options->SettingsWindow);
        frames.Frame();
        page.options->RestoreFromPersistedValues(false);
        page.options->SetValuesForHost();
        page.options->OpenMatchOptions(false, true);
        frames.Frame();
    }
    // Detaches the party while the sync controller still lives; the fixture's members are
    // destroyed only after TearDown.
    void TearDown() override { party.SetLobbySync(nullptr); }

    GameSpec& Spec() { return *sync->GameSpec; }
    TimeSettings& Time() { return *sections.time; }
    void Show(const GameSpec& spec) { Time().SetValues(&spec); }

    testsupport::SteppedRuntime frames;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    LobbyPartyContext party;
    platform::MemoryKeyValueStore store;
    LobbyMatchSettings settings{store};
    MatchSettingsState state;
    CountingSounds sounds;
    lobby_test::RecordingPartners chat;
    platform::Event<> languageChanged;
    std::string language = "en";
    testsupport::FakeTextLookup texts;
    MatchSettingsServices services;
    platform::SceneObject* holder = nullptr;
    platform::SceneObject* canvas = nullptr;
    MatchSettingsPage page;
    TimeToolSections sections;
};

TEST_F(TimeAndToolSettingsTest, DesktopPickersMapIndicesAndTimesToTheRecord) {
    // Slot 4 stands for five rounds, as the round slots count from zero. Chain slot 0 is recorded
    // as -6 though its label shows the number 2, so a label's number is not always the stored one.
    Time().RoundCount->SlottedSlider->SetValue(4);
    Time().ChainLength->SlottedSlider->SetValue(0);
    Time().RoundTime->SlottedSlider->SetValue(3);  // 90 s
    EXPECT_EQ(Time().ChainLength->ValueText->Text(), "en:MaxNum number=2");
    EXPECT_EQ(Time().PendingChanges(), (std::vector<std::string>{"roundCount", "chainLength", "roundTime"}));
    page.ok->Press();
    EXPECT_EQ(Spec().RoundCount, 5);
    EXPECT_EQ(Spec().ChainLength, -6);
    EXPECT_EQ(Spec().BrushOptions.STime, 90);
    EXPECT_EQ(store.GetInt("roundcount"), 5);
    EXPECT_EQ(store.GetInt("nchainlength"), -6);
    EXPECT_EQ(store.GetInt("gametimes"), 90);
}

TEST_F(TimeAndToolSettingsTest, ShownRecordsSelectTheirNotchesAndLabels) {
    GameSpec spec = Spec();
    spec.ChainLength = 0;
    spec.BrushOptions.STime = 9001;  // stands twice: the first entry wins
    spec.BrushOptions.SGuessTime = 45;
    spec.RoundCount = 2;
    Show(spec);
    EXPECT_EQ(Time().ChainLength->ValueText->Text(), "en:Default");
    // Slots 8 and 9 both start as 9001; picking the first leaves slot 9 free to carry a typed
    // value such as the 45 below.
    EXPECT_EQ(Time().RoundTime->SelectedSlot(), 8);
    EXPECT_EQ(Time().RoundTime->SelectedValue(), 9001);
    // 45 s is not in the table: the typed-value notch (the last, the second 9001)
    // carries it with the postfix.
    EXPECT_EQ(Time().GuessTime->SelectedSlot(), 9);
    EXPECT_EQ(Time().GuessTime->SelectedValue(), 45);
    EXPECT_EQ(Time().GuessTime->ValueText->Text(), "45 en:ShortSeconds");
    EXPECT_EQ(Time().RoundInfo->Text(), "2");
    EXPECT_EQ(Time().DrawTimeInfo->Text(), "en:SecondsShort time=9001");
    spec.ChainLength = 3;
    Show(spec);
    EXPECT_EQ(Time().ChainLength->ValueText->Text(), "en:OverdriveNum number=3");
    EXPECT_TRUE(Time().PendingChanges().empty());  // showing records nothing
    // A language change shows the last record again in the new language.
    language = "ge";
    texts.prefix = language + ":";
    languageChanged.Invoke();
    EXPECT_EQ(Time().ChainLength->ValueText->Text(), "ge:OverdriveNum number=3");
    EXPECT_EQ(Time().DrawTimeInfo->Text(), "ge:SecondsShort time=9001");
    EXPECT_EQ(Time().RoundTime->ValueText->Text(), "9001 ge:ShortSeconds");
}

TEST_F(TimeAndToolSettingsTest, FastModeTakesTheToggleStateAtOk) {
    Time().FastToggle->SetIsOn(true);
    Time().FastToggle->SetIsOnWithoutNotify(false);
    Time().FastToggle->SetIsOnWithoutNotify(true);
    page.ok->Press();
    EXPECT_TRUE(Spec().BrushOptions.FastMode);
    EXPECT_EQ(store.GetInt("fastmode"), 1);
}

// Phone times are typed, so the parse bounds them: numbers are clamped to 10 to 30000 seconds, and
// text that is not wholly a number records nothing. "5" and "-3" become 10 and "99999" becomes
// 30000, but "12x" is refused rather than read as 12. "99999999999" does not fit 32 bits and is
// refused too, not clamped.
TEST_F(TimeAndToolSettingsTest, PhoneFieldsClampTypedTimesAndIgnoreLetters) {
    struct Case {
        std::string typed;
        std::optional<std::int32_t> recorded;
    };
    for (const Case& c : std::vector<Case>{{"5", 10},
                                           {"99999", 30000},
                                           {"45", 45},
                                           {"abc", std::nullopt},
                                           {"12x", std::nullopt},
                                           {"", std::nullopt},
                                           {"-3", 10},
                                           {"99999999999", std::nullopt}})
        EXPECT_EQ(TimeSettings_M::ParsePhoneSeconds(c.typed), c.recorded) << c.typed;

    auto* object = platform::SceneObject::Create("Phone", canvas);
    auto* phone = object->AddComponent<TimeSettings_M>(services);
    phone->RoundTime = boxwidgets::TextInput(*object, "Draw", {0, 0}, {100, 40});
    phone->RoundCount = object->AddComponent<LobbyChoicePopup>();
    phone->ChainLength = object->AddComponent<LobbyChoicePopup>();
    frames.Frame();
    phone->SetValues(&Spec());  // shown records announce nothing
    EXPECT_TRUE(phone->PendingChanges().empty());
    // SetText fills the field and the end-of-edit event commits it; the handler then writes the
    // clamped 10 back into the field.
    phone->RoundTime->SetText("5");
    phone->RoundTime->onEndEdit.Invoke("5");
    EXPECT_EQ(phone->RoundTime->Text(), "10");
    phone->RoundTime->SetText("letters");
    phone->RoundTime->onEndEdit.Invoke("letters");
    EXPECT_EQ(phone->RoundTime->Text(), "letters");  // kept, nothing recorded
    // Popup value 1 means two rounds, but the chain popup's value is recorded as it stands, so 4
    // stays 4. The desktop chain slider, where slot 0 is -6, maps differently.
    phone->RoundCount->SetValue(1);
    phone->ChainLength->SetValue(4);
    phone->Apply(*page.options);
    EXPECT_EQ(Spec().BrushOptions.STime, 10);
    EXPECT_EQ(Spec().RoundCount, 2);
    EXPECT_EQ(Spec().ChainLength, 4);
}

TEST_F(TimeAndToolSettingsTest, ToolControlsWriteOnlySingleOrRgb) {
    ToolSettings& tools = *sections.tools;
    GameSpec spec = Spec();
    spec.BrushOptions.ColorMode = GameColorMode::RGB;
    spec.BrushOptions.MultipleBrushes = true;
    tools.SetValues(&spec);
    // The dropdown index is not the enum value: entry 1 is RGB, whose number is 3, and entry 0 is
    // Single. A plain cast between the two would give a wrong mode.
    EXPECT_EQ(tools.ColorDropdown->Value(), 1);
    EXPECT_EQ(tools.BrushDropdown->Value(), 1);
    tools.ColorDropdown->SetValue(0);
    page.ok->Press();
    EXPECT_EQ(Spec().BrushOptions.ColorMode, GameColorMode::Single);
    EXPECT_EQ(store.GetString("colormode"), "Single");
    page.options->OpenMatchOptions();
    tools.ColorDropdown->SetValue(1);
    page.ok->Press();
    EXPECT_EQ(Spec().BrushOptions.ColorMode, GameColorMode::RGB);
    EXPECT_EQ(static_cast<int>(Spec().BrushOptions.ColorMode), 3);

    // Cancel shows the record again; the change that showing records holds the record's
    // own value, so a later OK leaves the colour as it is.
    page.options->OpenMatchOptions();
    // Cancel must drop this edit; the dropdown going back to 1 and the last OK leaving RGB in the
    // spec show both halves of that.
    tools.ColorDropdown->SetValue(0);
    page.cancel->Press();
    EXPECT_EQ(tools.ColorDropdown->Value(), 1);
    page.options->OpenMatchOptions();
    page.ok->Press();
    EXPECT_EQ(Spec().BrushOptions.ColorMode, GameColorMode::RGB);
}

// Unlike the phone time fields, these switches run their handlers when a record is shown, so
// showing one counts two clicks and lists both settings as pending although the player touched
// nothing.
TEST_F(TimeAndToolSettingsTest, PhoneSwitchesAnnounceEveryShownRecord) {
    const UiKitContext kit;
    auto* object = platform::SceneObject::Create("PhoneTools", canvas);
    auto* tools = object->AddComponent<ToolSettings_M>(services);
    tools->ColorOption = object->AddComponent<TwoOptionToggle>(kit);
    tools->BrushOption = object->AddComponent<TwoOptionToggle>(kit);
    frames.Frame();
    GameSpec spec = Spec();
    spec.BrushOptions.ColorMode = GameColorMode::RGB;
    spec.BrushOptions.MultipleBrushes = true;
    const int clicks = sounds.clicks;
    tools->SetValues(&spec);
    EXPECT_EQ(tools->ColorOption->State, TwoOptionToggleState::Opt2);
    EXPECT_EQ(tools->BrushOption->State, TwoOptionToggleState::Opt2);
    EXPECT_EQ(sounds.clicks, clicks + 2);  // kept as designed: both handlers run
    EXPECT_EQ(tools->PendingChanges(), (std::vector<std::string>{"colorMode", "brush"}));
    // Replaces the pending colour with Single. The brush is not touched, so the value announced by
    // showing the record is what Apply writes for it.
    tools->ColorOption->SetOpt1(true);
    tools->Apply(*page.options);
    EXPECT_EQ(Spec().BrushOptions.ColorMode, GameColorMode::Single);
    EXPECT_TRUE(Spec().BrushOptions.MultipleBrushes);
}

}  // namespace
}  // namespace scrivora
