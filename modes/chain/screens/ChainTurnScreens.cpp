// Builds the Chain drawing and guessing screens in code with their named areas, countdown and
// moderation covers.
#include "modes/chain/screens/ChainTurnScreens.h"

#include "app/dialogs/BoxWidgets.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableSurface.h"
#include "match/canvas/MatchCanvasTools.h"
#include "canvas/tools/CanvasToolBar.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "match/moderation/ModerationPanelBuilder.h"
#include "canvas/CanvasWorldArea.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "core/GlobalVars.h"
#include "ui/timer/TimerEffects.h"

namespace scrivora {
namespace {

using boxwidgets::InkColour;
using boxwidgets::Panel;
using boxwidgets::Place;
using boxwidgets::Text;
using platform::Color;
using platform::Vector2;

constexpr Vector2 kAreaCentre{-40, -50};
constexpr Vector2 kAreaSize{960, 540};
constexpr Color kTable{0.90f, 0.88f, 0.84f, 1};
constexpr Color kClosedShade{0.30f, 0.28f, 0.26f, 0.6f};
// Square blocks: the default grid (44 x 22) fills the drawing area's width.
constexpr Vector2 kPixelCell{21, 21};

// The table around the paper: four panels leave the drawing area open to the world below.
void Frame(platform::SceneObject& screen) {
    const float left = kAreaCentre.x - kAreaSize.x / 2, right = kAreaCentre.x + kAreaSize.x / 2;
    const float bottom = kAreaCentre.y - kAreaSize.y / 2, top = kAreaCentre.y + kAreaSize.y / 2;
    auto piece = [&](const char* name, float x0, float x1, float y0, float y1) {
        Panel(screen, name, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}, kTable)->raycastTarget = false;
    };
    piece("TableLeft", -640, left, -360, 360);
    piece("TableRight", right, 640, -360, 360);
    piece("TableTop", left, right, top, 360);
    piece("TableBottom", left, right, -360, bottom);
}

scrivora::Timer* Countdown(platform::SceneObject& screen) {
    auto* label = Text(screen, "TimerText", {560, 160}, {140, 60}, "", 40);
    label->color = InkColour();
    auto* timer = screen.AddComponent<scrivora::Timer>();
    auto* effect = label->Object().AddComponent<TimerEffectText>();
    effect->Text = label;
    effect->_countUp = false;
    timer->TimerEffects.emplace_back(effect);
    return timer;
}


// The moderation cover of the drawing under `area`: a warning sign over the area while
// the strokes are hidden; pointing at it shows the drawing in the moderation panel, a
// click accepts it. The cover is `match`'s client's.
ConModDrawing& CoverArea(platform::SceneObject& area, platform::SceneObject& lines, MatchContext& match) {
    auto* cover = area.AddComponent<ConModDrawing>(match);
    cover->LineContainer = &lines;
    platform::Image* sign = Panel(area, "ModerationSign", {0, 0}, kAreaSize, Color{0.97f, 0.80f, 0.30f, 1});
    Text(sign->Object(), "ModerationSignText", {0, 0}, {kAreaSize.x - 80, 120}, "!", 96)->raycastTarget = false;
    sign->Object().SetActive(false);
    cover->WarningSign = sign;
    BindModerationEvents(*cover, *sign->Object().AddComponent<platform::EventTrigger>());
    return *cover;
}

// The header takes the top of the screen: the tool toggles stand in a column left of
// the paper, undo, redo, clear, the brush size and the picker in the right margin under
// the countdown, the colours along the bottom edge.
void BuildChainCanvasTools(platform::SceneObject& screen, platform::RectTransform& area, ChainDrawModule& draw,
                           const ChainTurnScreenDeps& deps) {
    const float left = 640 + kAreaCentre.x - kAreaSize.x / 2, right = 640 + kAreaCentre.x + kAreaSize.x / 2;
    const float top = 360 + kAreaCentre.y + kAreaSize.y / 2;
    MatchCanvasToolsLayout layout;
    layout.bar.verticalToggles = true;
    layout.bar.toggleSize = {left - 16, 44};
    layout.bar.togglesOrigin = {8, top - 7 * 50 + 6};
    layout.buttonsOrigin = {right + 4, 400};
    layout.buttonSize = {60, 48};
    layout.buttonSpacing = 4;
    layout.bar.sliderOrigin = {right + 12, 330};
    layout.bar.sliderWidth = 176;
    layout.bar.pickerOrigin = {right + 12, 150};
    layout.bar.pickerSize = {176, 160};
    layout.palette.origin = {left, 4};
    layout.palette.cellSize = 32;
    layout.palette.spacing = 6;
    const MatchScreenServices& services = deps.context.Services();
    BuildMatchCanvasTools(
        screen, draw, layout, [&services](const char* key) { return services.Loc(key); }, GlobalVars::IsMobile(),
        deps.palette != nullptr ? deps.palette : &PaletteServices::None(), &area);
}

}  // namespace

ChainTurnScreens BuildChainTurnScreens(platform::SceneObject& matchScreen, const ChainTurnScreenDeps& deps) {
    platform::Runtime& runtime = matchScreen.GetRuntime();
    ChainTurnScreens screens;

    // Drawing screen.
    auto& drawScreen = Place(matchScreen, "ChainDrawScreen", {0, 0}, {1280, 720});
    Frame(drawScreen.Object());
    auto& canvasArea = Place(drawScreen.Object(), "ChainDraw.Canvas", kAreaCentre, kAreaSize);
    auto* submit = boxwidgets::TextButton(drawScreen.Object(), "ChainDraw.Submit", {560, -280}, {140, 64}, "OK", {});
    platform::SceneObject& surfaceObject = WorldArea(runtime, "ChainDrawSurface");
    auto* surface = surfaceObject.AddComponent<DrawableSurface>();
    platform::SceneObject& lines = WorldArea(runtime, "ChainDrawLines");
    auto* draw = drawScreen.Object().AddComponent<ChainDrawModule>();
    draw->Context = &deps.context;
    if (deps.canvasHooks != nullptr) draw->Hooks = deps.canvasHooks;
    draw->ScreenObject = &drawScreen.Object();
    draw->timer = Countdown(drawScreen.Object());
    draw->ButtonsToDisableOnSubmit.emplace_back(&submit->Object());
    auto* archive = drawScreen.Object().AddComponent<ArchiveImage>(deps.drawing.Preferences());
    archive->Http = deps.archiveHttp;
    archive->BaseUrl = [hook = deps.archiveBaseUrl] { return hook(); };
    archive->Language = [hook = deps.archiveLanguage] { return hook(); };
    draw->Archive = archive;
    draw->Setup(
        deps.drawing, deps.canvasServices, deps.accolades, [&clock = deps.clock] { return clock.UnscaledTime(); },
        lines);
    draw->SetSurface(surface);
    // The pixel grid of pixel-art matches lies in the canvas area; set up when a turn opens.
    draw->PixelDrawModule = &BuildPixelArtDrawModule(drawScreen.Object(), canvasArea.Object(), kPixelCell);
    BuildChainCanvasTools(drawScreen.Object(), canvasArea, *draw, deps);
    const platform::Handle<platform::RectTransform> area(&canvasArea);
    const platform::Handle<DrawableSurface> surfaceHandle(surface);
    draw->PointerOverSurface = [draw, surfaceHandle](Vector2& world) {
        return PointerOverSurface(*draw, surfaceHandle.Get(), world);
    };
    // The surface follows the area each time a turn opens (the screen size may change).
    draw->BeforeOpen = [area, surfaceHandle] {
        if (DrawableSurface* s = surfaceHandle.Get()) FitToWorldBox(area.Get(), &s->Object());
    };
    submit->onClick.Subscribe([handle = platform::Handle<ChainDrawModule>(draw)] {
        if (ChainDrawModule* d = handle.Get(); d != nullptr && d->IsActive) d->SubmitDrawing();
    });
    screens.draw = draw;

    // Guessing screen.
    auto& guessScreen = Place(matchScreen, "ChainGuessScreen", {0, 0}, {1280, 720});
    Frame(guessScreen.Object());
    auto& guessArea = Place(guessScreen.Object(), "ChainGuess.Drawing", kAreaCentre, kAreaSize);
    auto* guess = guessScreen.Object().AddComponent<ChainGuessModule>();
    guess->Context = &deps.context;
    guess->ScreenObject = &guessScreen.Object();
    guess->DrawingArea = &guessArea;
    guess->LineParent = &WorldArea(runtime, "ChainGuessLines");
    guess->timer = Countdown(guessScreen.Object());
    guess->Drawing = &deps.drawing;
    guess->LocalDrawModule = draw;
    // A screen built without a match (on its own) has no moderation to cover the drawing with.
    if (MatchContext* match = deps.context.Services().match)
        guess->Moderation = &CoverArea(guessArea.Object(), *guess->LineParent.Get(), *match);
    guess->PixelArtModule = &BuildPixelArtDrawModule(guessScreen.Object(), guessArea.Object(), kPixelCell);
    screens.guess = guess;

    // The get-ready sequence over both.
    screens.getReady = GetReady::Build(matchScreen, deps.context.Services());
    // The canvas takes no strokes while the sequence plays: a shade over its area, under
    // the sheets, shows it closed until it opens.
    platform::Image* closed =
        Panel(screens.getReady->Object(), "GetReady.ClosedCanvas", kAreaCentre, kAreaSize, kClosedShade);
    closed->Object().SetAsFirstSibling();
    draw->GetReadyPrompt = screens.getReady;
    guess->GetReadyPrompt = screens.getReady;

    draw->Hide();
    guess->Hide();
    return screens;
}

}  // namespace scrivora
