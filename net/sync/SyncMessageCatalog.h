#pragma once
// The common match messages of this folder, declared to the process-wide registry under
// their containers (CommonMessages, CommonConnectionMessages, CommonGameModeMessages,
// StreamMessages). The start-up calls it with the other libraries' declarations, then
// MessageDispatcher::InitTypes(). Calling it again changes nothing.
namespace scrivora {

void DeclareSyncPartyMessages();

}  // namespace scrivora
