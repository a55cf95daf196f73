#pragma once
// The party messages that carry drawing operations on the shared drawing store (whole
// records, single strokes, clears, deletions, recolouring, moves, the store's state), and
// the lobby-canvas requests and host line deletion of the common containers. Their handlers
// live with the drawing store's routers. Every constructor leaves the fields zero or empty.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/LineInformation.h"
#include "drawing/RasterizedDrawingContainer.h"
#include "drawing/VectorDrawingContainer.h"
#include "net/party/PartyMessage.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora {

namespace CommonGameModeMessages {

using platform::proto::Field;
using platform::proto::Fields;

// Recolours one stroke (Color is 0xRRGGBB).
class CallUpdateColorPrecise final : public PartyMessageOf<CallUpdateColorPrecise> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{20};
    static constexpr std::string_view kTypeName = "CallUpdateColorPrecise";
    std::int32_t LineId = 0;
    std::int32_t Color = 0;
    std::int32_t DrawId = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "LineId", &CallUpdateColorPrecise::LineId),
                      Field(2, "Color", &CallUpdateColorPrecise::Color),
                      Field(3, "DrawId", &CallUpdateColorPrecise::DrawId));
    }
};

// Moves one stroke (a frozen falling stroke): Line holds its points where it lies.
class CallUpdatePositionPrecise final : public PartyMessageOf<CallUpdatePositionPrecise> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{21};
    static constexpr std::string_view kTypeName = "CallUpdatePositionPrecise";
    std::int32_t LineId = 0;  // the stroke's Ident
    std::int32_t DrawId = 0;
    LineInformation Line;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "LineId", &CallUpdatePositionPrecise::LineId),
                      Field(2, "DrawId", &CallUpdatePositionPrecise::DrawId));
    }
    static constexpr auto DrawingField() {
        return party_detail::DrawingRecordField(3, "Line", &CallUpdatePositionPrecise::Line);
    }
};

// One finished stroke of a drawing, streamed while drawing.
class AddSingleLine final : public PartyMessageOf<AddSingleLine> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{22};
    static constexpr std::string_view kTypeName = "AddSingleLine";
    LineInformation Line;
    std::int32_t DrawId = 0;
    std::uint32_t Version = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(2, "DrawId", &AddSingleLine::DrawId), Field(3, "Version", &AddSingleLine::Version));
    }
    static constexpr auto DrawingField() { return party_detail::DrawingRecordField(1, "Line", &AddSingleLine::Line); }
};

// The sender's final content hash of a drawing.
class MsgDrawingFinished final : public PartyMessageOf<MsgDrawingFinished> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{27};
    static constexpr std::string_view kTypeName = "MsgDrawingFinished";
    std::int32_t DrawingID = 0;
    std::int32_t FinalHash = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "DrawingID", &MsgDrawingFinished::DrawingID),
                      Field(2, "FinalHash", &MsgDrawingFinished::FinalHash));
    }
};

// A whole vector drawing.
class RecordDrawingV final : public PartyMessageOf<RecordDrawingV> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{51};
    static constexpr std::string_view kTypeName = "RecordDrawingV";
    std::shared_ptr<VectorDrawingContainer> Drawing;
    static constexpr auto ProtoFields() { return Fields(); }
    static constexpr auto DrawingField() {
        return party_detail::DrawingRecordField(1, "Drawing", &RecordDrawingV::Drawing);
    }
};

class RemoveDrawing final : public PartyMessageOf<RemoveDrawing> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{52};
    static constexpr std::string_view kTypeName = "RemoveDrawing";
    std::int32_t Id = 0;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Id", &RemoveDrawing::Id)); }
};

class CallClear final : public PartyMessageOf<CallClear> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{71};
    static constexpr std::string_view kTypeName = "CallClear";
    std::int32_t DrawingId = 0;
    static constexpr auto ProtoFields() { return Fields(Field(1, "DrawingId", &CallClear::DrawingId)); }
};

// Deletes one stroke (a pixel's id is its block index).
class CallDeletePrecise final : public PartyMessageOf<CallDeletePrecise> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{72};
    static constexpr std::string_view kTypeName = "CallDeletePrecise";
    std::int32_t DrawingId = 0;
    std::int32_t LineInfoId = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "DrawingId", &CallDeletePrecise::DrawingId),
                      Field(2, "LineInfoId", &CallDeletePrecise::LineInfoId));
    }
};

// Deletes the strokes with ids From to To, inclusive.
class CallDeleteRow final : public PartyMessageOf<CallDeleteRow> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{73};
    static constexpr std::string_view kTypeName = "CallDeleteRow";
    std::int32_t DrawingId = 0;
    std::int32_t From = 0;
    std::int32_t To = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "DrawingId", &CallDeleteRow::DrawingId), Field(2, "From", &CallDeleteRow::From),
                      Field(3, "To", &CallDeleteRow::To));
    }
};

// Recolours the strokes with ids From to To, inclusive.
class CallUpdateColorRow final : public PartyMessageOf<CallUpdateColorRow> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{75};
    static constexpr std::string_view kTypeName = "CallUpdateColorRow";
    std::int32_t DrawId = 0;
    std::int32_t Color = 0;
    std::int32_t From = 0;
    std::int32_t To = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "DrawId", &CallUpdateColorRow::DrawId), Field(2, "Color", &CallUpdateColorRow::Color),
                      Field(3, "From", &CallUpdateColorRow::From), Field(4, "To", &CallUpdateColorRow::To));
    }
};

// The drawing store's state: content hash per drawing id.
class DrawingLookupState final : public PartyMessageOf<DrawingLookupState> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{92};
    static constexpr std::string_view kTypeName = "DrawingLookupState";
    WireOrderedMap<std::int32_t, std::int32_t> IdToHash;
    bool IncludeRequestersDrawingsInSync = false;
    static constexpr auto ProtoFields() {
        return Fields(
            Field(1, "IdToHash", &DrawingLookupState::IdToHash),
            Field(2, "IncludeRequestersDrawingsInSync", &DrawingLookupState::IncludeRequestersDrawingsInSync));
    }
};

// Deletes every stroke of a drawing except the listed ones.
class CallDeleteBulk final : public PartyMessageOf<CallDeleteBulk> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{93};
    static constexpr std::string_view kTypeName = "CallDeleteBulk";
    std::int32_t DrawingId = 0;
    WireOrderedSet<std::int32_t> LineInfoIdsToKeep;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "DrawingId", &CallDeleteBulk::DrawingId),
                      Field(2, "LineInfoIdsToKeep", &CallDeleteBulk::LineInfoIdsToKeep));
    }
};

// A whole pixel drawing as PNG bytes.
class RecordDrawingR final : public PartyMessageOf<RecordDrawingR> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{151};
    static constexpr std::string_view kTypeName = "RecordDrawingR";
    std::shared_ptr<RasterizedDrawingContainer> Drawing;
    static constexpr auto ProtoFields() { return Fields(); }
    static constexpr auto DrawingField() {
        return party_detail::DrawingRecordField(1, "Drawing", &RecordDrawingR::Drawing);
    }
};

}  // namespace CommonGameModeMessages

namespace CommonMessages {

// Asks the host for the stroke counts of the lobby canvas (starts its resync).
class RequestLobbyDrawingLineCount final : public PartyMessageOf<RequestLobbyDrawingLineCount> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{112};
    static constexpr std::string_view kTypeName = "RequestLobbyDrawingLineCount";
    static constexpr auto ProtoFields() { return platform::proto::Fields(); }
};

// Asks the host for the strokes of the lobby canvas.
class RequestLobbyDrawingState final : public PartyMessageOf<RequestLobbyDrawingState> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{115};
    static constexpr std::string_view kTypeName = "RequestLobbyDrawingState";
    static constexpr auto ProtoFields() { return platform::proto::Fields(); }
};

}  // namespace CommonMessages

namespace CommonConnectionMessages {

// The host deletes every stroke of one player.
class HostIssuedLineDeletion final : public PartyMessageOf<HostIssuedLineDeletion> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{118};
    static constexpr std::string_view kTypeName = "HostIssuedLineDeletion";
    std::string TargetPlayerId;
    static constexpr auto ProtoFields() {
        return platform::proto::Fields(
            platform::proto::Field(1, "TargetPlayerId", &HostIssuedLineDeletion::TargetPlayerId));
    }
};

}  // namespace CommonConnectionMessages

}  // namespace scrivora
