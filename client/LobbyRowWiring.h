#pragma once
// Fills what the main menu's lobby rows show from above the menus: the mode names and
// the language flags of the scene tables, and the client's UI texts.
#include <memory>

namespace scrivora {

class ClientApp;
class SceneTablePictures;
struct LobbyRowServices;
struct SceneLookupTables;

// `tables` none: the modes' own names; `pictures` none: the rows' flags stay unconnected.
void ConnectLobbyRows(LobbyRowServices& rows, ClientApp& app, std::shared_ptr<const SceneLookupTables> tables,
                      const SceneTablePictures* pictures);

}  // namespace scrivora
