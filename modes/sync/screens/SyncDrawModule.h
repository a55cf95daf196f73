#pragma once
// The Sync mode's canvas, one per peer, for both roles of a turn. For the drawer it takes
// the pointer input and hands every finished stroke, erase, recolouring and clear (and
// each undo and redo of them) to the local Sync player, which streams it. For every other
// peer it spawns the incoming strokes as they arrive, deletes and recolours them on
// command and keeps the moderation cover on the whole picture. Every element on the
// canvas is kept by stroke id (CurrentLines), own and received; elements the drawer
// erases stay there, inactive, so undo can bring them back.
//
// The moderation cover is handed the drawing at most once per frame (on the next frame
// step, or FlushModeration), not once per received stroke, and only what changed: while
// strokes only arrive with ids above those it holds, it is handed the new strokes alone
// (AddLines); a deletion, recolouring, clear or an id below those held hands it the whole
// picture again (SetLines). Either way it holds the picture in id order, so a received
// stroke costs the same at stroke 500 as at stroke 1. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "match/canvas/IngameDrawModule.h"
#include "match/moderation/ConModDrawing.h"
#include "modes/sync/player/SyncPlayerScreens.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class SyncDrawModule final : public IngameDrawModule {
public:
    // Where the canvas's own actions go (the local SyncZoPlayer).
    ISyncCanvasSender* player = nullptr;
    // The drawing tool bar, shown only while the local player draws.
    platform::Handle<platform::SceneObject> DrawUI;
    platform::Handle<ConModDrawing> ModerateDrawing;
    // Whether image moderation applies on this client (stand-in: off).
    // Optional: the screen builder fills it; a bare module (tests, bench) moderates nothing.
    OptionalHook<bool()> ImageModerationOn;
    // Whether the stage curtain is open (stand-in: no curtain, open).
    // Optional: the screen builder fills it; a bare module has no curtain (open).
    OptionalHook<bool()> CurtainIsOpen;
    // Fits the drawing surface to the canvas area (the screen size may have changed); run
    // at each Configure.
    // Optional: the screen builder fills it; a bare module has no area to fit.
    OptionalHook<void()> FitSurface;
    // The stroke sound of a finished or received stroke.
    // Required: without it the drawer and the watchers hear no stroke; the screen builder
    // plays it through the match screens' clips.
    RequiredHook<void()> StrokeSound{"SyncDrawModule", "StrokeSound"};
    // The pixel-art grid granularity of the match (stand-in: 0).
    // Optional: the screen builder fills it; a bare module has no pixel grid.
    OptionalHook<int()> Granularity;

    SyncDrawModule();
    ~SyncDrawModule() override;

    bool HasLines() const { return !CurrentLines.empty(); }
    bool UserCanDraw() const { return UserIsDrawer; }
    void SetUserCanDraw(bool canDraw);
    void Configure(bool userIsDrawer, bool doClear);

    // ---- received
    void ReceiveLineChunk(const LineInformation& line) { ReceiveLine(line, true); }
    void ReceiveLine(const LineInformation& line, bool newlyCreatedByOwner);
    void ReceiveDeletePrecise(std::int32_t lineId);
    void ReceiveDeleteBulk(const std::vector<std::int32_t>& lineIdsToKeep);
    void ReceiveUpdatePrecise(std::int32_t lineId, platform::Color color);
    void ReceivePixelArtLines(const std::vector<LineInformation>& lines);
    // Hands a pending picture to the moderation cover now.
    void FlushModeration();
    // Hand-overs to the moderation cover so far, and how many of them were the whole
    // picture (benchmarks and tests read them).
    std::uint64_t ModerationHandOvers() const { return moderationHandOvers_; }
    std::uint64_t ModerationReplaces() const { return moderationReplaces_; }

    // ---- DrawModule
    bool CanDraw() const override;
    UndoSystem& Undos() override { return undoSystem_; }
    std::vector<LineInformation> GetDrawingAsLineInfo(bool finishActiveLines, bool normalizeLinesForExport) override;
    void ExecuteClear(DrawingToolTrigger trigger, bool fromLocal, bool sync) override;
    void FinishLine(bool addFinishingPoint) override;
    void OnSendUpdatePrecise(DrawableElement& drawable, Color prevColor, Color newColor) override;
    void OnSendUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) override;
    void OnPixelArtChanged() override {}
    void OnSendUpdatePixelPrecise(std::int32_t lineId, Color color);
    std::string DumpClassName() const override { return "SyncDrawModule"; }
    std::string Dumped();

    // The face the local player drives.
    ISyncDrawScreen& Screen();

    std::map<std::int32_t, platform::Handle<DrawableElement>> CurrentLines;
    bool UserIsDrawer = false;

protected:
    void OnUpdate() override;
    void OnFinishDrawingCurrent(DrawableElement& element) override;
    void OnSendDeletePrecise(std::int32_t ident) override;
    void OnSendSyncClear() override;
    void OnOwnLineRestore() override;

private:
    class ScreenFace;
    void InstallUndoFactories();
    void ClearSequence();
    void Destroy(std::int32_t lineId);
    std::optional<LineInformation> AsRecord(const DrawableElement& element) const;
    void MarkModerationDirty() { moderationDirty_ = true; }
    // The stroke with this id changed: the cover's copy is stale when it holds the stroke.
    void CoverLineChanged(std::int32_t lineId) {
        if (lineId <= coverHoldsUpTo_) coverInSync_ = false;
    }
    bool ModerationOn() const { return ImageModerationOn && ImageModerationOn(); }

    UndoSystem undoSystem_;
    bool isPixelArt_ = false;
    bool moderationDirty_ = false;
    std::uint64_t moderationHandOvers_ = 0;
    std::uint64_t moderationReplaces_ = 0;
    // Whether the cover holds exactly the picture of CurrentLines' ids up to
    // coverHoldsUpTo_, so that the strokes above it can be appended.
    bool coverInSync_ = false;
    std::int32_t coverHoldsUpTo_ = 0;
    DrawState savedState_;
    std::unique_ptr<ScreenFace> face_;
};

}  // namespace scrivora
