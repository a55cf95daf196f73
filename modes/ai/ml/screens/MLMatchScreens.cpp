// ML: machine learning. Builds the local player's ML match screen in code: judge, word buttons,
// canvas, presentation and their views.
#include "modes/ai/ml/screens/MLMatchScreens.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "app/dialogs/BoxWidgets.h"
#include "app/dialogs/UiStyle.h"
#include "core/GlobalVars.h"
#include "drawing/archive/ArchiveImage.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/elements/DrawableSurface.h"
#include "drawing/factory/DrawHelpers.h"
#include "match/canvas/MatchCanvasHooks.h"
#include "match/canvas/MatchCanvasTools.h"
#include "match/canvas/RunningMatchBrushOptions.h"
#include "canvas/widgets/WidgetBuild.h"
#include "canvas/tools/CanvasToolBar.h"
#include "match/MatchCanvasAnswers.h"
#include "modes/ai/ml/MLRoundManager.h"
#include "modes/ai/ml/MLZoPlayer.h"
#include "modes/ai/ml/screens/MLChooseWordModule.h"
#include "modes/ai/ml/screens/MLChooseWordModule_M.h"
#include "modes/ai/ml/screens/MLPlayerOrderAvatar_M.h"
#include "modes/ai/ml/screens/MLDrawModule.h"
#include "modes/ai/ml/screens/MLJudgeArt.h"
#include "modes/ai/ml/screens/MLPresentationModule.h"
#include "modes/ai/widgets/TabletWidgets.h"
#include "canvas/CanvasWorldArea.h"
#include "lobby/cards/WaitForPlayersCharHeadRow.h"
#include "platform/runtime/Runtime.h"
#include "platform/render/Texture.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/characters/BlankCharacterViews.h"
#include "ui/timer/Timer.h"
#include "ui/timer/TimerEffects.h"
#include "ui/effects/MotionEffects.h"

namespace scrivora {
namespace {

using boxwidgets::Panel;
using boxwidgets::Place;
using boxwidgets::Text;
using platform::Color;
using platform::Vector2;

constexpr Color kRoom{0.10f, 0.13f, 0.20f, 1};
constexpr Color kTablet{0.18f, 0.20f, 0.24f, 1};
constexpr Color kScreen{0.97f, 0.97f, 0.95f, 1};
constexpr Color kInk{0.95f, 0.95f, 0.92f, 1};
constexpr Color kDark{0.12f, 0.12f, 0.14f, 1};
// Places count from the centre of a 1280 by 720 layout with y upwards. The tablet is 600 high, so
// at y -900 its top edge is at -600, well below the layout's bottom edge at -360.
constexpr Vector2 kTabletShown{120, -10};
constexpr Vector2 kTabletAway{120, -900};
// The drawing area covers x -400 to 400 and y -215 to 235 of the drawing screen. The frame pieces
// around it are worked out from these two values, so moving the area moves its opening too.
constexpr Vector2 kAreaCentre{0, 10};  // inside the tablet
constexpr Vector2 kAreaSize{800, 450};
// OutlineSprite derives its texel size from this, so both sides should stay multiples of 4.
constexpr Vector2 kCardSize{280, 36};
constexpr Color kNeutralBubble{1, 1, 1, 1};
constexpr Color kCorrectBubble{0.80f, 0.94f, 0.78f, 1};
constexpr Color kWrongBubble{0.98f, 0.80f, 0.76f, 1};
constexpr Color kStarColour{0.98f, 0.78f, 0.20f, 1};

// A card's outline: a frame `border` texels wide around a clear middle, at a quarter of
// the card's size (drawn with point filtering, so its edges stay sharp).
std::shared_ptr<const platform::Sprite> OutlineSprite(const char* name, Color colour, std::uint32_t border) {
    // 280 by 36 becomes 70 by 9 texels, so one texel of border shows as 4 units on the card.
    const auto w = static_cast<std::uint32_t>(kCardSize.x) / 4, h = static_cast<std::uint32_t>(kCardSize.y) / 4;
    platform::RgbaImage image(w, h);
    // Adding 0.5 rounds to the nearest value: 0.45 becomes 115.25 and is cut to 115. There is no
    // clamping, so colours must lie between 0 and 1.
    const auto channel = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            // The sizes are unsigned, so border must not be larger than w or h, or the subtraction
            // wraps round. With 9 rows and a border of 2, rows 0, 1, 7 and 8 are edge and five
            // rows stay clear.
            const bool edge = x < border || y < border || x >= w - border || y >= h - border;
            std::uint8_t* px = image.Pixel(x, y);
            px[0] = channel(colour.r);
            px[1] = channel(colour.g);
            px[2] = channel(colour.b);
            px[3] = edge ? channel(colour.a) : 0;
        }
    auto texture = std::make_shared<platform::Texture>(std::move(image));
    texture->filterMode = platform::FilterMode::Point;
    return platform::Sprite::FromTexture(name, std::move(texture));
}

// The tablet leaves only its bottom edge free: the toggles and buttons sit there, left
// of the submit button; the brush size and picker stand left of the tablet and the
// colours above it.
void BuildMLCanvasTools(platform::SceneObject& screen, platform::RectTransform& area, MLDrawModule& draw,
                        const MLScreenDeps& deps) {
    // The places below are measured from the lower left corner of the 900 by 560 drawing screen.
    // Thus x -185 lies to the left of the tablet, and y 572 is just above the screen's top.
    MatchCanvasToolsLayout layout;
    layout.bar.toggleSize = {58, 40};
    layout.bar.toggleSpacing = 4;
    layout.bar.toggleFontSize = 11;
    layout.bar.togglesOrigin = {50, 12};
    // The submit button's left edge is 770 from the screen's left. Buttons 80 wide with gaps of 4
    // start at 490, 574 and 658, so three of them end at 738 and a fourth would run under it.
    layout.buttonsOrigin = {490, 12};
    layout.buttonSize = {80, 40};
    layout.buttonSpacing = 4;
    layout.bar.sliderOrigin = {-185, 400};
    layout.bar.sliderWidth = 170;
    layout.bar.pickerOrigin = {-185, 200};
    layout.bar.pickerSize = {170, 150};
    layout.palette.origin = {50, 572};
    layout.palette.cellSize = 36;
    layout.palette.spacing = 6;
    // The brush size's caption and number are ink: a light strip behind them on the room.
    widgets::Box(screen, "MLTools.SliderBack", {layout.bar.sliderOrigin.x - 2, layout.bar.sliderOrigin.y},
                 {layout.bar.sliderWidth + 4, 44}, Color{0.85f, 0.87f, 0.92f, 1})
        .raycastTarget = false;
    BuildMatchCanvasTools(
        screen, draw, layout, [&services = deps.services](const char* key) { return services.Loc(key); },
        GlobalVars::IsMobile(), deps.palette != nullptr ? deps.palette : &PaletteServices::None(), &area);
}

// Shows the word choice's view fields on its widgets each frame.
class ChooseWordView final : public platform::Component {
public:
    platform::Handle<MLChooseWordModule> module;
    std::array<platform::Handle<platform::Button>, 3> buttons;
    std::array<platform::Handle<platform::Label>, 3> captions;
    platform::Handle<platform::SceneObject> panel;
    platform::Handle<platform::Image> robot;
    platform::Handle<platform::SceneObject> ray;

protected:
    // The module only sets its fields, and this copies them to the widgets once a frame. A value
    // that is set and changed back between two frames is therefore not seen.
    void OnUpdate() override {
        const MLChooseWordModule* m = module.Get();
        if (m == nullptr) return;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            platform::Button* b = buttons[i].Get();
            if (b == nullptr) continue;
            b->Object().SetActive(m->Buttons[i].Shown);
            b->SetInteractable(m->Buttons[i].Enabled);
            if (platform::Label* c = captions[i].Get()) c->SetText(m->Buttons[i].Text);
        }
        if (platform::Image* r = robot.Get()) {
            auto face = mljudgeart::Robot(m->RobotSkin, m->RobotAnimation);
            // Robot hands out the same shared sprite for the same names, so comparing pointers is
            // enough to tell whether the face changed.
            if (r->GetSprite() != face) r->SetSprite(std::move(face));
        }
        if (platform::SceneObject* light = ray.Get()) light->SetActive(m->RayOfLight);
    }
};

// Shows the presentation's view fields: the cards, the judge and its stars, and spawns
// the redrawn strokes under the presentation's line parent.
class PresentationView final : public platform::Component {
public:
    platform::Handle<MLPresentationModule> module;
    platform::Handle<MLDrawModule> canvas;
    // lines is a parent in the world and not a widget: the strokes under it show through the
    // opening in the presentation's frame. call and screen are the two panels that take turns on
    // the tablet.
    platform::Handle<platform::SceneObject> call, screen, lines;
    platform::Handle<platform::RectTransform> area;
    std::vector<platform::Handle<platform::Label>> cards;
    // Phones: each card's outline, SelfOutline on the local player's card.
    std::vector<platform::Handle<MLPlayerOrderAvatar_M>> outlines;
    platform::Handle<platform::Label> badge, bubble, guess;
    platform::Handle<platform::Image> judge, bubbleBack;
    // The verdict's stars in order and the loss mark.
    std::vector<platform::Handle<platform::Image>> stars;
    platform::Handle<platform::Image> loss;
    platform::Handle<platform::SceneObject> starRow;
    DrawingContext* drawing = nullptr;
    // How many entries of ShownLines already have an element, and so also the index of the next
    // one to spawn.
    std::size_t spawned = 0;

    // Elements and count must be reset together. A count left high would skip the first strokes of
    // the next drawing, and a count reset alone would draw strokes twice.
    void ClearLines() {
        if (platform::SceneObject* l = lines.Get()) l->DestroyAllChildren();
        spawned = 0;
    }

protected:
    void OnUpdate() override {
        MLPresentationModule* m = module.Get();
        if (m == nullptr) return;
        // The presentation wins when both flags are set, so the call panel does not lie over it.
        if (platform::SceneObject* c = call.Get()) c->SetActive(m->CallAppOpen && !m->PresentationAppOpen);
        if (platform::SceneObject* s = screen.Get()) s->SetActive(m->PresentationAppOpen);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            platform::Label* label = cards[i].Get();
            if (label == nullptr) continue;
            const bool shown = m->PresentationAppOpen && i < m->PlayerOrder.Remaining.size();
            label->Object().SetActive(shown);
            MLPlayerOrderAvatar_M* phoneCard = i < outlines.size() ? outlines[i].Get() : nullptr;
            // Points into the module's own list and is used within this pass only; the list may
            // change before the next frame. Null stands for a card that is not shown.
            const MLPlayerOrderAvatar* card = shown ? &m->PlayerOrder.Remaining[i] : nullptr;
            // Called before the early exit below, so that a phone card also hears that its slot
            // has become empty.
            if (phoneCard != nullptr) phoneCard->Set(card);
            if (card == nullptr) continue;
            // A card with its menu shown reads name, word and stars, for example "A  cat  **",
            // with three stars for a difficult word. Otherwise it gives away the name alone.
            label->SetText(card->MenuShown ? card->Name + "  " + card->Word + (card->Difficult ? "  ***" : "  **")
                                           : card->Name);
            if (card->Colour) label->color = *card->Colour;
        }
        if (platform::Label* b = badge.Get()) {
            b->Object().SetActive(m->PresentationAppOpen && m->PlayerOrder.BadgeShown);
            b->SetText(m->PlayerOrder.Extra);
        }
        const Gu355& g = m->Gu533;
        if (platform::Image* j = judge.Get()) {
            // The judge keeps the normal skin here even for a difficult word; only its animation
            // follows the module.
            auto face = mljudgeart::Robot("normal", g.Animation);
            if (j->GetSprite() != face) j->SetSprite(std::move(face));
        }
        if (platform::Image* b = bubbleBack.Get()) {
            b->Object().SetActive(g.SpeechBubbleShown);
            b->color = g.BubbleColor == Gu355::Bubble::Wrong     ? kWrongBubble
                       : g.BubbleColor == Gu355::Bubble::Correct ? kCorrectBubble
                                                                 : kNeutralBubble;
        }
        if (platform::Label* t = bubble.Get()) {
            t->Object().SetActive(g.SpeechBubbleShown && g.ConfidenceShown);
            t->SetText(g.ConfidenceText);
        }
        if (platform::Label* t = guess.Get()) {
            t->Object().SetActive(g.GuessShown);
            t->SetText(g.Guess);
        }
        // Regular stars first, then the extra star of a difficult word in its own colour.
        const StarSetter& s = g.Stars;
        if (platform::SceneObject* row = starRow.Get()) row->SetActive(s.Shown);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            platform::Image* star = stars[i].Get();
            if (star == nullptr) continue;
            // A negative count becomes 0 before the cast, which would otherwise turn it into a
            // huge number and light up the whole row.
            const auto regular = static_cast<std::size_t>(std::max(s.RegularStars, 0));
            // The extra star takes the slot right after the regular ones. With 2 regular stars and
            // the extra one, slots 0 and 1 are regular, slot 2 is the extra and slot 3 stays
            // hidden. A count beyond the number of slots is cut off.
            const bool extra = s.ExtraDifficultStar && i == regular;
            star->Object().SetActive(s.Shown && !s.Loss && (i < regular || extra));
            star->color = extra ? uistyle::kPalette.alert : kStarColour;
        }
        if (platform::Image* l = loss.Get()) l->Object().SetActive(s.Shown && s.Loss);
        // The strokes redrawn since the last frame.
        if (m->ShownLines.size() < spawned) ClearLines();
        platform::SceneObject* parent = lines.Get();
        MLDrawModule* c = canvas.Get();
        if (parent == nullptr || c == nullptr || drawing == nullptr) return;
        // The parent is fitted once per drawing, before its first stroke, so that the strokes are
        // spawned under a parent that already has its final place and size.
        if (spawned == 0 && !m->ShownLines.empty()) FitToWorldBox(area.Get(), parent);
        // Carries on from the last frame: with 3 spawned and 5 shown, only entries 3 and 4 are
        // made. Spawned strokes are not updated, so a change to an earlier entry does not show.
        for (; spawned < m->ShownLines.size(); ++spawned) {
            DrawableElement* element = nullptr;
            drawing->Helpers().SpawnDrawElement(element, c, m->ShownLines[spawned], *parent, 0, false);
        }
    }
};

// The heads' stand-in when the screens are given no character views.
class CharacterViewsHolder final : public platform::Component {
public:
    BlankCharacterViews blank;
};

class Scenery final : public IMLScenery {
public:
    // The builder fills in either header, on phones, or heads and headRow, on desktops. The
    // methods for the other kind then do nothing, and HasHeader and HasHeadRow tell the caller
    // which one there is.
    platform::Handle<platform::SceneObject> robot, general, heads, underTablet;
    platform::Handle<WaitForPlayersCharHeadRow> headRow;
    // When set, this answers for the waiting players in place of the lookup through roundManager.
    std::function<std::optional<WaitingPlayer>(const std::string& playerId)> waitingPlayer;
    platform::Handle<MLRoundManager> roundManager;
    // The phone's header text (WaitForPlayersLabel); none on desktops.
    platform::Handle<platform::Label> header;
    platform::Handle<TabletMover> tablet;
    platform::Handle<AppAppear> app;
    // The ids from the last FillHeadRow. MarkHeadRowChosen gets only those who have chosen and
    // needs the full list to mark the others as still waiting.
    std::vector<std::string> headIds;

    void ShowRobot(bool shown) override {
        if (platform::SceneObject* r = robot.Get()) r->SetActive(shown);
    }
    // The cover has to be off while the tablet is in place, because it would hide the strokes that
    // lie in the world below the screen.
    void UnderTablet(bool shown) {
        if (platform::SceneObject* u = underTablet.Get()) u->SetActive(shown);
    }
    void HideTabletNow() override {
        UnderTablet(true);
        if (TabletMover* t = tablet.Get()) {
            t->SetDisappeared();
            t->Object().SetActive(false);
        }
        if (AppAppear* a = app.Get()) a->SetDisappeared();
    }
    void SlideTabletAway() override {
        // The strokes belong to the world and do not ride along with the tablet, so the cover
        // returns as the slide begins. Waiting for the end would leave them standing in the room
        // while the tablet moves off.
        UnderTablet(true);
        if (TabletMover* t = tablet.Get()) t->Disappear();
        if (AppAppear* a = app.Get()) a->Disappear();
    }
    void SlideTabletIn() override {
        UnderTablet(false);
        if (TabletMover* t = tablet.Get()) t->Appear();
    }
    void PlaceTabletNow() override {
        UnderTablet(false);
        if (TabletMover* t = tablet.Get()) t->SetAppeared();
        if (AppAppear* a = app.Get()) {
            a->Object().SetActive(true);
            a->SetAppeared();
        }
    }
    void OpenDrawingApp() override {
        if (AppAppear* a = app.Get()) a->Appear();
    }
    double TabletSlideSeconds() const override {
        const TabletMover* t = tablet.Get();
        // A missing tablet gives 0, so a caller that waits for the slide goes on at once.
        // AppAppearSeconds does the same for the app.
        return t != nullptr ? t->AnimTime() : 0.0;
    }
    double AppAppearSeconds() const override {
        const AppAppear* a = app.Get();
        return a != nullptr ? a->AppearTime : 0.0;
    }
    void ShowGeneral(bool shown) override {
        if (platform::SceneObject* g = general.Get()) g->SetActive(shown);
    }
    bool HasHeader() const override { return header.Get() != nullptr; }
    void SetHeader(bool shown, const std::string& text) override {
        platform::Label* label = header.Get();
        if (label == nullptr) return;
        label->Object().SetActive(shown);
        if (shown) label->SetText(text);
    }
    bool HasHeadRow() const override { return heads.Get() != nullptr; }
    void HideHeadRow() override {
        if (platform::SceneObject* h = heads.Get()) h->SetActive(false);
    }
    // One head per player in a centred row, grey until the player has chosen.
    void FillHeadRow(const std::vector<std::string>& ids) override {
        headIds = ids;
        WaitForPlayersCharHeadRow* row = headRow.Get();
        if (row == nullptr) return;
        std::vector<WaitingPlayer> players;
        // An id that leads to no player is passed over, so the row can hold fewer heads than there
        // are ids.
        for (const std::string& id : ids)
            if (const std::optional<WaitingPlayer> player = WaitingPlayerOf(id)) players.push_back(*player);
        row->Object().SetActive(true);
        row->Activate(players);
        row->PlaceInRow(players, kHeadStep);
        // An empty list marks each head as not chosen, which clears the marks of the round before.
        MarkHeadRowChosen({});
    }
    void MarkHeadRowChosen(const std::vector<std::string>& chosen) override {
        WaitForPlayersCharHeadRow* row = headRow.Get();
        if (row == nullptr) return;
        // The row knows players by index and the caller by id, so the ids are translated here. A
        // player who is not in chosen gets an explicit false and is not left out of the map.
        std::map<std::uint8_t, bool> submitted;
        for (const std::string& id : headIds)
            if (const std::optional<WaitingPlayer> player = WaitingPlayerOf(id))
                submitted[player->PlayerIndex] = std::find(chosen.begin(), chosen.end(), id) != chosen.end();
        row->UpdateSubmissionStates(submitted);
    }

private:
    // Heads are 56 wide, so a step of 62 leaves a gap of 6 between neighbours.
    static constexpr float kHeadStep = 62;
    std::optional<WaitingPlayer> WaitingPlayerOf(const std::string& id) const {
        if (waitingPlayer) return waitingPlayer(id);
        MLRoundManager* rm = roundManager.Get();
        // Looked up at each call, so a player who joins the match after the screens were built is
        // found too.
        const MLZoPlayer* p = rm != nullptr ? rm->PlayerIdToPlayer(id) : nullptr;
        if (p == nullptr) return std::nullopt;
        return WaitingPlayer{p->PlayerIndex, p->CharacterName, p->DisplaySafeName()};
    }
};

class RoundInfo final : public IMLRoundInfo {
public:
    platform::Handle<platform::Label> round, word, stars;
    MatchScreenServices services;
    void SetRounds(std::uint32_t current, std::uint32_t total) override {
        if (platform::Label* l = round.Get()) l->SetText(std::to_string(current) + " / " + std::to_string(total));
    }
    void SetWord(const std::string& text, bool difficult) override {
        if (platform::Label* l = word.Get()) l->SetText(text);
        // The same marks as on the presentation's cards: three stars for a difficult word and two
        // for a normal one.
        if (platform::Label* l = stars.Get()) l->SetText(difficult ? "***" : "**");
    }
};

class SelectTimer final : public IMLSelectWordTimer {
public:
    platform::Handle<scrivora::Timer> timer;
    void Start(const SyncedTimerState& state, std::function<void()> onEnd) override {
        if (scrivora::Timer* t = timer.Get()) {
            // The countdown of an earlier choice is stopped before the new state and end action go
            // in.
            t->Deactivate();
            t->Activate(state, std::move(onEnd), false);
        }
    }
    void Stop() override {
        if (scrivora::Timer* t = timer.Get()) t->Deactivate();
    }
};

class WaitScreen final : public IMLWaitScreen {
public:
    platform::Handle<platform::SceneObject> panel;
    platform::Handle<platform::Label> list;
    std::vector<std::string> ids;
    // Set by the first Initialise and not taken back, so AllInitialised says whether there is a
    // list of ids at all. A later Initialise just replaces the ids.
    bool initialised = false;
    platform::Handle<MLRoundManager> roundManager;

    bool AllInitialised() const override { return initialised; }
    // The last two arguments are ignored: this screen is a plain text list whose names come from
    // the round manager.
    void Initialise(const std::vector<std::string>& playerIds, const std::string&,
                    std::function<void(const std::string&)>) override {
        ids = playerIds;
        initialised = true;
    }
    void UpdateSubmissionStates(MLListAction action, const std::map<std::uint8_t, bool>& submitted) override {
        platform::Label* label = list.Get();
        MLRoundManager* rm = roundManager.Get();
        if (label == nullptr || rm == nullptr) return;
        const char* doing = action == MLListAction::ChoosingWord ? "choosing"
                            : action == MLListAction::Drawing    ? "drawing"
                                                                 : "watching";
        std::string text;
        for (const std::string& id : ids) {
            const MLZoPlayer* p = rm->PlayerIdToPlayer(id);
            if (p == nullptr) continue;
            // A player with no entry in the map counts as not done. While drawing, the list reads
            // for example "A: done" and then "B: drawing". An id without a player gets no line.
            const auto done = submitted.find(p->PlayerIndex);
            text += p->DisplaySafeName() + ": " + (done != submitted.end() && done->second ? "done" : doing) + "\n";
        }
        label->SetText(text);
    }
    void Show(bool shown) override {
        if (platform::SceneObject* p = panel.Get()) p->SetActive(shown);
    }
    // Hides the panel and no more. The panel object belongs to the match screen and goes with it,
    // so Show can bring it back.
    void Destroy() override { Show(false); }
};

scrivora::Timer* Countdown(platform::SceneObject& parent, const std::string& name, Vector2 at, Color colour) {
    platform::Label* label = Text(parent, name, at, {140, 60}, "", 40);
    label->color = colour;
    // The Timer sits on the parent, while the label carries only the effect that writes the time
    // into it. The word choice and the canvas each pass their own parent and so get separate
    // timers.
    auto* timer = parent.AddComponent<scrivora::Timer>();
    auto* effect = label->Object().AddComponent<TimerEffectText>();
    effect->Text = label;
    effect->_countUp = false;
    timer->TimerEffects.emplace_back(effect);
    return timer;
}

}  // namespace

// Builds from back to front, since later siblings are drawn over earlier ones: room, general
// panel, robot and words, tablet, waiting panel. deps is this function's own copy, so callbacks
// that stay behind must take copies or handles of what they use. The caller has to keep the
// returned set for as long as the screens are in use.
std::unique_ptr<MLMatchScreens> BuildMLMatchScreens(platform::SceneObject& matchScreen, MLScreenDeps deps) {
    platform::Runtime& runtime = matchScreen.GetRuntime();
    auto set = std::make_unique<MLMatchScreens>();
    auto scenery = std::make_unique<Scenery>();

    // The room, and in it the general panel with the round display; the row of heads of
    // the players still choosing.
    // The room around the tablet's place, and under it while the tablet is away: the
    // tablet's drawing areas show the world below the screen, where the strokes lie.
    {
        // With the tablet at (120, -10) this gives x -360 to 600 and y -310 to 290. The four
        // panels below fill the rest of the layout and leave a hole of 960 by 600 for the tablet.
        const float l = kTabletShown.x - 480, r = kTabletShown.x + 480;
        const float b = kTabletShown.y - 300, t = kTabletShown.y + 300;
        for (const auto& [name, x0, x1, y0, y1] :
             {std::tuple<const char*, float, float, float, float>{"MLRoom.Left", -640, l, -360, 360},
              {"MLRoom.Right", r, 640, -360, 360},
              {"MLRoom.Top", l, r, t, 360},
              {"MLRoom.Bottom", l, r, -360, b}})
            Panel(matchScreen, name, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}, kRoom)->raycastTarget = false;
        // Exactly as large as the hole. It is added before the tablet, so it lies behind it.
        auto* under = Panel(matchScreen, "MLRoom.UnderTablet", kTabletShown, {960, 600}, kRoom);
        under->raycastTarget = false;
        scenery->underTablet = &under->Object();
    }
    auto& general = Place(matchScreen, "MLGeneral", {0, 0}, {1280, 720});
    auto* round = Text(general.Object(), "MLRound.Text", {-560, 320}, {160, 50}, "", 28);
    round->color = kInk;
    // Handles given to scenery are the way the player later shows and hides these parts. One that
    // is left unset makes its method do nothing.
    scenery->general = &general.Object();
    const bool phone = GlobalVars::IsMobile();
    if (phone) {
        // Phones have a header text in place of the row of heads.
        auto* header = Text(matchScreen, "MLHeader", {0, 320}, {900, 50}, "", 26);
        header->color = kInk;
        header->Object().SetActive(false);
        scenery->header = header;
    } else {
        auto& heads = Place(matchScreen, "MLHeads", {0, 312}, {900, 70});
        auto* container = platform::SceneObject::Create("Heads", &heads.Object());
        boxwidgets::Fill(*container);
        auto* row = heads.Object().AddComponent<WaitForPlayersCharHeadRow>();
        auto* holder = heads.Object().AddComponent<CharacterViewsHolder>();
        ICharacterViews* views = deps.characters != nullptr ? deps.characters : &holder->blank;
        row->CharHeadTemplate = {"WaitingHead", [views](platform::SceneObject& o) {
                                     platform::RectTransform::Of(o).SetSizeDelta({56, 64});
                                     views->AddHead(o, true);
                                 }};
        row->CharHeadContainer = container;
        // Hidden until FillHeadRow switches it on with the players of the round.
        heads.Object().SetActive(false);
        scenery->heads = &heads.Object();
        scenery->headRow = row;
        scenery->waitingPlayer = deps.waitingPlayer;
        scenery->roundManager = deps.roundManager;
    }

    // The judge robot with the three words.
    auto& robot = Place(matchScreen, "MLRobot", {-420, 40}, {360, 480});
    // 264 by 360 has the same proportions as the 220 by 300 robot picture, so the face is not
    // stretched.
    auto* robotFace = Panel(robot.Object(), "MLRobot.Face", {0, 0}, {264, 360}, Color::White());
    robotFace->raycastTarget = false;
    robotFace->SetSprite(mljudgeart::Robot(MLChooseWordModule::SKIN_NAME_NOT_SELECTED, "idle"));
    scenery->robot = &robot.Object();
    auto& choosePanel = Place(matchScreen, "MLChooseWord", {160, 40}, {700, 420});
    auto* ray = Panel(choosePanel.Object(), "MLChooseWord.Ray", {0, 0}, {700, 420}, Color{1, 0.95f, 0.7f, 0.25f});
    ray->raycastTarget = false;
    // This outer function is called on the spot, so taking deps by reference is fine here. The
    // hooks it returns live on in the module, which is why the inner ones copy labelText, services
    // and the manager's handle.
    MLChooseWordHooks chooseHooks = [&deps] {
        MLChooseWordHooks hooks;
        hooks.labelText = [labelText = deps.labelText](std::int16_t label) { return labelText(label, false); };
        hooks.buttonClick = deps.services.buttonClick;
        // The local player spawns after the screens: looked up through the match at each pick.
        if (deps.roundManager != nullptr)
            hooks.send = [owner = platform::Handle<MLRoundManager>(deps.roundManager)](std::uint8_t idx) {
                const MLRoundManager* rm = owner.Get();
                if (MLZoPlayer* local = rm != nullptr ? rm->LocalPlayerAs<MLZoPlayer>() : nullptr)
                    local->SendOwnWord(idx);
            };
        hooks.robotAssembly = [services = deps.services](float volume) {
            services.OneShot("RobotAssembly", volume, 1.0f);
        };
        return hooks;
    }();
    // On phones the word choice zooms in when it opens and out after the pick.
    MLChooseWordModule* choose = nullptr;
    if (phone) {
        // The zoomer scales the object it is added to, the whole choice panel, so buttons, light
        // and timer grow together.
        auto* zoomer = choosePanel.Object().AddComponent<ZoomByScale>();
        zoomer->ZoomInScale = {1.2f, 1.2f, 1};
        zoomer->ApplyOffset = false;
        // chooseHooks is moved in both branches, but only one of them runs.
        auto* phoneChoice = choosePanel.Object().AddComponent<MLChooseWordModule_M>(std::move(chooseHooks));
        phoneChoice->Zoomer = zoomer;
        choose = phoneChoice;
    } else {
        choose = choosePanel.Object().AddComponent<MLChooseWordModule>(std::move(chooseHooks));
    }
    // The view sits on the choice panel next to the module it reads. Its button and caption arrays
    // are filled in the loop below, in the same order as the module's Buttons.
    auto* view = choosePanel.Object().AddComponent<ChooseWordView>();
    view->module = choose;
    view->panel = &choosePanel.Object();
    view->robot = robotFace;
    view->ray = &ray->Object();
    for (int i = 0; i < 3; ++i) {
        platform::Label* caption = nullptr;
        // Options stand at y 110, 0 and -110, with 30 free between buttons 80 high. The index sent
        // on a press, 0 to 2, is also the index of the module's entry that the view shows on that
        // button.
        auto* button = boxwidgets::TextButton(
            choosePanel.Object(), "MLChooseWord.Option" + std::to_string(i), {0, 110.0f - 110.0f * i}, {420, 80}, "",
            [handle = platform::Handle<MLChooseWordModule>(choose), i] {
                if (MLChooseWordModule* m = handle.Get()) m->SendButton(static_cast<std::uint8_t>(i));
            },
            &caption);
        view->buttons[static_cast<std::size_t>(i)] = button;
        view->captions[static_cast<std::size_t>(i)] = caption;
    }
    auto selectTimer = std::make_unique<SelectTimer>();
    selectTimer->timer = Countdown(choosePanel.Object(), "MLChooseWord.Timer", {300, 180}, kInk);
    set->chooseWord = choose;

    // The tablet with its drawing app.
    auto& tabletRect = Place(matchScreen, "MLTablet", kTabletShown, {960, 600});
    // The tablet's frame around its screen: the screen's apps leave their drawing areas
    // open to the strokes in the world below.
    for (const auto& [name, centre, size] :
         {std::tuple<const char*, Vector2, Vector2>{"MLTablet.FrameLeft", {-465, 0}, {30, 600}},
          {"MLTablet.FrameRight", {465, 0}, {30, 600}},
          {"MLTablet.FrameTop", {0, 290}, {900, 20}},
          {"MLTablet.FrameBottom", {0, -290}, {900, 20}}})
        Panel(tabletRect.Object(), name, centre, size, kTablet)->raycastTarget = false;
    auto* tablet = tabletRect.Object().AddComponent<TabletMover>();
    tablet->Appeared = kTabletShown;
    tablet->Away = kTabletAway;
    scenery->tablet = tablet;
    auto& appRect = Place(tabletRect.Object(), "MLDrawApp", {0, 0}, {900, 560});
    auto* app = appRect.Object().AddComponent<AppAppear>();
    // Closed now, not when it first starts (that may come after it was put in place).
    app->SetDisappearOnStart = false;
    app->SetDisappeared();
    scenery->app = app;
    auto& drawScreen = Place(appRect.Object(), "MLDrawScreen", {0, 0}, {900, 560});
    // The screen around the drawing area leaves it open to the strokes in the world below.
    const float left = kAreaCentre.x - kAreaSize.x / 2, right = kAreaCentre.x + kAreaSize.x / 2;
    const float bottom = kAreaCentre.y - kAreaSize.y / 2, top = kAreaCentre.y + kAreaSize.y / 2;
    // piece reads this pointer at each call, so pointing it at another object lets the same helper
    // frame the presentation further down.
    platform::SceneObject* framed = &drawScreen.Object();
    auto piece = [&](const char* name, float x0, float x1, float y0, float y1) {
        Panel(*framed, name, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}, kScreen)->raycastTarget = false;
    };
    // Four strips close the screen around the area: 50 wide at the left and right, 45 high at the
    // top and 65 at the bottom, where the tools and the submit button need the room.
    piece("MLDraw.Left", -450, left, -280, 280);
    piece("MLDraw.Right", right, 450, -280, 280);
    piece("MLDraw.Top", left, right, top, 280);
    piece("MLDraw.Bottom", left, right, -280, bottom);
    // An empty rectangle that paints nothing. It marks where the canvas is, and the world surface
    // and strokes are fitted to it.
    auto& area = Place(drawScreen.Object(), "MLDraw.Canvas", kAreaCentre, kAreaSize);
    auto* word = Text(drawScreen.Object(), "MLDraw.Word", {-150, 255}, {500, 40}, "", 28);
    word->color = kDark;
    auto* wordStars = Text(drawScreen.Object(), "MLDraw.Stars", {180, 255}, {120, 40}, "", 28);
    wordStars->color = kDark;
    // The click action is empty for now, because the canvas module that must handle it does not
    // exist yet. It is subscribed further down.
    auto* submit = boxwidgets::TextButton(drawScreen.Object(), "MLDraw.Submit", {380, -255}, {120, 44}, "OK", {});
    platform::SceneObject& surfaceObject = WorldArea(runtime, "MLDrawSurface");
    auto* surface = surfaceObject.AddComponent<DrawableSurface>();
    platform::SceneObject& lines = WorldArea(runtime, "MLDrawLines");
    auto* draw = drawScreen.Object().AddComponent<MLDrawModule>();
    // Hooks from the caller win. Otherwise the set owns a default one and the module is given its
    // bare address, so the set must outlive the module's use of it.
    if (deps.canvasHooks != nullptr) {
        draw->Hooks = deps.canvasHooks;
    } else {
        set->ownCanvasHooks = std::make_unique<RunningMatchBrushOptions<MLRoundManager>>(deps.roundManager);
        draw->Hooks = set->ownCanvasHooks.get();
    }
    draw->services = deps.services;
    draw->roundManager = deps.roundManager;
    draw->offerToArchive = deps.offerToArchive;
    // The screen's own archive is a fallback for when no hook came in and there is an HTTP client.
    // With neither, offerToArchive stays empty and SubmitDrawing skips the offer.
    if (!draw->offerToArchive && deps.archiveHttp != nullptr) {
        auto* archive = drawScreen.Object().AddComponent<ArchiveImage>(deps.drawing.Preferences());
        archive->Http = deps.archiveHttp;
        archive->Language = deps.archiveLanguage;
        archive->BaseUrl = deps.archiveBaseUrl.Target();
        draw->offerToArchive = [handle = platform::Handle<ArchiveImage>(archive)](const std::string& text,
                                                                                  std::vector<LineInformation> lines) {
            if (ArchiveImage* a = handle.Get()) a->SendImage(text, std::move(lines), ArchiveGameMode::ML);
        };
    }
    draw->ScreenObject = &drawScreen.Object();
    draw->SubmitButton = &submit->Object();
    draw->ButtonsToDisableOnSubmit.emplace_back(&submit->Object());
    draw->timer = Countdown(drawScreen.Object(), "MLDraw.Timer", {380, 255}, kDark);
    // Comes after hooks, services and timer are assigned and before the surface and tools, which
    // work on a module that is already set up.
    draw->Setup(
        deps.drawing, deps.canvasServices, deps.accolades, [&clock = deps.clock] { return clock.UnscaledTime(); },
        lines);
    draw->SetSurface(surface);
    BuildMLCanvasTools(drawScreen.Object(), area, *draw, deps);
    const platform::Handle<platform::RectTransform> areaHandle(&area);
    const platform::Handle<DrawableSurface> surfaceHandle(surface);
    const platform::Handle<platform::SceneObject> linesHandle(&lines);
    // Runs for each opening, so the surface follows the area if the layout has changed since the
    // last turn. The surface gets its size before ForceInit, and the lines parent is fitted to the
    // same area so that strokes and surface line up.
    draw->BeforeOpen = [areaHandle, surfaceHandle, linesHandle] {
        if (surfaceHandle.Get() == nullptr) return;
        FitToWorldBox(areaHandle.Get(), &surfaceHandle.Get()->Object());
        surfaceHandle.Get()->ForceInit();
        FitToWorldBox(areaHandle.Get(), linesHandle.Get());
    };
    // The bare draw pointer is fine in this one because the module itself holds the callback. The
    // surface is a separate world object and is therefore reached through a handle.
    draw->PointerOverSurface = [draw, surfaceHandle](Vector2& world) {
        return PointerOverSurface(*draw, surfaceHandle.Get(), world);
    };
    submit->onClick.Subscribe([handle = platform::Handle<MLDrawModule>(draw)] {
        // The button can outlast the module, hence the handle. SubmitDrawing itself turns away a
        // second press.
        if (MLDrawModule* d = handle.Get(); d != nullptr && d->IsActive) d->SubmitDrawing();
    });
    set->draw = draw;

    // The presentation on the tablet: the call, then the cards, the judge and the drawing.
    auto& presentation = Place(tabletRect.Object(), "MLPresentation", {0, 0}, {900, 560});
    auto* callPanel = Panel(presentation.Object(), "MLPresentation.Call", {0, 0}, {900, 560}, kScreen);
    Text(callPanel->Object(), "MLPresentation.CallText", {0, 0}, {700, 80}, "GU-355 ...", 40)->color = kDark;
    auto& presentScreen = Place(presentation.Object(), "MLPresentation.Screen", {0, 0}, {900, 560});
    // From here on, piece adds its strips to the presentation's screen.
    framed = &presentScreen.Object();
    // The redrawn drawing lies at the right, framed like the canvas.
    const Vector2 shownCentre{150, 0}, shownSize{560, 315};
    piece("MLPresentation.Left", -450, shownCentre.x - shownSize.x / 2, -280, 280);
    piece("MLPresentation.Right", shownCentre.x + shownSize.x / 2, 450, -280, 280);
    piece("MLPresentation.Top", shownCentre.x - shownSize.x / 2, shownCentre.x + shownSize.x / 2,
          shownCentre.y + shownSize.y / 2, 280);
    piece("MLPresentation.Bottom", shownCentre.x - shownSize.x / 2, shownCentre.x + shownSize.x / 2, -280,
          shownCentre.y - shownSize.y / 2);
    // 560 by 315 is the canvas of 800 by 450 at 0.7 of its size, so a redrawn picture keeps its
    // proportions. It covers x -130 to 430, to the right of the cards and the judge.
    auto& shownArea = Place(presentScreen.Object(), "MLPresentation.Drawing", shownCentre, shownSize);
    // Called at once like the word choice's hooks; each value is copied into the struct that the
    // module keeps.
    auto* present = presentation.Object().AddComponent<MLPresentationModule>([&deps, phone] {
        MLPresentationHooks hooks;
        hooks.isMobile = phone;
        hooks.services = deps.services;
        hooks.labelText = deps.labelText;
        hooks.labelPrefix = deps.labelPrefix;
        hooks.playerColor = deps.playerColor;
        hooks.drawings = deps.drawings;
        hooks.player = deps.player;
        hooks.roundManager = deps.roundManager;
        return hooks;
    }());
    auto* pview = presentation.Object().AddComponent<PresentationView>();
    pview->module = present;
    // The strokes are spawned with the drawing canvas as their module, so the view needs draw as
    // well as the presentation module.
    pview->canvas = draw;
    pview->drawing = &deps.drawing;
    pview->call = &callPanel->Object();
    pview->screen = &presentScreen.Object();
    pview->area = &shownArea;
    pview->lines = &WorldArea(runtime, "MLPresentationLines");
    // Null on desktops, where cards have no outline. On phones each of the two sprites is made
    // once and shared by the cards, the local player's with a border twice as thick.
    const auto plainOutline = phone ? OutlineSprite("Outline", Color{0.45f, 0.47f, 0.52f, 1}, 1) : nullptr;
    const auto selfOutline = phone ? OutlineSprite("SelfOutline", Color{0.95f, 0.70f, 0.10f, 1}, 2) : nullptr;
    // The view puts entry i of the player order on card i, so an order longer than six shows its
    // first six. The cards run from y 230 down to 30 in steps of 40, which leaves 4 between them.
    for (int i = 0; i < 6; ++i) {
        const std::string name = "MLPresentation.Card" + std::to_string(i);
        const Vector2 at{-300, 230.0f - 40.0f * i};
        if (phone) {
            // Under the card's text, so drawn first.
            auto* frame = Panel(presentScreen.Object(), name + ".Outline", at, kCardSize, Color::White());
            frame->raycastTarget = false;
            frame->SetSprite(plainOutline);
            frame->Object().SetActive(false);
            auto* phoneCard = frame->Object().AddComponent<MLPlayerOrderAvatar_M>();
            phoneCard->Outline = frame;
            phoneCard->PlainOutline = plainOutline;
            phoneCard->SelfOutline = selfOutline;
            // Added in card order, as the view pairs outlines and cards by index. On desktops the
            // list stays empty.
            pview->outlines.emplace_back(phoneCard);
        }
        auto* card = Text(presentScreen.Object(), name, at, kCardSize, "", 20);
        card->color = kDark;
        pview->cards.emplace_back(card);
    }
    pview->badge = Text(presentScreen.Object(), "MLPresentation.Badge", {-300, -20}, {280, 36}, "", 20);
    // The judge at the lower left, its bubble beside it with the sentence and the guess,
    // the stars under the bubble.
    auto* judge = Panel(presentScreen.Object(), "MLPresentation.Judge", {-392, -180}, {96, 131}, Color::White());
    judge->raycastTarget = false;
    judge->SetSprite(mljudgeart::Robot("normal", "idle"));
    pview->judge = judge;
    // Half as high as wide, like the bubble picture. Its left edge at x -340 is 4 to the right of
    // the judge, so the tail points at the robot.
    auto* bubbleBack =
        Panel(presentScreen.Object(), "MLPresentation.BubbleBack", {-242, -120}, {196, 98}, kNeutralBubble);
    bubbleBack->raycastTarget = false;
    bubbleBack->SetSprite(mljudgeart::Bubble());
    bubbleBack->Object().SetActive(false);
    pview->bubbleBack = bubbleBack;
    // The texts are centred at x -236 and not at the bubble's -242. The tail takes about 13 of the
    // 196 units at the left, so the middle of the white box lies some 6 further right.
    pview->bubble = Text(presentScreen.Object(), "MLPresentation.Bubble", {-236, -104}, {168, 40}, "", 18);
    pview->guess = Text(presentScreen.Object(), "MLPresentation.Guess", {-236, -142}, {168, 36}, "", 26);
    auto& starRow = Place(presentScreen.Object(), "MLPresentation.Stars", {-240, -206}, {156, 40});
    starRow.Object().SetActive(false);
    pview->starRow = &starRow.Object();
    for (int i = 0; i < 4; ++i) {
        // The four places are x -57, -19, 19 and 57, centred in the row, with 4 between stars 34
        // wide. Slots fill from the left, so a short verdict is not centred.
        auto* star = Panel(starRow.Object(), "MLPresentation.Star" + std::to_string(i),
                           {-57.0f + 38.0f * static_cast<float>(i), 0}, {34, 34}, kStarColour);
        star->raycastTarget = false;
        star->SetSprite(mljudgeart::Star());
        star->Object().SetActive(false);
        pview->stars.emplace_back(star);
    }
    // Shares the row with the stars and sits in its middle. The view shows either the stars or
    // this mark.
    auto* loss = Panel(starRow.Object(), "MLPresentation.Loss", {0, 0}, {36, 36}, uistyle::kPalette.alert);
    loss->raycastTarget = false;
    loss->SetSprite(mljudgeart::Loss());
    loss->Object().SetActive(false);
    pview->loss = loss;
    for (const auto& l : {pview->badge, pview->bubble, pview->guess})
        if (platform::Label* label = l.Get()) label->color = kDark;
    set->presentation = present;

    // The round display and the waiting screen.
    auto roundInfo = std::make_unique<RoundInfo>();
    roundInfo->round = round;
    // Word and stars are labels on the drawing app, so they slide and hide with the tablet, while
    // the round number stays in the general panel.
    roundInfo->word = word;
    roundInfo->stars = wordStars;
    auto& waitPanel = Place(matchScreen, "MLWait", {0, 0}, {520, 360});
    Panel(waitPanel.Object(), "MLWait.Panel", {0, 0}, {520, 360}, Color{0, 0, 0, 0.7f})->raycastTarget = false;
    Text(waitPanel.Object(), "MLWait.Title", {0, 140}, {480, 50}, deps.services.Loc("PleaseWait"), 30)->color = kInk;
    auto* waitList = Text(waitPanel.Object(), "MLWait.List", {0, -30}, {480, 260}, "", 22);
    waitList->color = kInk;
    auto waitScreen = std::make_unique<WaitScreen>();
    waitScreen->panel = &waitPanel.Object();
    waitScreen->list = waitList;
    waitScreen->roundManager = deps.roundManager;

    // Stroke redraws start from nothing when the presentation forgets its strokes.
    present->SetLinesCleared([handle = platform::Handle<PresentationView>(pview)] {
        // The view notices a shorter list by itself. A list that is emptied and refilled to the
        // old length between two frames would look unchanged, so the module reports the clearing
        // directly.
        if (PresentationView* v = handle.Get()) v->ClearLines();
    });

    // Everything starts closed, and the player opens what a phase needs. This comes after the
    // timers, app and cover are connected, because Hide and HideTabletNow act on them.
    draw->Hide();
    waitPanel.Object().SetActive(false);
    choosePanel.Object().SetActive(false);
    scenery->HideTabletNow();

    // The player gets bare pointers. The modules belong to their scene objects, and the four
    // helpers belong to the set.
    MLPlayerScreens& s = set->screens;
    s.ChooseWordModule = choose;
    s.DrawModule = &draw->Screen();
    s.PresentationModule = present;
    s.Scenery = scenery.get();
    s.RoundInfo = roundInfo.get();
    s.TimerSelectWord = selectTimer.get();
    s.WaitScreen = waitScreen.get();
    // Moving a unique_ptr leaves the object where it is, so the pointers taken above remain valid.
    // Taking them after the moves would give null.
    set->scenery = std::move(scenery);
    set->roundInfo = std::move(roundInfo);
    set->selectTimer = std::move(selectTimer);
    set->waitScreen = std::move(waitScreen);
    return set;
}

}  // namespace scrivora
