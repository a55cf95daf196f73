#pragma once
// The client's heads and characters for every screen: PlayerAvatarHead over the
// catalogue's head pictures and CharacterPlacer over its skeletons. Made once per client
// by the lobby flow and handed to the screens as their ICharacterViews. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "cosmetics/display/CharacterPlacer.h"
#include "cosmetics/display/CharacterShadow.h"
#include "cosmetics/display/PlayerAvatarHead.h"
#include "ui/characters/CharacterViews.h"

namespace scrivora {

class AssetSprites;

// The area's animated character: a placer over a skeleton the size of the area, made on
// first use and reused for every later character of the area.
CharacterPlacer& AnimatedPlacer(platform::SceneObject& area, CharacterDictionary& characters);
CharacterPlacer::CharAnimation PlacerAnimation(CharacterAnim anim);

class CatalogueCharacterViews final : public ICharacterViews {
public:
    // `shadowsOn`: the "Character shadows" setting, read at each placement.
    CatalogueCharacterViews(CharacterDictionary& characters, std::filesystem::path assetsFolder,
                            std::function<bool()> shadowsOn);
    ~CatalogueCharacterViews() override;

    PlayerHeadView& AddHead(platform::SceneObject& host, bool withNick) override;
    PlayerHeadView& AddHoverHead(platform::SceneObject& host) override;
    void PlaceCharacter(platform::SceneObject& area, const std::string& characterId, CharacterAnim anim) override;
    std::shared_ptr<const platform::Sprite> HeadSprite(const std::string& characterId) override;
    std::shared_ptr<const platform::Sprite> SmallAvatar(const std::string& characterId) override;
    float AnimationSeconds(CharacterAnim anim) override;

    // The sprites of the assets folder, shared with the head services.
    const HeadServices& Heads() const { return heads_; }

private:
    void FollowWithShadow(CharacterPlacer& placer, platform::SceneObject& area);

    CharacterDictionary& characters_;
    std::shared_ptr<AssetSprites> sprites_;
    HeadServices heads_;
    std::function<bool()> shadowsOn_;
    ShadowServices shadows_;
};

}  // namespace scrivora
