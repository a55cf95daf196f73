#pragma once
// The shared canvas of a lobby: a layered canvas on which every player's strokes live
// under their owner. The local player's finished strokes, clears, erases, recolours and
// their undo and redo go to every other player; the same actions from the others are
// applied here. A newcomer takes the host's count, requests the strokes and follows the
// join progress (the host's side is LobbyDrawingStream). Strokes of an owner can be hidden
// or highlighted on this screen only.
//
// Set up: Setup, then InitLobby(layers) (the client's lobby canvas from then on, undo
// events that tell the others), Net and View from the lobby screen. What arrives here has
// passed the lobby router's sender checks; the canvas still bounds the number of strokes
// per owner and in all, and takes resync strokes only after it asked for them.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/RequiredHook.h"
#include "core/ZoIO.h"
#include "drawing/LineInformation.h"
#include "canvas/layers/LayerDrawModule.h"
#include "lobby/canvas/LobbyCanvasLinks.h"
#include "lobby/canvas/contributors/ContributorList.h"
#include "canvas/tools/ToolBarBuilder.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class LobbyDrawModule : public LayerDrawModule {
public:
    using LinesOfOwner = std::map<std::int32_t, platform::Handle<DrawableElement>>;

    // The canvas panel; the canvas takes input only while it is shown.
    platform::Handle<platform::SceneObject> DrawingUI;
    ILobbyCanvasSender* Net = &ILobbyCanvasSender::None();
    ILobbyCanvasView* View = &ILobbyCanvasView::None();
    LobbyCanvasLimits Limits;
    // The contributor rows beside the canvas (desktop strip or phone list); optional.
    platform::Handle<TogglePlayerControl_Abstract> ContributorsList;
    // The file name the SVG and PNG exports use.
    std::string ExportFileName;
    // Required: called each frame the panel is shown, before its input (`opening` on the
    // first): the screen places the drawing surface and the layers on the panel's drawing area.
    RequiredHook<void(bool opening)> FitSurface{"LobbyDrawModule", "FitSurface"};
    // The panel's tool bar; shown with the panel, it takes the canvas's colour and history.
    platform::Handle<DrawingToolBar> ToolBar;

    ~LobbyDrawModule() override;

    // Layers, then this canvas becomes the client's lobby canvas and its undo events
    // tell the other players.
    void InitLobby(std::vector<platform::SceneObject*> layers);

    GameSpecialMode SpecialMode() const override { return GameSpecialMode::Normal; }
    CanvasColorMode ColorMode() const override { return CanvasColorMode::RGB; }
    bool IsLobbyCanvas() const override { return true; }
    std::string DumpClassName() const override { return "LobbyDrawModule"; }

    // Per frame: input while the panel is shown, and the show/hide transition.
    void Tick();

    // Remote operations (the lobby router calls them after its checks).
    void ReceiveLine(LineInformation line, bool isOnJoinSync);
    // A stroke of the host's join resync: taken only once this client asked for it.
    void ReceiveResyncLine(LineInformation line);
    void ReceiveClearFromUser(const std::string& owner, std::int32_t layer);
    void ReceivePreciseDelete(const std::string& owner, std::int32_t ident);
    void ReceivePreciseUpdateColor(const std::string& owner, std::int32_t ident, platform::Color color);
    void HandleHostRequestToDeleteLines(const std::string& owner);
    void SetLayerStrokeCount(const std::vector<std::int32_t>& strokes, const std::vector<std::int32_t>& fills,
                             std::int32_t total);
    void UpdateCollaborators();
    // The owner's strokes are hidden on this screen (a contributor row or the view says so).
    bool IsOwnerHidden(const std::string& owner) const;

    // Join resync.
    void SendRequestWhenNecessary(bool forceRefresh);
    void UpdateLoadingText(bool forceComplete);
    void UpdateJoinSyncProgress(bool forceComplete);
    bool IsLoadingDrawing() const { return expected_ >= 1 && received_ < expected_; }
    std::int32_t ExpectedOnJoin() const { return expected_; }
    std::int32_t ReceivedOnJoin() const { return received_; }
    bool DrawingRequestSent() const { return drawingRequestSent_; }

    // This screen only.
    void SetPlayerLinesVisible(const std::string& owner, bool visible);
    void SetHighlight(const std::string& owner, bool on);

    // Every stroke that exists, is not marked deleted and has points (hidden ones too).
    std::vector<DrawableElement*> GetAllUnhiddenDrawablesFromMulti();
    std::vector<DrawableElement*> GetAllUnhiddenDrawablesInSelectedLayer();
    std::vector<DrawableElement*> GetLineSelectTargets() override { return GetAllUnhiddenDrawablesInSelectedLayer(); }
    // Stroke and fill counters of each layer (negative ones left out with an error).
    void GetLayerStrokeCounts(std::vector<std::int32_t>& strokes, std::vector<std::int32_t>& fills);
    // The shown drawing of every player: existing, not deleted, active strokes.
    std::vector<LineInformation> GetDrawingAsLineInfo(bool finishActiveLines, bool normalizeLinesForExport) override;
    std::vector<LineInformation> GetDrawingAsLineInfo(bool finishActiveLines, bool normalizeLinesForExport,
                                                      bool limitToCurrentLayer);
    std::vector<LineInformation> GetLinesForFill() override { return GetDrawingAsLineInfo(true, false, true); }

    // The export buttons: the shown drawing as SVG or PNG under ExportFileName, asking
    // before overwriting (the name goes through the file layer's checks).
    ZoSaveOutcome SaveSvg(ZoIO& files, IZoSaveUi& ui);
    ZoSaveOutcome SavePng(ZoIO& files, IZoSaveUi& ui);
    // Writes the records as a sketch file at the path (and has the sketch list re-read);
    // true when written. The sketchbook above this layer supplies it.
    using SketchWriter = Callback<bool(const std::filesystem::path&, const std::vector<LineInformation>&)>;
    // The shown drawing, normalised, as a new sketch under the next sketch number.
    ZoSaveOutcome SaveZo(ZoIO& files, IZoSaveUi& ui, const SketchWriter& write);

    // Adds the strokes of an old single-drawing file to this canvas only (nothing sent);
    // false when the file could not be read or parsed (strokes added before stay).
    bool LoadZo(const std::filesystem::path& path);

    const std::map<std::string, LinesOfOwner>& ExistingLinesInMulti() const { return existing_; }
    DrawableElement* Find(const std::string& owner, std::int32_t ident) const;
    std::size_t StrokeTotal() const { return total_; }
    // Received strokes dropped by the limits.
    std::size_t DroppedOverLimit() const { return droppedOverLimit_; }
    // Resync strokes that arrived before this client requested the drawing.
    std::size_t DroppedUnrequested() const { return droppedUnrequested_; }
    std::string Dumped();
    // The base's undo entry (when the colour changed), then the recolour goes out.
    void OnSendUpdatePrecise(DrawableElement& drawable, Color prevColor, Color newColor) override;

protected:
    void OnStarted() override;
    void OnUpdate() override { Tick(); }
    void OnFinishDrawingCurrent(DrawableElement& element) override;
    void OnSendSyncClear() override;
    void OnSendDeletePrecise(std::int32_t ident) override;

private:
    struct JoinDrop {
        bool allLayers = false;
        std::set<std::int32_t> layers;
        std::set<std::int32_t> idents;
    };

    std::string Me() const;
    void InstallUndoFactories();
    void Store(const std::string& owner, std::int32_t ident, DrawableElement& element);
    void RemoveFromMap(const std::string& owner, std::int32_t ident);
    void DestroyStroke(DrawableElement* element);
    bool ResyncInProgress() const { return expected_ > 0 && received_ < expected_; }
    void RequestLineCountFromHost();

    std::map<std::string, LinesOfOwner> existing_;
    std::size_t total_ = 0;
    std::size_t droppedOverLimit_ = 0;
    std::size_t droppedUnrequested_ = 0;
    bool active_ = false;
    std::int32_t expected_ = -1;
    std::int32_t received_ = 0;
    bool drawingRequestSent_ = false;
    std::map<std::string, JoinDrop> notToRestoreOnJoin_;
};

}  // namespace scrivora
