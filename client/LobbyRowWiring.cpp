// The lobby rows' mode names, flags and texts of one client.
#include "client/LobbyRowWiring.h"

#include <utility>

#include "app/ClientApp.h"
#include "client/MatchArchiveRoot.h"
#include "client/SceneTablePictures.h"
#include "menus/lobbies/LobbyListEntry.h"

namespace scrivora {

void ConnectLobbyRows(LobbyRowServices& rows, ClientApp& app, std::shared_ptr<const SceneLookupTables> tables,
                      const SceneTablePictures* pictures) {
    rows.modeName = LocalisedModeNames(app, std::move(tables));
    if (pictures != nullptr) rows.flagFor = [pictures](Language language) { return pictures->LanguageFlag(language); };
    rows.uiTexts = &app.Client().Text();
}

}  // namespace scrivora
