// Decodes asset pictures into sprites once per path for the client's run.
#include "cosmetics/display/AssetSprites.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "core/log/LogHelper.h"
#include "platform/render/Texture.h"

namespace scrivora {

// Looks in the cache first, then checks the path, reads the file and decodes it. The result is
// stored even when null, so a bad path costs one read and one warning, and a file added later is
// not noticed by this object.
std::shared_ptr<const platform::Sprite> AssetSprites::Get(const std::string& relativePath) {
    if (const auto found = cache_.find(relativePath); found != cache_.end()) return found->second;
    std::shared_ptr<const platform::Sprite> sprite;
    const std::filesystem::path relative(relativePath);
    bool inside = !relativePath.empty() && relative.is_relative();
    // Any ".." part is refused, even in "a/../b.png", which would end up inside the folder.
    for (const auto& part : relative) inside = inside && part != "..";
    if (inside) {
        std::ifstream in(root_ / relative, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (auto texture = bytes.empty() ? nullptr : platform::Texture::FromPng(bytes))
            sprite = platform::Sprite::FromTexture(relativePath, texture);
    }
    if (!sprite) LogHelper::Warn("Unable to load the picture " + relativePath);
    cache_.emplace(relativePath, sprite);
    return sprite;
}

SkeletonView::SpriteResolver PortraitSkeletonSprites(std::shared_ptr<const CharacterCatalogue> catalogue,
                                                     std::shared_ptr<AssetSprites> sprites) {
    // Built once, so later catalogue changes are not seen. The key is the file name without folder
    // and last extension: "spine/hero.json" becomes "hero". If two entries share it, emplace keeps
    // the first.
    auto byName = std::make_shared<std::map<std::string, std::string>>();
    for (const auto& [id, entry] : catalogue->CharObjectById())
        byName->emplace(std::filesystem::path(entry->SkeletonDataAssetRef).stem().string(), entry->BigAvatar);
    // The shared pointers are captured by value, keeping the map and sprite cache alive as long as
    // the resolver.
    return [byName, sprites](const SkeletonData& data, const std::string&) -> std::shared_ptr<const platform::Sprite> {
        const auto found = byName->find(data.Name);
        return found == byName->end() ? nullptr : sprites->Get(found->second);
    };
}

}  // namespace scrivora
