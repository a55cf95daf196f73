#pragma once
// The ML match's drawings to the image archive over the client's HTTP client, labelled
// with the interface language the player chose.
namespace scrivora {

class ClientApp;
struct MLSceneScreenSources;

void ConnectMLImageArchive(ClientApp& app, MLSceneScreenSources& sources);

}  // namespace scrivora
