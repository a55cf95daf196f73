// ML: machine learning. The ML canvas: countdown and music, strokes sent as they finish, and a
// submit that happens only once, by button or countdown.
#include "modes/ai/ml/screens/MLDrawModule.h"

#include <locale>
#include <sstream>

#include "drawing/elements/DrawableElement.h"
#include "drawing/undo/UndoEvents.h"
#include "modes/ai/ml/MLZoPlayer.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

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

MLDrawModule::MLDrawModule()
    : undoSystem_([this] { return NowSeconds(); }), face_(std::make_unique<ScreenFace>(*this)) {}

MLDrawModule::~MLDrawModule() = default;

IMLDrawScreen& MLDrawModule::Screen() { return *face_; }

IMLCanvasSender* MLDrawModule::Player() const {
    if (player != nullptr) return player;
    return MLZoPlayer::MLLocalPlayer();
}

void MLDrawModule::OnUpdate() {
    if (!IsActive) return;
    Prepared = PrepareUpdateTick();
    if (CanDraw() && Prepared && SpecialMode() != GameSpecialMode::PixelArt) OnUpdateTick();
}

void MLDrawModule::OnDisabled() {
    IngameDrawModule::OnDisabled();
    if (auto* countdown = timer.Get()) countdown->Deactivate();
}

void MLDrawModule::Open(const std::string& word, const SyncedTimerState& phaseTimer, bool prepareAnimation,
                        bool clearCanvas) {
    phaseTimer_ = phaseTimer;
    shown_ = true;
    if (auto* screen = ScreenObject.Get()) screen->SetActive(true);
    if (BeforeOpen) BeforeOpen();
    if (platform::SceneObject* lines = LineParent()) lines->SetActive(true);
    UpdateInstance();
    // The turn timer the base reads for the first-stroke accolade.
    struct PhaseTimer final : TurnTimer {
        const SyncedTimerState* state;
        float ElapsedGametimeInSec() const override { return state->ElapsedGametimeInSec(); }
    } turnTimer;
    turnTimer.state = &phaseTimer_;
    SetActive(word, &turnTimer, prepareAnimation, clearCanvas, clearCanvas);
}

void MLDrawModule::OnSetActive(const TurnTimer* /*timer*/, bool /*showPrepareAnimation*/) {
    if (platform::SceneObject* submit = SubmitButton.Get()) submit->SetActive(true);
    IsActive = true;
    if (auto* countdown = timer.Get()) countdown->Deactivate();
    if (IMLCanvasSender* p = Player()) p->SetPleaseWait(false);
    // The countdown's end submits exactly as the button does.
    if (auto* countdown = timer.Get())
        countdown->Activate(
            phaseTimer_,
            [handle = platform::Handle<MLDrawModule>(this)] {
                if (MLDrawModule* self = handle.Get()) self->SubmitDrawing();
            },
            false);
    services.Song("MLDraw", phaseTimer_);
    HasSubmitted = false;
    for (const auto& o : ButtonsToDisableOnSubmit)
        if (platform::SceneObject* button = o.Get()) button->SetActive(true);
    InstallUndoFactories();
}

void MLDrawModule::InstallUndoFactories() {
    auto elementSync = [this] {
        ElementSync sync;
        sync.OnDelete = [this](std::int32_t ident) {
            if (IMLCanvasSender* p = Player()) p->DrawCallDeletePrecise(ident);
        };
        sync.OnRestore = [this](DrawableElement& e) { Distribute(e); };
        return sync;
    };
    auto pixelSync = [](bool) { return PixelSync{}; };
    InstallSyncedUndoFactories(undoSystem_, elementSync, pixelSync, [this](std::int32_t ident, Color c) {
        if (IMLCanvasSender* p = Player()) p->DrawCallUpdatePrecise(ident, c);
    });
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
    if (SpecialMode() != GameSpecialMode::Weight && offerToArchive) offerToArchive(LastWord, lines);
    if (p != nullptr) {
        p->SetPleaseWait(true);
        p->SubmitFinalDrawing(drawingId, lines);
    }
}

void MLDrawModule::Distribute(DrawableElement& element) {
    IMLCanvasSender* p = Player();
    if (p == nullptr) return;
    if (auto record = element.ToLineInformation(SpecialMode() == GameSpecialMode::Weight, true))
        p->DistributeDrawingPartial(*record);
}

void MLDrawModule::OnFinishDrawingCurrent(DrawableElement& element) {
    services.OneShot("Stroke", 0.5f, 1.0f);
    IngameDrawModule::OnFinishDrawingCurrent(element);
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
    if (shown_) ClearCanvas();
    shown_ = false;
    IsActive = false;
    if (auto* countdown = timer.Get()) countdown->Deactivate();
    if (auto* screen = ScreenObject.Get()) screen->SetActive(false);
    LastWord.clear();
}

std::string MLDrawModule::Dumped() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    const bool chatOpen = ChatOpen && ChatOpen();
    out << IngameDrawModule::Dumped() << "\tMode specific:\n"
        << "\t\tChat open: " << (chatOpen ? "True" : "False") << "\n";
    return out.str();
}

}  // namespace scrivora
