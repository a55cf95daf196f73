// Installs one client's text engine with the game's fonts from the assets folder.
#include "client/ClientFonts.h"

namespace scrivora {

ClientFonts::ClientFonts(const std::filesystem::path& assets, platform::MainThreadQueue& queue)
    : catalogue_(assets, LocalAssetCatalogue::GameEntries(), queue) {
    installer_.RegisterAddressableCallback();
}

}  // namespace scrivora
