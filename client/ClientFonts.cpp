#include "client/ClientFonts.h"

namespace scrivora {

ClientFonts::ClientFonts(const std::filesystem::path& assets, platform::MainThreadQueue& queue)
    : catalogue_(assets, LocalAssetCatalogue::GameEntries(), queue) {
    installer_.RegisterAddressableCallback();
}

}  // namespace scrivora
