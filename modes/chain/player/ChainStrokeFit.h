#pragma once
// Fitting the Chain player's streamed strokes and full drawing records into one network
// message. A payload of PartyPayload::MaxMessageSize bytes or more is refused by the send
// controllers with only a log line, so the player measures before sending: a stroke that
// would not fit is simplified until it does, and a full record that would not fit is not
// sent (the peers then keep the copy built from the streamed strokes).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/LineInformation.h"

namespace scrivora {

class VectorDrawingContainer;

// Payload bytes (header byte included) of the stroke message for this stroke.
std::size_t AddSingleLinePayloadSize(const LineInformation& line, std::int32_t drawingId, std::uint32_t version);
// Payload bytes of the full vector drawing record.
std::size_t RecordDrawingPayloadSize(const std::shared_ptr<VectorDrawingContainer>& drawing);
bool FitsOneMessage(std::size_t payloadSize);

// The stroke unchanged when its message fits; otherwise its points reduced with a growing
// Ramer-Douglas-Peucker tolerance until the message fits (first and last point stay).
// `simplified` tells which case it was.
LineInformation FitStrokeToMessage(const LineInformation& line, std::int32_t drawingId, std::uint32_t version,
                                   bool* simplified = nullptr);

}  // namespace scrivora
