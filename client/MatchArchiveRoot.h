#pragma once
// The client's match archive (the sketchbook's store of saved matches): made and
// initialised by the composition root before the online services start, and registered
// with the Chain mode's hooks, which hand it every recorded round and ask it for the
// automatic image export.
#include <functional>
#include <memory>
#include <string>

#include "sketchbook/matches/MatchDAO.h"

namespace scrivora {

class ClientApp;
class ClientStartup;
struct ChainMatchSceneConfig;
struct ChainSceneScreenSources;
namespace platform {
class Runtime;
}

// Checks the meta table against the match files and subscribes to the lobby scene.
// `localPlayerId` gives the signed-in player's title user id ("" before the login).
std::unique_ptr<MatchDAO> MakeMatchArchive(platform::Runtime& runtime, ClientApp& app, ClientStartup& startup,
                                           std::function<std::string()> localPlayerId);

// Fills the Chain player's archive hooks (each guessing turn) and the presentation's
// (each chain's round-end presentation, with the automatic export).
void ConnectChainArchive(MatchDAO& archive, ChainMatchSceneConfig& chain);
void ConnectChainArchive(MatchDAO& archive, ChainSceneScreenSources& sources);

}  // namespace scrivora
