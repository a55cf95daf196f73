#pragma once
// Fills what a filed report reads of the match and the login: the players' chat lines of
// the match chat for the ticket's chat log, and the own identity record for the automatic
// log upload.
#include <functional>

namespace scrivora {

class ClientApp;
class MatchContext;
class OnlineServices;

// `online` gives the client's online services while they exist (none before or after).
void ConnectReportSources(ClientApp& app, MatchContext& match, std::function<OnlineServices*()> online);

}  // namespace scrivora
