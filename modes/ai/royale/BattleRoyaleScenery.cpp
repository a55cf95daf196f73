// Builds what a player sees of the battle-royale scene: ships, creature, pods, tablet and board,
// with a larger canvas on phones.
#include "modes/ai/royale/BattleRoyaleScenery.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/dialogs/BoxWidgets.h"
#include "core/GlobalVars.h"
#include "drawing/archive/ArchiveImage.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableSurface.h"
#include "drawing/factory/DrawHelpers.h"
#include "match/canvas/MatchCanvasHooks.h"
#include "match/MatchCanvasAnswers.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "ui/scaling/ScreenCanvas.h"
#include "modes/ai/royale/board/BREvaluationBoard.h"
#include "modes/ai/royale/creature/MLBRGU355Controller.h"
#include "modes/ai/royale/draw/BRMLRoundInfoDisplay.h"
#include "canvas/palette/PaletteServices.h"
#include "modes/ai/royale/draw/BattleRoyaleCanvasTools.h"
#include "modes/ai/royale/draw/BattleRoyaleDrawModule.h"
#include "modes/ai/royale/match/BattleRoyaleMatchBeginWaiter.h"
#include "modes/ai/royale/pods/Podmanager.h"
#include "modes/ai/royale/ships/MLBRCharAnimation.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "modes/ai/royale/ships/ShipMotion.h"
#include "modes/ai/royale/ships/Ships.h"
#include "modes/ai/royale/thumbnails/FrontShipThumbnails.h"
#include "modes/ai/widgets/TabletWidgets.h"
#include "canvas/CanvasWorldArea.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

// The canvas tools' texts by key from the client's UI texts (none: the key itself).
std::function<std::string(const char*)> ToolTexts(const TextLookup* texts) {
    // The lambda keeps the raw pointer, so the texts must outlive the function returned here.
    return [texts](const char* key) { return UiTextOf(texts, key); };
}

using boxwidgets::Panel;
using boxwidgets::Place;
using boxwidgets::Text;
using platform::Color;
using platform::Handle;
using platform::SceneObject;
using platform::Vector2;

constexpr Color kTablet{0.16f, 0.19f, 0.26f, 1};
constexpr Color kScreen{0.97f, 0.97f, 0.95f, 1};
constexpr Color kDark{0.12f, 0.12f, 0.14f, 1};
constexpr Color kInk{0.93f, 0.95f, 1.0f, 1};
constexpr Color kTopPanel{0.10f, 0.13f, 0.22f, 0.92f};
constexpr Color kRed{0.55f, 0.04f, 0.06f, 1};
constexpr Color kEpicTablet{0.36f, 0.08f, 0.10f, 1};
// The two resting places of the top display differ in y alone, so it slides straight up by 142
// units to leave.
constexpr Vector2 kTopShown{0, 318};
constexpr Vector2 kTopAway{0, 460};

// Where the tablet and its drawing area lie. Phones get a larger canvas with the round
// information and the canvas's buttons in a strip above it.
struct TabletLayout {
    // Resting places of the tablet's centre, with y pointing up; `away` lies 900 units below the
    // centre. The tablet starts there and moves to `shown` when the canvas asks for it.
    Vector2 shown, away{0, -900}, size;
    Vector2 areaCentre, areaSize;  // inside the tablet
    // On the desktop -255 is near the lower edge of the 560-high tablet (-280); on phones 267 is
    // near the upper edge of the 620-high one (310).
    float stripY;                  // the buttons' and texts' row
};
// The drawing area leaves room for the canvas's tools beside it (BattleRoyalCanvasTools).
constexpr TabletLayout kDesktopTablet{
    {0, 10}, {0, -900}, {840, 560}, kBattleRoyalDesktopTools.areaCentre, kBattleRoyalDesktopTools.areaSize, -255};
constexpr TabletLayout kPhoneTablet{
    {0, -36}, {0, -900}, {1000, 620}, kBattleRoyalPhoneTools.areaCentre, kBattleRoyalPhoneTools.areaSize, 267};

// Compares with the object's own flag first, so a call in every frame does not switch an object
// that is already in the wanted state. An empty handle is ignored, which lets the desktop and
// phone layouts leave out each other's widgets.
void SetShown(const Handle<SceneObject>& handle, bool shown) {
    if (SceneObject* object = handle.Get(); object != nullptr && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

// Sets the text only on a change, since the view calls this for its labels in every frame; an
// empty handle is ignored.
void SetLabel(const Handle<platform::Label>& handle, const std::string& text) {
    if (platform::Label* label = handle.Get(); label != nullptr && label->Text() != text) label->SetText(text);
}


// The match speaks of animations by name. A name other than the two tested here, including a
// misspelt one, falls back to Idle without a report.
CharacterAnim AnimByName(const std::string& name) {
    if (name == "Draw") return CharacterAnim::Draw;
    if (name == "Win_StartThenLoop") return CharacterAnim::Win_StartThenLoop;
    return CharacterAnim::Idle;
}

// The finale pieces of the scene behind the match manager's finale calls.
class BattleRoyalSceneFinale final : public platform::Component, public BattleRoyalFinaleHooks {
public:
    // Handles and not plain pointers: the calls below fetch the piece anew and test it, so a
    // finale call that comes after a piece is gone does nothing or takes its fallback.
    // BuildBattleRoyaleScenery fills them once the pieces exist.
    Handle<BREvaluationBoard> Board;
    Handle<Podmanager> Pods;
    Handle<MLBRGU355Controller> Creature;
    Handle<FrontShipThumbnails> Thumbnails;

    void ShowBoard(BREvalStatus status, const BRMLPlayerInfoWithDrawing* own, const BRMLPlayerInfoWithDrawing* best,
                   int round, int toEliminate) override {
        // Casts by number from the manager's enum to the board's, so the two enums have to keep
        // the same values in the same order; a value added to one needs its twin in the other.
        if (BREvaluationBoard* b = Board.Get())
            b->Set(static_cast<EvalStatus>(static_cast<int>(status)), own, best, round, toEliminate);
    }
    void EnableBoardQuit() override {
        if (BREvaluationBoard* b = Board.Get()) b->EnableQuitButton();
    }
    void HideBoard() override {
        if (BREvaluationBoard* b = Board.Get()) b->Hide();
    }
    void DisplayFinale(const std::vector<BRMLPlayerInfoWithDrawing>& own,
                       const std::vector<BRMLPlayerInfoWithDrawing>& opponent, const std::vector<bool>& ownWins,
                       const std::vector<std::int16_t>& labels, std::function<void()> done) override {
        BREvaluationBoard* b = Board.Get();
        // Without a board there is nothing to play, so `done` runs at once. Dropping it would
        // leave the caller waiting for a finale that does not come.
        if (b == nullptr) {
            if (done) done();
            return;
        }
        b->DisplayFinale(own, opponent, ownWins, labels, std::move(done));
    }
    bool PodsAssigned() const override {
        // A missing pod manager counts as not assigned.
        const Podmanager* p = Pods.Get();
        return p != nullptr && p->Assigned;
    }
    void AssignPods(const BRFinalist& left, const BRFinalist& right) override {
        if (Podmanager* p = Pods.Get())
            p->Assign(left.PlayerID, left.Name, left.CharacterId, right.PlayerID, right.Name, right.CharacterId);
    }
    void SetLeftPod(const std::string& playerId) override {
        if (Podmanager* p = Pods.Get()) p->SetLeft(playerId);
    }
    void CrashPod(const std::string& playerId) override {
        if (Podmanager* p = Pods.Get()) p->Crash(playerId);
    }
    void FirePodLaser(const std::string& playerId) override {
        if (Podmanager* p = Pods.Get()) p->Laser(playerId);
    }
    void SetCreatureHealth(int startPlayers, int playerCount) override {
        if (MLBRGU355Controller* g = Creature.Get()) g->SetHealth(startPlayers, playerCount);
    }
    void CreatureToNormal() override {
        if (MLBRGU355Controller* g = Creature.Get()) g->TransitionToNormal();
    }
    void CreatureToGiga() override {
        if (MLBRGU355Controller* g = Creature.Get()) g->TransitionToGiga();
    }
    void Purify(std::function<void()> showPoints) override {
        MLBRGU355Controller* g = Creature.Get();
        // As with the board, a missing creature must not swallow the callback, so the points are
        // shown directly.
        if (g == nullptr) {
            if (showPoints) showPoints();
            return;
        }
        // Stored before Purify() starts, so the callback is in place however soon the creature
        // reports back. The report arrives through the showPointsDialogue hook, which calls
        // ShowPoints(). A later call replaces the stored callback.
        showPoints_ = std::move(showPoints);
        g->Purify();
    }
    void ResetThumbnails() override {
        if (FrontShipThumbnails* t = Thumbnails.Get()) t->ResetThumbnails();
    }
    void StartCollectingThumbnails() override {
        if (FrontShipThumbnails* t = Thumbnails.Get()) t->StartCollectingThumbnails();
    }

    // The creature's speech (or its reward dialogue) ended.
    void ShowPoints() {
        // The callback stays stored after it ran, so a second report would run it again.
        if (showPoints_) showPoints_();
    }

private:
    std::function<void()> showPoints_;
};

// Mirrors the view fields of the manager, the waiter, the canvas and its round display
// onto the scene's widgets, once per frame; a widget is only touched when its value changed.
class BattleRoyalSceneView final : public platform::Component {
public:
    // Sources of the mirrored values first, then the widgets that show them. The builder fills
    // these while it creates the objects; some stay empty for good, depending on whether the
    // desktop or the phone layout was built.
    Handle<BattleRoyalMatchManager> Manager;
    Handle<BattleRoyalMatchBeginWaiter> Waiter;
    Handle<BattleRoyalDrawModule> Canvas;
    Handle<BRMLRoundInfoDisplay_Abstract> Display;
    Handle<MLBRRoundInfoAnim> DisplayAnim;     // desktop
    Handle<MLBRRoundInfoAnim_M> DisplayAnimM;  // phones: the label's colour
    Handle<platform::Label> CentreWord;        // phones: the announced label
    Vector2 areaCentre;
    Handle<BattleRoyalDrawModuleInfection> Infection;
    Handle<platform::RectTransform> DisplayRect;
    Handle<platform::Label> TopText, CountDown, WaitCountDown, WaitPlayers, WaitForPlayers, Guess, Players, ToEliminate,
        Round, Word, WarningText, WinPoints, LossText;
    Handle<SceneObject> Transferring, WaitPanel, TopButtons, PracticeButton, WinDialogue, LossDialogue, Warning;
    Handle<platform::Image> RedFade;
    Handle<SceneObject> Paper, Lines;
    Handle<platform::RectTransform> TabletRect;
    Handle<TabletMover> Tablet;
    Handle<platform::Camera2D> StrokeCamera;
    std::vector<Handle<platform::Image>> TabletFrame;  // red in the epic look
    // The manager's wish to offer the practice canvas. OnUpdate also demands that no round was
    // played and the match has not ended before it shows the button.
    bool practiceShown = false;

private:
    // Last countdown value written to the label; -1 matches no countdown that is shown, so the
    // first value is written.
    int shownSecondsLeft_ = -1;
    bool shownEpic_ = false;

protected:
    // Data flows one way, from the match objects to the widgets: nothing is written back to the
    // manager, the waiter or the canvas. Changes made to their view fields therefore appear with
    // the next update, and code that sets a mirrored widget directly is overruled here.
    void OnUpdate() override {
        const BattleRoyalMatchManager* m = Manager.Get();
        if (m == nullptr) return;
        // The canvas's strokes and their paper follow the tablet while it is up.
        const BattleRoyalDrawModule* canvas = Canvas.Get();
        // The strokes and the paper are no children of the tablet, so hiding it does not hide
        // them. They are shown only while the canvas is active and the tablet is up.
        const TabletMover* tablet = Tablet.Get();
        const bool drawing =
            canvas != nullptr && canvas->Object().ActiveInHierarchy() && tablet != nullptr && tablet->Up;
        SetShown(Paper, drawing);
        SetShown(Lines, drawing);
        // The paper lies on the scenery canvas while the tablet lies on the overlay, so its place
        // is computed anew each frame: the tablet's position plus the centre of the drawing area
        // within it.
        if (SceneObject* paper = Paper.Get(); paper != nullptr && drawing)
            platform::RectTransform::Of(*paper).SetAnchoredPosition(TabletRect.Get()->AnchoredPosition() + areaCentre);
        // The stroke camera has to zoom with the main camera, or strokes would be drawn at another
        // scale than the scenery. The last test covers the case where the stroke camera itself is
        // the main one and would copy its own size.
        if (platform::Camera2D* strokes = StrokeCamera.Get())
            if (const platform::Camera2D* main = platform::Camera2D::Main(); main != nullptr && main != strokes)
                strokes->SetOrthographicSize(main->OrthographicSize());
        const BattleRoyalMatchManager::View& v = m->ViewState;
        SetLabel(TopText, v.TopText);
        // A negative number means that no drawing time is running; the countdown is then hidden
        // whatever CountDownShown says.
        const int left = m->DrawSecondsLeft();
        // The label is tested before its object is taken, and an empty handle makes SetShown do
        // nothing.
        SetShown(CountDown.Get() ? Handle<SceneObject>(&CountDown.Get()->Object()) : Handle<SceneObject>(),
                 v.CountDownShown && left >= 0);
        // The time is formatted only when the whole second changes. At 75 seconds left the text is
        // made once and stays until 74.
        if (left >= 0 && left != shownSecondsLeft_) {
            SetLabel(CountDown, BattleRoyalMatchBeginWaiter::MinutesSeconds(left));
            shownSecondsLeft_ = left;
        }
        SetShown(Transferring, v.TransferringShown);
        SetShown(TopButtons, v.TopButtonsShown);
        SetShown(PracticeButton, practiceShown && m->RoundsPlayed() == 0 && !m->Ended());
        SetShown(WinDialogue, v.WinDialogueShown);
        SetLabel(WinPoints, v.WinPoints);
        SetShown(LossDialogue, v.LossDialogueShown);
        SetLabel(LossText, v.LossText);
        // The fade object is active only while its opacity is above 0, so a finished or unused
        // fade costs no drawing. The opacity itself is written in each frame.
        if (platform::Image* fade = RedFade.Get()) {
            if (fade->Object().ActiveSelf() != (v.RedFade > 0)) fade->Object().SetActive(v.RedFade > 0);
            fade->color.a = v.RedFade;
        }
        if (const BattleRoyalMatchBeginWaiter* w = Waiter.Get()) {
            const BeginWaiterView& wv = w->View;
            // The waiting panel gives way as soon as the first match event has arrived, or when
            // the match ends without one.
            SetShown(WaitPanel, m->LastEvent() < 0 && !m->Ended());
            SetLabel(WaitCountDown, wv.CountDown);
            // The waiter chooses this colour, which is why the label is left out of the common
            // colouring at the end of the builder.
            if (platform::Label* c = WaitCountDown.Get()) c->color = wv.CountDownColor;
            SetLabel(WaitPlayers, wv.PlayerText);
            // Hides the line by emptying its text, so the label object itself stays active.
            SetLabel(WaitForPlayers, wv.WaitForPlayersShown ? wv.WaitForPlayersTextLong : std::string());
        }
        if (canvas != nullptr) SetLabel(Guess, canvas->GUGuess);
        // The abstract display serves both layouts. CentreWord exists on phones alone; on the
        // desktop its handle is empty and the call is ignored.
        if (const BRMLRoundInfoDisplay_Abstract* d = Display.Get()) {
            SetLabel(Players, d->PlayerCountLabel);
            SetLabel(ToEliminate, d->EliminationLabel);
            SetLabel(Round, d->RoundLabel);
            SetLabel(Word, d->Label);
            SetLabel(CentreWord, d->Label);
        }
        // Phones: the animation changes a colour and not a place, so the word is recoloured in
        // each frame.
        if (const MLBRRoundInfoAnim_M* a = DisplayAnimM.Get())
            if (platform::Label* word = Word.Get()) word->color = a->TextColor;
        // Desktop: the animation computes a place and a scale, and this moves the whole round
        // panel accordingly.
        if (const MLBRRoundInfoAnim* a = DisplayAnim.Get(); a != nullptr && DisplayRect.Get() != nullptr) {
            DisplayRect.Get()->SetAnchoredPosition(a->Position);
            DisplayRect.Get()->SetLocalScale({a->Size.x, a->Size.y, 1});
        }
        if (const BattleRoyalDrawModuleInfection* i = Infection.Get()) {
            SetShown(Warning, i->WarningOverlayShown);
            SetLabel(WarningText, i->WarningText);
            // Repaints the frame pieces only when the epic state flips. Both the flag and the
            // pieces start in the normal look, so no first paint is needed.
            if (i->Epic != shownEpic_) {
                for (const auto& piece : TabletFrame)
                    if (platform::Image* image = piece.Get()) image->color = i->Epic ? kEpicTablet : kTablet;
                shownEpic_ = i->Epic;
            }
        }
    }
};

platform::Button* Button(SceneObject& parent, const std::string& name, Vector2 at, Vector2 size,
                         const std::string& text, std::function<void()> onClick) {
    return boxwidgets::TextButton(parent, name, at, size, text, std::move(onClick));
}

}  // namespace

// Builds in order of dependence: cameras and canvases, ships, finale pieces, top display, tablet
// with its canvas, then the dialogues. `hooks` is changed in place: callbacks left empty get
// defaults that act on the objects made here. The caller must therefore run this before it moves
// the hooks into the manager's Configure(), as RegisterBattleRoyaleScene does.
BattleRoyaleScenery BuildBattleRoyaleScenery(platform::Runtime& runtime, BattleRoyalMatchManager& manager,
                                             BattleRoyalMatchBeginWaiter& waiter, BattleRoyalMatchHooks& hooks,
                                             BattleRoyaleScenerySources sources) {
    BattleRoyaleScenery built;
    // Without a drawing context the result stays empty and neither the hooks nor the manager are
    // touched, so the match runs headless.
    if (sources.drawing == nullptr) return built;
    const bool phone = GlobalVars::IsMobile();
    const TabletLayout& layout = phone ? kPhoneTablet : kDesktopTablet;
    DrawingContext& drawing = *sources.drawing;
    // Shared by the ships, the pods, the creature and the board. If the caller passes its own
    // services, the isEpic default below is written into that same object, unless it already has
    // one.
    std::shared_ptr<BRSceneryServices> scenery =
        sources.scenery ? sources.scenery : std::make_shared<BRSceneryServices>();
    if (!scenery->isEpic) scenery->isEpic = [statics = hooks.statics] { return statics != nullptr && statics->IsEpic; };
    const BattleRoyalTexts texts = hooks.texts;
    auto labelText = sources.labelText;
    if (!labelText) labelText = [](std::int16_t label, bool) { return "label " + std::to_string(label); };

    // A camera and an event system that exist already are kept; a second main camera or event
    // system would compete with the first.
    if (platform::Camera2D::Main() == nullptr)
        SceneObject::Create(runtime, "Main Camera")->AddComponent<platform::Camera2D>()->backgroundColor = {
            0.05f, 0.06f, 0.12f, 1};
    if (platform::EventSystem::Current() == nullptr)
        SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
    // The scenery lies on a canvas of the main camera; a second camera after it draws the
    // world's strokes again, so the canvas's, the board's and the thumbnails' strokes show
    // above the scenery. The controls, the tablet and the dialogues lie on an overlay canvas
    // above both.
    platform::Camera2D* mainCamera = platform::Camera2D::Main();
    SceneObject& sceneryCanvas = MakeScreenCanvas(runtime, "BattleRoyaleScenery", 0);
    // Drawing the scenery through the main camera places it before the stroke camera's pass. A
    // plain overlay would cover the strokes.
    if (auto* c = sceneryCanvas.GetComponent<platform::Canvas>()) {
        c->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
        c->SetWorldCamera(&mainCamera->View());
    }
    auto* strokeCamera = SceneObject::Create(runtime, "BRStrokeCamera")->AddComponent<platform::Camera2D>();
    // Clearing would wipe the scenery that the main camera has just drawn. The higher depth makes
    // this camera draw after it.
    strokeCamera->clearBackground = false;
    strokeCamera->depth = mainCamera->depth + 1;
    strokeCamera->SetOrthographicSize(mainCamera->OrthographicSize());
    SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "BattleRoyaleScreen", 0);
    built.canvas = &canvas;
    built.sceneryCanvas = &sceneryCanvas;
    const Handle<BattleRoyalMatchManager> managerHandle(&manager);
    // Captures the drawing context by reference, and the thumbnails and the board keep copies of
    // this function, so the context must outlive the scene.
    auto spawnStrokes = [&drawing](SceneObject& container, std::vector<LineInformation>& lines) {
        drawing.Helpers().SpawnDrawElements(nullptr, lines, container, 0, true, false, true);
    };

    // The ships and the own ship's thumbnails.
    built.ships = BuildRoyaleShips(sceneryCanvas, scenery, sources.ships);
    // The manager and the waiter get the same ship manager, so the players who join while waiting
    // sit in the ships the match goes on with.
    manager.ShipMan = built.ships.manager;
    waiter.Ships = built.ships.manager;
    if (built.ships.front != nullptr) {
        AddSeatThumbnails(*built.ships.front, spawnStrokes);
        ThumbnailSources thumbs;
        thumbs.connector = hooks.connector;
        // Asked at the time of use, because the ship number is not known while the scene is built;
        // no value is returned until it is available.
        thumbs.lastShipNumber = [statics = hooks.statics]() -> std::optional<std::int32_t> {
            if (statics == nullptr || !statics->LastShipNumber.isAvailable) return std::nullopt;
            return statics->LastShipNumber.value;
        };
        thumbs.lastMatchId = [statics = hooks.statics] {
            return statics != nullptr ? statics->LastMatchID : std::string();
        };
        thumbs.capable = hooks.capableOfOnnx;
        thumbs.isDecent = sources.isDecent;
        // The poller sits on the front ship's own object and so goes away with it.
        auto* poller = built.ships.front->Object().AddComponent<FrontShipThumbnails>(std::move(thumbs));
        poller->Ship = built.ships.front;
        poller->Ships = built.ships.manager;
        built.thumbnails = poller;
    }
    // A hook that the caller has set is kept; this and the similar blocks below fill empty ones
    // only.
    if (!hooks.pulseGreen)
        hooks.pulseGreen = [ships = Handle<ShipManager>(built.ships.manager)] {
            if (ShipManager* s = ships.Get())
                for (const auto& ship : s->BackShips)
                    if (BackShip* b = ship.Get()) b->PulseGreen();
        };
    if (!hooks.characterAnim)
        hooks.characterAnim = [scenery](const std::string& anim, const std::string& playerId) {
            const CharacterAnim which = AnimByName(anim);
            // Draw: variation 1; Idle: 3; the winner's cheer: none.
            const float variation = which == CharacterAnim::Draw ? 1.0f : which == CharacterAnim::Idle ? 3.0f : 0.0f;
            // An empty player id chooses the overload without an id; otherwise the animation is
            // addressed to the one player.
            if (playerId.empty()) MLBRCharAnimation::DoAnim(*scenery, which, false, true, variation);
            else
                MLBRCharAnimation::DoAnim(*scenery, playerId, which, false, true, variation);
        };

    // The creature, the pods and the board, behind the manager's finale calls.
    auto* finale = manager.Object().AddComponent<BattleRoyalSceneFinale>();
    built.pods = &BuildPods(sceneryCanvas, scenery);
    BRCreatureMatch match;
    match.texts = texts;
    // The winner's data is not known yet while the scene is built, so the creature receives
    // functions that read the manager when called. Once the manager is gone they answer 0 or an
    // empty string.
    match.winnerWins = [managerHandle] { return managerHandle.Get() ? managerHandle.Get()->WinnerWins : 0; };
    match.winnerNick = [managerHandle] {
        return managerHandle.Get() ? managerHandle.Get()->WinnerNick : std::string();
    };
    match.rewardChar = [managerHandle] {
        return managerHandle.Get() ? managerHandle.Get()->RewardChar : std::string();
    };
    // Sets a flag in the manager's view state; the scene view turns it into visible buttons at its
    // next update.
    match.showTopButtons = [managerHandle] {
        if (BattleRoyalMatchManager* m = managerHandle.Get()) m->ViewState.TopButtonsShown = true;
    };
    // Closes the circle begun in Purify(): the creature calls this hook, and the finale runs the
    // callback the manager handed over.
    match.showPointsDialogue = [finaleHandle = Handle<BattleRoyalSceneFinale>(finale)] {
        if (BattleRoyalSceneFinale* f = finaleHandle.Get()) f->ShowPoints();
    };
    match.musicTransition = sources.musicTransition;
    match.addCharacterToCachedInventory = sources.addCharacterToCachedInventory;
    match.characterName = sources.characterName;
    built.creature = &BuildGU355(sceneryCanvas, scenery, std::move(match));
    // The creature is built after the ships and the pods because it is given both.
    built.creature->Ships = built.ships.manager;
    built.creature->PodManager = built.pods;
    BRBoardHooks board;
    board.texts = texts;
    board.localisedLabel = [labelText](int label) { return labelText(static_cast<std::int16_t>(label), false); };
    // -1 stands for an unknown number of starting players when there are no statics.
    board.startPlayers = [statics = hooks.statics] { return statics != nullptr ? statics->StartPlayers : -1; };
    board.spawnStrokes = spawnStrokes;
    board.loadMenu = hooks.loadMenu;
    built.board = &BuildEvaluationBoard(sceneryCanvas, scenery, std::move(board));
    // The manager reaches these pieces through its Finale pointer alone, so a handle left unset
    // here turns the matching calls into no-ops or direct callbacks. Thumbnails stays empty when
    // there is no front ship.
    finale->Board = built.board;
    finale->Pods = built.pods;
    finale->Creature = built.creature;
    finale->Thumbnails = built.thumbnails;
    manager.Finale = finale;
    built.finale = finale;

    auto* view = canvas.AddComponent<BattleRoyalSceneView>();
    view->Manager = &manager;
    view->Waiter = &waiter;
    view->areaCentre = layout.areaCentre;
    // Phones zoom the ships in for a round and out once the drawing is sent.
    if (!hooks.scaleMobileShips && built.ships.zoom != nullptr)
        hooks.scaleMobileShips = [zoom = Handle<ScaleShips_M>(built.ships.zoom)](bool in) {
            if (ScaleShips_M* z = zoom.Get()) in ? z->In() : z->Out();
        };

    // The top display: remaining players, the drawing countdown and the data transfer.
    auto& topRect = Place(canvas, "BRTopDisplay", kTopShown, {640, 70});
    Panel(topRect.Object(), "BRTopDisplay.Panel", {0, 0}, {640, 70}, kTopPanel)->raycastTarget = false;
    // Starts in the shown position without an animation. Up is set by hand together with
    // SetAppeared(), so the mover's state agrees with what is on the screen.
    auto* topMover = topRect.Object().AddComponent<TabletMover>();
    topMover->Appeared = kTopShown;
    topMover->Away = kTopAway;
    topMover->Up = true;
    topMover->SetAppeared();
    built.topDisplay = topMover;
    view->TopText = Text(topRect.Object(), "BRTopDisplay.TopText", {-150, 0}, {320, 50}, "", 28);
    view->CountDown = Text(topRect.Object(), "BRTopDisplay.CountDown", {200, 0}, {160, 50}, "", 34);
    // Shares its place with the countdown at x 200; the manager's view state decides which of the
    // two shows.
    view->Transferring = &Text(topRect.Object(), "BRTopDisplay.Transferring", {200, 0}, {220, 50}, "...", 26)->Object();
    if (!hooks.topDisplay)
        hooks.topDisplay = [mover = Handle<TabletMover>(topMover)](bool shown, bool animate) {
            TabletMover* t = mover.Get();
            if (t == nullptr) return;
            // Without animation the display jumps to its end position; otherwise it slides there.
            if (!animate) shown ? t->SetAppeared() : t->SetDisappeared();
            else
                shown ? t->Appear() : t->Disappear();
        };

    // The begin waiter's countdown and players.
    auto& waitRect = Place(canvas, "BRWaitPanel", {0, 190}, {560, 110});
    view->WaitPanel = &waitRect.Object();
    view->WaitCountDown = Text(waitRect.Object(), "BRWait.CountDown", {0, 25}, {300, 56}, "", 48);
    view->WaitPlayers = Text(waitRect.Object(), "BRWait.Players", {0, -22}, {540, 34}, "", 24);
    view->WaitForPlayers = Text(waitRect.Object(), "BRWait.ForPlayers", {0, -52}, {540, 30}, "", 20);

    // The buttons at the top: the leaderboard, and the practice canvas on capable devices.
    // Phones keep the right side for the list of players.
    const Vector2 leaderboardAt = phone ? Vector2{-520, 318} : Vector2{520, 318};
    // On the desktop the two buttons lie left and right at the same height. On phones both lie at
    // x -520, 60 units apart, which leaves a gap of 10 between buttons 50 high.
    const Vector2 practiceAt = phone ? Vector2{-520, 258} : Vector2{-520, 318};
    auto& buttons = Place(canvas, "BRTopButtons", leaderboardAt, {220, 60});
    view->TopButtons = &buttons.Object();
    Button(buttons.Object(), "BRTopButtons.Leaderboard", {0, 0}, {200, 50}, texts.Ui(TranslateKey::Victors),
           [managerHandle] {
               if (BattleRoyalMatchManager* m = managerHandle.Get()) m->OpenLeaderboard();
           });

    // The tablet with the canvas.
    auto& tabletRect = Place(canvas, "BRTablet", layout.away, layout.size);
    auto* tablet = tabletRect.Object().AddComponent<TabletMover>();
    tablet->Appeared = layout.shown;
    tablet->Away = layout.away;
    built.tablet = tablet;
    auto& drawScreen = Place(tabletRect.Object(), "BRDrawScreen", {0, 0}, layout.size);
    const Vector2 areaCentre = layout.areaCentre, areaSize = layout.areaSize;
    const float left = areaCentre.x - areaSize.x / 2, right = areaCentre.x + areaSize.x / 2;
    const float bottom = areaCentre.y - areaSize.y / 2, top = areaCentre.y + areaSize.y / 2;
    // Half the tablet's size, so its frame runs from -edgeX to edgeX: -420 to 420 on the desktop,
    // -500 to 500 on phones.
    const float edgeX = layout.size.x / 2, edgeY = layout.size.y / 2;
    // The screen around the drawing area leaves it open to the strokes in the world below.
    auto piece = [&](const char* name, float x0, float x1, float y0, float y1) {
        // Turns two pairs of edges into a centre and a size: from -420 to -300 gives centre -360
        // and width 120.
        platform::Image* image =
            Panel(drawScreen.Object(), name, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}, kTablet);
        // The frame must not catch the pointer, or it would block what lies beneath it. The piece
        // is also listed for the view, which recolours it for an epic round.
        image->raycastTarget = false;
        view->TabletFrame.emplace_back(image);
    };
    // The left and right pieces take the full height, the top and bottom ones just the width
    // between them, so the four meet without overlapping and leave the hole of the drawing area.
    piece("BRDraw.Left", -edgeX, left, -edgeY, edgeY);
    piece("BRDraw.Right", right, edgeX, -edgeY, edgeY);
    piece("BRDraw.Top", left, right, top, edgeY);
    piece("BRDraw.Bottom", left, right, -edgeY, bottom);
    auto& area = Place(drawScreen.Object(), "BRDraw.Canvas", areaCentre, areaSize);
    // The surface and the strokes live in the world and not on the tablet. They get their place
    // over the drawing area only when the tablet has arrived, in tabletAppear below.
    SceneObject& surfaceObject = WorldArea(runtime, "BRDrawSurface");
    auto* surface = surfaceObject.AddComponent<DrawableSurface>();
    SceneObject& lines = WorldArea(runtime, "BRDrawLines");
    // The white paper under the canvas's strokes, on the scenery canvas below them; the view
    // keeps it under the tablet's drawing area.
    auto* paper = Panel(sceneryCanvas, "BRDraw.Paper", layout.away + areaCentre, areaSize, kScreen);
    paper->raycastTarget = false;
    paper->Object().SetActive(false);
    view->Paper = &paper->Object();
    view->Lines = &lines;
    view->TabletRect = &tabletRect;
    view->Tablet = tablet;
    view->StrokeCamera = strokeCamera;
    auto* draw = drawScreen.Object().AddComponent<BattleRoyalDrawModule>();
    // The round's modifier is the canvas's own; no relay match's settings apply here, so
    // the canvas keeps its NullMatchCanvasHooks.
    draw->BRManager = &manager;
    // Fallback services and the accolade tracker of this canvas. Being a component on the draw
    // screen, it keeps them alive as long as the draw module, which is given references to both.
    // The game specification function answers null, as no relay match stands behind this canvas.
    struct OwnCanvasServices final : platform::Component {
        explicit OwnCanvasServices(const KeyboardShortcuts& shortcuts)
            : services{shortcuts, [] { return static_cast<const GameSpec*>(nullptr); }, nullptr} {}
        MatchCanvasServices services;
        DrawModuleAccoladeTracker accolades;
    };
    // Created even when the caller supplies canvas services, because the accolade tracker comes
    // from here in either case.
    auto* own = drawScreen.Object().AddComponent<OwnCanvasServices>(scenery->Shortcuts());
    CanvasServices& canvasServices = sources.canvasServices != nullptr ? *sources.canvasServices : own->services;
    // Runs on unscaled time, so a changed time scale does not stretch or halt the canvas's clock.
    draw->Setup(
        drawing, canvasServices, own->accolades, [&runtime] { return runtime.UnscaledTime(); }, lines);
    draw->SetSurface(surface);
    // The callbacks below may be called after the scene's objects are gone, so they capture
    // handles and test them instead of holding plain pointers.
    const Handle<platform::RectTransform> areaHandle(&area);
    const Handle<DrawableSurface> surfaceHandle(surface);
    const Handle<SceneObject> linesHandle(&lines);
    const Handle<TabletMover> tabletHandle(tablet);
    // The plain pointer is enough here: the function is stored in the draw module it points to.
    draw->PointerOverSurface = [draw, surfaceHandle](Vector2& world) {
        return PointerOverSurface(*draw, surfaceHandle.Get(), world);
    };
    BuildBattleRoyalCanvasTools(drawScreen.Object(), area, *draw, phone, ToolTexts(sources.uiTexts),
                                sources.palette != nullptr ? sources.palette : &PaletteServices::None());
    BattleRoyalDrawHooks& dh = draw->DrawHooks;
    dh.tabletAppear = [tabletHandle, areaHandle, surfaceHandle, linesHandle](std::function<void()> arrived) {
        TabletMover* t = tabletHandle.Get();
        if (t == nullptr) return;
        t->Appear();
        // Once the tablet is in place, the surface and the strokes follow its drawing area.
        auto id = std::make_shared<platform::SubscriptionId>(0);
        *id = t->OnTabletFinishedAnim.Subscribe(
            [tabletHandle, areaHandle, surfaceHandle, linesHandle, arrived = std::move(arrived), id](bool up) {
                // The same event also reports the way down. That report is skipped and the
                // subscription stays, waiting for the next arrival.
                if (!up) return;
                // Measured only now because the box of the drawing area moves along with the
                // tablet; fitting earlier would leave the surface and the strokes at a place on
                // the way.
                FitToWorldBox(areaHandle.Get(), surfaceHandle.Get() ? &surfaceHandle.Get()->Object() : nullptr);
                FitToWorldBox(areaHandle.Get(), linesHandle.Get());
                if (arrived) arrived();
                // One arrival serves one call, so the handler removes itself; otherwise old
                // callbacks would run again at each later round. The id is held in a shared
                // pointer because the subscription number is known only after the handler has been
                // made.
                if (TabletMover* mover = tabletHandle.Get()) mover->OnTabletFinishedAnim.Unsubscribe(*id);
            });
    };
    dh.tabletDisappear = [tabletHandle] {
        if (TabletMover* t = tabletHandle.Get()) t->Disappear();
    };
    dh.tabletUp = [tabletHandle] { return tabletHandle.Get() != nullptr && tabletHandle.Get()->Up; };
    dh.classify = sources.classify;
    dh.localisedLabel = labelText;
    dh.archive = sources.archive;
    // A ready-made archive function from the caller wins. Otherwise one is built from the HTTP
    // source, and with neither the hook stays empty.
    if (!dh.archive && sources.archiveHttp != nullptr) {
        auto* archive = drawScreen.Object().AddComponent<ArchiveImage>(drawing.Preferences());
        archive->Http = sources.archiveHttp;
        archive->Language = sources.archiveLanguage;
        archive->BaseUrl = sources.archiveBaseUrl.Target();
        dh.archive = [handle = Handle<ArchiveImage>(archive)](const std::string& word,
                                                              const std::vector<LineInformation>& lines) {
            if (ArchiveImage* a = handle.Get()) a->SendImage(word, lines, ArchiveGameMode::AIBattleRoyal);
        };
    }
    dh.drawingCursor = sources.drawingCursor;
    dh.menuSound = hooks.menuSound;
    built.draw = draw;
    manager.DrawModule = draw;
    view->Canvas = draw;

    // Stays null on phones, whose animation is of another type; the infection module is then given
    // no info panel to move.
    MLBRRoundInfoAnim* anim = nullptr;
    SceneObject* info = nullptr;
    if (!phone) {
        // The round information on the tablet: announced in the centre, then at the top left.
        auto& infoRect = Place(drawScreen.Object(), "BRRoundInfo", {0, 40}, {420, 120});
        Panel(infoRect.Object(), "BRRoundInfo.Panel", {0, 0}, {420, 120}, kTopPanel)->raycastTarget = false;
        auto* display = infoRect.Object().AddComponent<BRMLRoundInfoDisplay_D>();
        anim = infoRect.Object().AddComponent<MLBRRoundInfoAnim>();
        // StartPos is the announcement in the centre, EndPos the resting place. At scale 0.7 by
        // 0.5 the 420 by 120 panel measures 294 by 60, so around (-250, 248) its upper edge is at
        // 278, just inside the tablet's 280. Position and Size begin at the end values, so the
        // panel rests there before the first round.
        anim->StartPos = {0, 40};
        anim->EndPos = {-250, 248};
        anim->StartScale = {1, 1};
        anim->EndScale = {0.7f, 0.5f};
        anim->Position = anim->EndPos;
        anim->Size = anim->EndScale;
        anim->playSound = hooks.playSound;
        anim->random01 = scenery->random01;
        auto& centre = Place(infoRect.Object(), "BRRoundInfo.Centre", {0, 0}, {420, 120});
        view->Word = Text(centre.Object(), "BRRoundInfo.Word", {0, 0}, {400, 80}, "", 44);
        // The centre group holds the word alone and the `up` group the three figures, so the
        // animation can show them separately.
        anim->ActiveCenter.emplace_back(&centre.Object());
        auto& up = Place(infoRect.Object(), "BRRoundInfo.Up", {0, 0}, {420, 120});
        view->Players = Text(up.Object(), "BRRoundInfo.Players", {-140, 20}, {120, 60}, "", 40);
        view->ToEliminate = Text(up.Object(), "BRRoundInfo.ToEliminate", {0, 20}, {120, 60}, "", 40);
        view->Round = Text(up.Object(), "BRRoundInfo.Round", {140, 20}, {120, 60}, "", 40);
        anim->ActiveUp.emplace_back(&up.Object());
        display->RoundInfoAnim = anim;
        draw->RoundInfoDisplay = display;
        view->Display = display;
        view->DisplayAnim = anim;
        view->DisplayRect = &infoRect;
        info = &infoRect.Object();
    } else {
        // Phones: the figures and the label in the strip above the canvas; the label is
        // announced over the canvas and then stays in the strip in a subtle colour.
        auto& infoRect = Place(drawScreen.Object(), "BRRoundInfo", {0, layout.stripY}, {600, 70});
        auto* display = infoRect.Object().AddComponent<BRMLRoundInfoDisplay_M>();
        display->smart = hooks.texts.smart;
        auto* phoneAnim = infoRect.Object().AddComponent<MLBRRoundInfoAnim_M>();
        phoneAnim->NormalCol = kInk;
        // The same ink at 45 percent opacity. The word starts in this colour, which the view
        // copies to the label in each frame.
        phoneAnim->SubtleCol = {kInk.r, kInk.g, kInk.b, 0.45f};
        phoneAnim->TextColor = phoneAnim->SubtleCol;
        phoneAnim->playSound = hooks.playSound;
        phoneAnim->random01 = scenery->random01;
        view->Players = Text(infoRect.Object(), "BRRoundInfo.Players", {-255, 0}, {80, 56}, "", 34);
        view->ToEliminate = Text(infoRect.Object(), "BRRoundInfo.ToEliminate", {-175, 0}, {80, 56}, "", 34);
        view->Word = Text(infoRect.Object(), "BRRoundInfo.Word", {20, 0}, {300, 60}, "", 38);
        view->Round = Text(infoRect.Object(), "BRRoundInfo.Round", {240, 0}, {140, 56}, "", 26);
        // The panel is a child of the strip, so the strip's own height is subtracted: it ends up
        // 60 units above the centre of the drawing area. With stripY at 267 the offset is
        // areaCentre.y - 207.
        auto& centre =
            Place(infoRect.Object(), "BRRoundInfo.Centre", {0, areaCentre.y + 60 - layout.stripY}, {560, 130});
        Panel(centre.Object(), "BRRoundInfo.CentrePanel", {0, 0}, {560, 130}, kTopPanel)->raycastTarget = false;
        view->CentreWord = Text(centre.Object(), "BRRoundInfo.CentreWord", {0, 0}, {520, 100}, "", 56);
        // Hidden until the animation announces a word.
        centre.Object().SetActive(false);
        phoneAnim->ActiveCenter.emplace_back(&centre.Object());
        display->RoundInfoAnim = phoneAnim;
        draw->RoundInfoDisplay = display;
        view->Display = display;
        view->DisplayAnimM = phoneAnim;
        info = &infoRect.Object();
    }
    draw->InGameRoundInfo = info;
    auto* infection = drawScreen.Object().AddComponent<BattleRoyalDrawModuleInfection>();
    infection->playSound = hooks.playSound;
    infection->IsMobile = phone;
    infection->InfoPanel = anim;
    // The same point as the desktop animation's StartPos; change the two together.
    infection->StartPosForInfoPanel = {0, 40};
    draw->Infection = infection;
    view->Infection = infection;
    auto& warning = Place(drawScreen.Object(), "BRDraw.Warning", {0, 0}, {600, 140});
    Panel(warning.Object(), "BRDraw.WarningPanel", {0, 0}, {600, 140}, kRed)->raycastTarget = false;
    view->WarningText = Text(warning.Object(), "BRDraw.WarningText", {0, 0}, {560, 100}, "", 48);
    view->Warning = &warning.Object();
    warning.Object().SetActive(false);

    // The canvas's buttons, the practice hint and the guessing creature.
    auto* submit = Button(drawScreen.Object(), "BRDraw.Submit", {phone ? 420.0f : 340.0f, layout.stripY}, {130, 44},
                          "OK", [handle = Handle<BattleRoyalDrawModule>(draw)] {
                              if (BattleRoyalDrawModule* d = handle.Get()) d->SubmitDrawing();
                          });
    draw->SubmitButton = &submit->Object();
    // Listed a second time so that the button is among those switched off once a drawing is sent.
    draw->ButtonsToDisableOnSubmit.emplace_back(&submit->Object());
    auto* back =
        Button(drawScreen.Object(), "BRDraw.BackToLobby", {phone ? -410.0f : -330.0f, layout.stripY}, {150, 44},
               texts.Ui(TranslateKey::ReturnToLobby), [handle = Handle<BattleRoyalDrawModule>(draw)] {
                   if (BattleRoyalDrawModule* d = handle.Get()) d->BackToLobby();
               });
    draw->BackToLobbyButton = &back->Object();
    // Phones put the hint into the strip above the canvas; the desktop has its strip below and
    // uses the upper edge of the tablet instead.
    const float topRow = phone ? layout.stripY : 248.0f;
    auto* hint = Text(drawScreen.Object(), "BRDraw.LobbyInfo", {0, topRow}, {phone ? 560.0f : 700.0f, 40},
                      texts.Ui(TranslateKey::MLModeExplanation), 24);
    draw->InLobbyInfo = &hint->Object();
    auto* gu = Text(drawScreen.Object(), "BRDraw.GuesserGu", {300, topRow}, {160, 40}, "GU-355", 24);
    draw->GuesserGu = &gu->Object();
    // On the desktop the bubble shares the lower row with the buttons: it spans -180 to 180,
    // between the back button's edge at -255 and the submit button's at 275. On phones it lies
    // inside the drawing area, 12 units above its lower edge.
    auto& bubble = Place(drawScreen.Object(), "BRDraw.SpeechBubble", {0, phone ? bottom + 34 : -255.0f}, {360, 44});
    Panel(bubble.Object(), "BRDraw.SpeechPanel", {0, 0}, {360, 44}, kScreen)->raycastTarget = false;
    view->Guess = Text(bubble.Object(), "BRDraw.Guess", {0, 0}, {340, 40}, "", 26);
    view->Guess.Get()->color = kDark;
    draw->SpeechBubble = &bubble.Object();
    bubble.Object().SetActive(false);
    // Called after the buttons, the hint, the bubble, the round information and the infection
    // module have been assigned; earlier, the module would still have those members unset.
    draw->ConfigureMode();

    // Lies on the screen canvas and not on the tablet, since it has to be reachable while the
    // tablet is away.
    auto* practice = Button(canvas, "BRPractice", practiceAt, {200, 50}, texts.Ui(TranslateKey::BRWarmup),
                            [handle = Handle<BattleRoyalDrawModule>(draw)] {
                                if (BattleRoyalDrawModule* d = handle.Get()) d->SetActive();
                            });
    view->PracticeButton = &practice->Object();
    practice->Object().SetActive(false);
    // Records the wish only; the view combines it with the state of the match at its next update.
    manager.showDrawModuleButton = [viewHandle = Handle<BattleRoyalSceneView>(view)](bool shown) {
        if (BattleRoyalSceneView* v = viewHandle.Get()) v->practiceShown = shown;
    };
    manager.onStartObjects = [handle = Handle<BattleRoyalDrawModule>(draw)](bool started) {
        // The canvas comes back for every round after a round end hid it.
        if (BattleRoyalDrawModule* d = handle.Get(); started && d != nullptr) d->Object().SetActive(true);
    };

    // The closing dialogues and the loser's red fade.
    auto* fade = Panel(canvas, "BRRedFade", {0, 0}, {1280, 720}, {0.6f, 0.02f, 0.04f, 0});
    fade->raycastTarget = false;
    fade->Object().SetActive(false);
    view->RedFade = fade;
    auto& win = Place(canvas, "BRWinDialogue", {0, -40}, {520, 220});
    Panel(win.Object(), "BRWinDialogue.Panel", {0, 0}, {520, 220}, kTopPanel);
    view->WinPoints = Text(win.Object(), "BRWinDialogue.Points", {0, 40}, {480, 90}, "", 30);
    // The button only reports to the manager. The dialogue itself is opened and closed through
    // WinDialogueShown in the manager's view state.
    Button(win.Object(), "BRWinDialogue.OK", {0, -60}, {200, 50}, "OK", [managerHandle] {
        if (BattleRoyalMatchManager* m = managerHandle.Get()) m->OnWin();
    });
    win.Object().SetActive(false);
    view->WinDialogue = &win.Object();
    auto& loss = Place(canvas, "BRLossDialogue", {0, -40}, {520, 220});
    Panel(loss.Object(), "BRLossDialogue.Panel", {0, 0}, {520, 220}, kTopPanel);
    view->LossText = Text(loss.Object(), "BRLossDialogue.Text", {0, 40}, {480, 90}, "", 30);
    Button(loss.Object(), "BRLossDialogue.OK", {0, -60}, {200, 50}, "OK", [managerHandle] {
        if (BattleRoyalMatchManager* m = managerHandle.Get()) m->OnOut();
    });
    // Hidden like the win dialogue until LossDialogueShown is set.
    loss.Object().SetActive(false);
    view->LossDialogue = &loss.Object();
    // CentreWord is empty on the desktop, hence the null test. Guess is missing on purpose of
    // contrast: it keeps dark text on its light bubble. On phones the view later overrides the
    // colour of Word.
    for (platform::Label* label :
         {view->TopText.Get(), view->CountDown.Get(), view->WaitPlayers.Get(), view->WaitForPlayers.Get(),
          view->Word.Get(), view->Players.Get(), view->ToEliminate.Get(), view->Round.Get(), view->WinPoints.Get(),
          view->LossText.Get(), view->WarningText.Get(), view->CentreWord.Get()})
        if (label != nullptr) label->color = kInk;
    return built;
}

}  // namespace scrivora
