// Declares this library's message groups to the registry.
#include "net/party/PartyMessageCatalog.h"

#include "net/party/DrawingMessages.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/LobbyCanvasMessages.h"
#include "net/party/MessageTypeRegistry.h"
#include "net/party/ModeState.h"
#include "net/party/SyncedTimerState.h"

namespace scrivora {

// Binds lists of message classes, given as template arguments, to group names and hands them to
// the process-wide registry. Header lookups by type rest on these declarations, so they have to be
// made before a message is serialised: PartyMessage::Header throws for a class the registry does
// not know.
void DeclareNetPartyMessages() {
    namespace gm = CommonGameModeMessages;
    namespace lm = LobbyMessages;
    PartyMessageTypes::DeclareGroup(MakeMessageTypeDef<GameSpec>("GameSpec"));
    PartyMessageTypes::DeclareGroup(MakeMessageTypeDef<SyncedTimerState>("SyncedTimerState"));
    // Records whose nested classes carry no headers: they add no class.
    PartyMessageTypes::DeclareGroup(MakeMessageTypeDef<>("ModeState"));
    // The empty class list still declares the group's name.
    PartyMessageTypes::DeclareGroup(MakeMessageTypeDef<>("DrawingContainer"));
    // From here on the group name repeats the namespace of its classes, not a class name as for
    // GameSpec. A class left out of its list gets no header from this function.
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<gm::CallUpdateColorPrecise, gm::CallUpdatePositionPrecise, gm::AddSingleLine,
                           gm::MsgDrawingFinished, gm::RecordDrawingV, gm::RemoveDrawing, gm::CallClear,
                           gm::CallDeletePrecise, gm::CallDeleteRow, gm::CallUpdateColorRow, gm::DrawingLookupState,
                           gm::CallDeleteBulk, gm::RecordDrawingR>("CommonGameModeMessages"));
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<CommonMessages::RequestLobbyDrawingLineCount, CommonMessages::RequestLobbyDrawingState>(
            "CommonMessages"));
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<CommonConnectionMessages::HostIssuedLineDeletion>("CommonConnectionMessages"));
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<lm::AddLobbyDrawLine, lm::CallLobbyClear, lm::CallLobbyDeletePrecise,
                           lm::CallLobbyDrawingPlayerLeft, lm::CallLobbyDrawingResync, lm::CallLobbyUpdatePrecise,
                           lm::CallLobbyDrawingLineCountResync>("LobbyMessages"));
}

}  // namespace scrivora
