#pragma once
// The match framework's way out of a match in one client: the boxes of the leave prompt and
// of a match that ends early, the Escape key that opens the prompt, the way back to the lobby
// (the settings the lobby scene loads with, its load, leaving it), the match-lifetime reset
// the lobby runs, and the Chain match's own calls of that flow (the log upload, the chat
// removal, the random word, the click sound).
//
//   auto flow = std::make_unique<MatchFlowWiring>(app, match, lobby, hub);  // after the lobby flow
//   ConnectChainMatchFlow(app, match, stats, chainConfig);  // while the Chain scene is registered
//
// Main thread of the client only. The wiring goes before the lobby flow does: it empties the
// hooks that reach the lobby.
namespace scrivora {

class ClientApp;
class LobbyFlow;
class MatchContext;
class SessionStatsLog;
class StreamingBridge;
struct ChainMatchSceneConfig;

class MatchFlowWiring {
public:
    // `streaming`: the client's hub (a host promotion drops the streams), which outlives it.
    MatchFlowWiring(ClientApp& app, MatchContext& match, LobbyFlow& lobby, StreamingBridge& streaming);
    ~MatchFlowWiring();
    MatchFlowWiring(const MatchFlowWiring&) = delete;
    MatchFlowWiring& operator=(const MatchFlowWiring&) = delete;

private:
    MatchContext& match_;
    LobbyFlow& lobby_;
};

// Also the scene's time statistic (SessionLogScene) into the client's session statistics.
void ConnectChainMatchFlow(ClientApp& app, MatchContext& match, SessionStatsLog& stats, ChainMatchSceneConfig& chain);

}  // namespace scrivora
