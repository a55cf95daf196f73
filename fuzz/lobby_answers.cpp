// Outside input of the lobby: every answer body of the lobby service, refusal bodies, the
// dates inside records, room codes from invitations and gift history values. None may
// crash, and what decodes must encode to something that decodes the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lobby/GiftHistoryEntry.h"
#include "lobby/LobbyModels.h"
#include "lobby/LobbyServiceClient.h"
#include "lobby/RoomCodeGenerator.h"

using namespace scrivora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    (void)LobbyServiceClient::ParseError(text);
    if (const auto when = ParseLobbyTime(text)) {
        if (ParseLobbyTime(FormatLobbyTime(*when)) != when) std::abort();
    }
    if (RoomCodeGenerator::IsValidRoomCode(text)) (void)RoomCodePathSegment(text);
    if (const auto number = RoomCodeGenerator::RoomCodeToLong(text)) {
        std::string back;
        if (!RoomCodeGenerator::TryLongToRoomCode(*number, back) || back != text) std::abort();
    }
    const auto split = text.find('\n');
    if (split != std::string_view::npos)
        (void)GiftHistoryEntry::FromUserData(text.substr(0, split), text.substr(split + 1));

    const auto json = platform::ParseJson(text);
    if (!json) return 0;
    if (const auto list = DecodeGetLobbiesResult(*json)) {
        if (DecodeGetLobbiesResult(platform::Json::parse(platform::DumpJson(ToJson(*list))))->Lobbies != list->Lobbies)
            std::abort();
    }
    if (const auto lobby = DecodeTrackedLobby(*json)) {
        if (DecodeTrackedLobby(ToJson(*lobby)) != lobby) std::abort();
    }
    if (const auto request = DecodeUpsertLobbyRequest(*json)) {
        if (DecodeUpsertLobbyRequest(ToJson(*request)) != request) std::abort();
    }
    if (const auto relays = DecodeRelayList(*json)) {
        for (const auto& relay : *relays) {
            const auto again = DecodeRelayServer(ToJson(relay));
            if (!again || again->Ip != relay.Ip || again->PortMax != relay.PortMax) std::abort();
        }
    }
    (void)DecodeStringArray(*json);
    return 0;
}
