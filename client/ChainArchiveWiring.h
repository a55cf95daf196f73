#pragma once
// Hands the Chain turn screens the client's image archive: its HTTP client, the installed
// archive address and the player's interface language, so each final Chain drawing is filed
// in the language it was drawn in.
namespace scrivora {

class ClientApp;
struct ChainSceneScreenSources;

void ConnectChainImageArchive(ClientApp& app, ChainSceneScreenSources& sources);

}  // namespace scrivora
