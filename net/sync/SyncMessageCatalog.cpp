// Declares this folder's common match messages to the registry.
#include "net/sync/SyncMessageCatalog.h"

#include "net/party/MessageTypeRegistry.h"
#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/StreamMessages.h"

namespace scrivora {

// Hands the registry four groups of message classes, 8, 14, 12 and 1 of them, each under the name
// of its container. Each class brings its own header byte and type name, so the lists hold types
// only. Dispatchers can find a class by its header once it is registered, which is why this has to
// run before the types are initialised.
void DeclareSyncPartyMessages() {
    namespace cm = CommonMessages;
    namespace cc = CommonConnectionMessages;
    namespace gm = CommonGameModeMessages;
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<cm::GameSpecRequest, cm::StartMatchMsg, cm::PlayerPlatformInfoMsg, cm::PlayerChatMsg,
                           cm::GameStartTimeMsg, cm::SendLogsAtSessionEndMsg, cm::SelectedCharacterMsg,
                           cm::BadgeChangeMsg>("CommonMessages"));
    // The lists are kept by hand: a message class added to one of these containers is not picked
    // up until it is named in its group.
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<cc::CallToReregister, cc::AnnounceDisconnect, cc::DisconnectTarget,
                           cc::HostNotifyAboutPermaLeave, cc::ReintegratePlayer, cc::ResetReconnectTimerMessage,
                           cc::ReconnectRejectedByHost, cc::WelcomeBackMsg, cc::Ping, cc::Pong,
                           cc::ReconnectBackToLobbyMsg, cc::RequestMatchPlayerState, cc::MatchPlayerState,
                           cc::ReturnToLobbyAnnounce>("CommonConnectionMessages"));
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<gm::PlayerFinishedLoadingMatch, gm::ReceiveWordChoiceIdx, gm::ReceiveWordChoiceStr,
                           gm::SendGuess, gm::ConfettiMsg, gm::MatchOver, gm::SetPause, gm::MsgConfirm,
                           gm::NotEnoughPlayers, gm::DrawingLookupSyncDone, gm::GameChainSyncRequest,
                           gm::ConfettiBombMsg>("CommonGameModeMessages"));
    PartyMessageTypes::DeclareGroup(MakeMessageTypeDef<StreamMessages::StreamFirstCorrect>("StreamMessages"));
}

}  // namespace scrivora
