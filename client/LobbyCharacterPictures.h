#pragma once
// The characters' pictures the lobby shows, from the client's catalogue and the assets
// folder: a character's head (waiting heads, player cards, contributor rows) and its
// portrait (the slot). Null when the catalogue lacks the id or the picture is missing, so
// the lobby keeps its placeholder. Kept apart from the lobby flow: the cosmetics headers
// and the lobby's card headers do not mix in one file. Main thread only.
#include <filesystem>
#include <memory>
#include <string>

namespace scrivora {

namespace platform {
struct Sprite;
}
class AssetSprites;
class CharacterCatalogue;

class LobbyCharacterPictures {
public:
    LobbyCharacterPictures(std::shared_ptr<const CharacterCatalogue> catalogue, std::filesystem::path assetsFolder);
    ~LobbyCharacterPictures();

    std::shared_ptr<const platform::Sprite> Head(const std::string& avatarId) const;
    std::shared_ptr<const platform::Sprite> Portrait(const std::string& avatarId) const;

private:
    std::shared_ptr<const CharacterCatalogue> catalogue_;
    std::unique_ptr<AssetSprites> sprites_;
};

}  // namespace scrivora
