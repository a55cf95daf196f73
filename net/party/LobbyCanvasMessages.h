#pragma once
// The lobby party messages of the shared lobby canvas: strokes, clears, deletions and
// recolouring by owner, a departed player, and the host's resync of strokes and counts.
// Their handlers live with the lobby's router.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/LineInformation.h"
#include "net/party/PartyMessage.h"

namespace scrivora::LobbyMessages {

using platform::proto::Field;
using platform::proto::Fields;

class AddLobbyDrawLine final : public PartyMessageOf<AddLobbyDrawLine> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{80};
    static constexpr std::string_view kTypeName = "AddLobbyDrawLine";
    LineInformation Line;
    static constexpr auto ProtoFields() { return Fields(); }
    static constexpr auto DrawingField() {
        return party_detail::DrawingRecordField(1, "Line", &AddLobbyDrawLine::Line);
    }
};

// Clears the owner's strokes on one layer.
class CallLobbyClear final : public PartyMessageOf<CallLobbyClear> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{82};
    static constexpr std::string_view kTypeName = "CallLobbyClear";
    std::string Owner;
    std::int32_t Layer = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "Owner", &CallLobbyClear::Owner), Field(2, "Layer", &CallLobbyClear::Layer));
    }
};

// Deletes the owner's stroke with Ident Num.
class CallLobbyDeletePrecise final : public PartyMessageOf<CallLobbyDeletePrecise> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{83};
    static constexpr std::string_view kTypeName = "CallLobbyDeletePrecise";
    std::string Owner;
    std::int32_t Num = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "Owner", &CallLobbyDeletePrecise::Owner), Field(2, "Num", &CallLobbyDeletePrecise::Num));
    }
};

class CallLobbyDrawingPlayerLeft final : public PartyMessageOf<CallLobbyDrawingPlayerLeft> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{84};
    static constexpr std::string_view kTypeName = "CallLobbyDrawingPlayerLeft";
    std::string PlayerIdThatLeft;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "PlayerIdThatLeft", &CallLobbyDrawingPlayerLeft::PlayerIdThatLeft));
    }
};

// One stroke of the host's resync.
class CallLobbyDrawingResync final : public PartyMessageOf<CallLobbyDrawingResync> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{85};
    static constexpr std::string_view kTypeName = "CallLobbyDrawingResync";
    LineInformation Line;
    static constexpr auto ProtoFields() { return Fields(); }
    static constexpr auto DrawingField() {
        return party_detail::DrawingRecordField(1, "Line", &CallLobbyDrawingResync::Line);
    }
};

// Recolours the owner's stroke Num (Color is 0xRRGGBB).
class CallLobbyUpdatePrecise final : public PartyMessageOf<CallLobbyUpdatePrecise> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{86};
    static constexpr std::string_view kTypeName = "CallLobbyUpdatePrecise";
    std::string Owner;
    std::int32_t Num = 0;
    std::int32_t Color = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "Owner", &CallLobbyUpdatePrecise::Owner), Field(2, "Num", &CallLobbyUpdatePrecise::Num),
                      Field(3, "Color", &CallLobbyUpdatePrecise::Color));
    }
};

// The host's stroke and fill counts per layer, sent before the strokes themselves.
class CallLobbyDrawingLineCountResync final : public PartyMessageOf<CallLobbyDrawingLineCountResync> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{87};
    static constexpr std::string_view kTypeName = "CallLobbyDrawingLineCountResync";
    std::vector<std::int32_t> LineCountEachLayer;
    std::int32_t TotalLines = 0;
    std::vector<std::int32_t> FillCountEachLayer;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "LineCountEachLayer", &CallLobbyDrawingLineCountResync::LineCountEachLayer),
                      Field(2, "TotalLines", &CallLobbyDrawingLineCountResync::TotalLines),
                      Field(3, "FillCountEachLayer", &CallLobbyDrawingLineCountResync::FillCountEachLayer));
    }
};

}  // namespace scrivora::LobbyMessages
