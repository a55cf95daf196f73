#pragma once
// Our text engine's settings: the values labels start from, the default font and the
// list of fonts searched for emoji. One engine per client holds the settings instance in
// use; the font installer replaces it and fills its fonts.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora {

struct FontAssetRef {
    std::string key;   // the catalogue key it was loaded by
    std::string file;  // the font file
};

struct RichTextSettings {
    float defaultFontSize = 36;
    float autoSizeMin = 18;
    float autoSizeMax = 72;
    bool emojiSupport = true;
    std::shared_ptr<const FontAssetRef> defaultFont;
    std::vector<std::shared_ptr<const FontAssetRef>> emojiFallbacks;

    // Reads the settings file (JSON object; missing members keep their defaults). None,
    // with the reason in `error`, for anything that is not such an object.
    static std::optional<RichTextSettings> Parse(std::string_view json, std::string* error = nullptr);
};

class RichTextEngine {
public:
    RichTextEngine() : settings_(std::make_shared<RichTextSettings>()) {}
    RichTextSettings& Settings() { return *settings_; }
    const RichTextSettings& Settings() const { return *settings_; }
    void SetSettingsInstance(std::shared_ptr<RichTextSettings> settings) {
        if (settings) settings_ = std::move(settings);
    }

private:
    std::shared_ptr<RichTextSettings> settings_;
};

}  // namespace scrivora
