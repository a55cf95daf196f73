#pragma once
// The pixel grid: a screen object laid out by a fixed-column grid layout whose children
// are the blocks. It creates and holds the blocks, converts indices (x + y * XRes) to
// positions, runs the pointer, clears and reloads, exports the grid as drawing lines or
// as a PNG (cached until a block changes) and plays the reveal. It is the PixelBlockGrid
// the pixel undo events restore through. Indices that reach it from other players or
// from records are range-checked: an out-of-range one changes nothing.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/LineInformation.h"
#include "drawing/pixel/PixelGridSize.h"
#include "drawing/pixel/PixelPointerController.h"
#include "drawing/undo/PixelUndo.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {
class GridLayoutGroup;
class SceneObject;
}  // namespace scrivora::platform

namespace scrivora {

class DrawModule;
class PixelArtBlock;
class PixelArtDrawModule;

class PixelArtHost final : public platform::Component, public PixelBlockGrid {
public:
    using Color = platform::Color;
    using EraseCallback = Callback<void(std::int32_t index)>;
    using ColorCallback = Callback<void(std::int32_t index, Color)>;
    using LineList = std::shared_ptr<const std::vector<LineInformation>>;
    struct Png {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // null when encoding failed
        std::uint64_t token = 0;                                 // identifies this buffer
    };
    static constexpr double PRESENTATION_TIME = 1.0;

    // Columns and rows at factor 1.
    int ConfigXRes = PixelGranularity::kDefaultColumns;
    int ConfigYRes = PixelGranularity::kDefaultRows;
    int XRes = 0, YRes = 0;
    bool Initialised = false;
    bool PresentationInProgress = false;

    // The stroke in progress on this grid: set from the first press until release, and
    // the block changes collected meanwhile (one entry per block, the first wins).
    bool IsContinuous = false;
    std::vector<PixelSingleUndo> GroupedPixelArtUndo;
    void AddGroupedPixelArtUndo(const PixelSingleUndo& change);

    void Setup(PixelArtDrawModule& padm, DrawModule& dm, int granularity, bool canDraw, EraseCallback onErase,
               ColorCallback onColor);
    int ConfigureGridAndGetTotalBlockCount(int granularity);
    // What a new turn with another granularity calls: a repeated Setup keeps the grid.
    void RefreshPixelCanvasWithNewGranularity(int granularity);
    void SetCanDraw(bool canDraw);
    bool CanDrawNow() const { return canDraw_; }
    void SetActive(bool active);
    void DeInit();

    PixelGridSize GetCanvasPixelWidthAndHeight() const { return {XRes, YRes}; }
    platform::Vector2 GetWidthAndHeight() const;
    int BlockCount() const { return static_cast<int>(blocks_.size()); }
    bool IsValidIndex(std::int64_t index) const { return index >= 0 && index < BlockCount(); }
    PixelArtBlock* Get(std::int32_t index) const;  // null out of range
    std::pair<int, int> IndexToPos(std::int32_t index) const { return {index % XRes, index / XRes}; }
    std::int32_t PosToIndex(int x, int y) const { return x + y * XRes; }
    void ReceivePoint(std::int32_t index) { lastPoint_ = index; }
    std::int32_t LastPoint() const { return lastPoint_; }
    bool GetLeft(std::int32_t hostNum, std::int32_t& neighbour) const;
    bool GetRight(std::int32_t hostNum, std::int32_t& neighbour) const;
    bool GetUp(std::int32_t hostNum, std::int32_t& neighbour) const;
    bool GetDown(std::int32_t hostNum, std::int32_t& neighbour) const;

    bool HasErasableBlocks() const;
    void Clear(bool registerUndo);
    // Changes from other players: no undo, no callbacks. False (and nothing changed) for
    // an index outside the grid.
    bool ClearBlock(std::int32_t index);
    bool ColorizeBlock(std::int32_t index, Color c);
    void RestoreState(std::int32_t index, Color now, bool willBeColored) override;

    std::vector<LineInformation> CreatePoints() const;
    Png CreatePng();
    void MarkChanged() { isDirty_ = true, png_.reset(); }

    // False and nothing done when not forced and `li` is the list shown last.
    bool Reload(const LineList& li, bool hideEmptyPixels, bool isForcedReload);
    void ColorBlocks(const LineList& li, bool hideEmptyPixels);
    void DisplayImage(const LineList& li, bool hideEmptyPixels);
    void PreparePresentation(const std::vector<LineInformation>& li);
    platform::StepHandle StartPresent() { return StartStep(Present()); }

    bool LineToolRequested() const;
    void CreateLine(std::int32_t index, Color c);

    void InformErase(std::int32_t index) const;
    void InformColor(std::int32_t index, Color c) const;
    DrawModule* Canvas() const { return dm_; }
    PixelArtDrawModule* Companion() const { return padm_; }
    PixelPointerController& Pointer() { return pointer_; }
    platform::GridLayoutGroup& Layout();

protected:
    void OnUpdate() override;

private:
    std::vector<PixelArtBlock*> CreateBlocks(bool canDraw);
    void DestroyBlocks(std::vector<PixelArtBlock*>& blocks);
    void EmptyWithoutUndo();
    // The block a record's first point names, or null (with a warning) when it names none.
    PixelArtBlock* BlockOfLine(const LineInformation& line) const;
    platform::TimedStep Present();

    DrawModule* dm_ = nullptr;
    PixelArtDrawModule* padm_ = nullptr;
    EraseCallback onErase_;
    ColorCallback onColor_;
    std::vector<PixelArtBlock*> blocks_;  // children of this object, destroyed with it
    PixelPointerController pointer_;
    LineList lastLineInfo_;
    std::optional<Png> png_;
    std::uint64_t nextPngToken_ = 0;
    std::optional<platform::Vector2> originalCellSize_;
    std::int32_t lastPoint_ = -1;
    bool canDraw_ = false;
    bool isDirty_ = false;
    bool lineCursorShown_ = false;
};

// A grid object under `parent` (a screen rectangle inside a UI canvas) with its layout
// and host; `cellSize` is the block size at factor 1.
PixelArtHost& BuildPixelArtHost(platform::SceneObject& parent, platform::Vector2 cellSize);

}  // namespace scrivora
