#pragma once
// Installs the text engine's settings, default font and emoji fallback list from the
// asset catalogue at start-up: initialise the catalogue, load and install the settings,
// then load the default font and the emoji fonts independently. Each failure is logged
// as a warning and ends only its own branch. One per client; completions arriving after
// it is gone are dropped.
#include <memory>
#include <string>

#include "ui/fonts/AssetCatalogue.h"
#include "ui/fonts/RichTextSettings.h"

namespace scrivora {

class FontAssetInstaller {
public:
    static constexpr const char* kSettingsKey = "RichText Settings";
    static constexpr const char* kDefaultFontKey = "Fonts & Materials/LiberationSans SDF";
    static constexpr const char* kEmojiFontKey = "NotoColorEmoji Color";
    static constexpr const char* kSpriteFontKey = "Sprite Assets/Zo";

    // Both outlive this installer.
    FontAssetInstaller(IAssetCatalogue& catalogue, RichTextEngine& engine) : catalogue_(catalogue), engine_(engine) {}

    // The start-up hook: run once before the first scene loads.
    void RegisterAddressableCallback();
    void FixRichTextRuntime();
    // Loads and installs the default font (also again after a content download).
    void LoadAssetAndHandleResult_LibSans();
    // Loads the emoji font, then the sprite font, and replaces the fallback list.
    void LoadAssetAndHandleResult_Emoji();

private:
    static std::shared_ptr<const FontAssetRef> FontFrom(const std::string& key, const AssetLoadResult& result);

    IAssetCatalogue& catalogue_;
    RichTextEngine& engine_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace scrivora
