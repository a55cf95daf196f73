#pragma once
// The scene tables' pictures and styles as one client's screens show them: language
// flags (word-list rows and viewer), key glyphs (the chat's keyboard buttons) and the
// looks of the end-of-match chat's join and leave lines. Kept apart from the lobby flow:
// the cosmetics tables and the keyboard headers do not mix with the lobby's. Main thread
// of the client only.
#include <filesystem>
#include <memory>
#include <string>

#include "match/chatui/ChatButtons.h"
#include "match/chatui/EndingChat.h"
#include "net/party/MatchEnums.h"

namespace scrivora {

namespace platform {
struct Sprite;
}
class AssetSprites;
class KeyboardConfiguration;
struct SceneLookupTables;

class SceneTablePictures {
public:
    // `keyboard`: the bindings the glyphs follow (none: no glyphs).
    SceneTablePictures(std::shared_ptr<const SceneLookupTables> tables, std::filesystem::path assetsFolder,
                       std::shared_ptr<const KeyboardConfiguration> keyboard);
    ~SceneTablePictures();
    SceneTablePictures(const SceneTablePictures&) = delete;
    SceneTablePictures& operator=(const SceneTablePictures&) = delete;

    // The flag of a language; null without one (callers hide the flag).
    std::shared_ptr<const platform::Sprite> LanguageFlag(Language language) const;
    // The chat buttons' glyphs; null before the tables are loaded.
    const KeySpriteTable* KeySprites() const { return keys_ ? &*keys_ : nullptr; }
    // Gives a system line the icon and colour of its style ("JoinLobbySystemMsg",
    // "LeaveLobbySystemMsg", "ReturnToLobbySystemMsg"); another name changes nothing.
    SystemLineLook LineLook() const;

private:
    std::shared_ptr<const SceneLookupTables> tables_;
    std::shared_ptr<AssetSprites> sprites_;
    std::shared_ptr<const KeyboardConfiguration> keyboard_;
    std::optional<KeySpriteTable> keys_;
};

}  // namespace scrivora
