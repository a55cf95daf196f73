#pragma once
// The lobby's own party message beside the canvas messages of net/party: a player's ready
// flag, sent to the host, which writes it into that player's entry of the settings record.
#include <string_view>

#include "net/party/PartyMessage.h"

namespace scrivora::LobbyMessages {

class PlayerReadyMsg final : public PartyMessageOf<PlayerReadyMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{113};
    static constexpr std::string_view kTypeName = "PlayerReadyMsg";
    bool Ready = false;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Ready", &PlayerReadyMsg::Ready));
    }
};

}  // namespace scrivora::LobbyMessages

namespace scrivora {

// Adds PlayerReadyMsg to the "LobbyMessages" group. The start-up calls it with the other
// libraries' declarations, before MessageDispatcher::InitTypes(); calling it again changes
// nothing.
void DeclareLobbyPartyMessages();

}  // namespace scrivora
