// Installs the text settings, default font and emoji fallback list from the catalogue at start-up;
// a second install replaces the list.
#include "ui/fonts/FontAssetInstaller.h"

#include <vector>

#include "core/log/LogHelper.h"

namespace scrivora {

// Keeps only the key and the path; the loaded bytes are released with the result.
std::shared_ptr<const FontAssetRef> FontAssetInstaller::FontFrom(const std::string& key,
                                                                 const AssetLoadResult& result) {
    auto font = std::make_shared<FontAssetRef>();
    font->key = key;
    font->file = result.file.string();
    return font;
}

void FontAssetInstaller::RegisterAddressableCallback() {
    LogHelper::Debug("Starting to init addressables ...");
    // alive_ dies with the installer, so an expired copy tells a late callback that `this` is no
    // longer valid. Each callback has to test it before touching a member, and a new callback
    // needs the same test.
    std::weak_ptr<int> alive = alive_;
    catalogue_.InitializeAsync([this, alive](bool succeeded) {
        if (alive.expired()) return;
        // A failed initialisation does not stop the sequence: the settings load is still tried and
        // reports its own failure.
        if (!succeeded) LogHelper::Warn("Addressables initialization failed!");
        FixRichTextRuntime();
    });
}

void FontAssetInstaller::FixRichTextRuntime() {
    // The engine offers its settings instance directly: there is no member to look up.
    std::weak_ptr<int> alive = alive_;
    catalogue_.LoadAssetAsync(kSettingsKey, [this, alive](const AssetLoadResult& result) {
        if (alive.expired()) return;
        if (!result.succeeded) {
            LogHelper::Warn("Unable to load richtext settings file! Reason: " + result.error);
            return;
        }
        std::string error;
        // Missing bytes are read as empty text, so they end as a parse failure and not as a null
        // dereference.
        auto settings = RichTextSettings::Parse(result.bytes ? *result.bytes : std::string(), &error);
        if (!settings) {
            LogHelper::Warn("Unable to load richtext settings file! Reason: " + error);
            return;
        }
        // Install the settings before starting the font loads. Parse leaves the font members empty
        // and the font callbacks write into the engine's current instance, so fonts set earlier
        // would be lost with the old one.
        engine_.SetSettingsInstance(std::make_shared<RichTextSettings>(std::move(*settings)));
        LoadAssetAndHandleResult_LibSans();
        LoadAssetAndHandleResult_Emoji();
    });
}

void FontAssetInstaller::LoadAssetAndHandleResult_LibSans() {
    std::weak_ptr<int> alive = alive_;
    catalogue_.LoadAssetAsync(kDefaultFontKey, [this, alive](const AssetLoadResult& result) {
        if (alive.expired()) return;
        if (!result.succeeded) {
            LogHelper::Warn("Unable to load default font file!");
            return;
        }
        // Settings() is asked for on completion, not captured at the start, so the font lands in
        // the instance in use at that moment.
        engine_.Settings().defaultFont = FontFrom(kDefaultFontKey, result);
    });
}

void FontAssetInstaller::LoadAssetAndHandleResult_Emoji() {
    std::weak_ptr<int> alive = alive_;
    catalogue_.LoadAssetAsync(kEmojiFontKey, [this, alive](const AssetLoadResult& emoji) {
        if (alive.expired()) return;
        if (!emoji.succeeded) {
            LogHelper::Warn("Unable to load emoji font file!");
            return;
        }
        auto emojiFont = FontFrom(kEmojiFontKey, emoji);
        // Nesting the second load fixes the search order: emoji font first, sprite font after it.
        // If the emoji font fails, the sprite font is not requested and the old list stays. With
        // the keys from GameEntries the sprite key is not listed, so the list ends up with one
        // font.
        catalogue_.LoadAssetAsync(kSpriteFontKey, [this, alive, emojiFont](const AssetLoadResult& sprite) {
            if (alive.expired()) return;
            std::vector<std::shared_ptr<const FontAssetRef>> list{emojiFont};
            if (sprite.succeeded) {
                list.push_back(FontFrom(kSpriteFontKey, sprite));
            } else {
                LogHelper::Warn("Unable to load Zo sprite font file!");
            }
            // A new list every time: a second installation replaces, never appends.
            engine_.Settings().emojiFallbacks = std::move(list);
        });
    });
}

}  // namespace scrivora
