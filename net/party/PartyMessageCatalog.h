#pragma once
// The message groups this library defines, declared to the process-wide registry. The
// start-up calls every library's declaration function, then MessageDispatcher::InitTypes().
// Calling it again changes nothing.
namespace scrivora {

// GameSpec (101), SyncedTimerState (107), the ModeState and DrawingContainer groups (no
// headers of their own), the drawing messages of CommonGameModeMessages, the lobby-canvas
// requests of CommonMessages, HostIssuedLineDeletion of CommonConnectionMessages and the
// lobby-canvas messages of LobbyMessages.
void DeclareNetPartyMessages();

}  // namespace scrivora
