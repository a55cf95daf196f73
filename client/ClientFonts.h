#pragma once
// The text engine of one client, with its settings, default font and emoji fonts installed
// from the game's assets at start-up by the font installer (loads complete over the next
// frames; a missing asset is logged and leaves its part as it was).
#include <filesystem>

#include "platform/runtime/MainThreadQueue.h"
#include "ui/fonts/AssetCatalogue.h"
#include "ui/fonts/FontAssetInstaller.h"
#include "ui/fonts/RichTextSettings.h"

namespace scrivora {

class ClientFonts {
public:
    // `queue` delivers the loads and outlives this object.
    ClientFonts(const std::filesystem::path& assets, platform::MainThreadQueue& queue);
    ClientFonts(const ClientFonts&) = delete;
    ClientFonts& operator=(const ClientFonts&) = delete;

    const RichTextEngine& Engine() const { return engine_; }

private:
    LocalAssetCatalogue catalogue_;
    RichTextEngine engine_;
    FontAssetInstaller installer_{catalogue_, engine_};
};

}  // namespace scrivora
