#pragma once
// The match framework's party messages in the process-wide registry: GameChainState (96)
// under "CommonGameModeMessages", ClientAccoladeData (201) and AccoladeState (200) under
// "AccoladeMessages". The start-up calls it with the other libraries' declarations, before
// MessageDispatcher::InitTypes(); calling it again changes nothing.
namespace scrivora {

void DeclareMatchPartyMessages();

}  // namespace scrivora
