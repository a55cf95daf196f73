// Looks up a character's head and portrait sprites through the catalogue and the assets folder.
#include "client/LobbyCharacterPictures.h"

#include "catalogue/CharacterCatalogue.h"
#include "cosmetics/display/AssetSprites.h"

namespace scrivora {

// Resolves an avatar id to a catalogue entry and loads the picture that entry names through one
// sprite source, shared by heads and portraits. The catalogue may be null, in which case each
// lookup gives null.
LobbyCharacterPictures::LobbyCharacterPictures(std::shared_ptr<const CharacterCatalogue> catalogue,
                                               std::filesystem::path assetsFolder)
    : catalogue_(std::move(catalogue)), sprites_(std::make_unique<AssetSprites>(std::move(assetsFolder))) {}

// Defined here because the unique_ptr needs the complete AssetSprites type to delete it.
LobbyCharacterPictures::~LobbyCharacterPictures() = default;

std::shared_ptr<const platform::Sprite> LobbyCharacterPictures::Head(const std::string& avatarId) const {
    // The null catalogue and the empty id are ruled out before Find is called.
    const CharacterObject* character = catalogue_ && !avatarId.empty() ? catalogue_->Find(avatarId) : nullptr;
    return character == nullptr || character->Sprite.empty() ? nullptr : sprites_->Get(character->Sprite);
}

std::shared_ptr<const platform::Sprite> LobbyCharacterPictures::Portrait(const std::string& avatarId) const {
    const CharacterObject* character = catalogue_ && !avatarId.empty() ? catalogue_->Find(avatarId) : nullptr;
    // An entry without a portrait name gives null; the head is not used in its place.
    return character == nullptr || character->BigAvatar.empty() ? nullptr : sprites_->Get(character->BigAvatar);
}

}  // namespace scrivora
