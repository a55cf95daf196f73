// The Chain drawing screen: canvas, word bubble, turn countdown and get-ready, with pixel-art grid
// changes marked as a whole.
#include "modes/chain/screens/ChainDrawModule.h"

#include "core/ColorExt.h"
#include "core/log/LogHelper.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "drawing/undo/UndoEvents.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// The face the Chain player drives.
class ChainDrawModule::ScreenFace final : public IChainDrawModule {
public:
    // The face holds a plain reference to the module that owns it through face_, so callers must
    // not keep it beyond the module's lifetime.
    explicit ScreenFace(ChainDrawModule& m) : m_(m) {}
    void SetActive(const std::string& word, const SyncedTimerState& timer, bool showGetReady, bool clearCanvas,
                   bool resetToolsAndUndo) override {
        m_.Open(word, timer, showGetReady, clearCanvas, resetToolsAndUndo);
    }
    void Hide() override { m_.Hide(); }
    bool IsShowing() const override { return m_.Showing(); }
    bool HasSubmitted() const override { return m_.HasSubmitted; }
    double TimeOfLastSubmission() const override { return m_.TimeOfLastSubmission; }
    std::vector<LineInformation> GetDrawingAsLineInfo(bool finishActiveLines, bool normalise) override {
        return m_.GetDrawingAsLineInfo(finishActiveLines, normalise);
    }
    bool HoldsOwnLines() const override { return m_.NumberOfOwnLines() > 0; }
    void RestoreOwnDrawing(const VectorDrawingContainer& drawing, bool newlyCreatedByOwner) override {
        m_.RestoreOwnDrawing(&drawing, newlyCreatedByOwner);
    }
    DrawModuleAccoladeTracker& Accolades() override { return m_.GetAccolades(); }
    GameSpecialMode SpecialMode() const override { return m_.SpecialMode(); }
    void ClearPixelArtHost() override {
        if (PixelArtHost* host = Host()) host->Clear(false);
    }
    void SetPixelArtHostActive(bool active) override {
        if (PixelArtHost* host = Host()) host->SetActive(active);
    }
    void SetUpPixelArtHost(std::int32_t granularity) override {
        // The last argument is false here but true when OnSetActive sets up the grid for the local
        // drawer's turn.
        if (m_.PixelDrawModule != nullptr) m_.PixelDrawModule->Setup(m_, granularity, false);
    }
    std::int32_t LastCanvasWidth() const override {
        const PixelArtHost* host = Host();
        // -1 tells the caller that there is no grid: no pixel companion, no host, or a host that
        // is not initialised.
        return host != nullptr && host->Initialised ? host->XRes : -1;
    }
    std::int32_t LastCanvasHeight() const override {
        const PixelArtHost* host = Host();
        return host != nullptr && host->Initialised ? host->YRes : -1;
    }

private:
    PixelArtHost* Host() const { return m_.PixelDrawModule != nullptr ? m_.PixelDrawModule->PixelHost.Get() : nullptr; }
    ChainDrawModule& m_;
};

ChainDrawModule::ChainDrawModule() : face_(std::make_unique<ScreenFace>(*this)) {}

ChainDrawModule::~ChainDrawModule() = default;

IChainDrawModule& ChainDrawModule::Screen() { return *face_; }

bool ChainDrawModule::CanDraw() const {
    // IsActive is already true while the get-ready sequence plays, so the prompt has to be asked
    // as well. A screen without a prompt can draw as soon as it is active.
    const GetReady* ready = GetReadyPrompt.Get();
    return IsActive && (ready == nullptr || !ready->IsActive());
}

void ChainDrawModule::Open(const std::string& word, const SyncedTimerState& phaseTimer, bool showGetReady,
                           bool clearCanvas, bool resetToolsAndUndo) {
    OpenTurn(word, phaseTimer, showGetReady, clearCanvas, resetToolsAndUndo);
}

// Sets up the turn up to the point where drawing may begin. Without an animation or a prompt,
// BeginDrawing runs at once; otherwise it runs when the prompt finishes. The timer argument is not
// used, since StartCountdown and PhaseTimer serve the countdown and the music.
void ChainDrawModule::OnSetActive(const TurnTimer* /*timer*/, bool showPrepareAnimation) {
    if (SpecialMode() == GameSpecialMode::PixelArt && PixelDrawModule != nullptr) {
        // No per-block callbacks: a painted or erased block marks the grid changed, and the
        // companion's change report sends one snapshot of the whole grid.
        const int granularity = Context != nullptr ? Context->Granularity() : Hooks->BrushOptions().PAGranularity;
        PixelDrawModule->Setup(*this, granularity, true);
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) host->SetActive(true);
    } else if (PixelDrawModule != nullptr) {
        // A grid still initialised from a pixel-art turn is taken down before a turn in another
        // mode.
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get(); host != nullptr && host->Initialised) host->DeInit();
    }
    // Reopens submission for this turn; SubmitDrawing returns early while the flag is set.
    HasSubmitted = false;
    IsActive = true;
    // Stops a countdown left from before; the new one starts only in BeginDrawing, after the
    // get-ready.
    if (auto* countdown = timer.Get()) countdown->Deactivate();
    if (Context) Context->PleaseWait(false);
    GetReady* ready = GetReadyPrompt.Get();
    if (!showPrepareAnimation || ready == nullptr) {
        BeginDrawing();
        return;
    }
    if (Context) Context->Services().StopMusic();
    // Opening the turn showed the submit button again; drawing has not begun, so a press
    // now would hand in an empty drawing: it comes back when the get-ready ends.
    SetSubmitButtonsActive(false);
    const std::string text = Context ? Context->Services().Loc("GetReadyToDraw") : "GetReadyToDraw";
    // The weak handle makes the callback do nothing if the module is destroyed while the sequence
    // plays.
    ready->Play(text, [handle = platform::Handle<ChainDrawModule>(this)] {
        if (ChainDrawModule* self = handle.Get()) self->BeginDrawing();
    });
}

// Reached directly or from the end of the get-ready, so hiding the prompt must also work when none
// was played. It starts the countdown and the music together, both for the current phase.
void ChainDrawModule::BeginDrawing() {
    if (GetReady* ready = GetReadyPrompt.Get()) ready->Hide();
    StartCountdown();
    if (Context) Context->Services().Song("ChainDraw", PhaseTimer());
    SetSubmitButtonsActive(true);
    InstallUndoFactories();
}

// Gives undo and redo the same sending methods that direct edits use, so the other players follow
// both. A stroke that comes back goes through Distribute like a newly finished one. The lambdas
// capture this directly, so they must not be called after the module is gone.
void ChainDrawModule::InstallUndoFactories() {
    // An undone or redone block change is told as its record says and, like any change of
    // the grid, also reaches the others in the next snapshot.
    auto pixelSync = [this](bool withRows) {
        PixelSync sync;
        sync.OnErase = [this](std::int32_t index) {
            OnSendDeletePrecise(index);
            MarkPixelArtChanged();
        };
        sync.OnColor = [this](std::int32_t index, Color c) {
            OnSendUpdatePixelPrecise(index, c);
            MarkPixelArtChanged();
        };
        // Row callbacks stay unset unless asked for, and whole-row changes then go out as one
        // from-to message in place of one per block.
        if (withRows) {
            sync.OnRowErase = [this](std::int32_t from, std::int32_t to) {
                OnSendDeleteRow(from, to);
                MarkPixelArtChanged();
            };
            sync.OnRowColor = [this](std::int32_t from, std::int32_t to, Color c) {
                OnSendUpdatePixelRow(from, to, c);
                MarkPixelArtChanged();
            };
        }
        return sync;
    };
    InstallUndoSends([this](std::int32_t ident) { OnSendDeletePrecise(ident); },
                     [this](DrawableElement& e) { Distribute(e); },
                     [this](std::int32_t ident, Color c) { OnSendUpdatePixelPrecise(ident, c); }, pixelSync);
}

void ChainDrawModule::SetWord(const std::string& word, bool clearDrawingOnWordChange) {
    IngameDrawModule::SetWord(word, clearDrawingOnWordChange);
    if (Context == nullptr || Context->header == nullptr) return;
    // The bubble is given LastWord, the word the module holds after the base call, and not the
    // argument.
    if (ChainHeaderBubbleDraw* bubble = Context->header->ActiveDrawBubble()) bubble->ConfigureDrawMode(LastWord);
}

std::vector<LineInformation> ChainDrawModule::GetDrawingAsLineInfo(bool finishActiveLines,
                                                                   bool normalizeLinesForExport) {
    // In pixel art the grid itself is the drawing, so both flags are ignored. Without a host the
    // call falls through to the stroke export.
    if (SpecialMode() == GameSpecialMode::PixelArt && PixelDrawModule != nullptr)
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) return host->CreatePoints();
    return IngameDrawModule::GetDrawingAsLineInfo(finishActiveLines, normalizeLinesForExport);
}

void ChainDrawModule::SubmitDrawing() {
    // A second press, or the countdown after the button, submits nothing more.
    if (HasSubmitted) return;
    IngameDrawModule::SubmitDrawing();
    if (auto* countdown = timer.Get()) countdown->RemoveAction();
    if (Context) Context->Services().Click();
    std::int32_t drawingId = 0;
    IChainPlayerActions* player = Player();
    if (player != nullptr) player->TryGenDrawingId(drawingId);
    // The lines are built once, with active strokes finished, so the archive and the player
    // receive the same drawing.
    std::vector<LineInformation> lines = GetDrawingAsLineInfo(true, true);
    // Drawings made in the Weight mode are not archived, but they are still submitted below.
    if (SpecialMode() != GameSpecialMode::Weight)
        if (ArchiveImage* archive = Archive.Get()) archive->SendImage(LastWord, lines, ArchiveGameMode::Chain);
    if (player != nullptr) player->SubmitFinalDrawing(drawingId, lines, false);
    if (Context) Context->PleaseWait(true);
}

void ChainDrawModule::Distribute(DrawableElement& element) {
    IChainPlayerActions* player = Player();
    if (player == nullptr) return;
    // An element that yields no record is not sent. The player returns what really went out, and
    // only a difference in the points changes the canvas.
    if (auto record = SentRecord(element)) {
        const LineInformation sent = player->DistributeDrawingPartial(*record);
        if (sent.Points != record->Points) KeepSentPoints(element, *record, sent);
    }
}

// A stroke too large for one message goes out simplified (a subset of its points, in
// order); the canvas keeps the same subset so the final drawing and its hash match what
// the others hold.
void ChainDrawModule::KeepSentPoints(DrawableElement& element, const LineInformation& drawn,
                                     const LineInformation& sent) {
    const std::vector<platform::Vector2> raw = element.GetRawPoints();
    // Points are matched by index between the raw stroke and its record, so both need the same
    // length. An empty result would wipe the stroke, so it is left alone.
    if (raw.size() != drawn.Points.size() || sent.Points.empty()) return;
    std::vector<platform::Vector2> kept;
    std::vector<std::size_t> keptIndices;
    kept.reserve(sent.Points.size());
    // Walks both lists once and takes a raw point whenever its recorded twin equals the next sent
    // point. With A B C D E drawn and A C E sent, indices 0, 2 and 4 are kept. Comparison uses the
    // recorded points, while the values kept are the raw ones.
    for (std::size_t i = 0; i < raw.size() && kept.size() < sent.Points.size(); ++i)
        if (drawn.Points[i] == sent.Points[kept.size()]) {
            kept.push_back(raw[i]);
            keptIndices.push_back(i);
        }
    // A sent point that is not found in order stops the matching. With A X E sent, only A is kept,
    // 1 against 3, so the stroke stays whole.
    if (kept.size() != sent.Points.size()) {
        LogHelper::Warn("Stroke " + std::to_string(element.Ident) +
                        " was sent with points the canvas does not hold; the canvas keeps its own");
        return;
    }
    if (auto* line = element.Object().GetComponent<DrawableLine>()) {
        if (platform::PolylineShape* poly = line->PolylineRenderer()) {
            const std::vector<float>& widths = poly->PointThickness();
            // Widths belong to points by index, so they are thinned with the same indices: 1 2 3 4
            // 5 becomes 1 3 5. An index beyond the width list takes the line's general thickness.
            // A line without per-point widths needs no change.
            if (!widths.empty()) {
                std::vector<float> keptWidths;
                keptWidths.reserve(keptIndices.size());
                for (std::size_t i : keptIndices)
                    keptWidths.push_back(i < widths.size() ? widths[i] : poly->Thickness());
                poly->SetPointThickness(std::move(keptWidths));
            }
            poly->SetPoints(kept);
        }
    } else if (auto* shape = element.Object().GetComponent<DrawableShape>()) {
        if (platform::PolygonShape* polygon = shape->Polygon.Get()) polygon->SetPoints(kept);
    } else {
        return;
    }
    // The collider must follow the reduced outline, or hits would be tested against points the
    // stroke no longer has.
    element.SetColliderPoints(kept);
}

void ChainDrawModule::OnFinishDrawingCurrent(DrawableElement& element) {
    if (Context) Context->Services().OneShot("Stroke", 0.5f, 1.0f);
    IngameDrawModule::OnFinishDrawingCurrent(element);
    // Sent after the base class has finished the stroke, so the record describes its finished
    // state.
    Distribute(element);
}

void ChainDrawModule::OnSendUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) {
    if (IChainPlayerActions* p = Player()) p->DrawCallUpdatePosition(lineId, drawId, line);
}

void ChainDrawModule::OnSendUpdatePrecise(DrawableElement& drawable, Color prevColor, Color newColor) {
    // The previous colour goes only to the base class; the other players receive just the new one
    // as hex text.
    IngameDrawModule::OnSendUpdatePrecise(drawable, prevColor, newColor);
    if (IChainPlayerActions* p = Player()) p->DrawCallUpdatePrecise(drawable.Ident, ColorExt::ToHex(newColor));
}

// Serves both stroke idents and grid block indices, because undo passes either one through here.
void ChainDrawModule::OnSendUpdatePixelPrecise(std::int32_t num, Color color) {
    if (IChainPlayerActions* p = Player()) p->DrawCallUpdatePrecise(num, ColorExt::ToHex(color));
}

void ChainDrawModule::OnSendUpdatePixelRow(std::int32_t from, std::int32_t to, Color color) {
    if (IChainPlayerActions* p = Player()) p->DrawCallUpdateRow(from, to, ColorExt::ToHex(color));
}

void ChainDrawModule::OnSendDeleteRow(std::int32_t from, std::int32_t to) {
    if (IChainPlayerActions* p = Player()) p->DrawCallDeleteRow(from, to);
}

void ChainDrawModule::OnSendDeletePrecise(std::int32_t ident) {
    if (IChainPlayerActions* p = Player()) p->DrawCallDeletePrecise(ident);
}

void ChainDrawModule::OnSendSyncClear() {
    if (IChainPlayerActions* p = Player()) p->DrawCallClear();
}

void ChainDrawModule::MarkPixelArtChanged() {
    if (PixelDrawModule != nullptr) PixelDrawModule->OnPixelArtDirty();
}

// Sends the whole grid as a PNG, so several marked changes can share one message. Nothing is sent
// without a player, a host or encoded bytes.
void ChainDrawModule::OnPixelArtChanged() {
    IChainPlayerActions* player = Player();
    if (player == nullptr || PixelDrawModule == nullptr) return;
    PixelArtHost* host = PixelDrawModule->PixelHost.Get();
    if (host == nullptr) return;
    const PixelArtHost::Png png = host->CreatePng();
    if (png.bytes) player->SendPixelArtUpdate(*png.bytes);
}

// Ends the turn on this screen without submitting. HasSubmitted is not reset here, so the player
// can still read it until the next turn opens.
void ChainDrawModule::Hide() {
    if (auto* countdown = timer.Get()) countdown->Deactivate();
    if (GetReady* ready = GetReadyPrompt.Get()) ready->Hide();
    IsActive = false;
    LastWord.clear();
    ClearCanvas();
    if (auto* screen = ScreenObject.Get()) screen->SetActive(false);
    // The strokes are world objects outside the screen's UI, so hiding the screen object alone
    // would not hide them.
    if (platform::SceneObject* lines = LineParent()) lines->SetActive(false);
}

bool ChainDrawModule::Showing() const {
    const auto* screen = ScreenObject.Get();
    // Asks for the state in the hierarchy, so a screen under an inactive parent counts as hidden.
    return screen != nullptr && screen->ActiveInHierarchy();
}

std::string ChainDrawModule::Dumped() {
    const GetReady* ready = GetReadyPrompt.Get();
    return DumpedWith("GetReady Prompt Active", ready != nullptr && ready->IsActive());
}

}  // namespace scrivora
