// A settings panel built in code (three shortcut rows, a number-field filter and two popup
// selectors) in the software renderer, driven by scripted clicks and keys and compared
// with reference screenshots (menus/tests/data); its values survive rebuilding the scene
// and reopening the real SQLite preference file.
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them before committing.
#include <gtest/gtest.h>

#include <memory>

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "menus/keyboard/ClientKeyboard.h"
#include "menus/screens/MenuWidgetBuilders.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora {
namespace {

using platform::KeyCode;
using platform::Vector2;

// Drives a small settings page with scripted clicks and keys, then builds it again over the
// reopened preference file and expects the same values. SettingsScreen owns the store, the input
// and the scene; its OpenStore makes the store and the keyboard configuration, and Load runs
// Build, which fills `panel` with the new widgets. OpenStore therefore has to come before Load,
// both at the start and for the rebuild. Script steps are only queued; Run plays them frame by
// frame.
constexpr int kWidth = 640, kHeight = 360;

// What one build of the "Settings" scene made.
struct Panel {
    KeyboardButtonLink* brush = nullptr;
    KeyboardButtonLink* eraser = nullptr;
    KeyboardButtonLink* undo = nullptr;
    InputfieldNumberFilterControl* minPlayers = nullptr;
    PopupSelectorText* language = nullptr;
    PopupSelectorText* rounds = nullptr;
    platform::Label* result = nullptr;
};

// The client around the panel: what outlives a scene load is held here or under `kept`, and what a
// load replaces is reached through `panel`.
struct SettingsScreen {
    // Declared first and so destroyed last: the store has closed its file before the folder goes.
    testsupport::TempDir folder;
    std::shared_ptr<platform::SqliteKeyValueStore> store;
    platform::Input input;
    platform::ScriptedInputSource script;
    platform::MemoryKeyValueStore languageStore;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    std::unique_ptr<Localisation> loc;
    platform::testing::UiTestScene scene;
    // Parent of the camera, the event system and the keyboard driver, which have to survive
    // loading the "Settings" scene.
    platform::SceneObject* kept = nullptr;
    InstalledKeyboardShortcuts shortcuts;
    std::shared_ptr<KeyboardConfiguration> keyboard;
    // Configurations replaced by OpenStore, held until the fixture ends.
    std::vector<std::shared_ptr<KeyboardConfiguration>> retired;
    Panel panel;

    SettingsScreen() {
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        tables.Start(std::string(SCRIVORA_SOURCE_DIR) + "/assets/texts");
        loc = std::make_unique<Localisation>(languageStore, tables);
        kept = platform::SceneObject::Create(scene.runtime, "Kept");
        kept->KeepAcrossSceneLoads();
        auto* camera = platform::SceneObject::Create(scene.runtime, "Camera", kept)->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
        auto* events =
            platform::SceneObject::Create(scene.runtime, "EventSystem", kept)->AddComponent<platform::EventSystem>();
        // The same Input goes to the keyboard configuration in OpenStore, so one scripted key
        // press reaches both the widgets and the shortcut recording.
        events->SetInput(&input);
        events->SetInputSource(&script);
        // Build runs on each load of the scene, not here; at that time `keyboard` and `store` must
        // be set.
        scene.runtime.Scenes().RegisterScene("Settings", [this](platform::Scene&) { Build(); });
        OpenStore();
    }
    ~SettingsScreen() { shortcuts.Install(nullptr); }

    // A new start of the client: the preference file opened again, the bindings loaded.
    void OpenStore() {
        if (keyboard) retired.push_back(std::move(keyboard));  // the old scene's rows still point at it
        // Assigning alone would open the new store while the old one still had the file open.
        // Releasing the old one first makes this a real reopening, with only what reached the
        // file.
        store.reset();
        store = std::make_shared<platform::SqliteKeyValueStore>(folder / "preferences.sqlite");
        KeyboardConfigurationServices services;
        services.store = store.get();
        services.input = &input;
        services.loc = loc.get();
        // The old driver goes at once, so that `kept` has just one child named "Keyboard" and the
        // next call finds the right one.
        if (auto* old = kept->FindChild("Keyboard")) platform::SceneObject::DestroyImmediate(old);
        auto* driverObject = platform::SceneObject::Create(scene.runtime, "Keyboard", kept);
        keyboard = InstallKeyboardConfiguration(*driverObject, services, shortcuts);
    }

    // The widgets keep their values in the preference file open now.
    MenuWidgetServices Widgets() const { return {.store = store.get()}; }

    void Build() {
        // The pointers of the previous build belong to a scene that has been replaced.
        panel = {};
        auto* root = &MakeScreenCanvas(scene.runtime, "SettingsCanvas");
        auto* page = boxwidgets::Panel(*root, "Page", {0, 0}, {1240, 680}, boxwidgets::PanelColour());
        boxwidgets::Text(page->Object(), "Title", {0, 300}, {800, 60}, "Settings", 44);
        auto& rows = boxwidgets::Place(page->Object(), "Shortcuts", {-200, 170}, {800, 220});
        panel.brush = BuildShortcutRow(rows.Object(), *keyboard, ShortcutType::Brush, {0, 70});
        panel.eraser = BuildShortcutRow(rows.Object(), *keyboard, ShortcutType::Eraser, {0, 0});
        panel.undo = BuildShortcutRow(rows.Object(), *keyboard, ShortcutType::UndoStroke, {0, -70});

        auto& lobbies = boxwidgets::Place(page->Object(), "Lobbies", {380, 170}, {400, 300});
        auto* manager = lobbies.Object().AddComponent<ListFilterManager<int>>();
        auto& filters = boxwidgets::Place(lobbies.Object(), "Filters", {0, 80}, {400, 60});
        panel.minPlayers = BuildNumberFieldFilter(filters.Object(), "MinPlayers", {0, 0}, "Min. players", Widgets());
        panel.result = boxwidgets::Text(lobbies.Object(), "Result", {0, -60}, {400, 50}, "", 28);
        // The callbacks below capture the widget pointers by value, so they keep to the widgets of
        // their own build and do not follow `panel` to a later one.
        auto* control = panel.minPlayers;
        manager->source = [] { return std::vector<int>{2, 5, 9, 12}; };
        manager->buildStack = [control](FilterStack<int>& stack) {
            // An empty field adds no filter, and all four numbers pass.
            if (control->Value.empty()) return;
            const int min = std::stoi(control->Value);
            stack.Add([min](std::vector<int> list) {
                // With 7 typed, 2 and 5 are dropped and 9 and 12 stay, which gives "Lobbies shown:
                // 2".
                std::erase_if(list, [min](int v) { return v < min; });
                return list;
            });
        };
        auto* result = panel.result;
        manager->present = [result](const std::vector<int>& list) {
            result->SetText("Lobbies shown: " + std::to_string(list.size()));
        };

        auto& choices = boxwidgets::Place(page->Object(), "Choices", {0, -20}, {1200, 100});
        // The index in braces is the choice shown while nothing is stored: 0 gives "English" here
        // and 1 gives "5 rounds" below.
        panel.language =
            BuildTextPopup(choices.Object(), "Language", {-300, 0}, {"English", "Deutsch", "Français"}, {0}, Widgets());
        panel.rounds = BuildTextPopup(choices.Object(), "Rounds", {300, 0},
                                      {"3 rounds", "5 rounds", "7 rounds", "10 rounds"}, {1}, Widgets());
    }

    // The mean of two opposite corners, in the coordinates the scripted click uses.
    static Vector2 Centre(const platform::Component& c) {
        const auto corners = platform::RectTransform::Of(c.Object()).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // The child must exist: the result of the search is dereferenced unchecked.
    static platform::SceneObject& Child(const platform::Component& c, const char* name) {
        return *c.Object().FindChild(name);
    }
    // Plays the queued script to its end, then runs `settle` further frames so that the widgets
    // have reacted before a check or a picture.
    void Run(int settle = 3) {
        while (script.FramesLeft() > 0) scene.Frame();
        for (int i = 0; i < settle; ++i) scene.Frame();
    }
    void Click(platform::SceneObject& object) {
        script.Click(Centre(*object.GetComponent<platform::RectTransform>()));
        Run();
    }
    // The key stays down for two frames before its release, so a press and its release never fall
    // into one frame.
    void Key(KeyCode key) {
        script.PressKey(key).NextFrame().NextFrame().ReleaseKey(key).NextFrame();
        Run();
    }
    platform::RgbaImage Render() { return testsupport::RenderScreen(kWidth, kHeight); }
    void Load() {
        scene.runtime.Scenes().LoadScene("Settings");
        Run(4);
    }
};

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("menus/tests/data", actual, name);
}

std::string Shown(KeyboardButtonLink* row) { return row->KeyText->Text(); }

TEST(SettingsPanelScreen, RebindFilterAndChooseThenRebuild) {
    SettingsScreen s;
    s.Load();
    // The file is new, so these first values are the defaults.
    EXPECT_EQ(Shown(s.panel.brush), "B");
    EXPECT_EQ(s.panel.language->TextField->Text(), "English");
    EXPECT_EQ(s.panel.rounds->TextField->Text(), "5 rounds");
    ExpectScreen(s.Render(), "settings-initial.png");

    // Brush: Ctrl held shows itself, then Ctrl + G.
    s.Click(SettingsScreen::Child(*s.panel.brush, "Key"));
    // Ctrl is left held across the check and the picture; its release is queued with the G below.
    s.script.PressKey(KeyCode::LeftControl).NextFrame();
    s.Run();
    EXPECT_EQ(Shown(s.panel.brush), "Ctrl + ...");
    ExpectScreen(s.Render(), "settings-recording.png");
    // G is released before Ctrl, so the modifier is down for the whole of the G press.
    s.script.PressKey(KeyCode::G).NextFrame().ReleaseKey(KeyCode::G).ReleaseKey(KeyCode::LeftControl).NextFrame();
    s.Run();
    EXPECT_EQ(Shown(s.panel.brush), "Ctrl + G");

    // Eraser: a digit abandons the recording.
    s.Click(SettingsScreen::Child(*s.panel.eraser, "Key"));
    // The row keeps its E, which the next step needs: there undo takes that key from it.
    s.Key(KeyCode::Alpha5);
    EXPECT_FALSE(s.panel.eraser->isRecording());
    EXPECT_EQ(Shown(s.panel.eraser), "E");
    // Undo takes E: the eraser row is emptied.
    s.Click(SettingsScreen::Child(*s.panel.undo, "Key"));
    s.Key(KeyCode::E);
    EXPECT_EQ(Shown(s.panel.undo), "E");
    EXPECT_EQ(Shown(s.panel.eraser), "...");

    // The filter: typed, applied and stored when its panel closes.
    s.Click(s.panel.minPlayers->Object());
    EXPECT_TRUE(s.panel.minPlayers->Active);
    s.script.Type("7").NextFrame();
    s.Run();
    // Typing alone presents nothing: the label still has its empty starting text until the second
    // click closes the control.
    EXPECT_EQ(s.panel.result->Text(), "");
    s.Click(s.panel.minPlayers->Object());
    EXPECT_EQ(s.panel.result->Text(), "Lobbies shown: 2");

    // The popups: one stepped, one chosen in its dialogue.
    s.Click(SettingsScreen::Child(*s.panel.language, "Next"));
    EXPECT_EQ(s.panel.language->TextField->Text(), "Deutsch");
    s.Click(SettingsScreen::Child(*s.panel.rounds, "Field"));
    auto& dialogue = SettingsScreen::Child(*s.panel.rounds, "Dialogue");
    EXPECT_TRUE(dialogue.ActiveSelf());
    // The child at position 3 is the fourth choice, "10 rounds"; the field is checked once Ok has
    // closed the dialogue.
    s.Click(*dialogue.Children()[3]);
    ExpectScreen(s.Render(), "settings-dialogue.png");
    s.Click(*dialogue.FindChild("Ok"));
    EXPECT_FALSE(dialogue.ActiveSelf());
    EXPECT_EQ(s.panel.rounds->TextField->Text(), "10 rounds");

    // Comes before the file is reopened, since the checks after the rebuild expect the recorded
    // keys to be there.
    ApplyShortcutRows(*s.keyboard);
    ExpectScreen(s.Render(), "settings-changed.png");

    // Rebuilt over the reopened file, as on the next start.
    s.OpenStore();
    s.Load();
    EXPECT_EQ(Shown(s.panel.brush), "Ctrl + G");
    EXPECT_EQ(Shown(s.panel.eraser), "...");
    EXPECT_EQ(Shown(s.panel.undo), "E");
    EXPECT_EQ(s.panel.minPlayers->Value, "7");
    EXPECT_TRUE(s.panel.minPlayers->FiltersSet);
    // Nobody has opened the filter since the rebuild: the stored 7 is applied to the list on its
    // own.
    EXPECT_EQ(s.panel.result->Text(), "Lobbies shown: 2");
    EXPECT_EQ(s.panel.language->TextField->Text(), "Deutsch");
    EXPECT_EQ(s.panel.rounds->TextField->Text(), "10 rounds");
    // A cleared shortcut has to be remembered as cleared; falling back to the default would bring
    // E back and clash with undo.
    EXPECT_TRUE(s.keyboard->CurrentSetKey(ShortcutType::Eraser).Empty);
}

}  // namespace
}  // namespace scrivora
