#pragma once
// A drawing record: its id, version, insertion mode and the final content hash that
// tells every peer when a streamed drawing is complete. Either a list of strokes
// (VectorDrawingContainer) or the PNG of a pixel drawing (RasterizedDrawingContainer).
#include <cstdint>

#include "platform/codec/ProtoFields.h"

namespace scrivora {

class VectorDrawingContainer;
class RasterizedDrawingContainer;

class DrawingContainer {
public:
    // A record travels as this base message; the subtype's own fields ride in field 103
    // or 104, written before the base fields.
    using ProtoSubtypes =
        platform::proto::SubtypeList<DrawingContainer, platform::proto::Subtype<103, VectorDrawingContainer>,
                                     platform::proto::Subtype<104, RasterizedDrawingContainer>>;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using D = DrawingContainer;
        return Fields(Field(1, "DrawingId", &D::DrawingId), Field(2, "FinalHash", &D::FinalHash),
                      Field(3, "Mode", &D::Mode), Field(4, "Version", &D::Version),
                      Field(5, "IsPixelArt", &D::IsPixelArt));
    }

    enum class RecordMode : std::int32_t { Overwrite = 0, Lazy = 1, Append = 2 };

    // Local record version counter of the process; the match modes take versions from it.
    static inline std::uint32_t LastVersion = 0;

    std::int32_t DrawingId = 0;
    std::int32_t FinalHash = 0;               // 0 = not yet known
    RecordMode Mode = RecordMode::Overwrite;  // may hold any value read from the wire
    std::uint32_t Version = 0;
    bool IsPixelArt = false;

    virtual ~DrawingContainer() = default;

    virtual std::int32_t Hash() const = 0;
    bool IsFinal() const { return FinalHash != 0 && FinalHash == Hash(); }

    void CopyHeaderFrom(const DrawingContainer& other) {
        DrawingId = other.DrawingId;
        FinalHash = other.FinalHash;
        Mode = other.Mode;
        Version = other.Version;
        IsPixelArt = other.IsPixelArt;
    }

protected:
    DrawingContainer() = default;
    DrawingContainer(const DrawingContainer&) = default;
    DrawingContainer& operator=(const DrawingContainer&) = default;
};

const char* RecordModeName(DrawingContainer::RecordMode mode);

}  // namespace scrivora
