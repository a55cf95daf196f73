// The pixel grid: creates and lays out the blocks, converts records to blocks, and ignores points
// off the grid.
#include "drawing/pixel/PixelArtHost.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ColorExt.h"
#include "core/log/LogHelper.h"
#include "drawing/Bresenham.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/pixel/PixelArtBlock.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "drawing/pixel/PixelArtHooks.h"
#include "platform/codec/PngImage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Dereferenced without a check: the layout component must sit on the same object, as
// BuildPixelArtHost arranges.
platform::GridLayoutGroup& PixelArtHost::Layout() { return *Object().GetComponent<platform::GridLayoutGroup>(); }

void PixelArtHost::AddGroupedPixelArtUndo(const PixelSingleUndo& change) {
    // The first entry holds the block's state from before the stroke. If a red block is painted
    // blue and crossed again, the second change would start from blue, and undoing it would not
    // bring red back. The search is linear in the blocks touched so far.
    for (const PixelSingleUndo& u : GroupedPixelArtUndo)
        if (u.pixelArtBlock.index == change.pixelArtBlock.index) return;
    GroupedPixelArtUndo.push_back(change);
}

void PixelArtHost::Setup(PixelArtDrawModule& padm, DrawModule& dm, int granularity, bool canDraw, EraseCallback onErase,
                         ColorCallback onColor) {
    // A repeated call only drops the cached PNG and re-applies the drawing flag. Blocks, callbacks
    // and granularity stay as they are.
    if (Initialised) {
        png_.reset();
        isDirty_ = false;
        SetCanDraw(canDraw);
        return;
    }
    padm_ = &padm;
    dm_ = &dm;
    onErase_ = std::move(onErase);
    onColor_ = std::move(onColor);
    // Taken once, because the configuration below overwrites the layout's cell size with the
    // scaled one. A cell of 40 at factor 2 becomes 20; reading that back as the original would
    // give 10 the next time.
    if (!originalCellSize_) originalCellSize_ = Layout().Get().cellSize;
    XRes = ConfigXRes;
    YRes = ConfigYRes;
    // Needs `dm_`, set above, to remember the size. It must also run before CreateBlocks, which
    // takes its count and row length from XRes and YRes.
    ConfigureGridAndGetTotalBlockCount(granularity);
    blocks_ = CreateBlocks(canDraw);
    // The grid reacts to the pointer from its first turn on, not only after a second
    // setup re-applies the flag.
    canDraw_ = canDraw;
    png_.reset();
    isDirty_ = false;
    lastLineInfo_.reset();
    nextPngToken_ = 0;
    Initialised = true;
}

// Changes only the dimensions and the layout, not the blocks. Until the caller has replaced them,
// the returned count can differ from BlockCount(), which counts the blocks that exist.
int PixelArtHost::ConfigureGridAndGetTotalBlockCount(int granularity) {
    const PixelGridSize size = PixelGranularity::GridFor(granularity, ConfigXRes, ConfigYRes);
    XRes = size.columns;
    YRes = size.rows;
    if (dm_ != nullptr) dm_->GetContext().PixelGrid().Remember(size);
    const float f = static_cast<float>(PixelGranularity::GetScaleFactorThroughGranularity(granularity));
    auto& grid = Layout().Edit();
    grid.constraint = platform::GridConstraint::FixedColumnCount;
    grid.constraintCount = XRes;
    const platform::Vector2 cell = originalCellSize_.value_or(grid.cellSize);
    grid.cellSize = {cell.x / f, cell.y / f};
    return XRes * YRes;
}

void PixelArtHost::RefreshPixelCanvasWithNewGranularity(int granularity) {
    if (!Initialised) return;
    const int before = BlockCount();
    // When the total is unchanged, the existing blocks and their colours are kept.
    if (ConfigureGridAndGetTotalBlockCount(granularity) == before) return;
    std::vector<PixelArtBlock*> fresh = CreateBlocks(canDraw_);
    DestroyBlocks(blocks_);
    blocks_ = std::move(fresh);
    // An index from the old grid names another place in the new one: 25 is column 5, row 2 with 10
    // columns, but column 5, row 1 with 20.
    lastPoint_ = -1;
    MarkChanged();
}

std::vector<PixelArtBlock*> PixelArtHost::CreateBlocks(bool canDraw) {
    std::vector<PixelArtBlock*> blocks;
    const int count = XRes * YRes;
    blocks.reserve(static_cast<std::size_t>(count));
    // Blocks are appended in index order, so a block's place in the vector equals its Index; Get
    // relies on this. With 10 columns, index 23 is row 2, column 3.
    for (int i = 0; i < count; ++i) {
        const int row = i / XRes, col = i % XRes;
        auto* object = platform::SceneObject::Create(
            GetRuntime(), "Row " + std::to_string(row) + " | Col " + std::to_string(col), &Object());
        platform::RectTransform::Of(*object);
        auto* image = object->AddComponent<platform::Image>();
        auto* block = object->AddComponent<PixelArtBlock>();
        block->Initialise(i, *dm_, *this, *image, canDraw);
        blocks.push_back(block);
    }
    return blocks;
}

void PixelArtHost::DestroyBlocks(std::vector<PixelArtBlock*>& blocks) {
    // Destroys the whole scene object, not just the block component. The list is then emptied so
    // that no pointer to a destroyed block remains.
    for (PixelArtBlock* b : blocks) platform::SceneObject::Destroy(&b->Object());
    blocks.clear();
}

void PixelArtHost::SetCanDraw(bool canDraw) {
    // Outside the pixel-art mode, neither the stored flag nor the blocks change. The Initialised
    // test comes first because `dm_` is null before setup and after DeInit.
    if (!Initialised || dm_->SpecialMode() != GameSpecialMode::PixelArt) return;
    canDraw_ = canDraw;
    for (PixelArtBlock* b : blocks_) b->SetCanEdit(canDraw);
}

void PixelArtHost::SetActive(bool active) {
    // Forgets the line start, so a line drawn after the grid is shown again cannot begin at a
    // point from before.
    lastPoint_ = -1;
    Object().SetActive(active);
}

// Returns the grid to a state in which Setup builds it anew. Clearing the block list makes every
// index invalid, and the original cell size is kept so that the next setup still scales from the
// unscaled value.
void PixelArtHost::DeInit() {
    DestroyBlocks(blocks_);
    pointer_.LastOver.Reset();
    dm_ = nullptr;
    padm_ = nullptr;
    png_.reset();
    canDraw_ = false;
    isDirty_ = false;
    lastLineInfo_.reset();
    nextPngToken_ = 0;
    lastPoint_ = -1;
    GroupedPixelArtUndo.clear();
    IsContinuous = false;
    Initialised = false;
}

platform::Vector2 PixelArtHost::GetWidthAndHeight() const {
    const platform::Vector2 cell = Object().GetComponent<platform::GridLayoutGroup>()->Get().cellSize;
    // Uses the cell size already divided by the granularity factor; spacing between cells is not
    // counted.
    return {cell.x * static_cast<float>(XRes), cell.y * static_cast<float>(YRes)};
}

PixelArtBlock* PixelArtHost::Get(std::int32_t index) const {
    return IsValidIndex(index) ? blocks_[static_cast<std::size_t>(index)] : nullptr;
}

// The four neighbour lookups write `neighbour` only when they return true, and they expect a valid
// index. With 10 columns, block 20 has no left neighbour: 19 is the end of the row above, not next
// to it.
bool PixelArtHost::GetLeft(std::int32_t hostNum, std::int32_t& neighbour) const {
    if (hostNum % XRes == 0) return false;
    neighbour = hostNum - 1;
    return true;
}

bool PixelArtHost::GetRight(std::int32_t hostNum, std::int32_t& neighbour) const {
    if (hostNum % XRes + 1 == XRes) return false;
    neighbour = hostNum + 1;
    return true;
}

bool PixelArtHost::GetUp(std::int32_t hostNum, std::int32_t& neighbour) const {
    if (hostNum < XRes) return false;
    neighbour = hostNum - XRes;
    return true;
}

bool PixelArtHost::GetDown(std::int32_t hostNum, std::int32_t& neighbour) const {
    // Tests for the last row: in a grid of 10 columns and 8 rows, those are the indices 70 to 79.
    if (hostNum >= XRes * (YRes - 1)) return false;
    neighbour = hostNum + XRes;
    return true;
}

bool PixelArtHost::HasErasableBlocks() const {
    if (!Initialised) return false;
    return std::any_of(blocks_.begin(), blocks_.end(), [](const PixelArtBlock* b) { return b->IsColored; });
}

void PixelArtHost::Clear(bool registerUndo) {
    if (!Initialised || blocks_.empty()) return;
    MarkChanged();
    std::vector<PixelSingleUndo> undos;
    for (PixelArtBlock* b : blocks_) {
        // Recorded before the block is cleared, while its colour and state can still be read. The
        // last two flags say that it was coloured and will be empty, so the colour after the
        // change is just a repeat of the old one.
        if (registerUndo && b->IsColored)
            undos.push_back({{this, b->Index}, b->ColorCurrentlyActive, b->ColorCurrentlyActive, true, false});
        b->Clear();
    }
    // One event covers the whole grid, so a single undo brings every block back. Clearing a grid
    // without coloured blocks adds nothing to the history.
    if (!undos.empty()) padm_->RegisterPixelArtMultiUndoList(undos);
}

void PixelArtHost::EmptyWithoutUndo() {
    if (!Initialised) return;
    MarkChanged();
    for (PixelArtBlock* b : blocks_) b->Clear();
}

bool PixelArtHost::ClearBlock(std::int32_t index) {
    PixelArtBlock* b = Get(index);
    if (b == nullptr) return false;
    b->Clear();
    MarkChanged();
    return true;
}

bool PixelArtHost::ColorizeBlock(std::int32_t index, Color c) {
    PixelArtBlock* b = Get(index);
    if (b == nullptr) return false;
    b->Colorize(c);
    return true;
}

void PixelArtHost::RestoreState(std::int32_t index, Color now, bool willBeColored) {
    if (PixelArtBlock* b = Get(index)) {
        b->RestoreState(now, willBeColored);
        MarkChanged();
    }
}

// Writes one line per coloured block, with its column and row as the only point. BlockOfLine reads
// that point back, so the list can be passed to Reload; empty blocks are left out.
std::vector<LineInformation> PixelArtHost::CreatePoints() const {
    std::vector<LineInformation> lines;
    for (const PixelArtBlock* b : blocks_) {
        if (!b->IsColored) continue;
        LineInformation line;
        line.DrawElementType = DrawElementT::PixelArt;
        line.Color = ColorExt::ToHex(b->ColorCurrentlyActive);
        const auto [x, y] = IndexToPos(b->Index);
        line.Points.emplace_back(static_cast<float>(x), static_cast<float>(y));
        line.Ident = b->Index;
        lines.push_back(std::move(line));
    }
    return lines;
}

PixelArtHost::Png PixelArtHost::CreatePng() {
    // Returns the same bytes and token until MarkChanged drops the cache.
    if (!isDirty_ && png_) return *png_;
    platform::RgbaImage image(static_cast<std::uint32_t>(XRes), static_cast<std::uint32_t>(YRes));
    for (const PixelArtBlock* b : blocks_) {
        if (!b->IsColored) continue;
        const auto [x, y] = IndexToPos(b->Index);
        const Color32 c = ColorExt::ToColor32(b->ColorCurrentlyActive);
        std::uint8_t* p = image.Pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
        // Alpha is written as fully opaque whatever the block's colour holds.
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    std::string error;
    auto bytes = platform::EncodePng(image, {}, &error);
    if (!bytes) LogHelper::Warn("The pixel grid did not encode as PNG: " + error);
    // A failed encoding is cached too, with null bytes, so it is not retried until the grid
    // changes. The counter is raised first, so the first token is 1 and never the default 0.
    Png png{bytes ? std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)) : nullptr, ++nextPngToken_};
    png_ = png;
    isDirty_ = false;
    return png;
}

bool PixelArtHost::Reload(const LineList& li, bool hideEmptyPixels, bool isForcedReload) {
    // Compares the shared pointers, not the contents: an equal list in a new allocation is loaded
    // again.
    if (!isForcedReload && li == lastLineInfo_) return false;
    // The list names only coloured blocks, so the old picture has to go first or its blocks would
    // show through. A null list therefore leaves an empty grid.
    EmptyWithoutUndo();
    SetCanDraw(canDraw_);
    ColorBlocks(li, hideEmptyPixels);
    lastLineInfo_ = li;
    return true;
}

PixelArtBlock* PixelArtHost::BlockOfLine(const LineInformation& line) const {
    if (line.Points.empty()) return nullptr;
    // The test below is a negated conjunction because any comparison with NaN is false, which
    // makes it reject NaN as well. It runs before the casts, since converting an out-of-range
    // float to int is undefined. Fractions are cut off: 3.7 names column 3.
    const float fx = line.Points[0].x, fy = line.Points[0].y;
    // Records come from other players: a point off the grid (or not a number) names no block.
    if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(XRes) && fy < static_cast<float>(YRes))) {
        LogHelper::Warn("A pixel outside the grid was dropped");
        return nullptr;
    }
    return Get(PosToIndex(static_cast<int>(fx), static_cast<int>(fy)));
}

// Adds to what the grid already shows; callers that want only this list empty the grid first. When
// two lines name the same block, the later one wins.
void PixelArtHost::ColorBlocks(const LineList& li, bool hideEmptyPixels) {
    if (!li) return;
    if (!Initialised) {
        LogHelper::Error("Uhh PixelArtHost not initialised?");
        return;
    }
    lastLineInfo_ = li;
    if (hideEmptyPixels)
        for (PixelArtBlock* b : blocks_) b->Colorize({0, 0, 0, 0});
    for (const LineInformation& line : *li)
        if (PixelArtBlock* b = BlockOfLine(line)) b->Colorize(ColorExt::FromHex(line.Color));
}

void PixelArtHost::DisplayImage(const LineList& li, bool hideEmptyPixels) {
    EmptyWithoutUndo();
    SetCanDraw(false);
    ColorBlocks(li, hideEmptyPixels);
}

void PixelArtHost::PreparePresentation(const std::vector<LineInformation>& li) {
    if (!Initialised) {
        LogHelper::Error("Unable to start pixel drawing animation: PixelArtHost not initialised!");
        return;
    }
    // Resets every target first, so blocks missing from the list do not keep a colour from an
    // earlier reveal. Only the targets change here; call this before StartPresent.
    for (PixelArtBlock* b : blocks_) b->SetPresentationColor({0, 0, 0, 0});
    for (const LineInformation& line : li)
        if (PixelArtBlock* b = BlockOfLine(line)) b->SetPresentationColor(ColorExt::FromHex(line.Color));
}

// Starts the blocks in index order, spread evenly over PRESENTATION_TIME. With 200 blocks, 0.25 s
// in, `until` is 50, and a long frame starts all the blocks it missed at once. An empty grid
// finishes on the first pass.
platform::TimedStep PixelArtHost::Present() {
    PresentationInProgress = true;
    double a = 0;
    std::size_t started = 0;
    while (true) {
        a += GetRuntime().DeltaTime();
        const double share = std::clamp(a / PRESENTATION_TIME, 0.0, 1.0);
        const auto until = static_cast<std::size_t>(std::floor(share * static_cast<double>(blocks_.size())));
        for (; started < until && started < blocks_.size(); ++started) blocks_[started]->StartPresentation();
        if (started >= blocks_.size()) break;
        co_await platform::NextFrame();
    }
    // Falls once the last block has been started; the blocks' own animations are not awaited.
    PresentationInProgress = false;
}

bool PixelArtHost::LineToolRequested() const {
    // Without a last point there is nothing to draw a line from.
    if (dm_ == nullptr || lastPoint_ == -1) return false;
    const DrawTool tool = dm_->ActiveDrawTool();
    if (tool != DrawTool::Brush && tool != DrawTool::TipEx) return false;
    // A running stroke counts as a request even without the key, so its successive points can be
    // joined into a line.
    return IsContinuous || dm_->GetServices().ShortcutHeld(static_cast<int>(PixelShortcut::PALineTool));
}

void PixelArtHost::CreateLine(std::int32_t index, Color c) {
    // ReceivePoint stores its index unchecked, so both ends are tested here.
    if (!IsValidIndex(lastPoint_) || !IsValidIndex(index)) return;
    const auto [x0, y0] = IndexToPos(lastPoint_);
    const auto [x1, y1] = IndexToPos(index);
    std::vector<std::pair<int, int>> cells;
    Bresenham::BresenHamDiag(x0, y0, x1, y1, cells);
    for (const auto& [x, y] : cells) {
        PixelArtBlock* b = Get(PosToIndex(x, y));
        if (b == nullptr) continue;
        // Built before Colorize, which would overwrite the old colour and state that undo needs.
        // The change is only collected here, not yet added to the history.
        const PixelSingleUndo change{{this, b->Index}, b->ColorCurrentlyActive, c, b->IsColored, true};
        b->Colorize(c);
        InformColor(b->Index, c);
        AddGroupedPixelArtUndo(change);
    }
    // The next segment continues from this end.
    lastPoint_ = index;
}

void PixelArtHost::InformErase(std::int32_t index) const {
    if (onErase_) onErase_(index);
}

void PixelArtHost::InformColor(std::int32_t index, Color c) const {
    if (onColor_) onColor_(index, c);
}

void PixelArtHost::OnUpdate() {
    if (!Initialised || dm_ == nullptr || padm_ == nullptr || padm_->Hooks->MatchPaused()) return;
    // Both the grid's own flag and the canvas must allow drawing.
    if (!canDraw_ || !dm_->CanDraw()) return;
    pointer_.Step(*this, dm_->GetContext());
    // A stroke in progress also makes LineToolRequested true, so it is excluded here: the line
    // cursor appears only for the held key between strokes. The hook is called on a change, not
    // each frame.
    const bool wantLineCursor = LineToolRequested() && !IsContinuous;
    if (wantLineCursor != lineCursorShown_) {
        lineCursorShown_ = wantLineCursor;
        padm_->Hooks->ShowLineToolCursor(wantLineCursor);
    }
}

PixelArtHost& BuildPixelArtHost(platform::SceneObject& parent, platform::Vector2 cellSize) {
    auto* object = platform::SceneObject::Create("PixelArtHost", &parent);
    auto& rect = platform::RectTransform::Of(*object);
    rect.SetAnchors({0, 0}, {1, 1});
    // With the anchors at the parent's corners, a zero size delta makes the grid fill the parent.
    rect.SetSizeDelta({0, 0});
    auto* grid = object->AddComponent<platform::GridLayoutGroup>();
    // Must be set before Setup, which takes this value as the unscaled cell size.
    grid->Edit().cellSize = cellSize;
    grid->SetChildAlignment(platform::TextAnchor::MiddleCenter);
    return *object->AddComponent<PixelArtHost>();
}

}  // namespace scrivora
