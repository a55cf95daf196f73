// Serves the scene tables' flags, key glyphs and line styles from the assets; each chat line gets
// its own copy of the style.
#include "client/SceneTablePictures.h"

#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/tables/SceneLookupTables.h"
#include "menus/keyboard/KeyboardConfiguration.h"

namespace scrivora {

SceneTablePictures::SceneTablePictures(std::shared_ptr<const SceneLookupTables> tables,
                                       std::filesystem::path assetsFolder,
                                       std::shared_ptr<const KeyboardConfiguration> keyboard)
    : tables_(std::move(tables)),
      sprites_(std::make_shared<AssetSprites>(std::move(assetsFolder))),
      keyboard_(std::move(keyboard)) {
    if (!tables_ || !tables_->Keys.IsInitialised) return;
    KeySpriteTable keys;
    keys.emptyKey = tables_->Keys.EmptySprite.empty() ? nullptr : sprites_->Get(tables_->Keys.EmptySprite);
    keys.spriteFor = [tables = tables_, sprites = sprites_,
                      keyboard = keyboard_](ShortcutType action) -> std::shared_ptr<const platform::Sprite> {
        if (!keyboard) return nullptr;
        const ComplexInput binding = keyboard->CurrentSetKey(action);
        // A glyph shows one plain key; a combination or the wheel is spelled out.
        if (binding.Empty || binding.ShiftKey || binding.AltKey || binding.CtrlKey || binding.ScrollWheel != 0)
            return nullptr;
        const std::optional<platform::KeyCode> key = ToPlatformKey(binding.KeyCode);
        if (!key) return nullptr;
        const auto found = tables->Keys.KeySprites.find(*key);
        return found == tables->Keys.KeySprites.end() ? nullptr : sprites->Get(found->second);
    };
    keys_ = std::move(keys);
}

SceneTablePictures::~SceneTablePictures() = default;

std::shared_ptr<const platform::Sprite> SceneTablePictures::LanguageFlag(Language language) const {
    if (!tables_) return nullptr;
    const std::optional<std::string> flag = tables_->Flags.GetSpriteFor(language);
    return flag ? sprites_->Get(*flag) : nullptr;
}

SystemLineLook SceneTablePictures::LineLook() const {
    if (!tables_) return {};
    return [tables = tables_, sprites = sprites_](const std::string& styleName, chat::SystemLogEntry& entry) {
        const SystemMsgDictionary& styles = tables->SystemMessages;
        const SystemLogEntry* style = styleName == "JoinLobbySystemMsg"       ? &styles.JoinLobbySystemMsg
                                      : styleName == "LeaveLobbySystemMsg"    ? &styles.LeaveLobbySystemMsg
                                      : styleName == "ReturnToLobbySystemMsg" ? &styles.ReturnToLobbySystemMsg
                                                                              : nullptr;
        if (style == nullptr) return;
        // Each line gets its own copy of the style; its text stays its own.
        entry.ApplyIconOverride = style->ApplyIconOverride;
        entry.OverrideIcon = style->OverrideIcon;
        // The icon is a picture of the assets, not a character.
        if (!style->OverrideIcon.empty()) entry.OverrideIconSprite = sprites->Get(style->OverrideIcon);
        entry.OverrideBgColor = style->OverrideBgColor;
    };
}

}  // namespace scrivora
