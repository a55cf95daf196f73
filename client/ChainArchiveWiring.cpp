// Connects the Chain drawing screen's archive to the client's HTTP client, endpoints and language.
#include "client/ChainArchiveWiring.h"

#include <cstdint>

#include "app/ClientApp.h"
#include "modes/chain/ChainMatchSceneScreens.h"

namespace scrivora {

void ConnectChainImageArchive(ClientApp& app, ChainSceneScreenSources& sources) {
    sources.archiveHttp = &app.Http();
    sources.archiveBaseUrl = [&core = app.Client().Core()] { return core.Endpoints().IMAGE_ARCHIVE_BASE_URL; };
    sources.archiveLanguage = [&app] { return static_cast<std::uint8_t>(app.Loc().ActiveLanguage()); };
    sources.clock = &app.Client().Clock();
}

}  // namespace scrivora
