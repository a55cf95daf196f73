#pragma once
// The named null of ICharacterViews: a client without a character catalogue (and tests
// that look at no character) shows blank heads with the nick, grey while waiting, and
// places nothing. Main thread only.
#include "ui/characters/CharacterViews.h"

namespace scrivora {

class BlankCharacterViews final : public ICharacterViews {
public:
    PlayerHeadView& AddHead(platform::SceneObject& host, bool withNick) override;
    // Blank, with its nick under it: the null has no tooltip.
    PlayerHeadView& AddHoverHead(platform::SceneObject& host) override { return AddHead(host, true); }
    void PlaceCharacter(platform::SceneObject&, const std::string&, CharacterAnim) override {}
    std::shared_ptr<const platform::Sprite> HeadSprite(const std::string&) override { return nullptr; }
    std::shared_ptr<const platform::Sprite> SmallAvatar(const std::string&) override { return nullptr; }
    float AnimationSeconds(CharacterAnim) override { return 0; }
};

}  // namespace scrivora
