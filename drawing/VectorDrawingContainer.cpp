// A vector drawing with its edits and an incremental content hash; ranges from peers are tested per
// line, never looped over.
#include "drawing/VectorDrawingContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "core/DeterministicHasher.h"
#include "core/log/LogHelper.h"
#include "drawing/RasterizedDrawingContainer.h"
#include "platform/codec/PngImage.h"

namespace scrivora {
namespace {

// A missing owner adds 0, any other owner (the empty one too) its text hash.
void AddLine(DeterministicHasher& hasher, const LineInformation& line) {
    if (line.Owner) hasher.Add(*line.Owner);
    else
        hasher.Add(nullptr);
    // The points enter by count alone, not by coordinates, so moving a stroke without changing its
    // point count leaves the content hash as it was. Field order and integer widths are part of
    // the result that peers compare.
    hasher.Add(line.Ident)
        .Add(static_cast<std::uint8_t>(line.DrawElementType))
        .Add(line.Color)
        .Add(static_cast<std::int32_t>(line.Points.size()));
}

// Both ends belong to the range: 3 to 5 matches 3, 4 and 5. With from above to nothing matches, so
// a reversed range edits no line.
bool InRange(std::int32_t value, std::int32_t from, std::int32_t to) { return from <= value && value <= to; }

// Integer part of a float as a pixel index, or a value no image contains.
int TruncatedIndex(float value) {
    // Converting a float beyond the int range is undefined behaviour, hence the limit of 2.0e9,
    // just below the int maximum of 2147483647. NaN and infinities take the same exit.
    if (!std::isfinite(value) || value <= -2.0e9f || value >= 2.0e9f) return std::numeric_limits<int>::min();
    // The cast drops the fraction toward zero, so 2.9 gives 2 and -0.5 gives 0, which counts as
    // the first pixel.
    return static_cast<int>(value);
}

}  // namespace

// The caches are dropped before the caller writes. A reference kept and written through after a
// later Hash or Append would change lines those caches already cover, so fetch it anew for each
// round of changes.
std::vector<LineInformation>& VectorDrawingContainer::MutableLines() {
    Invalidate();
    return lines_;
}

void VectorDrawingContainer::SetLines(std::vector<LineInformation> lines) {
    lines_ = std::move(lines);
    Invalidate();
}

// Needed after any change other than adding at the end: both caches describe lines already seen
// and cannot notice an edit to them.
void VectorDrawingContainer::Invalidate() {
    hashValid_ = false;
    identsValid_ = false;
    identCounts_.clear();
}

// Must feed the id and then the lines exactly as the member Hash does, since TryRestoreSenderOrder
// compares this result with FinalHash. It touches no cache, so a trial order can be hashed freely.
std::int32_t VectorDrawingContainer::Hash(std::span<const LineInformation> lines, std::int32_t drawingId) {
    DeterministicHasher hasher;
    hasher.Add(drawingId);
    for (const auto& line : lines) AddLine(hasher, line);
    return hasher.GetHashCode();
}

std::int32_t VectorDrawingContainer::Hash() const {
    // Starts over when the cache was dropped, when DrawingId, which seeds the hash, has changed
    // since, or when the list is now shorter than the hashed prefix.
    if (!hashValid_ || hashedForId_ != DrawingId || hashedLines_ > lines_.size()) {
        hashState_ = DeterministicHasher().Add(DrawingId).GetHashCode();
        hashedForId_ = DrawingId;
        hashedLines_ = 0;
        hashValid_ = true;
    }
    // The returned hash code doubles as the hasher's saved state. With 100 lines hashed and 2
    // appended since, the loop adds just those 2. The cache is written although the method is
    // const, so calls on one object must not overlap across threads.
    DeterministicHasher hasher(hashState_);
    for (; hashedLines_ < lines_.size(); ++hashedLines_) AddLine(hasher, lines_[hashedLines_]);
    hashState_ = hasher.GetHashCode();
    return hashState_;
}

void VectorDrawingContainer::EnsureIdentIndex() const {
    if (identsValid_) return;
    identCounts_.clear();
    for (const auto& line : lines_) ++identCounts_[line.Ident];
    identsValid_ = true;
}

// With idents 1 and 2 present, appending 2, 3, 3 adds one line and returns 1: the first 3 enters
// the index at once, so the second is refused like the 2.
std::size_t VectorDrawingContainer::Append(const VectorDrawingContainer& other) {
    if (other.lines_.empty() || IsFinal()) return 0;
    EnsureIdentIndex();
    std::size_t added = 0;
    for (const auto& line : other.lines_) {
        // The index gains the ident in the same step as the list gains the line, so it stays valid
        // for the next Append without a rebuild.
        auto [it, inserted] = identCounts_.try_emplace(line.Ident, 1u);
        if (!inserted) continue;
        lines_.push_back(line);  // the hash cache stays valid: it covers a prefix
        ++added;
    }
    return added;
}

bool VectorDrawingContainer::Clear() {
    if (lines_.empty()) return false;
    lines_.clear();
    Invalidate();
    return true;
}

bool VectorDrawingContainer::Delete(const DeletePreciseEdit& edit) {
    const auto removed = std::erase_if(lines_, [&](const LineInformation& l) { return l.Ident == edit.LineInfoId; });
    if (removed) Invalidate();
    return removed != 0;
}

bool VectorDrawingContainer::Delete(const DeleteBulkEdit& edit) {
    // Nothing to keep means everything goes; Clear also reports false if the list was already
    // empty.
    if (edit.LineInfoIdsToKeep.empty()) return Clear();
    const std::unordered_set<std::int32_t> keep(edit.LineInfoIdsToKeep.begin(), edit.LineInfoIdsToKeep.end());
    const auto removed = std::erase_if(lines_, [&](const LineInformation& l) { return !keep.contains(l.Ident); });
    if (removed) Invalidate();
    return removed != 0;
}

bool VectorDrawingContainer::Delete(const DeleteRowEdit& edit) {
    // The range comes from a peer: test each existing line against it, never loop over it.
    const auto removed =
        std::erase_if(lines_, [&](const LineInformation& l) { return InRange(l.Ident, edit.From, edit.To); });
    if (removed) Invalidate();
    return removed != 0;
}

bool VectorDrawingContainer::UpdateColor(const UpdateColorPreciseEdit& edit) {
    for (auto& line : lines_) {
        if (line.Ident != edit.LineId) continue;
        // The search ends at the first line with the id, even when its colour already matches;
        // later lines sharing the id are left alone.
        if (line.Color == edit.Color) return false;
        line.Color = edit.Color;
        Invalidate();
        return true;
    }
    return false;
}

bool VectorDrawingContainer::UpdateColor(const UpdateColorRowEdit& edit) {
    // Only the first line of each id in the range is recoloured.
    std::unordered_set<std::int32_t> seen;
    bool changed = false;
    for (auto& line : lines_) {
        // The range test runs first, so just ids within the range enter the set. A first line that
        // already has the colour still claims its id, and its duplicates stay unchanged.
        if (!InRange(line.Ident, edit.From, edit.To) || !seen.insert(line.Ident).second) continue;
        if (line.Color != edit.Color) {
            line.Color = edit.Color;
            changed = true;
        }
    }
    if (changed) Invalidate();
    return changed;
}

bool VectorDrawingContainer::UpdatePosition(const UpdatePositionPreciseEdit& edit, const LineInformation& line) {
    for (auto& stored : lines_) {
        if (stored.Ident != edit.LineId) continue;
        // A move may not change the number of points; a different count is refused, and equal
        // points count as no change. The target is found by edit.LineId, not by the id of the line
        // passed in.
        if (stored.Points.size() != line.Points.size() || stored.Points == line.Points) return false;
        stored.Points = line.Points;
        Invalidate();
        return true;
    }
    return false;
}

bool VectorDrawingContainer::TryRestoreSenderOrder() {
    // A FinalHash of 0 stands for none announced, and fewer than two lines have no other order to
    // try.
    if (FinalHash == 0 || lines_.size() < 2 || IsFinal()) return false;
    const auto byIdent = [](const LineInformation& a, const LineInformation& b) { return a.Ident < b.Ident; };
    if (std::is_sorted(lines_.begin(), lines_.end(), byIdent)) return false;
    // Sorts a copy, so a failed attempt leaves the list and its caches untouched. The stable sort
    // keeps lines with equal ids in their present order, which the hash depends on.
    std::vector<LineInformation> ordered = lines_;
    std::stable_sort(ordered.begin(), ordered.end(), byIdent);
    if (Hash(ordered, DrawingId) != FinalHash) return false;
    SetLines(std::move(ordered));
    return true;
}

RasterizedDrawingContainer VectorDrawingContainer::AsRasterized() const {
    RasterizedDrawingContainer raster;
    raster.CopyHeaderFrom(*this);
    if (lines_.empty()) return raster;
    // Starting from the lowest float lets any finite position win. Lines without points add
    // nothing, and a NaN loses the comparison in std::max and is skipped.
    float maxX = -std::numeric_limits<float>::max();
    float maxY = -std::numeric_limits<float>::max();
    for (const auto& line : lines_) {
        for (const auto& p : line.Points) {
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // Image size from the largest block position; outside input may hold any value, so
    // the size is bounded (a pixel grid has at most 77 x 38 blocks).
    constexpr float kMaxSide = 4096.0f;
    // Positions count from 0, so the size is one more than the largest: 76 and 37 give 77 x 38. If
    // no line has a point, the clamps give 0 and the image becomes 1 x 1.
    const int width = TruncatedIndex(std::clamp(maxX + 1.0f, 0.0f, kMaxSide));
    const int height = TruncatedIndex(std::clamp(maxY, 0.0f, kMaxSide)) + 1;
    raster.SetPngBytes(AsPixelPngBytes(lines_, std::max(width, 1), height));
    return raster;
}

std::vector<std::uint8_t> VectorDrawingContainer::AsPixelPngBytes(int width, int height) const {
    return AsPixelPngBytes(lines_, width, height);
}

std::vector<std::uint8_t> VectorDrawingContainer::AsPixelPngBytes(std::span<const LineInformation> lines, int width,
                                                                  int height) {
    if (width <= 0 || height <= 0) return {};
    platform::RgbaImage image(width, height);
    for (const auto& line : lines) {
        const int x = line.Points.empty() ? 0 : TruncatedIndex(line.Points.front().x);
        const int y = line.Points.empty() ? 0 : TruncatedIndex(line.Points.front().y);
        // The bounds test must precede Pixel; it also turns away the index TruncatedIndex returns
        // for unusable floats. A refused line costs a warning, and the rest are still drawn.
        if (line.Points.empty() || !image.Contains(x, y)) {
            LogHelper::Warn("Failed to set pixel at [" + std::to_string(x) + "/" + std::to_string(y) +
                            "] on drawing of size [" + std::to_string(width) + "/" + std::to_string(height) +
                            "] : " + (line.Points.empty() ? "no point" : "outside the image"));
            continue;
        }
        std::uint8_t* px = image.Pixel(x, y);
        // Color is packed as 0xRRGGBB, so 0xFF8000 becomes 255, 128, 0; higher bits are ignored.
        // Where two lines share a block, the later one wins.
        px[0] = static_cast<std::uint8_t>((line.Color >> 16) & 0xFF);
        px[1] = static_cast<std::uint8_t>((line.Color >> 8) & 0xFF);
        px[2] = static_cast<std::uint8_t>(line.Color & 0xFF);
        px[3] = 255;
    }
    std::string error;
    auto bytes = platform::EncodePng(image, {.filter = platform::PngFilter::Adaptive, .zlibLevel = 6}, &error);
    if (!bytes) {
        LogHelper::Error("Encoding the pixel drawing failed: " + error);
        // The caller gets an empty result here just as for a non-positive size; the log line is
        // what tells them apart.
        return {};
    }
    return std::move(*bytes);
}

std::vector<LineInformation> VectorDrawingContainer::ConvertPixelArtToVector(
    std::span<const LineInformation> selectedLines, int pixelArtCanvasWidth, int pixelArtCanvasHeight) {
    std::vector<LineInformation> result;
    if (selectedLines.empty()) return result;
    result.reserve(selectedLines.size());
    // Size of one block when the whole canvas spans 0 to 1. Both sides are divisors and have to be
    // non-zero.
    const float sx = 1.0f / static_cast<float>(pixelArtCanvasWidth);
    const float sy = 1.0f / static_cast<float>(pixelArtCanvasHeight);
    for (const auto& line : selectedLines) result.push_back(CreateFromBlockIndex(line, sx, sy, pixelArtCanvasHeight));
    return result;
}

LineInformation VectorDrawingContainer::CreateFromBlockIndex(const LineInformation& origin, float sizeX, float sizeY,
                                                             int pixelArtCanvasHeight) {
    // Fields not set below, such as the colour, come from the origin.
    LineInformation line = origin.Clone();
    line.IsNormalized = true;
    line.DrawElementType = DrawElementT::Shape;
    const SerializableV2 first = origin.Points.empty() ? SerializableV2{} : origin.Points.front();
    const float c = static_cast<float>(static_cast<int>(first.x));
    // Turns the row upside down, as block rows and normalised positions run in opposite vertical
    // directions. On a 10 x 10 canvas, block (2, 3) gives c = 2 and r = 7, and the corners span x
    // 0.2 to 0.3 and y 0.6 to 0.7.
    const float r = static_cast<float>(pixelArtCanvasHeight - static_cast<int>(first.y));
    line.Points = {
        {c * sizeX, r * sizeY - sizeY},
        {(c + 1) * sizeX, r * sizeY - sizeY},
        {(c + 1) * sizeX, (r + 1) * sizeY - sizeY},
        {c * sizeX, (r + 1) * sizeY - sizeY},
    };
    return line;
}

}  // namespace scrivora
