#include "modes/chain/player/ChainStrokeFit.h"

#include <algorithm>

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
    // Start below a pixel of a normalised canvas and double: a few passes reach any size,
    // and two points always fit.
    LineInformation fitted = line;
    // The segment-distance form: every pass ends, whatever the points (repeats, loops).
    for (float tolerance = 1e-5f; tolerance < 1e6f; tolerance *= 2.0f) {
        const std::vector<Vector2> reduced = RamerDouglasPeucker(points, tolerance);
        fitted.Points.clear();
        for (const Vector2& p : reduced) fitted.Points.emplace_back(p);
        if (FitsOneMessage(AddSingleLinePayloadSize(fitted, drawingId, version))) break;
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
