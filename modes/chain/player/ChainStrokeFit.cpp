// Fits streamed strokes into one network message by simplifying them with a growing, then narrowed,
// tolerance; two points always fit.
#include "modes/chain/player/ChainStrokeFit.h"

#include <algorithm>
#include <utility>

#include "drawing/DouglasPeucker.h"
#include "drawing/VectorDrawingContainer.h"
#include "net/party/DrawingMessages.h"
#include "net/party/PartyPayload.h"

namespace scrivora {

namespace gm = CommonGameModeMessages;

std::size_t AddSingleLinePayloadSize(const LineInformation& line, std::int32_t drawingId, std::uint32_t version) {
    gm::AddSingleLine message;
    message.Line = line;
    message.DrawId = drawingId;
    message.Version = version;
    Bytes body;
    message.ToBytes(body);
    return body.size() + 1;
}

std::size_t RecordDrawingPayloadSize(const std::shared_ptr<VectorDrawingContainer>& drawing) {
    gm::RecordDrawingV message;
    message.Drawing = drawing;
    Bytes body;
    message.ToBytes(body);
    return body.size() + 1;
}

bool FitsOneMessage(std::size_t payloadSize) { return payloadSize < PartyPayload::MaxMessageSize; }

LineInformation FitStrokeToMessage(const LineInformation& line, std::int32_t drawingId, std::uint32_t version,
                                   bool* simplified) {
    if (simplified != nullptr) *simplified = false;
    if (FitsOneMessage(AddSingleLinePayloadSize(line, drawingId, version))) return line;

    std::vector<Vector2> points;
    points.reserve(line.Points.size());
    for (const SerializableV2& p : line.Points) points.push_back(p.ToVector2());
    const auto reducedWith = [&](float tolerance) {
        LineInformation reduced = line;
        reduced.Points.clear();
        // The segment-distance form: every pass ends, whatever the points (repeats, loops).
        for (const Vector2& p : RamerDouglasPeucker(points, tolerance)) reduced.Points.emplace_back(p);
        return reduced;
    };
    const auto fits = [&](const LineInformation& l) {
        return FitsOneMessage(AddSingleLinePayloadSize(l, drawingId, version));
    };
    // Start below a pixel of a normalised canvas and double until the stroke fits (two
    // points always do), then narrow it down between the last
    // tolerance too small and the first that fits, so no more detail goes than needed.
    float tooSmall = 0.0f;
    float enough = 1e-5f;
    LineInformation fitted = reducedWith(enough);
    while (!fits(fitted) && enough < 1e6f) {
        tooSmall = enough;
        enough *= 2.0f;
        fitted = reducedWith(enough);
    }
    for (int pass = 0; pass < 10; ++pass) {
        const float mid = (tooSmall + enough) / 2.0f;
        LineInformation candidate = reducedWith(mid);
        if (fits(candidate)) {
            enough = mid;
            fitted = std::move(candidate);
        } else {
            tooSmall = mid;
        }
    }
    if (!FitsOneMessage(AddSingleLinePayloadSize(fitted, drawingId, version))) {
        // Only first and last point left and still too large (cannot happen with the
        // record's other fields bounded); keep the ends.
        fitted.Points = {line.Points.front(), line.Points.back()};
    }
    if (simplified != nullptr) *simplified = true;
    return fitted;
}

}  // namespace scrivora
