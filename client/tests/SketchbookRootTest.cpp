// The sketchbook scene of a whole client: registered by its root, both tabs built with the
// client's services, the tab buttons switching, and back to the main menu; the sketches
// tab importing the old version's drawings once, and its PNG export through the client's
// text box and save dialogs.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <initializer_list>

#include "app/dialogs/BoxManager.h"
#include "client/SketchbookRoot.h"
#include "client/tests/ClientRig.h"
#include "core/ColorExt.h"
#include "core/GlobalVars.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "canvas/palette/PaletteManager.h"
#include "drawing/tools/LineMultiEraser.h"
#include "menus/keyboard/ClientKeyboard.h"
#include "platform/ui/InputField.h"
#include "drawing/pixel/PixelGridSize.h"
#include "platform/codec/PngImage.h"
#include "platform/render/VectorShapes.h"
#include "platform/runtime/FileHelper.h"
#include "sketchbook/matches/MatchDAO.h"
#include "sketchbook/sketches/SBSketchesTab.h"
#include "sketchbook/sketches/SketchFile.h"
#include "sketchbook/sketches/SketchLibrary.h"
#include "sketchbook/sketches/SketchbookDrawModule.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiDriver.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora {
namespace {

using testing::LastBox;
constexpr auto Find = testing::FindNamed;

// One client with the sketchbook scene registered and a stand-in main menu.
struct SketchbookClient {
    explicit SketchbookClient(const std::filesystem::path& folder) : client(folder) {
        client.runtime.Scenes().RegisterScene(GlobalVars::SCENE_ACTIVE_PLATFORM_MENU(), [](platform::Scene&) {});
        root.Register();
    }
    // Loads the scene and gives its canvas.
    platform::SceneObject* Open() {
        client.app->Scenes().LoadSketchbook();
        for (int i = 0; i < 5; ++i) client.Frame();
        for (platform::SceneObject* object : client.runtime.Scenes().ActiveScene()->RootObjects())
            if (object->Name() == "SketchbookCanvas") return object;
        return nullptr;
    }
    testing::MatchClientRig client;
    MatchDAO archive{client.app->Client().Files(), MatchArchiveHooks{}};
    SketchLibrary sketches{client.app->Client().Files()};
    SketchbookRoot root{{client.runtime, *client.app, archive, sketches, [] { return nullptr; }, testing::kAssets}};
};

TEST(SketchbookRoot, TheSceneHasBothTabsAndLeadsBackToTheMenu) {
    testing::DeclareOnce();
    testsupport::TempDir folder;
    SketchbookClient book(folder.Path());
    testing::MatchClientRig& client = book.client;
    platform::SceneObject* canvas = book.Open();
    EXPECT_EQ(client.app->Scenes().CurrentSceneName(), GlobalVars::SCENE_ACTIVE_PLATFORM_SKETCHBOOK());
    ASSERT_NE(canvas, nullptr);
    platform::SceneObject* matches = Find(*canvas, "MatchesArea");
    platform::SceneObject* sketchesArea = Find(*canvas, "SketchesArea");
    ASSERT_TRUE(matches && sketchesArea);
    EXPECT_TRUE(matches->ActiveSelf());
    EXPECT_FALSE(sketchesArea->ActiveSelf());
    EXPECT_FALSE(matches->Children().empty()) << "the matches tab is built";
    Find(*canvas, "SketchesTabButton")->GetComponent<platform::Button>()->Press();
    EXPECT_FALSE(matches->ActiveSelf());
    EXPECT_TRUE(sketchesArea->ActiveSelf());
    EXPECT_FALSE(sketchesArea->Children().empty()) << "the sketches tab is built";
    Find(*canvas, "Back")->GetComponent<platform::Button>()->Press();
    for (int i = 0; i < 5; ++i) client.Frame();
    EXPECT_EQ(client.app->Scenes().CurrentSceneName(), GlobalVars::SCENE_ACTIVE_PLATFORM_MENU());
}

TEST(SketchbookRoot, TheSketchesTabImportsOldDrawingsOnceAndExportsThroughTheDialogs) {
    namespace fs = std::filesystem;
    testing::DeclareOnce();
    GlobalVars::SetIsMobile(false);
    testsupport::TempDir folder;
    // The old version kept its drawings in the product folder, beside the sketches.
    const fs::path product = folder.Path() / "Scrivora";
    fs::create_directories(product);
    const fs::path fixtures = fs::path(SCRIVORA_SOURCE_DIR) / "app" / "tests" / "fixtures" / "legacy";
    for (const char* name : {"a_fill_then_strokes.zo", "b_damaged.zo", "c_disc.zo"})
        fs::copy_file(fixtures / name, product / name);
    SavedDrawing existing("3", false);
    existing.Lines.resize(1);
    existing.Lines[0].Points = {{0.2f, 0.2f}, {0.7f, 0.6f}};
    existing.Lines[0].BrushSize = 12;
    existing.Lines[0].IsNormalized = true;
    existing.UpdateThumbnail();
    ASSERT_TRUE(SketchFile::Write(existing, product / "3.zod"));

    SketchbookClient book(folder.Path());
    testing::MatchClientRig& client = book.client;
    auto openSketches = [&] {
        platform::SceneObject* canvas = book.Open();
        if (canvas == nullptr) return canvas;
        Find(*canvas, "SketchesTabButton")->GetComponent<platform::Button>()->Press();
        for (int i = 0; i < 3; ++i) client.Frame();
        return canvas;
    };
    platform::SceneObject* canvas = openSketches();
    ASSERT_NE(canvas, nullptr);

    // The two readable drawings follow the sketch on disk; the damaged one is skipped.
    EXPECT_TRUE(fs::exists(product / "4.zod"));
    EXPECT_TRUE(fs::exists(product / "5.zod"));
    EXPECT_FALSE(fs::exists(product / "6.zod"));
    EXPECT_EQ(client.context.Preferences().GetInt("legacyconvert_2", 0), 1);
    auto imported = SketchFile::Read(product / "4.zod");
    ASSERT_TRUE(imported);
    ASSERT_EQ(imported->Lines.size(), 3u);
    EXPECT_EQ(imported->Lines[0].SortingOrder, 1);
    EXPECT_FALSE(imported->PngThumbnail.empty());
    auto* tab = canvas->GetComponentInChildren<SBSketchesTab>(true);
    ASSERT_NE(tab, nullptr);
    std::vector<std::string> titles;
    for (SketchbookEntry* e : tab->GetEntries())
        if (e->HasContent) titles.push_back(e->Drawing->Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"3", "4", "5"}));

    // PNG of the selected sketch: the client's text box asks for the name.
    auto exportAs = [&](const std::string& name) {
        tab->Select(tab->GetEntries()[0]);
        Find(*Find(*canvas, "SketchesArea"), "SavePng")->GetComponent<platform::Button>()->Press();
        client.Frame();
        auto* box = LastBox<GetTextPromptBox>(*client.app);
        ASSERT_NE(box, nullptr) << "the name box is shown";
        EXPECT_EQ(box->InputField->characterLimit, 60);
        box->InputField->SetText(name);
        box->OkClick();
        for (int i = 0; i < 3; ++i) client.Frame();
    };
    exportAs("Cat");
    const fs::path png = product / "exports" / "ScrivoraCat.png";
    ASSERT_TRUE(fs::exists(png));
    std::string bytes;
    ASSERT_TRUE(platform::FileHelper::ReadText(png, bytes).Ok());
    EXPECT_TRUE(platform::DecodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    auto* saved = LastBox<InfoBox>(*client.app);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Message->Text(), client.app->Loc().GetLoc("UIKey.FileImageSaved"));

    // The same name again: the client's yes/no box asks before the file is replaced.
    fs::resize_file(png, 0);
    exportAs("Cat");
    auto* ask = LastBox<PromptCancelOkayBox>(*client.app);
    ASSERT_NE(ask, nullptr) << "an existing file is not replaced without asking";
    EXPECT_EQ(ask->Messagebox->Text(), client.app->Loc().GetLoc("UIKey.FileExists"));
    EXPECT_EQ(fs::file_size(png), 0u);
    ask->OkClick();
    for (int i = 0; i < 3; ++i) client.Frame();
    EXPECT_GT(fs::file_size(png), 0u);

    // A forbidden character is refused with the info box, and nothing is written.
    exportAs("a/b");
    auto* refused = LastBox<InfoBox>(*client.app);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->Message->Text(), client.app->Loc().GetLoc("UIKey.InvalidChar"));
    EXPECT_FALSE(fs::exists(product / "exports" / "Scrivoraa-b.png"));

    // The import runs once: a drawing left in the folder is not imported again.
    fs::copy_file(fixtures / "c_disc.zo", product / "again.zo");
    canvas = openSketches();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(fs::exists(product / "6.zod"));
}

// The sketchbook of a whole client on scripted input, at 960 x 540, on the sketches tab.
// The palette's quick colours are stored ones, so pictures do not vary.
struct ScriptedSketchbook {
    explicit ScriptedSketchbook(bool phone) {
        testing::DeclareOnce();
        DrawingSortingLayers::RegisterAll();
        GlobalVars::SetIsMobile(phone);
        platform::ScreenSettings::Main().SetSizePixels({960, 540});
        std::filesystem::create_directories(Product());
    }
    ~ScriptedSketchbook() {
        GlobalVars::SetIsMobile(false);
        platform::ScreenSettings::Main().SetSizePixels(screenBefore);
    }
    std::filesystem::path Product() const { return folder.Path() / "Scrivora"; }
    // Opens the scene on the sketches tab; false when it is not there.
    bool Open() {
        book = std::make_unique<SketchbookClient>(folder.Path());
        for (int i = 0; i < 4; ++i)
            book->client.context.Preferences().SetInt(PaletteManager::SlotKey(i),
                                                      std::array{0xC0392B, 0x27AE60, 0x2E86C1, 0xF1C40F}[i]);
        root = book->Open();
        platform::EventSystem* events = platform::EventSystem::Current();
        if (root == nullptr || events == nullptr) return false;
        events->SetInput(&book->client.input);
        events->SetInputSource(&script);
        return Click("SketchesTabButton");
    }
    void Run() {
        while (script.FramesLeft() > 0) book->client.Frame();
        book->client.Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) book->client.Frame();
    }
    bool Click(const char* name) {
        platform::SceneObject* target = Find(*root, name);
        if (target == nullptr) return false;
        platform::UiDriver::Click(script, platform::RectTransform::Of(*target));
        Run();
        return true;
    }
    platform::SceneObject* Named(const char* name) const { return Find(*root, name); }
    template <typename T>
    T* Widget(const char* name) const {
        platform::SceneObject* object = Named(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // A click at a point of a widget, (0, 0) its lower left and (1, 1) its upper right.
    void ClickAt(const char* name, platform::Vector2 normalised) {
        platform::SceneObject* target = Named(name);
        ASSERT_NE(target, nullptr) << name;
        script.Click(platform::UiDriver::ScreenPointAt(platform::RectTransform::Of(*target), normalised));
        Run();
    }
    platform::Vector2 AreaCentre() const {
        return platform::UiDriver::ScreenCenter(platform::RectTransform::Of(*Named("SketchCanvas.Area")));
    }

    const platform::Vector2 screenBefore = platform::ScreenSettings::Main().SizePixels();
    testsupport::TempDir folder;
    platform::ScriptedInputSource script;  // outlives the client's event system
    std::unique_ptr<SketchbookClient> book;
    platform::SceneObject* root = nullptr;
};

// Create, draw and save, then edit: all through scripted pointer input on the client's
// sketchbook scene, with the files on disk and the client's sketch list checked.
TEST(SketchbookRoot, ASketchIsCreatedDrawnSavedAndEditedOnTheCanvas) {
    namespace fs = std::filesystem;
    ScriptedSketchbook rig(false);
    const fs::path product = rig.Product();
    SavedDrawing existing("3", false);
    existing.Lines.resize(1);
    existing.Lines[0].Points = {{0.1f, 0.8f}, {0.5f, 0.5f}, {0.9f, 0.8f}};
    existing.Lines[0].BrushSize = 12;
    existing.Lines[0].Color = 0x2E86C1;
    existing.Lines[0].IsNormalized = true;
    existing.UpdateThumbnail();
    ASSERT_TRUE(SketchFile::Write(existing, product / "3.zod"));
    ASSERT_TRUE(rig.Open());
    testing::MatchClientRig& client = rig.book->client;
    platform::ScriptedInputSource& script = rig.script;
    const auto run = [&rig] { rig.Run(); };
    const auto click = [&rig](const char* name) { ASSERT_TRUE(rig.Click(name)) << name; };
    platform::SceneObject* root = rig.root;
    auto* tab = root->GetComponentInChildren<SBSketchesTab>(true);
    auto* sketch = root->GetComponentInChildren<SketchbookDrawModule>(true);
    ASSERT_TRUE(tab && sketch);
    platform::SceneObject* screen = rig.Named("SketchCanvasScreen");
    platform::SceneObject* page = rig.Named("Page");
    ASSERT_TRUE(screen && page);
    EXPECT_FALSE(screen->ActiveSelf()) << "the canvas shows only for a sketch";

    // Create a normal sketch: the canvas covers the page, empty and unchanged.
    click("Create");
    click("CreateNormal");
    rig.Frames(9);
    ASSERT_TRUE(screen->ActiveSelf());
    EXPECT_FALSE(page->ActiveSelf());
    EXPECT_EQ(client.app->Cursors().Current(), ZoCursor::Draw);
    ASSERT_NE(sketch->CurrentDrawing(), nullptr);
    EXPECT_EQ(sketch->CurrentDrawing()->Title, "4");
    EXPECT_TRUE(sketch->GetMyDrawnElements().empty());

    // The palette's first colour, then a pointer stroke across the drawing area: one
    // stroke in that colour, and the image changed.
    click("QuickSlot0");
    const platform::Vector2 centre = rig.AreaCentre();
    script.Drag({centre.x - 200, centre.y - 80}, {centre.x + 180, centre.y + 100}, 8);
    run();
    ASSERT_EQ(sketch->GetMyDrawnElements().size(), 1u);
    EXPECT_TRUE(sketch->ImageIsDirty());
    // A drag outside the area (in the buttons' column, between Exit and Undo) draws nothing.
    script.Drag({centre.x + 420, centre.y - 45}, {centre.x + 440, centre.y - 55}, 4);
    run();
    EXPECT_EQ(sketch->GetMyDrawnElements().size(), 1u);

    // Save writes the next numbered file with the stroke, normalised into the area.
    click("SketchCanvas.Save");
    auto saved = SketchFile::Read(product / "4.zod");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Lines.size(), 1u);
    const LineInformation& line = saved->Lines[0];
    EXPECT_TRUE(line.IsNormalized);
    EXPECT_EQ(line.Color, 0xC0392B);
    ASSERT_GE(line.Points.size(), 2u);
    for (const auto& p : line.Points) {
        EXPECT_GE(p.x, 0.f);
        EXPECT_LE(p.x, 1.f);
        EXPECT_GE(p.y, 0.f);
        EXPECT_LE(p.y, 1.f);
    }
    // From the lower left of the area's centre towards its upper right.
    EXPECT_LT(line.Points.front().x, 0.4f);
    EXPECT_GT(line.Points.back().x, 0.6f);
    EXPECT_LT(line.Points.front().y, line.Points.back().y);
    EXPECT_FALSE(saved->PngThumbnail.empty());
    EXPECT_EQ(rig.book->sketches.LoadedPaths().back().filename(), "4.zod");
    EXPECT_EQ(rig.book->sketches.MaxNum(), 4);

    // Leaving after the save asks nothing; the page is back with the new sketch listed.
    click("SketchCanvas.Exit");
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_EQ(client.app->Cursors().Current(), ZoCursor::Default);
    std::vector<std::string> titles;
    for (SketchbookEntry* e : tab->GetEntries())
        if (e->HasContent) titles.push_back(e->Drawing->Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"3", "4"}));

    // Edit sketch 4: its stroke is loaded where it was drawn.
    SketchbookEntry* four = tab->GetEntries()[1];
    platform::UiDriver::Click(script, platform::RectTransform::Of(four->Object()));
    run();
    EXPECT_EQ(tab->Current.Get(), four);
    click("Edit");
    rig.Frames(9);
    ASSERT_TRUE(screen->ActiveSelf());
    EXPECT_EQ(sketch->CurrentDrawing()->Title, "4");
    EXPECT_EQ(sketch->GetMyDrawnElements().size(), 1u);
    EXPECT_FALSE(sketch->ImageIsDirty());
    EXPECT_TRUE(rig.Named("EraserToggle")->GetComponent<platform::Toggle>()->Interactable())
        << "a loaded stroke can be erased";
    EXPECT_FALSE(rig.Named("SketchCanvas.Undo")->GetComponent<platform::Button>()->Interactable())
        << "loading leaves nothing to undo";
    testsupport::ExpectScreenIn("client/tests/data", testsupport::RenderScreen(960, 540), "sketchbook-canvas.png");

    // A stroke, then Exit: the prompt asks; Discard leaves the file as it was.
    script.Drag({centre.x - 100, centre.y + 120}, {centre.x + 100, centre.y + 130}, 5);
    run();
    EXPECT_EQ(sketch->GetMyDrawnElements().size(), 2u);
    click("SketchCanvas.Exit");
    platform::SceneObject* prompt = rig.Named("SketchCanvas.ExitPrompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->ActiveSelf());
    EXPECT_TRUE(screen->ActiveSelf());
    // "Keep drawing" closes the question only; asked again, Discard leaves.
    click("KeepDrawing");
    EXPECT_FALSE(prompt->ActiveSelf());
    EXPECT_TRUE(screen->ActiveSelf());
    click("SketchCanvas.Exit");
    EXPECT_TRUE(prompt->ActiveSelf());
    click("Discard");
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_EQ(SketchFile::Read(product / "4.zod")->Lines, saved->Lines);
    EXPECT_FALSE(fs::exists(product / "5.zod"));
}

// The canvas's tool bar, by scripted clicks: a brush size on the slider and a colour on
// the picker make the next stroke (as saved); the eraser toggle can be pressed once there
// is a stroke and erases the stroke clicked; the tool bar's undo brings it back; the
// dropper takes the stroke's colour.
TEST(SketchbookRoot, TheToolBarChoosesSizeColourAndEraser) {
    ScriptedSketchbook rig(false);
    ASSERT_TRUE(rig.Open());
    const auto click = [&rig](const char* name) { ASSERT_TRUE(rig.Click(name)) << name; };
    auto* sketch = rig.root->GetComponentInChildren<SketchbookDrawModule>(true);
    ASSERT_NE(sketch, nullptr);
    click("Create");
    click("CreateNormal");
    rig.Frames(9);
    auto* slider = rig.Widget<platform::Slider>("BrushSlider");
    auto* picker = rig.Widget<platform::ColorPicker>("RGBSelector");
    auto* brush = rig.Widget<platform::Toggle>("BrushToggle");
    auto* eraser = rig.Widget<platform::Toggle>("EraserToggle");
    auto* undo = rig.Widget<platform::Button>("SketchCanvas.Undo");
    auto* redo = rig.Widget<platform::Button>("SketchCanvas.Redo");
    ASSERT_TRUE(slider && picker && brush && eraser && undo && redo);
    // A new sketch: the brush, nothing to erase or undo, every tool of a normal drawing.
    EXPECT_TRUE(brush->IsOn());
    EXPECT_FALSE(eraser->IsOn());
    EXPECT_FALSE(eraser->Interactable());
    EXPECT_FALSE(undo->Interactable());
    EXPECT_FALSE(redo->Interactable());
    for (const char* shown : {"ShapeToggle", "MultiEraserToggle", "DropperToggle", "FillToggle", "TipExToggle",
                              "BrushThicknessSelector", "RGBSelector"})
        EXPECT_TRUE(rig.Named(shown)->ActiveSelf()) << shown;
    EXPECT_EQ(slider->MinValue(), 2);
    EXPECT_EQ(slider->MaxValue(), 35);

    // Six tenths along the slider: a size of its own, shown beside the slider.
    rig.ClickAt("BrushSlider", {0.6f, 0.5f});
    const int size = static_cast<int>(slider->Value());
    EXPECT_GT(size, 15);
    EXPECT_LT(size, 30);
    EXPECT_NE(size, 10) << "not the default size";
    EXPECT_EQ(static_cast<int>(sketch->BrushSize), size);
    EXPECT_EQ(rig.Widget<platform::Label>("BrushSize")->Text(), std::to_string(size));
    // A blue on the hue bar, then a strong, middle-light shade in the square.
    rig.ClickAt("Hue", {0.62f, 0.5f});
    rig.ClickAt("SaturationLightness", {0.9f, 0.45f});
    const platform::Color chosen = picker->CurrentColor();
    EXPECT_NEAR(picker->Value().h, 0.62f, 0.02f);
    EXPECT_NEAR(picker->Value().s, 0.9f, 0.02f);
    EXPECT_GT(chosen.b, chosen.r + 0.4f) << "a blue";
    EXPECT_EQ(sketch->RGBColor(), chosen);

    const platform::Vector2 centre = rig.AreaCentre();
    const platform::Vector2 from{centre.x - 200, centre.y}, to{centre.x + 200, centre.y};
    rig.script.Drag(from, to, 8);
    rig.Run();
    ASSERT_EQ(sketch->GetMyDrawnElements().size(), 1u);
    EXPECT_TRUE(eraser->Interactable()) << "a stroke to erase";
    EXPECT_TRUE(undo->Interactable());
    click("SketchCanvas.Save");
    const auto saved = SketchFile::Read(rig.Product() / "1.zod");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Lines.size(), 1u);
    EXPECT_EQ(saved->Lines[0].BrushSize, size);
    EXPECT_EQ(saved->Lines[0].Color, ColorExt::ToHex(chosen));

    // The eraser toggle, then a click on the stroke: it is gone; the brush toggle is off.
    click("EraserToggle");
    EXPECT_EQ(sketch->ActiveDrawTool(), DrawTool::Eraser);
    EXPECT_TRUE(eraser->IsOn());
    EXPECT_FALSE(brush->IsOn());
    // The pointer rests on the stroke first (the eraser acts on the stroke it hovers).
    rig.script.MoveMouse(centre).NextFrame().NextFrame();
    rig.script.Click(centre);
    rig.Run();
    EXPECT_TRUE(sketch->GetMyDrawnElements().empty()) << "the stroke is erased";
    EXPECT_FALSE(eraser->Interactable()) << "nothing left to erase";
    // The tool bar's undo brings it back (and may be redone); the brush is back too.
    rig.Frames(6);  // past the undo gate
    click("SketchCanvas.Undo");
    EXPECT_EQ(sketch->GetMyDrawnElements().size(), 1u);
    EXPECT_TRUE(redo->Interactable());
    EXPECT_EQ(sketch->ActiveDrawTool(), DrawTool::Brush);
    EXPECT_TRUE(brush->IsOn());
    EXPECT_FALSE(eraser->IsOn());

    // Another colour from the palette, then the dropper on the stroke: its blue is back,
    // in the picker too, and the brush with it.
    click("QuickSlot1");
    EXPECT_EQ(ColorExt::ToHex(sketch->RGBColor()), 0x27AE60);
    click("DropperToggle");
    EXPECT_EQ(sketch->ActiveDrawTool(), DrawTool::Dropper);
    rig.script.MoveMouse(centre).NextFrame().NextFrame();
    rig.script.Click(centre);
    rig.Run();
    EXPECT_EQ(ColorExt::ToHex(sketch->RGBColor()), ColorExt::ToHex(chosen));
    EXPECT_EQ(ColorExt::ToHex(picker->CurrentColor()), ColorExt::ToHex(chosen));
    EXPECT_EQ(sketch->ActiveDrawTool(), DrawTool::Brush);
    EXPECT_TRUE(brush->IsOn());

    // The client's keyboard shortcuts with the settings' defaults (installed as the client
    // composition does, on the rig's input): E takes the eraser, B the brush again, Ctrl+Z
    // undoes the stroke.
    KeyboardConfigurationServices keys;
    keys.store = &rig.book->client.app->Client().Preferences();
    keys.input = &rig.book->client.input;
    InstalledKeyboardShortcuts& shortcuts = rig.book->client.app->Client().Shortcuts();
    const auto keyboard = InstallKeyboardConfiguration(*rig.book->client.app->Persistent(), keys, shortcuts);
    struct Uninstall {
        InstalledKeyboardShortcuts& shortcuts;
        ~Uninstall() { shortcuts.Install(nullptr); }
    } uninstall{shortcuts};
    const auto press = [&rig](std::initializer_list<platform::KeyCode> keys) {
        for (platform::KeyCode key : keys) rig.script.PressKey(key);
        rig.script.NextFrame();
        for (platform::KeyCode key : keys) rig.script.ReleaseKey(key);
        rig.script.NextFrame();
        rig.Run();
    };
    press({platform::KeyCode::E});
    EXPECT_EQ(sketch->ActiveDrawTool(), DrawTool::Eraser);
    EXPECT_TRUE(eraser->IsOn());
    press({platform::KeyCode::B});
    EXPECT_EQ(sketch->ActiveDrawTool(), DrawTool::Brush);
    EXPECT_TRUE(brush->IsOn());
    // While a text field has the focus (the colour editor's hex field) an "e" is text.
    auto* hex = rig.Widget<platform::InputField>("NewHex");
    ASSERT_NE(hex, nullptr);
    hex->Object().GetComponentInParent<AdvancedAdjustColor>(true)->Open(sketch->RGBColor());
    platform::EventSystem::Current()->SetSelectedGameObject(&hex->Object());
    hex->ActivateInputField();
    ASSERT_TRUE(hex->IsFocused());
    press({platform::KeyCode::E});
    EXPECT_EQ(sketch->ActiveDrawTool(), DrawTool::Brush) << "typing never switches tools";
    hex->DeactivateInputField();
    platform::EventSystem::Current()->SetSelectedGameObject(nullptr);
    rig.Frames(6);  // past the undo gate
    press({platform::KeyCode::LeftControl, platform::KeyCode::Z});
    EXPECT_TRUE(sketch->GetMyDrawnElements().empty()) << "Ctrl+Z undid the stroke";
}

// The cut eraser: a drag across two strokes shows the cut line from the press to the
// pointer and marks both; the release erases them and hides the line.
TEST(SketchbookRoot, TheCutEraserShowsItsLineWhileDraggingAndErasesOnRelease) {
    ScriptedSketchbook rig(false);
    ASSERT_TRUE(rig.Open());
    ASSERT_TRUE(rig.Click("Create"));
    ASSERT_TRUE(rig.Click("CreateNormal"));
    rig.Frames(9);
    auto* sketch = rig.root->GetComponentInChildren<SketchbookDrawModule>(true);
    auto* cutter = rig.root->GetComponentInChildren<LineMultiEraser>(true);
    ASSERT_TRUE(sketch && cutter);
    auto* line = cutter->lineRenderer.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->Enabled());
    const platform::Vector2 centre = rig.AreaCentre();
    for (float dy : {-60.0f, 60.0f}) {
        rig.script.Drag({centre.x - 150, centre.y + dy}, {centre.x + 150, centre.y + dy}, 6);
        rig.Run();
    }
    ASSERT_EQ(sketch->GetMyDrawnElements().size(), 2u);

    ASSERT_TRUE(rig.Click("MultiEraserToggle"));
    EXPECT_EQ(sketch->ActiveDrawTool(), DrawTool::MultiEraser);
    rig.Frames(LineMultiEraser::WAIT_FRAMES + 2);
    rig.script.MoveMouse({centre.x, centre.y + 120}).NextFrame();
    rig.script.PressMouse().NextFrame();
    for (int step = 1; step <= 6; ++step) rig.script.MoveMouse({centre.x, centre.y + 120 - 40.0f * step}).NextFrame();
    rig.Run();
    EXPECT_TRUE(line->Enabled()) << "the line shows while the cut is dragged";
    ASSERT_EQ(line->PointCount(), 2u);
    EXPECT_GT(line->Points()[0].y, line->Points()[1].y) << "from the press down to the pointer";
    EXPECT_EQ(cutter->MarkedCount(), 2u);
    EXPECT_EQ(sketch->GetMyDrawnElements().size(), 2u) << "nothing erased before the release";

    rig.script.ReleaseMouse().NextFrame();
    rig.Run();
    EXPECT_FALSE(line->Enabled());
    EXPECT_TRUE(sketch->GetMyDrawnElements().empty());
}

// On a phone (IsMobile forced on): a pixel-art sketch drawn with a drag across the grid,
// saved on leaving, is written as its coloured cells and listed in the phone's grid.
TEST(SketchbookRoot, APhonePixelArtSketchIsDrawnAndSavedAsCells) {
    ScriptedSketchbook rig(true);
    ASSERT_TRUE(rig.Open());
    const auto click = [&rig](const char* name) { ASSERT_TRUE(rig.Click(name)) << name; };
    platform::SceneObject* root = rig.root;
    auto* tab = root->GetComponentInChildren<SBSketchesTab_M>(true);
    auto* sketch = root->GetComponentInChildren<SketchbookDrawModule>(true);
    ASSERT_TRUE(tab && sketch);
    click("Create");
    click("CreatePixelArt");
    rig.Frames(9);
    ASSERT_TRUE(rig.Named("SketchCanvasScreen")->ActiveSelf());
    EXPECT_EQ(sketch->SpecialMode(), GameSpecialMode::PixelArt);
    EXPECT_FALSE(rig.Named("LayerToolHolder")->ActiveSelf()) << "no layer tools for pixel art";
    EXPECT_TRUE(rig.Named("PixelArtBG")->ActiveSelf());
    // The pixel-art tool bar: no shapes, cut eraser or brush size; the eraser can be
    // pressed on an empty grid; the phone's largest brush is 28.
    for (const char* hidden : {"ShapeToggle", "MultiEraserToggle", "BrushThicknessSelector"})
        EXPECT_FALSE(rig.Named(hidden)->ActiveSelf()) << hidden;
    for (const char* shown : {"BrushToggle", "EraserToggle", "FillToggle", "RGBSelector"})
        EXPECT_TRUE(rig.Named(shown)->ActiveSelf()) << shown;
    EXPECT_TRUE(rig.Widget<platform::Toggle>("EraserToggle")->Interactable());
    EXPECT_EQ(rig.Widget<platform::Slider>("BrushSlider")->MaxValue(), 28);

    const platform::Vector2 centre = rig.AreaCentre();
    rig.script.Drag({centre.x - 60, centre.y}, {centre.x + 60, centre.y}, 8);
    rig.Run();
    EXPECT_TRUE(sketch->ImageIsDirty());
    testsupport::ExpectScreenIn("client/tests/data", testsupport::RenderScreen(960, 540),
                                "sketchbook-phone-pixel-canvas.png");
    // The eraser clears the cell under a tap, the end of the row stays.
    const std::size_t coloured = sketch->LinesToSave().size();
    click("EraserToggle");
    EXPECT_EQ(sketch->ActiveDrawTool(), DrawTool::Eraser);
    rig.script.Click(centre);
    rig.Run();
    EXPECT_EQ(sketch->LinesToSave().size(), coloured - 1);
    click("SketchCanvas.SaveAndExit");
    EXPECT_FALSE(rig.Named("SketchCanvasScreen")->ActiveSelf());
    const auto saved = SketchFile::Read(rig.Product() / "1.zod");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->IsPixelArt);
    EXPECT_EQ(saved->Granularity, 3);
    const PixelGridSize grid = PixelGranularity::GetCanvasPixelWidthAndHeightWithGranularity(3);
    EXPECT_EQ(saved->PixelArtCanvasWidth, grid.columns);
    EXPECT_EQ(saved->PixelArtCanvasHeight, grid.rows);
    ASSERT_GE(saved->Lines.size(), 2u) << "a row of cells along the drag";
    EXPECT_EQ(saved->Lines.size(), coloured - 1);
    for (const LineInformation& cell : saved->Lines) {
        EXPECT_TRUE(cell.IsPA());
        ASSERT_EQ(cell.Points.size(), 1u);
        EXPECT_EQ(cell.Points[0].y, saved->Lines[0].Points[0].y) << "one row";
    }
    std::vector<std::string> titles;
    for (SketchbookEntry* e : tab->GetEntries())
        if (e->HasContent) titles.push_back(e->Drawing->Title);
    EXPECT_EQ(titles, std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace scrivora
