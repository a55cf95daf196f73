// Declares the match framework's party messages in the registry.
#include "match/MatchMessageCatalog.h"

#include "match/accolades/AccoladeMessages.h"
#include "match/chain/GameChainState.h"
#include "net/party/MessageTypeRegistry.h"

namespace scrivora {

void DeclareMatchPartyMessages() {
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<CommonGameModeMessages::GameChainState>("CommonGameModeMessages"));
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<AccoladeMessages::AccoladeState, AccoladeMessages::ClientAccoladeData>("AccoladeMessages"));
}

}  // namespace scrivora
