// ML: machine learning. The ML canvas: countdown and music, strokes sent as they finish, and a
// submit that happens only once, by button or countdown.
#include "modes/ai/ml/screens/MLDrawModule.h"

#include "drawing/elements/DrawableElement.h"
#include "modes/ai/ml/MLRoundManager.h"
#include "modes/ai/ml/MLZoPlayer.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Runs the local player's drawing turn and turns what happens on the canvas into calls on an
// IMLCanvasSender. Open starts a turn through the base class, and OnSetActive arms the countdown,
// the submit button and the undo callbacks. The stroke handlers then forward changes as they
// happen, until SubmitDrawing sends the finished lines and Hide clears the canvas. IsActive and
// HasSubmitted together decide whether a submit still counts. ScreenFace is the narrow interface
// that the ML player gets, and it passes calls on to the module that owns it.
class MLDrawModule::ScreenFace final : public IMLDrawScreen {
public:
    explicit ScreenFace(MLDrawModule& m) : m_(m) {}
    void Activate(const std::string& word, const SyncedTimerState& timer, bool prepareAnimation,
                  bool clearCanvas) override {
        m_.Open(word, timer, prepareAnimation, clearCanvas);
    }
    void Hide() override { m_.Hide(); }
    bool HasOwnLines() const override { return const_cast<MLDrawModule&>(m_).NumberOfOwnLines() > 0; }
    std::vector<LineInformation> OwnLines(bool finishOpen) override {
        return m_.GetDrawingAsLineInfo(finishOpen, true);
    }
    void RestoreOwnDrawing(const VectorDrawingContainer& drawing) override { m_.RestoreOwnDrawing(&drawing, false); }
    DrawModuleAccoladeTracker& Accolades() override { return m_.GetAccolades(); }

private:
    MLDrawModule& m_;
};

MLDrawModule::MLDrawModule() : face_(std::make_unique<ScreenFace>(*this)) {}

// Defined here because destroying face_ needs the complete ScreenFace, which the header only
// declares.
MLDrawModule::~MLDrawModule() = default;

IMLDrawScreen& MLDrawModule::Screen() { return *face_; }

// A sender set by hand wins over the lookup. The result can be null, so callers test it before
// use.
IMLCanvasSender* MLDrawModule::Player() const {
    if (player != nullptr) return player;
    const MLRoundManager* rm = roundManager.Get();
    return rm != nullptr ? rm->LocalPlayerAs<MLZoPlayer>() : nullptr;
}

void MLDrawModule::OnUpdate() {
    if (IsActive) TurnDrawModule::OnUpdate();
}

void MLDrawModule::Open(const std::string& word, const SyncedTimerState& phaseTimer, bool prepareAnimation,
                        bool clearCanvas) {
    shown_ = true;
    OpenTurn(word, phaseTimer, prepareAnimation, clearCanvas, clearCanvas);
}

void MLDrawModule::OnSetActive(const TurnTimer* /*timer*/, bool /*showPrepareAnimation*/) {
    if (platform::SceneObject* submit = SubmitButton.Get()) submit->SetActive(true);
    IsActive = true;
    // The parameter is left unnamed, so timer means the member handle here and not the argument.
    if (auto* countdown = timer.Get()) countdown->Deactivate();
    if (IMLCanvasSender* p = Player()) p->SetPleaseWait(false);
    StartCountdown();
    services.Song("MLDraw", PhaseTimer());
    // Left true from an earlier turn, this would keep CanDraw false and make SubmitDrawing return
    // at once.
    HasSubmitted = false;
    SetSubmitButtonsActive(true);
    InstallUndoFactories();
}

void MLDrawModule::InstallUndoFactories() {
    // The callbacks ask Player() when they run, not now, so an undo late in the turn reaches
    // whoever is the sender then.
    InstallUndoSends(
        [this](std::int32_t ident) {
            if (IMLCanvasSender* p = Player()) p->DrawCallDeletePrecise(ident);
        },
        [this](DrawableElement& e) { Distribute(e); },
        [this](std::int32_t ident, Color c) {
            if (IMLCanvasSender* p = Player()) p->DrawCallUpdatePrecise(ident, c);
        },
        [](bool) { return PixelSync{}; });
}

void MLDrawModule::SubmitDrawing() {
    // A second press, or the countdown after the button, submits nothing more.
    if (HasSubmitted || !IsActive) return;
    IngameDrawModule::SubmitDrawing();
    if (platform::SceneObject* submit = SubmitButton.Get()) submit->SetActive(false);
    if (auto* countdown = timer.Get()) countdown->RemoveAction();
    services.Click();
    IMLCanvasSender* p = Player();
    std::int32_t drawingId = 0;
    if (p != nullptr) p->TryGenDrawingId(drawingId);
    std::vector<LineInformation> lines = GetDrawingAsLineInfo(true, true);
    // The hook takes its lines by value, so the archive gets a copy and the list is still whole
    // for SubmitFinalDrawing. The offer does not depend on there being a player.
    if (SpecialMode() != GameSpecialMode::Weight && offerToArchive) offerToArchive(LastWord, lines);
    if (p != nullptr) {
        p->SetPleaseWait(true);
        p->SubmitFinalDrawing(drawingId, lines);
    }
}

void MLDrawModule::Distribute(DrawableElement& element) {
    IMLCanvasSender* p = Player();
    if (p == nullptr) return;
    // An element without a sent record is skipped without a message.
    if (auto record = SentRecord(element)) p->DistributeDrawingPartial(*record);
}

void MLDrawModule::OnFinishDrawingCurrent(DrawableElement& element) {
    services.OneShot("Stroke", 0.5f, 1.0f);
    IngameDrawModule::OnFinishDrawingCurrent(element);
    // Sent after the base call, so the record is made from the element as the base leaves it.
    Distribute(element);
}

void MLDrawModule::OnSendUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) {
    if (IMLCanvasSender* p = Player()) p->DrawCallUpdatePosition(lineId, drawId, line);
}

void MLDrawModule::OnSendUpdatePrecise(DrawableElement& drawable, Color prevColor, Color newColor) {
    IngameDrawModule::OnSendUpdatePrecise(drawable, prevColor, newColor);
    if (IMLCanvasSender* p = Player()) p->DrawCallUpdatePrecise(drawable.Ident, newColor);
}

void MLDrawModule::OnSendSyncClear() {
    if (IMLCanvasSender* p = Player()) p->DrawCallClear();
}

void MLDrawModule::OnSendDeletePrecise(std::int32_t ident) {
    if (IMLCanvasSender* p = Player()) p->DrawCallDeletePrecise(ident);
    IngameDrawModule::OnSendDeletePrecise(ident);
}

void MLDrawModule::Hide() {
    // The flag keeps a second Hide, or the Hide that closes the screen right after it is built,
    // from clearing a canvas that was not opened. The steps below can be repeated freely.
    if (shown_) ClearCanvas();
    shown_ = false;
    IsActive = false;
    if (auto* countdown = timer.Get()) countdown->Deactivate();
    if (auto* screen = ScreenObject.Get()) screen->SetActive(false);
    LastWord.clear();
}

std::string MLDrawModule::Dumped() { return DumpedWith("Chat open", ChatOpen && ChatOpen()); }

}  // namespace scrivora
