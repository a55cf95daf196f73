#pragma once
// Places the per-frame match summary of the log (LogMatchState) on the client's persistent
// object, reading the lobby flow's relay match, the match send controller and the round
// framework of that client.
#include <functional>

namespace scrivora {

class ClientApp;
class LobbyFlow;
class LogMatchState;
class MatchContext;
class WiringGaps;

// `lobby` gives the client's lobby flow while it exists (none before or after).
LogMatchState& PlaceMatchStateLog(ClientApp& app, MatchContext& match, std::function<LobbyFlow*()> lobby);
void ListMatchStateLogWiring(const LogMatchState* log, WiringGaps& gaps);

}  // namespace scrivora
