// The shared lobby canvas: every player's strokes under their owner, the local player's changes and
// undos told to the others, stale handles replaced.
#include "lobby/canvas/LobbyDrawModule.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>

#include "core/ColorExt.h"
#include "core/log/LogHelper.h"
#include "drawing/DrawInformation.h"
#include "drawing/PNGExport.h"
#include "drawing/SVGExporter.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/tools/AbstractLineSelect.h"
#include "drawing/undo/UndoEvents.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// Tells whether a stroke can still be worked on: null, dying, deleted or pointless strokes fail.
// The null test has to stay first, as the others read the element.
bool HasPoints(const DrawableElement* e) {
    return e != nullptr && !e->IsBeingDestroyed() && !e->IsMarkedAsDeleted && e->GetNumberOfPoints() > 0;
}

// Builds the per-layer part of a log line: {3, 0, 5} gives "3,0,5" and an empty list gives an
// empty string.
std::string Joined(const std::vector<std::int32_t>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

}  // namespace

LobbyDrawModule::~LobbyDrawModule() {
    // The context's link is cleared only while it still names this module, so a canvas registered
    // since then keeps its place.
    if (DrawingContext* context = ContextPtr(); context != nullptr && context->LobbyCanvas() == this)
        context->SetLobbyCanvas(nullptr);
}

void LobbyDrawModule::InitLobby(std::vector<platform::SceneObject*> layers) {
    InitLayers(std::move(layers));
    GetContext().SetLobbyCanvas(this);
    GetContext().SetDrawModuleInstance(this);
    InstallUndoFactories();
}

// Empty when no local player id is known. Code that compares an owner with it must rule out the
// empty string, as ReceiveLine does, or a stroke with an empty owner would count as the local
// player's.
std::string LobbyDrawModule::Me() const { return LocalPlayerId().value_or(std::string()); }

void LobbyDrawModule::InstallUndoFactories() {
    // Every undo and redo of an own stroke is also told to the others.
    auto elementSync = [this] {
        ElementSync sync;
        sync.OnDelete = [this](std::int32_t ident) { Net->SendDeletePrecise(Me(), ident); };
        // Peers destroy their copy on a precise delete, so bringing a stroke back takes its whole
        // record, not just its ident. A stroke that yields no record sends nothing.
        sync.OnRestore = [this](DrawableElement& e) {
            if (auto record = e.ToLineInformation(false, true)) Net->SendLine(*record);
        };
        return sync;
    };
    UndoSystem& undo = Undos();
    // The factories hold elementSync by copy because the local variable is gone once this method
    // returns. The callbacks it builds hold this module's plain pointer, so the module has to
    // outlive the undo events that carry them.
    undo.CreateUndoClearElement = [elementSync](const std::vector<DrawableElement*>& elements) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedClearElements>(elements, elementSync());
    };
    undo.CreateUndoDrawElement = [elementSync](DrawableElement* e) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedDrawElement>(e, elementSync());
    };
    undo.CreateUndoEraseElement = [elementSync](DrawableElement* e) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedEraseElement>(e, elementSync());
    };
    // A colour change needs neither delete nor restore, so it gets its own callback, which sends
    // the ident and the applied colour to the others.
    undo.CreateUndoColorElement = [this](DrawableElement* e, Color prev, Color to) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedColorElement>(e, prev, to, [this](std::int32_t ident, Color c) {
            Net->SendUpdatePrecise(Me(), ident, ColorExt::ToHex(c));
        });
    };
}

void LobbyDrawModule::OnStarted() {
    LayerDrawModule::OnStarted();
    LobbyDrawingCacheHandler& cache = GetContext().LobbyCache();
    if (cache.Count() == 0) return;
    // Strokes that waited in the cache until this module started are replayed as live arrivals:
    // false keeps them out of the join progress. The records are moved from, so the cache is
    // cleared right after.
    for (LineInformation& line : cache.GetAllLines()) ReceiveLine(std::move(line), false);
    cache.Clear();
}

void LobbyDrawModule::Tick() {
    platform::SceneObject* ui = DrawingUI.Get();
    const bool shown = ui != nullptr && ui->ActiveInHierarchy();
    // The surface is fitted on each shown frame; the argument is true only on the first one after
    // the panel was closed, since active_ still holds the previous frame's state here.
    if (shown && FitSurface) FitSurface(!active_);
    if (shown && (Prepared = PrepareUpdateTick())) OnUpdateTick();
    // Everything below runs only on the frame where the panel opens or closes.
    if (shown == active_) return;
    active_ = shown;
    if (shown) {
        if (DrawingToolBar* bar = ToolBar.Get()) bar->OnCanvasShown();
        else
            InitColors(RGBColor());
    }
    View->OnToggleUI(shown);
}

// Completes a local stroke: it gets the local owner before its record is built and sent, then goes
// into the same map as received strokes. From then on lookups, exports and owner-wide deletes
// treat both kinds alike.
void LobbyDrawModule::OnFinishDrawingCurrent(DrawableElement& element) {
    LayerDrawModule::OnFinishDrawingCurrent(element);
    View->PlayStrokeSound();
    const std::string me = Me();
    element.ChangeOwner(me);
    if (auto record = element.ToLineInformation(false, true)) Net->SendLine(*record);
    // An entry with a live stroke under this ident is left as it is; a missing or stale one is
    // filled.
    if (Find(me, element.Ident) == nullptr) Store(me, element.Ident, element);
    UpdateCollaborators();
}

void LobbyDrawModule::OnSendSyncClear() { Net->SendClear(Me(), SelectedLayer); }

void LobbyDrawModule::OnSendDeletePrecise(std::int32_t ident) { Net->SendDeletePrecise(Me(), ident); }

void LobbyDrawModule::OnSendUpdatePrecise(DrawableElement& drawable, Color prevColor, Color newColor) {
    LayerDrawModule::OnSendUpdatePrecise(drawable, prevColor, newColor);
    Net->SendUpdatePrecise(Me(), drawable.Ident, ColorExt::ToHex(newColor));
}

// Null means an unknown owner, an unknown ident or a handle whose stroke was destroyed. A null
// result therefore does not prove that the map has no entry, which is why ReceiveLine still calls
// RemoveFromMap after it.
DrawableElement* LobbyDrawModule::Find(const std::string& owner, std::int32_t ident) const {
    auto o = existing_.find(owner);
    if (o == existing_.end()) return nullptr;
    auto l = o->second.find(ident);
    return l == o->second.end() ? nullptr : l->second.Get();
}

void LobbyDrawModule::Store(const std::string& owner, std::int32_t ident, DrawableElement& element) {
    // insert_or_assign reports true only for a new key, so replacing a handle leaves total_ alone.
    // total_ must equal the number of entries over all owners, because the stroke limit is checked
    // against it.
    if (existing_[owner].insert_or_assign(ident, platform::Handle<DrawableElement>(&element)).second) ++total_;
}

void LobbyDrawModule::RemoveFromMap(const std::string& owner, std::int32_t ident) {
    auto o = existing_.find(owner);
    if (o == existing_.end()) return;
    // erase returns 0 or 1, which keeps total_ right for an unknown ident. The owner's map stays
    // even when it becomes empty; UpdateCollaborators skips such owners.
    total_ -= o->second.erase(ident);
}

void LobbyDrawModule::DestroyStroke(DrawableElement* element) {
    if (element != nullptr && !element->IsBeingDestroyed()) platform::SceneObject::DestroyImmediate(&element->Object());
}

// Places one stroke from a peer, the host's resync, the cache or an imported file. The checks run
// in order: progress, owner, duplicate, points, join drops, limits, parent layer. A stroke that
// fails one is dropped without being stored. Strokes are keyed by owner and ident, so the same
// stroke arriving live and again by resync is shown once.
void LobbyDrawModule::ReceiveLine(LineInformation line, bool isOnJoinSync) {
    if (Object().IsBeingDestroyed()) return;
    if (isOnJoinSync) {
        // Counted before any check, so a resync stroke that is dropped below still moves the
        // progress towards the expected total.
        ++received_;
        UpdateLoadingText(false);
    }
    if (!line.Owner) {
        LogHelper::Warn("Received lobby stroke without owner: dropped");
        return;
    }
    const std::string owner = *line.Owner;
    // A stale handle (the stroke was destroyed) is no duplicate: the entry is replaced.
    if (Find(owner, line.Ident) != nullptr) return;
    // Clears a stale entry now, so it does not count towards the limits checked further down.
    RemoveFromMap(owner, line.Ident);
    const bool own = owner == Me() && !owner.empty();
    // Own strokes can come back from the host or a file. Raising the id source past them keeps new
    // local strokes from reusing an ident already on the canvas.
    if (own) GetContext().StrokeIds().IncreaseIfHigher(line.Ident);
    if (line.Points.empty()) {
        LogHelper::Warn("Received request to spawn lineinfo without points! is array initialised: True");
        return;
    }
    // The layers lie on the panel's drawing area even while the panel is closed: the stroke
    // is placed in the box it will be shown in.
    if (FitSurface) FitSurface(false);
    SortOrder();
    platform::SceneObject* parent = DetermineLikelyLayer(line);
    const bool isFill = line.IsFill();
    // The clamp only picks which layer's counter to raise: with three layers, layer 5 uses counter
    // 2. The inner max keeps the range valid when there are no layers yet. The element itself
    // keeps the layer it was sent with.
    const int layer = std::clamp<int>(line.Layer, 0, std::max(TotalLayers() - 1, 0));
    // Keeps the next stroke on top. If the layer's count is 5 and a stroke with order 7 arrives,
    // the count becomes 8; order 3 changes nothing. Fills and strokes have separate counters.
    if (line.SortingOrder >= SortOrder().GetLayerStrokeCount(layer, isFill))
        SortOrder().SetStrokeCountForLayerIfHigher(layer, line.SortingOrder + 1, isFill);

    auto drop = notToRestoreOnJoin_.find(owner);
    if (drop != notToRestoreOnJoin_.end()) {
        JoinDrop& d = drop->second;
        const bool listed = d.idents.contains(line.Ident);
        // A resync copy is stale when its owner was removed entirely, its layer was cleared or its
        // ident was deleted while the resync was under way. Live strokes pass, as they were sent
        // after that.
        if (isOnJoinSync && (d.allLayers || d.layers.contains(line.Layer) || listed)) return;
        // A live arrival (an undo of that deletion) is shown; its later resync copy is a duplicate.
        if (listed) d.idents.erase(line.Ident);
    }
    // Received strokes are bounded whoever they name (the local player's own drawing is not).
    const auto ofOwner = existing_.find(owner);
    // Both bounds are inclusive: an owner with 5000 entries at the default limit gets no further
    // stroke.
    if ((ofOwner != existing_.end() && ofOwner->second.size() >= Limits.maxStrokesPerOwner) ||
        total_ >= Limits.maxStrokesTotal) {
        // The counter rises on every drop, but only the first one is logged, so a flood of strokes
        // does not flood the log.
        if (droppedOverLimit_++ == 0) LogHelper::Warn("Lobby canvas stroke limit reached; strokes over it are dropped");
        return;
    }
    if (parent == nullptr) return;
    DrawableElement* element = nullptr;
    if (!GetContext().Helpers().SpawnDrawElement(element, this, line, *parent, 0, false) || element == nullptr) return;
    element->Layer = line.Layer;
    // A hidden owner's stroke is still created and stored, only inactive, so SetPlayerLinesVisible
    // can show it later. It gives no cue either.
    if (IsOwnerHidden(owner)) {
        element->Object().SetActive(false);
    } else {
        View->NotifyCues();
        element->Object().SetActive(true);
    }
    Store(owner, line.Ident, *element);
    if (own) {
        AdoptOwnElement(*element);
        if (OnEraseButtonsChanged) OnEraseButtonsChanged(true);
    }
    UpdateCollaborators();
}

void LobbyDrawModule::ReceiveResyncLine(LineInformation line) {
    // Resync strokes are accepted only after SendRequestWhenNecessary has asked for them. Those
    // arriving earlier are counted apart and do not touch the join progress.
    if (!drawingRequestSent_) {
        ++droppedUnrequested_;
        LogHelper::Warn("Lobby resync stroke arrived before this client asked for the drawing: dropped");
        return;
    }
    ReceiveLine(std::move(line), true);
}

void LobbyDrawModule::RequestLineCountFromHost() {
    if (Net->HasLobby()) Net->RequestLineCount();
}

// Removes one layer of one player's strokes. During a resync the clear is also remembered, since
// copies sent by the host before it may still arrive, and a fresh count is requested because the
// old total no longer fits.
void LobbyDrawModule::ReceiveClearFromUser(const std::string& owner, std::int32_t layer) {
    if (ResyncInProgress()) {
        // Only that layer's strokes still on their way are stale; the others stay wanted.
        notToRestoreOnJoin_[owner].layers.insert(layer);
        RequestLineCountFromHost();
    }
    auto o = existing_.find(owner);
    if (o == existing_.end()) return;
    for (auto it = o->second.begin(); it != o->second.end();) {
        DrawableElement* e = it->second.Get();
        // Entries with dead handles go too, whatever their layer was, since it can no longer be
        // read. Each erase lowers total_ by one.
        if (e == nullptr || e->Layer == layer) {
            DestroyStroke(e);
            it = o->second.erase(it);
            --total_;
        } else {
            ++it;
        }
    }
}

void LobbyDrawModule::ReceivePreciseDelete(const std::string& owner, std::int32_t ident) {
    if (DrawableElement* e = Find(owner, ident)) {
        // The stroke is destroyed before its entry is removed, because the entry holds the handle.
        DestroyStroke(e);
        RemoveFromMap(owner, ident);
        View->NotifyCues();
    } else if (ResyncInProgress()) {
        // The stroke has not arrived yet, so its ident is remembered for ReceiveLine and one
        // stroke fewer is expected: 10 becomes 9. The set reports true only on first insertion, so
        // a repeated delete does not lower the total again.
        if (notToRestoreOnJoin_[owner].idents.insert(ident).second) {
            --expected_;
            UpdateLoadingText(false);
        }
    }
}

void LobbyDrawModule::ReceivePreciseUpdateColor(const std::string& owner, std::int32_t ident, platform::Color color) {
    DrawableElement* e = Find(owner, ident);
    if (e == nullptr) return;
    e->SetColor(color);
    View->NotifyCues();
}

// Removes everything a player drew, on all layers. While a resync runs, allLayers makes
// ReceiveLine refuse that player's remaining resync copies too.
void LobbyDrawModule::HandleHostRequestToDeleteLines(const std::string& owner) {
    if (Object().IsBeingDestroyed()) return;
    if (ResyncInProgress()) {
        RequestLineCountFromHost();
        notToRestoreOnJoin_[owner].allLayers = true;
    }
    auto o = existing_.find(owner);
    if (o == existing_.end()) return;
    for (auto& [ident, handle] : o->second) DestroyStroke(handle.Get());
    // The size is subtracted before the erase, since the entry and its count are gone afterwards.
    total_ -= o->second.size();
    existing_.erase(o);
    UpdateCollaborators();
}

// Takes the host's reply to the line count request. The total and the per-layer counters are set
// before the drawing is requested, so the incoming strokes find both in place.
void LobbyDrawModule::SetLayerStrokeCount(const std::vector<std::int32_t>& strokes,
                                          const std::vector<std::int32_t>& fills, std::int32_t total) {
    LogHelper::Debug("[Line Resync] Updating expected linecount to " + std::to_string(total) + ". Per Layer: [" +
                     Joined(strokes) + "]");
    expected_ = total;
    UpdateLoadingText(false);
    SortOrder().SetStrokeCountBeforeReceiving(strokes, fills);
    // The count has arrived: ask for the strokes now when they are still wanted.
    SendRequestWhenNecessary(false);
}

// Decides whether this client still has to ask the host for something. A negative total means the
// count is unknown, so that is requested first; its arrival calls this method again through
// SetLayerStrokeCount, which then leads to the drawing itself.
void LobbyDrawModule::SendRequestWhenNecessary(bool forceRefresh) {
    if (!Net->HasLobby()) {
        LogHelper::Error(
            "LobbyManager is not initialized! Can not send request for lobby drawing! Check why this is happening! "
            "(ignore this if is host)");
        return;
    }
    // The host is the one that answers these requests, so it sends none.
    if (Net->LocalIsHost()) return;
    if (expected_ < 0) {
        Net->RequestLineCount();
        return;
    }
    // With strokes expected, the drawing is requested once and not at all when enough have
    // arrived. If the count changes from 12 to 13 after the request, no second one goes out,
    // whatever forceRefresh says.
    if (expected_ >= 1 && (received_ >= expected_ || drawingRequestSent_)) return;
    // An expected total of 0 still sends one request; a repeat needs forceRefresh.
    if (expected_ == 0 && drawingRequestSent_ && !forceRefresh) return;
    Net->RequestDrawingState();
    drawingRequestSent_ = true;
}

// Shows progress as "3/12" while strokes are missing and hides the text once received_ reaches
// expected_, when completion is forced or while the total is unknown. Forcing also raises
// received_ to the total, so later calls see the join as finished.
void LobbyDrawModule::UpdateLoadingText(bool forceComplete) {
    if (expected_ < 0) {
        LogHelper::Warn("[Line Resync] Total Line Count is not set! Perhaps the line count was not received?");
        View->SetLoadingText(std::nullopt);
    } else if (forceComplete) {
        received_ = expected_;
        View->SetLoadingText(std::nullopt);
    } else if (received_ < expected_) {
        View->SetLoadingText(std::to_string(received_) + "/" + std::to_string(expected_));
    } else {
        View->SetLoadingText(std::nullopt);
    }
}

void LobbyDrawModule::UpdateJoinSyncProgress(bool forceComplete) {
    ++received_;
    UpdateLoadingText(forceComplete);
}

// Rebuilds the owner set from the map and hands it to both the view and the contributor list.
// Owners whose last stroke was removed may still have an empty map and are left out.
void LobbyDrawModule::UpdateCollaborators() {
    if (existing_.empty()) return;
    std::set<std::string> owners;
    for (const auto& [owner, lines] : existing_)
        if (!lines.empty()) owners.insert(owner);
    View->UpdateContributorList(owners);
    if (auto* list = ContributorsList.Get()) list->UpdateContributorList(owners, this);
}

// Either source is enough to hide an owner: the lobby view or the contributor list attached to
// this canvas.
bool LobbyDrawModule::IsOwnerHidden(const std::string& owner) const {
    const auto* list = ContributorsList.Get();
    return View->IsOwnerHidden(owner) || (list && list->IsHidden(owner));
}

void LobbyDrawModule::SetPlayerLinesVisible(const std::string& owner, bool visible) {
    auto o = existing_.find(owner);
    if (o == existing_.end()) return;
    // Only the objects' active state changes; the entries stay in the map, so the strokes can be
    // shown again. Stale handles are skipped.
    for (auto& [ident, handle] : o->second)
        if (DrawableElement* e = handle.Get()) e->Object().SetActive(visible);
}

void LobbyDrawModule::SetHighlight(const std::string& owner, bool on) {
    auto o = existing_.find(owner);
    if (o == existing_.end()) return;
    for (auto& [ident, handle] : o->second)
        if (DrawableElement* e = handle.Get())
            if (auto* highlight = e->Object().GetComponent<ShapeHighlight>()) highlight->SetHighlight(on);
}

// Collects strokes of all owners that pass HasPoints, so callers get no stale handle, no stroke
// marked as deleted and none without points. The pointers are good only until a stroke is
// destroyed and should not be kept.
std::vector<DrawableElement*> LobbyDrawModule::GetAllUnhiddenDrawablesFromMulti() {
    std::vector<DrawableElement*> out;
    out.reserve(total_);
    for (auto& [owner, lines] : existing_)
        for (auto& [ident, handle] : lines)
            if (DrawableElement* e = handle.Get(); HasPoints(e)) out.push_back(e);
    return out;
}

std::vector<DrawableElement*> LobbyDrawModule::GetAllUnhiddenDrawablesInSelectedLayer() {
    std::vector<DrawableElement*> out = GetAllUnhiddenDrawablesFromMulti();
    // Compares the layer the stroke was sent with, not the clamped one that ReceiveLine uses for
    // its counters.
    std::erase_if(out, [this](const DrawableElement* e) { return e->Layer != SelectedLayer; });
    return out;
}

void LobbyDrawModule::GetLayerStrokeCounts(std::vector<std::int32_t>& strokes, std::vector<std::int32_t>& fills) {
    // One entry per layer, by position: an untouched layer still counts from the
    // (negative) default order and goes out as 0, which orders the next stroke above
    // everything drawn there just as well, keeps the positions and passes the peers'
    // bound on negative counts.
    strokes.clear();
    fills.clear();
    for (int layer = 0; layer < TotalLayers(); ++layer) {
        strokes.push_back(std::max(SortOrder().GetLayerStrokeCount(layer, false), 0));
        fills.push_back(std::max(SortOrder().GetLayerStrokeCount(layer, true), 0));
    }
}

std::vector<LineInformation> LobbyDrawModule::GetDrawingAsLineInfo(bool finishActiveLines,
                                                                   bool normalizeLinesForExport) {
    return GetDrawingAsLineInfo(finishActiveLines, normalizeLinesForExport, false);
}

std::vector<LineInformation> LobbyDrawModule::GetDrawingAsLineInfo(bool, bool normalizeLinesForExport,
                                                                   bool limitToCurrentLayer) {
    std::vector<LineInformation> out;
    for (auto& [owner, lines] : existing_)
        for (auto& [ident, handle] : lines) {
            DrawableElement* e = handle.Get();
            // Inactive strokes are left out, so saving skips the strokes of a player hidden on
            // this screen. Strokes marked as deleted are skipped too, although their objects still
            // exist.
            if (e == nullptr || e->IsBeingDestroyed() || e->IsMarkedAsDeleted || !e->Object().ActiveInHierarchy())
                continue;
            if (limitToCurrentLayer && e->Layer != SelectedLayer) continue;
            // A stroke that gives no record is skipped, so the result can be shorter than the
            // number of strokes on the canvas.
            if (auto record = e->ToLineInformation(false, normalizeLinesForExport)) out.push_back(std::move(*record));
        }
    return out;
}

ZoSaveOutcome LobbyDrawModule::SaveSvg(ZoIO& files, IZoSaveUi& ui) {
    // The writer shares ownership of a snapshot taken before the user is asked, so it does not
    // depend on this method's locals or on later changes to the canvas.
    auto lines = std::make_shared<std::vector<LineInformation>>(GetDrawingAsLineInfo(true, false));
    ZoSaveWriters writers;
    writers.svg = [lines](const std::filesystem::path& path) { return SVGExporter::ExportToFile(path, *lines); };
    return files.GenericSave(ZoImageExportType::Svg, ExportFileName, ZoExportMode::Ask, writers, ui, false);
}

ZoSaveOutcome LobbyDrawModule::SavePng(ZoIO& files, IZoSaveUi& ui) {
    PNGExport::ZoPNGExportConfig config = PNGExport::DefaultConfig();
    if (const DrawableSurface* surface = Surface(); surface != nullptr && surface->IsInitialised) {
        // The surface's box at the default width, the height from the surface's aspect.
        config.WorldCoordsPointMin = {surface->MinX, surface->MinY};
        config.WorldCoordsPointMax = {surface->MaxX, surface->MaxY};
        // Width over height of the surface. A box 20 wide and 10 high gives 2, so a width of 1000
        // pixels gets a height of 500. Rounding up keeps a fractional last row.
        const float aspect = (surface->MaxX - surface->MinX) / (surface->MaxY - surface->MinY);
        config.PngResolution.second =
            static_cast<int>(std::ceil(static_cast<float>(config.PngResolution.first) / aspect));
    }
    auto lines = std::make_shared<std::vector<LineInformation>>(GetDrawingAsLineInfo(true, false));
    ZoSaveWriters writers;
    writers.png = [lines, config](const std::filesystem::path& path) {
        return PNGExport::ExportToFile(*lines, path, config);
    };
    return files.GenericSave(ZoImageExportType::Png, ExportFileName, ZoExportMode::Ask, writers, ui, false);
}

ZoSaveOutcome LobbyDrawModule::SaveZo(ZoIO& files, IZoSaveUi& ui, const SketchWriter& write) {
    // Unlike the SVG and PNG exports, the sketchbook gets normalised records.
    auto lines = std::make_shared<std::vector<LineInformation>>(GetDrawingAsLineInfo(true, true));
    ZoSaveWriters writers;
    // An empty write function makes the writer report failure instead of being called.
    writers.sketchbook = [lines, write](const std::filesystem::path& path) { return write && write(path, *lines); };
    return files.GenericSave(ZoImageExportType::Sketchbook, "", ZoExportMode::Ask, writers, ui, false);
}

// Imports a saved drawing through ReceiveLine, so the owner check, duplicate check and stroke
// limits apply to it as well. Nothing is placed unless the whole file parses. True means the file
// was read, not that each of its strokes was placed: one whose owner and ident are already on the
// canvas is skipped.
bool LobbyDrawModule::LoadZo(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    DrawInformation info;
    std::string error;
    if (!in || in.bad()) {
        LogHelper::Error("Error in file import: could not read " + path.filename().string());
        return false;
    }
    if (!DrawInformation::FromJson(text.str(), info, error)) {
        LogHelper::Error("Error in file import: " + error);
        return false;
    }
    LogHelper::Debug("Trying to import " + std::to_string(info.Drawing.size()) + " lines from export!");
    // A file counts as old when no record has an order other than 0. One nonzero order is enough
    // to keep the file's own layers and orders.
    const bool old = std::none_of(info.Drawing.begin(), info.Drawing.end(),
                                  [](const LineInformation& l) { return l.SortingOrder != 0; });
    if (old) LogHelper::Warn("Importing an old image which does not contain explicit stroke order info!");
    for (LineInformation& line : info.Drawing) {
        if (old) {
            // The order each record gets on the selected layer; ReceiveLine counts it.
            line.Layer = static_cast<std::int8_t>(SelectedLayer);
            const int next = SortOrder().StrokeCount(line.IsFill());
            // Each record takes the current count, which ReceiveLine then raises, so file order
            // becomes stacking order: from a count of 4 the strokes get 4, 5, 6. The clamp keeps
            // the value within the 16-bit field.
            line.SortingOrder = static_cast<std::int16_t>(std::clamp(next, -32768, 32767));
        }
        ReceiveLine(std::move(line), false);
    }
    return true;
}

std::string LobbyDrawModule::Dumped() {
    std::size_t lines = 0;
    // Sums the map entries of every owner, stale handles included, so it can exceed the number of
    // strokes on screen.
    for (const auto& [owner, map] : existing_) lines += map.size();
    std::ostringstream out;
    // The classic locale keeps digit grouping out of the numbers, whatever the global locale is.
    out.imbue(std::locale::classic());
    out << DrawModule::Dumped() << "\tLobby specific:\n"
        << "\t\tIsActive: " << (active_ ? "True" : "False") << "\n"
        << "\t\tNext LayerID [Multi]: " << SortOrder().StrokeCount(false) << "\n"
        << "\t\tContributorCount [Multi]: " << existing_.size() << "\n"
        << "\t\tLineCount of other Drawers [Multi]: " << lines << "\n";
    return out.str();
}

}  // namespace scrivora
