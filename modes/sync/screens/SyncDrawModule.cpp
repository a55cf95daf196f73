// The Sync canvas for drawer and guessers: the drawer's strokes sent as they finish and the whole
// picture handed on when it changes in place.
#include "modes/sync/screens/SyncDrawModule.h"

#include <locale>
#include <set>
#include <sstream>

#include "core/log/LogHelper.h"
#include "drawing/VectorDrawingContainer.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "drawing/undo/UndoEvents.h"
#include "match/round/PhaseTurnTimer.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// 32-bit FNV-1a over the bytes. The arithmetic is unsigned so that it wraps instead of
// overflowing, and the cast at the end only reinterprets the bits. An empty input gives the start
// value, 2166136261, which reads as -2128831035.
std::int32_t HashOf(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t h = 2166136261U;
    for (std::uint8_t b : bytes) h = (h ^ b) * 16777619U;
    return static_cast<std::int32_t>(h);
}

}  // namespace

// Forwards the local player's calls to the module that owns it through face_. It holds a plain
// reference to that module, so it must not be used after the module is gone. Being nested, it can
// also call the module's protected and private members.
class SyncDrawModule::ScreenFace final : public ISyncDrawScreen {
public:
    explicit ScreenFace(SyncDrawModule& m) : m_(m) {}
    void Configure(bool userIsDrawer, bool doClear) override { m_.Configure(userIsDrawer, doClear); }
    bool HasLines() const override { return m_.HasLines(); }
    bool UserCanDraw() const override { return m_.UserCanDraw(); }
    void SetUserCanDraw(bool canDraw) override { m_.SetUserCanDraw(canDraw); }
    void Activate(const std::string& word, const SyncedTimerState& timer, bool clearCanvas,
                  bool resetSubcomponents) override {
        timer_ = timer;
        // Built from the stored copy of the timer state. It is a local, so the pointer passed to
        // SetActive is valid only until this method returns.
        const PhaseTurnTimer turnTimer(timer_);
        m_.UpdateInstance();
        m_.SetActive(word, &turnTimer, false, clearCanvas, resetSubcomponents);
    }
    // There is one slot for the tool state: a second save overwrites the first, and a restore
    // leaves the slot as it is.
    void SaveToolState() override { m_.savedState_ = m_.GetState(); }
    void RestoreToolState() override { m_.SetState(m_.savedState_); }
    std::vector<LineInformation> GetDrawingAsLineInfo(bool finishActiveLines, bool normalise) override {
        return m_.GetDrawingAsLineInfo(finishActiveLines, normalise);
    }
    void RestoreOwnDrawing(const VectorDrawingContainer& drawing) override { m_.RestoreOwnDrawing(&drawing, false); }
    void ShowDrawing(const VectorDrawingContainer& drawing, bool pixelArt) override {
        if (pixelArt) {
            m_.ReceivePixelArtLines(drawing.GetLines());
            return;
        }
        // Brings the canvas to the given drawing by difference. With strokes 1, 2 and 5 on the
        // canvas and 2, 5 and 7 in the drawing, the bulk delete destroys 1, then ReceiveLine skips
        // 2 and 5 because their elements are alive and spawns 7. An empty drawing removes every
        // stroke.
        std::vector<std::int32_t> keep;
        for (const LineInformation& line : drawing.GetLines()) keep.push_back(line.Ident);
        m_.ReceiveDeleteBulk(keep);
        for (const LineInformation& line : drawing.GetLines()) m_.ReceiveLine(line, false);
    }
    void ReinitSurface() override {
        if (DrawableSurface* surface = m_.Surface()) surface->Init();
    }
    DrawModuleAccoladeTracker& Accolades() override { return m_.GetAccolades(); }
    // Returns -1 when there is no pixel host or it is not initialised yet, so callers must test
    // for that before using the size.
    std::int32_t PixelCanvasWidth() const override {
        const PixelArtHost* host = Host();
        return host != nullptr && host->Initialised ? host->XRes : -1;
    }
    std::int32_t PixelCanvasHeight() const override {
        const PixelArtHost* host = Host();
        return host != nullptr && host->Initialised ? host->YRes : -1;
    }
    void ReceiveLine(const LineInformation& line, bool newlyCreatedByOwner) override {
        m_.ReceiveLine(line, newlyCreatedByOwner);
    }
    void ReceiveDeletePrecise(std::int32_t lineId) override { m_.ReceiveDeletePrecise(lineId); }
    void ReceiveDeleteBulk(const std::vector<std::int32_t>& keep) override { m_.ReceiveDeleteBulk(keep); }
    void ReceiveUpdatePrecise(std::int32_t lineId, platform::Color color) override {
        m_.ReceiveUpdatePrecise(lineId, color);
    }
    // Passing fromLocal as false makes ExecuteClear destroy the elements in CurrentLines as well,
    // which a local clear does not do.
    void ReceiveClear() override { m_.ExecuteClear(DrawingToolTrigger::System, false, false); }
    void ReceiveUpdateRow(std::int32_t from, std::int32_t to, platform::Color color) override {
        if (PixelArtDrawModule* pixels = m_.PixelDrawModule) pixels->ReceiveUpdateRow(from, to, color);
    }
    void ReceiveDeleteRow(std::int32_t from, std::int32_t to) override {
        if (PixelArtDrawModule* pixels = m_.PixelDrawModule) pixels->ReceiveDeleteRow(from, to);
    }

private:
    // Null both when the module has no pixel module and when the handle to its host is empty, so
    // each caller checks the result.
    PixelArtHost* Host() const { return m_.PixelDrawModule != nullptr ? m_.PixelDrawModule->PixelHost.Get() : nullptr; }
    SyncDrawModule& m_;
    SyncedTimerState timer_;
};

SyncDrawModule::SyncDrawModule()
    : undoSystem_([this] { return NowSeconds(); }), face_(std::make_unique<ScreenFace>(*this)) {}

// Defaulted here and not in the header because unique_ptr needs the complete ScreenFace type to
// delete it, and the header only declares that class.
SyncDrawModule::~SyncDrawModule() = default;

ISyncDrawScreen& SyncDrawModule::Screen() { return *face_; }

// An unset CurtainIsOpen hook counts as an open curtain, so the role alone decides then.
bool SyncDrawModule::CanDraw() const { return UserIsDrawer && (!CurtainIsOpen || CurtainIsOpen()); }

// Sets the role flag and the cursor together. A watcher gets an empty optional instead of a tool.
void SyncDrawModule::SetUserCanDraw(bool canDraw) {
    UserIsDrawer = canDraw;
    GetServices().SetCursorForTool(canDraw ? std::optional<DrawTool>(ActiveDrawTool()) : std::nullopt);
}

void SyncDrawModule::OnUpdate() {
    if (UserIsDrawer) {
        Prepared = PrepareUpdateTick();
        // Prepared is refreshed for the drawer in pixel art too, but the stroke tick is skipped
        // there.
        if (Prepared && CanDraw() && SpecialMode() != GameSpecialMode::PixelArt) OnUpdateTick();
    }
    // Runs for both roles and after the drawing tick, so any number of changes marked since the
    // last step cost one hand-over.
    if (moderationDirty_) FlushModeration();
}

// Prepares the canvas for a turn in either role. The surface is fitted before the tools are set
// up, and isPixelArt_ is settled before ConfigureTools and the branch below rely on it.
void SyncDrawModule::Configure(bool userIsDrawer, bool doClear) {
    coverInSync_ = false;  // a refitted surface normalises every stroke anew
    if (FitSurface) FitSurface();
    ActivateTool(DrawTool::Brush, true, false);
    InstallUndoFactories();
    // Requires the pixel module as well as the mode. That is why other methods use PixelDrawModule
    // without a null check once isPixelArt_ is true; they still check the host.
    isPixelArt_ = SpecialMode() == GameSpecialMode::PixelArt && PixelDrawModule != nullptr;
    ConfigureTools();
    if (isPixelArt_) {
        PixelDrawModule->Setup(
            *this, Granularity ? Granularity() : 0, userIsDrawer,
            [this](std::int32_t index) { OnSendDeletePrecise(index); },
            [this](std::int32_t index, Color c) { OnSendUpdatePixelPrecise(index, c); });
        if (doClear) {
            if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) host->Clear(false);
            ClearSequence();
        }
    } else {
        // A host left initialised by an earlier pixel-art turn is shut down, so the pixel size
        // getters of the screen face go back to -1.
        if (PixelDrawModule != nullptr)
            if (PixelArtHost* host = PixelDrawModule->PixelHost.Get(); host != nullptr && host->Initialised)
                host->DeInit();
        if (doClear) ClearSequence();
    }
    SetUserCanDraw(userIsDrawer);
    if (platform::SceneObject* ui = DrawUI.Get()) ui->SetActive(userIsDrawer);
    if (ConModDrawing* cover = ModerateDrawing.Get()) cover->ResetReblock();
    if (DrawableSurface* surface = Hooks->SetGroundGravity(SpecialMode() == GameSpecialMode::Weight))
        SetSurface(surface);
}

// Empties the canvas and everything derived from it. The pending hand-over is dropped too, or the
// next frame step would flush after the cover was disabled. coverHoldsUpTo_ may stay as it is,
// because a false coverInSync_ forces a whole picture first.
void SyncDrawModule::ClearSequence() {
    if (ConModDrawing* cover = ModerateDrawing.Get()) cover->Disable(true);
    moderationDirty_ = false;
    coverInSync_ = false;
    ClearCanvas();
    CurrentLines.clear();
    // Fills and other strokes are counted separately, so both counters are reset.
    ResetStrokeCount(true);
    ResetStrokeCount(false);
}

// Gives the undo system the callbacks that repeat each undo or redo to the other peers. They read
// player when they run, not when they are installed, so it may be set or changed later; while it
// is null nothing is sent.
void SyncDrawModule::InstallUndoFactories() {
    auto elementSync = [this] {
        ElementSync sync;
        sync.OnDelete = [this](std::int32_t ident) {
            if (player != nullptr) player->DrawCallDeletePrecise(ident);
        };
        // A restored stroke is sent again as a full record, since the peers destroyed their
        // element when the delete arrived. An element that yields no record is not sent.
        sync.OnRestore = [this](DrawableElement& e) {
            if (player == nullptr) return;
            if (auto record = AsRecord(e)) player->DrawAddLine(*record);
        };
        return sync;
    };
    auto pixelSync = [this](bool rows) {
        PixelSync sync;
        sync.OnErase = [this](std::int32_t index) { OnSendDeletePrecise(index); };
        sync.OnColor = [this](std::int32_t index, Color c) { OnSendUpdatePixelPrecise(index, c); };
        // The row callbacks are set only on request; otherwise they stay empty and just the
        // single-block callbacks are available.
        if (rows) {
            sync.OnRowErase = [this](std::int32_t from, std::int32_t to) {
                if (player != nullptr) player->DrawCallDeleteRow(from, to);
            };
            sync.OnRowColor = [this](std::int32_t from, std::int32_t to, Color c) {
                if (player != nullptr) player->DrawCallUpdateRow(from, to, c);
            };
        }
        return sync;
    };
    InstallSyncedUndoFactories(undoSystem_, elementSync, pixelSync, [this](std::int32_t ident, Color c) {
        if (player != nullptr) player->DrawCallUpdatePrecise(ident, c);
    });
}

// Turns an element into the record that is streamed. The result is empty when the element has
// none, and callers must check for that.
std::optional<LineInformation> SyncDrawModule::AsRecord(const DrawableElement& element) const {
    return element.ToLineInformation(SpecialMode() == GameSpecialMode::Weight, true);
}

void SyncDrawModule::OnFinishDrawingCurrent(DrawableElement& element) {
    StrokeSound();
    IngameDrawModule::OnFinishDrawingCurrent(element);
    auto record = AsRecord(element);
    if (!record) return;
    // With the cover holding ids up to 7, a stroke with id 8 can still be appended later, while id
    // 7 or lower makes the next hand-over a whole one.
    CoverLineChanged(record->Ident);
    // Overwrites an existing entry with the same id, so the map points at the element just
    // finished.
    CurrentLines.insert_or_assign(record->Ident, platform::Handle<DrawableElement>(&element));
    if (player != nullptr) player->DrawAddLine(*record);
}

void SyncDrawModule::OnSendDeletePrecise(std::int32_t ident) {
    if (player != nullptr) player->DrawCallDeletePrecise(ident);
}

void SyncDrawModule::OnSendSyncClear() {
    if (player != nullptr) player->DrawCallClear();
}

void SyncDrawModule::OnSendUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) {
    if (player != nullptr) player->DrawCallUpdatePosition(lineId, drawId, line);
}

void SyncDrawModule::OnSendUpdatePrecise(DrawableElement& drawable, Color prevColor, Color newColor) {
    IngameDrawModule::OnSendUpdatePrecise(drawable, prevColor, newColor);
    CoverLineChanged(drawable.Ident);
    if (player != nullptr) player->DrawCallUpdatePrecise(drawable.Ident, newColor);
}

void SyncDrawModule::OnSendUpdatePixelPrecise(std::int32_t lineId, Color color) {
    if (player != nullptr) player->DrawCallUpdatePrecise(lineId, color);
}

// Pixel art has no strokes to finish. There the whole grid is encoded as a PNG and passed on with
// a hash of its bytes, and addFinishingPoint plays no part. If no bytes come back, nothing is
// sent.
void SyncDrawModule::FinishLine(bool addFinishingPoint) {
    if (!isPixelArt_) {
        IngameDrawModule::FinishLine(addFinishingPoint);
        return;
    }
    PixelArtHost* host = PixelDrawModule != nullptr ? PixelDrawModule->PixelHost.Get() : nullptr;
    if (host == nullptr || player == nullptr) return;
    const PixelArtHost::Png png = host->CreatePng();
    if (png.bytes) player->SendPixelArtStateIfDrawer(*png.bytes, HashOf(*png.bytes));
}

// Registers the local player's own elements that CurrentLines does not know yet. Ids already
// present keep their entry, and handles whose element is gone are skipped.
void SyncDrawModule::OnOwnLineRestore() {
    for (const auto& handle : CreatedDrawablesByMe())
        if (DrawableElement* e = handle.Get(); e != nullptr && !CurrentLines.contains(e->Ident)) {
            CoverLineChanged(e->Ident);
            CurrentLines.emplace(e->Ident, handle);
        }
}

// Spawns a stroke that arrived and registers it under its id. A repeated id with a living element
// is ignored, so the same stroke may safely arrive twice.
void SyncDrawModule::ReceiveLine(const LineInformation& line, bool newlyCreatedByOwner) {
    if (auto known = CurrentLines.find(line.Ident); known != CurrentLines.end()) {
        if (known->second.Get() != nullptr) return;
        CurrentLines.erase(known);  // its element is gone: the entry is replaced
    }
    CoverLineChanged(line.Ident);
    platform::SceneObject* parent = LineParent();
    if (parent == nullptr) return;
    DrawableElement* element = nullptr;
    if (!GetContext().Helpers().SpawnDrawElement(element, this, line, *parent, 0, false) || element == nullptr) return;
    StrokeSound();
    // The check may hand back a different element or null, so only its result is registered and
    // used from here on.
    element = CheckSpecialMode(element, newlyCreatedByOwner);
    if (element == nullptr) return;
    CurrentLines.emplace(line.Ident, platform::Handle<DrawableElement>(element));
    const std::optional<std::string> me = LocalPlayerId();
    // The local player's own strokes are adopted and do not ask for a moderation hand-over; those
    // of others do when moderation is on.
    if (me && line.Owner == *me) {
        AdoptOwnElement(*element);
    } else if (ModerationOn()) {
        MarkModerationDirty();
    }
    const bool isFill = line.IsFill();
    // Keeps the count above this stroke's order, separately for fills. Order 4 with a count of 3
    // raises the count to 5; order 2 with a count of 5 changes nothing.
    if (line.SortingOrder >= StrokeCount(isFill)) SetStrokeCount(line.SortingOrder + 1, isFill);
}

// Removes the element and its entry for good, unlike a local erase, which leaves the element
// inactive for undo. An unknown id does nothing.
void SyncDrawModule::Destroy(std::int32_t lineId) {
    auto found = CurrentLines.find(lineId);
    if (found == CurrentLines.end()) return;
    if (DrawableElement* e = found->second.Get()) platform::SceneObject::Destroy(&e->Object());
    CurrentLines.erase(found);
    CoverLineChanged(lineId);
}

void SyncDrawModule::ReceiveDeletePrecise(std::int32_t lineId) {
    PlayToolSound(CanvasSound::Eraser);
    // In pixel art the id is a block index for the host, and CurrentLines is not consulted.
    if (isPixelArt_) {
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) host->ClearBlock(lineId);
        if (ModerationOn()) MarkModerationDirty();
        return;
    }
    if (!CurrentLines.contains(lineId)) return;
    Destroy(lineId);
    if (ModerationOn()) MarkModerationDirty();
}

void SyncDrawModule::ReceiveDeleteBulk(const std::vector<std::int32_t>& lineIdsToKeep) {
    PlayToolSound(CanvasSound::Eraser);
    if (isPixelArt_) {
        LogHelper::Error("This is currently not supported!");
        return;
    }
    const std::set<std::int32_t> keep(lineIdsToKeep.begin(), lineIdsToKeep.end());
    // The ids are collected first because Destroy erases from CurrentLines, which would invalidate
    // the iterator of a loop over it. With strokes 1 to 4 and a keep list of 2 and 3, ids 1 and 4
    // are dropped.
    std::vector<std::int32_t> drop;
    for (const auto& [id, element] : CurrentLines)
        if (!keep.contains(id)) drop.push_back(id);
    for (std::int32_t id : drop) Destroy(id);
}

void SyncDrawModule::ReceiveUpdatePrecise(std::int32_t lineId, platform::Color color) {
    PlayToolSound(CanvasSound::Fill);
    if (isPixelArt_) {
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) host->ColorizeBlock(lineId, color);
        if (ModerationOn()) MarkModerationDirty();
        return;
    }
    if (auto found = CurrentLines.find(lineId); found != CurrentLines.end())
        if (DrawableElement* e = found->second.Get()) {
            e->SetColor(color);
            // Only a stroke that was really recoloured makes the cover's copy stale; an unknown id
            // leaves it valid.
            CoverLineChanged(lineId);
        }
    if (ModerationOn()) MarkModerationDirty();
}

void SyncDrawModule::ReceivePixelArtLines(const std::vector<LineInformation>& lines) {
    if (PixelDrawModule == nullptr) return;
    PixelArtHost* host = PixelDrawModule->PixelHost.Get();
    if (host == nullptr) return;
    // The cover gets the received list at once, without waiting for the frame step, but only if
    // Reload returns true.
    if (host->Reload(std::make_shared<const std::vector<LineInformation>>(lines), false, false) && ModerationOn())
        if (ConModDrawing* cover = ModerateDrawing.Get()) {
            cover->SetLines(lines);
            // The cover now holds pixel blocks and not strokes from CurrentLines, so nothing may
            // be appended to it.
            coverInSync_ = false;
            ++moderationHandOvers_;
            ++moderationReplaces_;
        }
}

void SyncDrawModule::FlushModeration() {
    // Cleared before the cover is looked up, so without a cover the request is dropped and not
    // retried every frame.
    moderationDirty_ = false;
    ConModDrawing* cover = ModerateDrawing.Get();
    if (cover == nullptr) return;
    ++moderationHandOvers_;
    std::vector<LineInformation> picture;
    if (isPixelArt_) {
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) picture = host->CreatePoints();
        cover->SetLines(picture);
        coverInSync_ = false;
        ++moderationReplaces_;
        return;
    }
    // The drawer's own canvas changes in place (erasing, undo): it is always handed whole.
    const bool append = coverInSync_ && !UserIsDrawer;
    // CurrentLines is ordered by id, so the new strokes are those past the mark. If the cover
    // holds up to 7 and the map has 3, 7, 8 and 9, only 8 and 9 are appended.
    const auto from = append ? CurrentLines.upper_bound(coverHoldsUpTo_) : CurrentLines.begin();
    if (!append) picture.reserve(CurrentLines.size());
    for (auto it = from; it != CurrentLines.end(); ++it)
        if (const DrawableElement* e = it->second.Get())
            if (auto record = e->ToLineInformation(false, true)) picture.push_back(std::move(*record));
    // The mark is the highest id in the map, even if that entry gave no record. An empty map
    // leaves the mark where it was.
    if (!CurrentLines.empty()) coverHoldsUpTo_ = CurrentLines.rbegin()->first;
    if (append) {
        cover->AddLines(picture);
        return;
    }
    cover->SetLines(picture);
    ++moderationReplaces_;
    // An empty picture leaves the cover's old one: it is handed whole again next time.
    coverInSync_ = !picture.empty();
}

void SyncDrawModule::ExecuteClear(DrawingToolTrigger trigger, bool fromLocal, bool sync) {
    IngameDrawModule::ExecuteClear(trigger, fromLocal, sync);
    // A local clear stops here and keeps the entries, so that undo can bring the elements back.
    // Only a clear from elsewhere goes on to destroy them.
    if (fromLocal || CurrentLines.empty()) return;
    for (const auto& [id, handle] : CurrentLines)
        if (DrawableElement* e = handle.Get()) platform::SceneObject::Destroy(&e->Object());
    CurrentLines.clear();
    coverInSync_ = false;
}

std::vector<LineInformation> SyncDrawModule::GetDrawingAsLineInfo(bool /*finishActiveLines*/,
                                                                  bool normalizeLinesForExport) {
    // Without a host this falls through to the stroke list below.
    if (isPixelArt_)
        if (PixelArtHost* host = PixelDrawModule->PixelHost.Get()) return host->CreatePoints();
    std::vector<LineInformation> lines;
    lines.reserve(CurrentLines.size());
    for (const auto& [id, handle] : CurrentLines) {
        const DrawableElement* e = handle.Get();
        // Skips entries whose element is gone and inactive ones, which are strokes the drawer has
        // erased but undo could still restore.
        if (e == nullptr || !e->Object().ActiveSelf()) continue;
        if (auto record = e->ToLineInformation(SpecialMode() == GameSpecialMode::Weight, normalizeLinesForExport))
            lines.push_back(std::move(*record));
    }
    return lines;
}

std::string SyncDrawModule::Dumped() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << IngameDrawModule::Dumped() << "\tMode specific:\n"
        << "\t\tUserIsDrawer: " << (UserIsDrawer ? "True" : "False") << "\n";
    return out.str();
}

}  // namespace scrivora
