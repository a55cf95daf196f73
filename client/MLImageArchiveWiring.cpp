// Fills the ML screens' image archive: the client's HTTP client, its archive address and its
// interface language.
#include "client/MLImageArchiveWiring.h"

#include <cstdint>

#include "app/ClientApp.h"
#include "modes/ai/ml/screens/MLMatchScene.h"

namespace scrivora {

void ConnectMLImageArchive(ClientApp& app, MLSceneScreenSources& sources) {
    sources.archiveHttp = &app.Http();
    sources.archiveLanguage = [&app] { return static_cast<std::uint8_t>(app.Loc().ActiveLanguage()); };
    sources.archiveBaseUrl = [&core = app.Client().Core()] { return core.Endpoints().IMAGE_ARCHIVE_BASE_URL; };
}

}  // namespace scrivora
