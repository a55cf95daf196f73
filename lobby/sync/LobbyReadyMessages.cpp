// Declares the lobby's ready message.
#include "lobby/sync/LobbyReadyMessages.h"

#include "net/party/MessageTypeRegistry.h"

namespace scrivora {

void DeclareLobbyPartyMessages() {
    PartyMessageTypes::DeclareGroup(MakeMessageTypeDef<LobbyMessages::PlayerReadyMsg>("LobbyMessages"));
}

}  // namespace scrivora
