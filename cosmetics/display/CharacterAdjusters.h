#pragma once
// Small components that adjust other objects per character: an offsetter that follows a
// placer's character, a head placer that shows a character's head with its own placement,
// and the lobby slot's mask that keeps its padding in step with the slot's scale.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "ui/layout/ScalingGridLayout.h"

namespace scrivora {

class CharObjectOffsetter : public platform::Component {
public:
    struct OffsetEntry {
        std::string name;
        const CharacterObject* Character = nullptr;
        platform::Vector3 PositionOffset{0, 0, 0};
        platform::Vector3 ScaleOffset{1, 1, 1};
    };
    platform::RectTransform* ToAdjust = nullptr;
    PositionType PositionTypeToSet = PositionType::LocalPosition;
    std::vector<OffsetEntry> Offsets;
    CharacterPlacer* Placer = nullptr;  // taken from the own object when not set

    void Apply(const CharacterObject* character);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::SubscriptionId subscription_ = 0;
};

class CharacterHeadPlacer : public platform::Component {
public:
    platform::RectTransform* HeadTransform = nullptr;
    platform::Image* HeadImg = nullptr;
    PositionType PositionTypeToSet = PositionType::LocalPosition;
    std::vector<CharacterOffsetEntry> Avatars;
    const CharacterCatalogue* Catalogue = nullptr;  // for a skin's base character
    // Optional: the head's picture; the card heads keep the one their PlayerAvatarHead
    // loads, and a placer given no loader only places.
    OptionalHook<std::shared_ptr<const platform::Sprite>(const std::string& assetPath)> LoadSprite;

    void SetCharacterHead(const CharacterObject* character);
    void SetCharTransformActive(bool active);
};

// A lobby slot takes the grid's scale through it. The grid hands every cell a z scale of
// 0; the slot keeps z at 1, because the UI raycast finds no point on a rect flattened
// along z and the slot's buttons would never take a click.
class LobbyAvatarMaskScaleAdjuster : public platform::Component, public IScaleHasConsequences {
public:
    platform::RectMask* Mask = nullptr;
    float MagicCoefficient = 1;
    std::array<float, 4> MaskValues{0, 0, 0, 0};  // left, bottom, right, top

    void SetScale(platform::Vector3 scale) override;
};

}  // namespace scrivora
