#pragma once
// A drawing as a list of stroke records, with the edits of the match's edit messages.
//
// The content hash is kept incrementally: appending strokes continues from the cached
// value, so streaming a drawing costs constant time per stroke. Any other change of
// the list drops the cache. A set of present stroke ids makes the duplicate test of
// Append constant time as well.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "drawing/DrawingContainer.h"
#include "drawing/DrawingEdits.h"
#include "drawing/LineInformation.h"

namespace scrivora {

class RasterizedDrawingContainer;

class VectorDrawingContainer : public DrawingContainer {
public:
    // The list is replaced, not merged, when read. Decode into a fresh record: the
    // codec writes the list directly, past the caches below.
    using ProtoBase = DrawingContainer;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Lines", &VectorDrawingContainer::lines_).Replace().NoJson());
    }

    VectorDrawingContainer() = default;
    explicit VectorDrawingContainer(std::vector<LineInformation> lines) : lines_(std::move(lines)) {}

    const std::vector<LineInformation>& GetLines() const { return lines_; }
    // Write access to the list; drops the cached hash and id set.
    std::vector<LineInformation>& MutableLines();
    void SetLines(std::vector<LineInformation> lines);
    std::size_t NumLines() const { return lines_.size(); }

    std::int32_t Hash() const override;
    // The content hash of a line list under a drawing id (peers compare it).
    static std::int32_t Hash(std::span<const LineInformation> lines, std::int32_t drawingId);

    // Adds the lines of other whose Ident is not present yet, in order; nothing when this
    // record is final. Returns the number of lines added.
    std::size_t Append(const VectorDrawingContainer& other);

    // Each edit returns whether the list changed.
    bool Clear();
    bool Delete(const DeletePreciseEdit& edit);
    bool Delete(const DeleteBulkEdit& edit);
    bool Delete(const DeleteRowEdit& edit);
    bool UpdateColor(const UpdateColorPreciseEdit& edit);
    bool UpdateColor(const UpdateColorRowEdit& edit);
    bool UpdatePosition(const UpdatePositionPreciseEdit& edit, const LineInformation& line);

    // Reliable messages may be delivered out of order, which changes the (order
    // dependent) content hash. A drawer's strokes carry ascending ids, so when the
    // announced final hash is known and not met, the id order is tried: if it gives the
    // final hash, the list takes that order. Returns whether the list was reordered.
    bool TryRestoreSenderOrder();

    RasterizedDrawingContainer AsRasterized() const;
    std::vector<std::uint8_t> AsPixelPngBytes(int width, int height) const;
    static std::vector<std::uint8_t> AsPixelPngBytes(std::span<const LineInformation> lines, int width, int height);
    static std::vector<LineInformation> ConvertPixelArtToVector(std::span<const LineInformation> selectedLines,
                                                                int pixelArtCanvasWidth, int pixelArtCanvasHeight);
    static LineInformation CreateFromBlockIndex(const LineInformation& origin, float sizeX, float sizeY,
                                                int pixelArtCanvasHeight);

private:
    void Invalidate();
    void EnsureIdentIndex() const;

    std::vector<LineInformation> lines_;

    // Hash cache: hasher state after DrawingId and the first hashedLines_ lines.
    mutable bool hashValid_ = false;
    mutable std::int32_t hashedForId_ = 0;
    mutable std::size_t hashedLines_ = 0;
    mutable std::int32_t hashState_ = 0;

    // Ident -> number of lines with it.
    mutable bool identsValid_ = false;
    mutable std::unordered_map<std::int32_t, std::uint32_t> identCounts_;
};

}  // namespace scrivora
