// Builds the local player's Sync match screen in code so no stage piece lies in the drawing area.
#include "modes/sync/screens/SyncMatchScreens.h"

#include "app/dialogs/BoxWidgets.h"
#include "core/GlobalVars.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableSurface.h"
#include "match/canvas/MatchCanvasTools.h"
#include "canvas/widgets/WidgetBuild.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "match/MatchContext.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "match/moderation/ConModDrawing.h"
#include "match/moderation/ContentModerationManager.h"
#include "match/prompts/ChooseWordModule.h"
#include "match/prompts/TypeWordPrompt.h"
#include "match/round/ModeSceneSteps.h"
#include "match/widgets/RoundInfoDisplay.h"
#include "canvas/CanvasWorldArea.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/SyncZoPlayer.h"
#include "modes/sync/screens/SyncDrawModule.h"
#include "modes/sync/screens/SyncGuessModule.h"
#include "modes/sync/screens/SyncStageAdapter.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/timer/Timer.h"
#include "ui/timer/TimerEffects.h"

namespace scrivora {
namespace {

using boxwidgets::Panel;
using boxwidgets::Place;
using boxwidgets::Text;
using platform::Color;
using platform::Vector2;

constexpr Vector2 kPixelCell{18, 18};

// Where the pieces of the screen sit. Desktop: the guess chat at the left, the canvas in the
// middle of the room right of it, between the stage's audience band (below y -104) and
// its word sign (above y 258), so no stage piece lies in the drawing area; the round
// display above it, the tools below. Phone: everything in the left half
// (the audience grid takes the right half), from the top: the word sign, the round
// display, the canvas, the tools and the text-only guess chat.
struct ScreenLayout {
    Vector2 areaCentre, areaSize;
    Vector2 toolsCentre, toolsSize;
    Vector2 roundCentre;
    float roundWidth;
    float roundFont, timerFont;
    // The stage frame around the canvas: its outer box. On phones it ends below the word
    // sign (the stage's, NeonSign::kPhoneCentre), which hangs behind the screen.
    float frameLeft, frameRight, frameTop;
};
constexpr ScreenLayout kDesktop{{218, 77}, {640, 360}, {218, -190}, {800, 150}, {218, 300}, 640,
                                28,        40,         -640,        640,        360};
// Phones: the tools' panel takes two rows and the picker between the canvas and the chat.
constexpr ScreenLayout kPhone{{-325, 60}, {600, 290}, {-325, -135}, {610, 96}, {-325, 236}, 600,
                              24,         34,         -640,         -10,       266};
constexpr Vector2 kPhoneChatCentre{-325, -269};
constexpr Vector2 kPhoneChatSize{610, 172};
constexpr float kPhoneInputWidth = 490;
constexpr Color kStage{0.16f, 0.12f, 0.2f, 1};
constexpr Color kInk{0.96f, 0.94f, 0.9f, 1};

// The local Sync player of the screens' match, looked up at each call: it is spawned after
// the screens.
class LocalSender final : public ISyncCanvasSender {
public:
    MatchContext* match = nullptr;

    void DrawAddLine(const LineInformation& line) override {
        if (auto* p = Local()) p->DrawAddLine(line);
    }
    void DrawCallClear() override {
        if (auto* p = Local()) p->DrawCallClear();
    }
    void DrawCallDeletePrecise(std::int32_t id) override {
        if (auto* p = Local()) p->DrawCallDeletePrecise(id);
    }
    void DrawCallDeleteRow(std::int32_t from, std::int32_t to) override {
        if (auto* p = Local()) p->DrawCallDeleteRow(from, to);
    }
    void DrawCallUpdatePrecise(std::int32_t id, platform::Color c) override {
        if (auto* p = Local()) p->DrawCallUpdatePrecise(id, c);
    }
    void DrawCallUpdateRow(std::int32_t from, std::int32_t to, platform::Color c) override {
        if (auto* p = Local()) p->DrawCallUpdateRow(from, to, c);
    }
    void DrawCallUpdatePosition(std::int32_t id, std::int32_t drawId, const LineInformation& line) override {
        if (auto* p = Local()) p->DrawCallUpdatePosition(id, drawId, line);
    }
    void SendPixelArtStateIfDrawer(const std::vector<std::uint8_t>& png, std::int32_t hash) override {
        if (auto* p = Local()) p->SendPixelArtStateIfDrawer(png, hash);
    }

private:
    SyncZoPlayer* Local() const { return match != nullptr ? SyncZoPlayer::LocalOf(*match) : nullptr; }
};

// Holds what the screens share, on the screen canvas.
class SyncScreensHolder final : public platform::Component {
public:
    LocalSender sender;
    MatchScreenServices services;
};

class ChooseWordAdapter final : public ISyncChooseWord {
public:
    explicit ChooseWordAdapter(ChooseWordModule& m) : m_(&m) {}
    void Activate(const std::vector<std::string>& words, const SyncedTimerState& timer, bool roundChanged,
                  std::function<void(std::uint8_t)> submit) override {
        if (ChooseWordModule* m = m_.Get()) {
            m->SendOwnWord = std::move(submit);
            m->Activate(words, &timer, roundChanged, false, {});
        }
    }
    void Hide() override {
        if (ChooseWordModule* m = m_.Get()) m->Hide();
    }
    bool HasSubmitted() const override {
        const ChooseWordModule* m = m_.Get();
        return m != nullptr && m->HasSubmitted();
    }
    void ResendToHost() override {
        if (ChooseWordModule* m = m_.Get()) m->ResendToHost();
    }

private:
    platform::Handle<ChooseWordModule> m_;
};

class TypeWordAdapter final : public ISyncTypeWordPrompt {
public:
    explicit TypeWordAdapter(TypeWordPrompt& p) : p_(&p) {}
    void ActivateForSelf(std::function<void(const std::string&)> submit, std::function<std::string()> randomWord,
                         const std::string& character, const std::string& name) override {
        if (TypeWordPrompt* p = p_.Get())
            p->ActivateForSelf(std::move(submit), std::move(randomWord), {character, name});
    }
    void Hide() override {
        if (TypeWordPrompt* p = p_.Get()) p->Hide();
    }
    bool InputHasFocus() const override {
        const TypeWordPrompt* p = p_.Get();
        return p != nullptr && p->InputHasFocus();
    }

private:
    platform::Handle<TypeWordPrompt> p_;
};

// The round display (its round text and possible points) with the turn timer.
class RoundInfoAdapter final : public ISyncRoundInfo {
public:
    RoundInfoAdapter(platform::SceneObject& panel, RoundInfoDisplayWithPossiblePoints& display,
                     std::vector<TimerEffectTemporary*> temporary)
        : panel_(&panel), display_(&display) {
        for (TimerEffectTemporary* e : temporary) temporary_.emplace_back(e);
    }
    void SetRounds(std::uint32_t current, std::uint32_t total) override {
        if (auto* d = display_.Get()) d->SetRounds(current, static_cast<int>(total));
    }
    void StartTimer(const SyncedTimerState& timer, std::function<void()> onExpiry,
                    std::int32_t effectStartOverride) override {
        if (platform::SceneObject* p = panel_.Get()) p->SetActive(true);
        scrivora::Timer* t = Countdown();
        if (t == nullptr) return;
        t->Deactivate();
        if (effectStartOverride >= 0)
            for (const auto& e : temporary_)
                if (TimerEffectTemporary* effect = e.Get()) effect->SetEffectStartTimeOnce(effectStartOverride);
        t->Activate(timer, std::move(onExpiry), false);
    }
    void StopTimer() override {
        if (scrivora::Timer* t = Countdown()) t->Deactivate();
    }
    void SetPossiblePoints(const std::string& text) override {
        if (auto* d = display_.Get())
            if (platform::Label* l = d->PossiblePoints.Get()) l->SetText(text);
    }
    void Deactivate() override {
        StopTimer();
        if (platform::SceneObject* p = panel_.Get()) p->SetActive(false);
    }

private:
    scrivora::Timer* Countdown() const {
        auto* d = display_.Get();
        return d != nullptr ? d->Timer.Get() : nullptr;
    }
    platform::Handle<platform::SceneObject> panel_;
    platform::Handle<RoundInfoDisplayWithPossiblePoints> display_;
    std::vector<platform::Handle<TimerEffectTemporary>> temporary_;
};

// The client's moderation panel, reached through the match at each call: it outlives the
// scene and a client without one (headless, tests) skips every call.
class ModerationAdapter final : public ISyncModerationPanel {
public:
    explicit ModerationAdapter(MatchContext& match) : match_(match) {}
    bool EditActive() const override {
        const ContentModerationManager* m = Manager();
        return m != nullptr && m->EditActive();
    }
    void ShowModerateText(const std::string& word) override {
        if (ContentModerationManager* m = Manager()) m->ShowModerateText(word);
    }
    void ExitModeratedControl(bool clear) override {
        if (ContentModerationManager* m = Manager()) m->ExitModeratedControl(clear);
    }
    void ShowTextPrompt(std::function<void(const std::string&)> submit,
                        std::function<std::string()> randomWord) override {
        if (ContentModerationManager* m = Manager()) m->ShowTextPrompt(std::move(submit), std::move(randomWord));
    }
    void ShowOptionsPrompt(const std::vector<std::string>& words, std::function<void(std::uint8_t)> submit) override {
        if (ContentModerationManager* m = Manager()) m->ShowOptionsPrompt(words, std::move(submit));
    }

private:
    ContentModerationManager* Manager() const { return match_.Moderation().Manager(); }
    MatchContext& match_;
};

// The stage around the canvas: four panels leave the drawing area open to the world
// below, where the strokes lie. On phones the frame ends at the audience grid.
void Frame(platform::SceneObject& screen, const ScreenLayout& layout) {
    const float left = layout.areaCentre.x - layout.areaSize.x / 2, right = layout.areaCentre.x + layout.areaSize.x / 2;
    const float bottom = layout.areaCentre.y - layout.areaSize.y / 2, top = layout.areaCentre.y + layout.areaSize.y / 2;
    auto piece = [&](const char* name, float x0, float x1, float y0, float y1) {
        Panel(screen, name, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}, kStage)->raycastTarget = false;
    };
    piece("StageLeft", layout.frameLeft, left, -360, layout.frameTop);
    piece("StageRight", right, layout.frameRight, -360, layout.frameTop);
    piece("StageTop", left, right, top, layout.frameTop);
    piece("StageBottom", left, right, -360, bottom);
}

// The phone's panel (610 x 96): toggles and buttons in the top row, the brush size and the
// colours in the bottom row, the picker at the right over both; captions shrink to fit.
MatchCanvasToolsLayout PhoneToolsLayout() {
    MatchCanvasToolsLayout layout;
    constexpr float kCell = 44, kGap = 4;
    layout.bar.toggleSize = {kCell, 40};
    layout.bar.toggleSpacing = kGap;
    layout.bar.toggleFontSize = 11;
    layout.bar.togglesOrigin = {0, 52};
    layout.buttonsOrigin = {7 * (kCell + kGap), 52};
    layout.buttonSize = {kCell, 40};
    layout.buttonSpacing = kGap;
    layout.bar.sliderOrigin = {0, 4};
    layout.bar.sliderWidth = 200;
    layout.bar.pickerOrigin = {490, 3};
    layout.bar.pickerSize = {120, 90};
    layout.palette.origin = {214, 10};
    layout.palette.cellSize = 30;
    layout.palette.spacing = 6;
    return layout;
}

// The tools in the panel under the canvas, shown while the local player draws: toggles
// and buttons along its top, the brush size and the colours under them, the picker at
// the right.
void BuildSyncCanvasTools(platform::SceneObject& panel, platform::RectTransform& area, SyncDrawModule& draw,
                          const SyncScreenDeps& deps) {
    const auto text = [&services = deps.services](const char* key) { return services.Loc(key); };
    PaletteServices* palette = deps.palette != nullptr ? deps.palette : &PaletteServices::None();
    // The brush size's caption and number are ink: a light strip behind them on the stage.
    const auto sliderBack = [&panel](const MatchCanvasToolsLayout& layout) {
        widgets::Box(panel, "SyncTools.SliderBack", {layout.bar.sliderOrigin.x - 2, layout.bar.sliderOrigin.y},
                     {layout.bar.sliderWidth + 4, 44}, Color{0.85f, 0.87f, 0.92f, 1})
            .raycastTarget = false;
    };
    if (GlobalVars::IsMobile()) {
        const MatchCanvasToolsLayout layout = PhoneToolsLayout();
        sliderBack(layout);
        BuildMatchCanvasTools(panel, draw, layout, text, true, palette, &area);
        // The phone's toggles are narrow: a long name goes a little smaller to keep its words.
        if (platform::SceneObject* tools = panel.FindChild("CanvasTools")) ShrinkToolCaptions(*tools, 7);
        return;
    }
    const float scale = platform::RectTransform::Of(panel).SizeDelta().x / 800;
    MatchCanvasToolsLayout layout;
    layout.bar.toggleSize = {64 * scale, 36 * scale};
    layout.bar.toggleSpacing = 4 * scale;
    layout.bar.toggleFontSize = 11 * scale;
    layout.bar.togglesOrigin = {0, 110 * scale};
    layout.buttonsOrigin = {7 * 68 * scale + 4 * scale, 110 * scale};
    layout.buttonSize = {72 * scale, 36 * scale};
    layout.buttonSpacing = 4 * scale;
    layout.bar.sliderOrigin = {0, 62 * scale};
    layout.bar.sliderWidth = 230 * scale;
    layout.bar.pickerOrigin = {640 * scale, 4 * scale};
    layout.bar.pickerSize = {160 * scale, 100 * scale};
    layout.palette.origin = {0, 10 * scale};
    layout.palette.cellSize = 34 * scale;
    layout.palette.spacing = 6 * scale;
    sliderBack(layout);
    BuildMatchCanvasTools(panel, draw, layout, text, false, palette, &area);
}

}  // namespace

platform::Vector2 SyncDesktopCanvasCentre() { return kDesktop.areaCentre; }

std::unique_ptr<SyncMatchScreens> BuildSyncMatchScreens(platform::SceneObject& matchScreen, SyncScreenDeps deps) {
    platform::Runtime& runtime = matchScreen.GetRuntime();
    auto set = std::make_unique<SyncMatchScreens>();
    auto* holder = matchScreen.AddComponent<SyncScreensHolder>();
    holder->services = deps.services;
    holder->services.match = &deps.match;
    holder->sender.match = &deps.match;
    const bool phone = GlobalVars::IsMobile();
    const ScreenLayout& layout = phone ? kPhone : kDesktop;

    // The canvas: the drawing area framed by the stage, the strokes in the world below it.
    Frame(matchScreen, layout);
    auto& area = Place(matchScreen, "SyncDraw.Canvas", layout.areaCentre, layout.areaSize);
    platform::SceneObject& surfaceObject = WorldArea(runtime, "SyncDrawSurface");
    auto* surface = surfaceObject.AddComponent<DrawableSurface>();
    platform::SceneObject& lines = WorldArea(runtime, "SyncDrawLines");
    auto* draw = matchScreen.AddComponent<SyncDrawModule>();
    if (deps.canvasHooks != nullptr) draw->Hooks = deps.canvasHooks;
    draw->player = &holder->sender;
    draw->Setup(
        deps.drawing, deps.canvasServices, deps.accolades, [&clock = deps.clock] { return clock.UnscaledTime(); },
        lines);
    draw->SetSurface(surface);
    draw->PixelDrawModule = &BuildPixelArtDrawModule(matchScreen, area.Object(), kPixelCell);
    draw->Granularity = [owner = platform::Handle<SyncRoundManager>(deps.roundManager)] {
        return mode_scene::RunningPixelGranularity(owner);
    };
    draw->ImageModerationOn = [&match = deps.match] { return match.Safety().ApplyImageModeration(); };
    // The pen stroke every canvas plays, through the screens' clips.
    draw->StrokeSound = [services = platform::Handle<SyncScreensHolder>(holder)] {
        if (const SyncScreensHolder* shared = services.Get()) shared->services.OneShot("Stroke", 0.4f, 1.0f);
    };
    draw->CurtainIsOpen = [] { return SyncStageAdapter().CurtainIsOpen(); };
    auto* cover = area.Object().AddComponent<ConModDrawing>(deps.match);
    cover->LineContainer = &lines;
    draw->ModerateDrawing = cover;
    const platform::Handle<platform::RectTransform> areaHandle(&area);
    const platform::Handle<DrawableSurface> surfaceHandle(surface);
    // Received strokes are placed in the box of their parent: it follows the area too.
    const platform::Handle<platform::SceneObject> linesHandle(&lines);
    auto fitSurface = [areaHandle, surfaceHandle, linesHandle] {
        DrawableSurface* surface = surfaceHandle.Get();
        if (surface == nullptr || !FitToWorldBox(areaHandle.Get(), &surface->Object())) return;
        surface->ForceInit();
        FitToWorldBox(areaHandle.Get(), linesHandle.Get());
    };
    fitSurface();
    draw->FitSurface = fitSurface;
    draw->PointerOverSurface = [draw, surfaceHandle](Vector2& world) {
        return PointerOverSurface(*draw, surfaceHandle.Get(), world);
    };
    draw->DrawUI = &Place(matchScreen, "SyncDraw.Tools", layout.toolsCentre, layout.toolsSize).Object();
    BuildSyncCanvasTools(*draw->DrawUI.Get(), area, *draw, deps);
    set->draw = draw;

    // The round display above the canvas.
    const float w = layout.roundWidth;
    platform::SceneObject& info = Place(matchScreen, "SyncRound", layout.roundCentre, {w, 70}).Object();
    auto* display =
        info.AddComponent<RoundInfoDisplayWithPossiblePoints>(deps.services.localiseSmart, &deps.match.Widgets());
    platform::Label* round = Text(info, "SyncRound.Text", {-w * 0.375f, 0}, {w * 0.3f, 60}, "", layout.roundFont);
    platform::Label* timerText = Text(info, "SyncRound.Timer", {0, 0}, {140, 60}, "", layout.timerFont);
    platform::Label* points = Text(info, "SyncRound.Points", {w * 0.375f, 0}, {w * 0.25f, 60}, "", layout.roundFont);
    for (platform::Label* l : {round, timerText, points}) l->color = kInk;
    auto* timer = info.AddComponent<scrivora::Timer>();
    auto* effect = timerText->Object().AddComponent<TimerEffectText>();
    effect->Text = timerText;
    effect->_countUp = false;
    timer->TimerEffects.emplace_back(effect);
    display->Timer = timer;
    display->RoundText = round;
    display->PossiblePoints = points;
    set->roundInfo = std::make_unique<RoundInfoAdapter>(info, *display, std::vector<TimerEffectTemporary*>{});

    // The guess chat: at the left on desktop; on phones a text under the canvas with the
    // counter of correct guessers beside the input.
    ChatPanelServices chatServices = deps.chat;
    if (phone) {
        TextOnlyChatPanel panel = BuildPhoneTextChatPanel(
            matchScreen, deps.match, std::move(chatServices), kPhoneChatCentre, kPhoneChatSize, kPhoneInputWidth,
            [](platform::SceneObject& object, MatchContext& match, ChatPanelServices services) -> IngameChat& {
                return *object.AddComponent<SyncGuessModule_M>(match, std::move(services));
            });
        auto& guess = static_cast<SyncGuessModule_M&>(panel.chat);
        guess.TextOnlyChat = &panel.text;
        // The guess box stays open between guesses: only the phases close it (the drawer's).
        guess.InputCanBeClosed = false;
        guess.LocaliseSmart = deps.services.localiseSmart;
        const float counterX = -kPhoneChatSize.x / 2 + kPhoneInputWidth + (kPhoneChatSize.x - kPhoneInputWidth) / 2;
        platform::Label* counter =
            Text(panel.box, "SyncGuess.Counter", {counterX, -kPhoneChatSize.y / 2 + 26}, {110, 44}, "", 24);
        counter->SetRichText(true);
        counter->color = Color{0.1f, 0.1f, 0.12f, 1};
        guess.CorrectPlayerGuess = counter;
        set->guess = &guess;
    } else {
        IngameChat& chat = BuildDesktopChatPanel(
            matchScreen, deps.match, std::move(chatServices),
            [](platform::SceneObject& object, MatchContext& match, ChatPanelServices services) -> IngameChat& {
                return *object.AddComponent<SyncGuessModule>(match, std::move(services));
            });
        set->guess = static_cast<SyncGuessModule*>(&chat);
        set->guess->LocaliseSmart = deps.services.localiseSmart;
    }

    // The prompts on top.
    set->chooseWord = ChooseWordModule::Build(matchScreen, holder->services);
    set->typeWord = TypeWordPrompt::Build(matchScreen, holder->services);
    set->chooseAdapter = std::make_unique<ChooseWordAdapter>(*set->chooseWord);
    set->typeAdapter = std::make_unique<TypeWordAdapter>(*set->typeWord);
    set->stage = std::make_unique<SyncStageAdapter>();
    set->moderation = std::make_unique<ModerationAdapter>(deps.match);

    SyncPlayerScreens& s = set->screens;
    s.DrawModule = &draw->Screen();
    s.GuessModule = &set->guess->Screen();
    s.ChooseWordModule = set->chooseAdapter.get();
    s.TypeWordPrompt = set->typeAdapter.get();
    s.RoundInfoDisplay = set->roundInfo.get();
    s.Stage = set->stage.get();
    s.Moderation = set->moderation.get();
    return set;
}

}  // namespace scrivora
