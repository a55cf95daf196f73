#pragma once
// Pictures of the assets folder as UI sprites, decoded once per path and kept for the
// client's run; and the sprite resolver of the skeleton stand-in, which draws a character's
// skeleton as its big portrait (the same picture for every animation). Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/scene/SkeletonAnimation.h"
#include "catalogue/CharacterCatalogue.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class AssetSprites {
public:
    explicit AssetSprites(std::filesystem::path assetsFolder) : root_(std::move(assetsFolder)) {}
    // Null (logged once) for a missing or undecodable picture, or a path leaving the folder.
    std::shared_ptr<const platform::Sprite> Get(const std::string& relativePath);

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const platform::Sprite>> cache_;
};

// A resolver for SkeletonView::SetSpriteResolver: skeleton data named after its file draws
// the portrait of the catalogue entry with that skeleton file.
SkeletonView::SpriteResolver PortraitSkeletonSprites(std::shared_ptr<const CharacterCatalogue> catalogue,
                                                     std::shared_ptr<AssetSprites> sprites);

}  // namespace scrivora
