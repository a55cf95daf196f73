// Builds the sketchbook scene: saved matches and sketches on two tabs, with a camera for the sketch
// canvas's world strokes.
#include "client/SketchbookRoot.h"

#include "app/ClientApp.h"
#include "ui/characters/CharacterViews.h"
#include "app/dialogs/BoxManager.h"
#include "app/dialogs/BoxWidgets.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "cosmetics/tables/SceneLookupTables.h"
#include "drawing/context/DrawingContext.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "sketchbook/book/SketchbookScene.h"
#include "sketchbook/sketches/SketchFile.h"
#include "sketchbook/sketches/SketchLibrary.h"

namespace scrivora {

namespace bw = boxwidgets;

// Fills services_, the set of callbacks and pointers that Build later hands to both tabs and the
// sketch canvas. Many of the callbacks capture this or the client app by reference, so both must
// outlive every screen that can still call them. C++ initialises members in declaration order, so
// d_ must be declared before the members that read it, and sounds_ before saveUi_, which receives
// it.
SketchbookRoot::SketchbookRoot(SketchbookRootDependencies dependencies)
    : d_(std::move(dependencies)),
      canvasAnswers_(d_.app, d_.app.Client().Shortcuts()),
      sounds_(d_.app.Audio()),
      saveUi_(d_.app, d_.sketches, sounds_) {
    ClientApp& app = d_.app;
    services_.uiTexts = &app.Client().Text();
    services_.preferences = &app.Client().Preferences();
    // The one smart text the viewers ask for is the battle-royale round.
    services_.localiseSmart = [&app](const std::string& key, const std::string& argument) {
        // A key that is no SmartTLKey name still gives readable text: the key, a space and the
        // argument, so "Foo" with "3" shows "Foo 3".
        const SmartArgs args{{"currentRound", argument}};
        const auto smart = ParseEnum<SmartTLKey>(key);
        return smart ? app.Loc().GetLoc(*smart, args) : key + " " + argument;
    };
    // The matches tab's "12 minutes ago" of a recent match.
    services_.timeSince.smart = [&app](std::string_view key, long long time) {
        // Unlike the fallback of localiseSmart, an unknown key here comes back alone, without the
        // time. For a known key a time of 12 is passed as the text "12" under the name "time".
        const auto smart = ParseEnum<SmartTLKey>(std::string(key));
        return smart ? app.Loc().GetLoc(*smart, {{"time", std::to_string(time)}}) : std::string(key);
    };
    // The tables may be null after this. The callback below checks them at each call and then
    // falls back to the mode's number, so a mode of value 2 shows as "2".
    tables_ = LoadSceneTables(DefaultSceneTablesFile(d_.assets));
    services_.modeName = [this, &app](GameMode mode) {
        return tables_ ? tables_->Modes.GetLocalisedModeName(app.Loc(), mode) : std::to_string(static_cast<int>(mode));
    };
    services_.showInfo = [this](const std::string& key) { saveUi_.ShowInfo(key); };
    services_.showPrompt = [this](const std::string& key, std::function<void()> onYes) {
        saveUi_.Ask(key, std::move(onYes));
    };
    services_.askText = [&app](const std::string& key, int maxLength,
                               std::function<void(const std::string&)> onSubmit) {
        // The caller passes the key without its prefix: "Foo" is looked up as "UIKey.Foo".
        GetTextRequest request;
        request.prompt = app.Loc().GetLoc("UIKey." + key);
        request.submit = std::move(onSubmit);
        request.maxLength = maxLength;
        request.okOnEnter = true;
        app.Boxes().ShowGetTextBox(std::move(request), MsgPriority::LowPriority);
    };
    services_.saveUi = &saveUi_;
    services_.files = &d_.app.Client().Files();
    services_.clickSound = [this] { sounds_.ButtonClick(); };
    // This and the two navigation sounds take the click handler as it is now, so they must stay
    // below its assignment; placed above it they would be left without a handler.
    services_.toggleSound = services_.clickSound;
    services_.navigateLeftSound = services_.clickSound;
    services_.navigateRightSound = services_.clickSound;
    services_.backSound = [this] { sounds_.ButtonBack(); };
    services_.drawHelpers = &app.Drawing().Helpers();
    services_.loadMenu = [&app] { app.Scenes().LoadMenu(); };
    services_.isMobile = [] { return GlobalVars::IsMobile(); };
    // Without views headSprite stays unset, and ListWiring skips it under the same condition.
    // Change the two together.
    if (ICharacterViews* views = d_.views)
        services_.headSprite = [views](const std::string& id) { return views->HeadSprite(id); };
    ConnectCanvasPalette(palette_, app, sounds_);
}

SketchbookRoot::~SketchbookRoot() = default;

void SketchbookRoot::CanvasAnswers::DesignEvent(std::string_view eventName) {
    app_.Analytics().NewDesignEvent(std::string(eventName));
}

void SketchbookRoot::CanvasAnswers::SetCursorForTool(std::optional<DrawTool> tool) {
    // No tool means the default cursor, so passing an empty value is how a tool's cursor is taken
    // off again.
    if (tool) app_.Cursors().SetCursor(*tool);
    else
        app_.Cursors().SetCursor(ZoCursor::Default);
}

void SketchbookRoot::Register() {
    d_.runtime.Scenes().RegisterScene(GlobalVars::SCENE_ACTIVE_PLATFORM_SKETCHBOOK(),
                                      [this](platform::Scene& scene) { Build(scene); });
}

// Builds the page from the back forward: camera and event system if none exist, the canvas, the
// two tab areas, the sketch canvas, then the buttons. It relies on services_ as the constructor
// left it.
void SketchbookRoot::Build(platform::Scene&) {
    platform::Runtime& runtime = d_.runtime;
    ClientApp& app = d_.app;
    // The sketch canvas's strokes are world objects: the scene needs a camera that draws them.
    if (platform::Camera2D::Main() == nullptr)
        platform::SceneObject::Create(runtime, "Main Camera")->AddComponent<platform::Camera2D>()->backgroundColor = {
            1, 1, 1, 1};
    // Created only when there is no current one, so an event system that already exists goes on
    // being used.
    if (platform::EventSystem::Current() == nullptr)
        platform::SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
    auto* canvas = platform::SceneObject::Create(runtime, "SketchbookCanvas");
    platform::RectTransform::Of(*canvas);
    canvas->AddComponent<platform::Canvas>();
    auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    // The positions and sizes below are written for this 1280 by 720 layout. Each tab area is 660
    // high and shifted by -30, which leaves a 60 unit strip (720 - 660) along one edge for the
    // buttons placed at 325.
    scaler->referenceResolution = {1280, 720};
    platform::SceneObject& page = bw::Panel(*canvas, "Page", {0, 0}, {1280, 720}, bw::PanelColour())->Object();
    const bool phone = services_.Mobile();

    // Two tabs over one area: the saved matches and the sketches.
    platform::SceneObject& matches = bw::Place(page, "MatchesArea", {0, -30}, {1280, 660}).Object();
    platform::SceneObject& sketches = bw::Place(page, "SketchesArea", {0, -30}, {1280, 660}).Object();
    // The matches tab never sees the sketch library itself: it gets a callback that writes a
    // match's drawing there as a duplicate sketch. The gif supplier is optional and is asked once
    // per build.
    BuildMatchesTab(
        matches, d_.archive, services_,
        [&library = d_.sketches](std::vector<LineInformation> lines, bool pixel, std::int32_t granularity,
                                 std::int32_t width, std::int32_t height, bool layerOverride) {
            WriteDuplicateSketch(library, std::move(lines), pixel, granularity, width, height, layerOverride);
        },
        d_.gif ? d_.gif() : nullptr, phone);
    SBSketchesTab_Abstract& sketchesTab = BuildSketchesTab(sketches, d_.sketches, services_, phone);
    // The old version's drawings become sketches the first time the tab starts (desktop).
    sketchesTab.legacyImport = [&app](LegacySketchHost& host) { app.Legacy().Import(host); };
    // The canvas on which a sketch is created or edited lies over the page while it shows.
    SketchbookDrawModule& sketchCanvas = BuildSketchCanvas(
        *canvas, &page, {app.Drawing(), canvasAnswers_, accolades_, app.Client().Clock(), services_, &palette_});
    // Both sides must exist before they are joined, so this follows the two build calls.
    ConnectSketchCanvas(sketchesTab, sketchCanvas);
    // The matches tab is the one shown first; from here on the two tab buttons swap the areas.
    sketches.SetActive(false);
    // The button callbacks hold handles instead of references, so a click after an area was
    // destroyed finds null and skips it.
    platform::Handle<platform::SceneObject> matchesArea(&matches), sketchesArea(&sketches);
    // Makes the click handler for one tab: show(false) returns one that turns the matches on and
    // the sketches off, show(true) the reverse. Inside, sketchesTab is this bool and hides the tab
    // reference of the same name above.
    auto show = [matchesArea, sketchesArea](bool sketchesTab) {
        return [matchesArea, sketchesArea, sketchesTab] {
            if (auto* m = matchesArea.Get()) m->SetActive(!sketchesTab);
            if (auto* s = sketchesArea.Get()) s->SetActive(sketchesTab);
        };
    };
    bw::TextButton(page, "MatchesTabButton", {-420, 325}, {220, 56}, app.Loc().GetLoc("UIKey.SketchbookMatches"),
                   show(false));
    bw::TextButton(page, "SketchesTabButton", {-180, 325}, {220, 56}, app.Loc().GetLoc("UIKey.SketchbookSketches"),
                   show(true));
    bw::TextButton(page, "Back", {540, 325}, {160, 56}, app.Loc().GetLoc("UIKey.SketchbookBack"), services_.loadMenu);
}

// Passes on the callbacks the constructor sets; plain pointers such as uiTexts, files and saveUi
// are not in the list. A callback newly added to services_ is covered only once it is named here
// too.
void SketchbookRoot::ListWiring(WiringGaps& gaps) const {
    const SketchbookServices& s = services_;
    gaps.Check(s.localiseSmart, s.modeName, s.showInfo, s.showPrompt, s.askText, s.loadMenu, s.isMobile,
               s.timeSince.smart, s.clickSound, s.toggleSound, s.backSound, s.navigateLeftSound, s.navigateRightSound);
    // The phone viewer's heads come from the catalogue's views, when there is a catalogue.
    if (d_.views != nullptr) gaps.Check(s.headSprite);
}

}  // namespace scrivora
