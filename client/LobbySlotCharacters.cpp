// The lobby slots' characters: the slot dressing (mask adjuster, placer and badge
// offsetter over the scene's placements).
#include "client/LobbySlotCharacters.h"

#include "client/CatalogueCharacterViews.h"
#include "lobby/screen/LobbyPlayerInfo_Abstract.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "ui/characters/CharacterViews.h"

namespace scrivora {
namespace {

using platform::Vector2;

// The placement of a base character, the template's (nothing moved) when the scene data
// names it not.
LobbySlotPlacement PlacementOf(const CharacterObject& character) {
    for (const LobbySlotPlacement& p : LobbySlotPlacements())
        if (character.Name == p.character) return p;
    return {"", {0, 0}, 1, {0, 0}};
}

Vector2 Scaled(Vector2 fraction, Vector2 size) { return {fraction.x * size.x, fraction.y * size.y}; }

// Every base character gets an entry: without one the placer would keep the previous
// character's placement and the offsetter would log its missing entry.
void PlaceCharactersIn(const LobbySlotParts& parts, platform::SceneObject& area, CharacterDictionary& dictionary) {
    const Vector2 slot = platform::RectTransform::Of(parts.Frame->Object()).SizeDelta();
    CharacterPlacer& placer = AnimatedPlacer(area, dictionary);
    // Shown by the views' first placement; until then the slot shows no empty skeleton.
    placer.Object().SetActive(false);
    placer.PositionTypeToSet = PositionType::AnchoredPosition;
    platform::RectTransform* badge =
        parts.BadgeDisplay ? &platform::RectTransform::Of(*parts.BadgeDisplay.Get()) : nullptr;
    const Vector2 badgeAt = badge != nullptr ? badge->AnchoredPosition() : Vector2{0, 0};
    CharObjectOffsetter* offsetter = nullptr;
    if (badge != nullptr) {
        offsetter = placer.SkelGraphic->Object().AddComponent<CharObjectOffsetter>();
        offsetter->Placer = &placer;
        offsetter->ToAdjust = badge;
        offsetter->PositionTypeToSet = PositionType::AnchoredPosition;
    }
    for (const CharacterObject* character : dictionary.Catalogue().BaseCharacterObjectsList()) {
        const LobbySlotPlacement p = PlacementOf(*character);
        const float scale = p.skeletonScale > 0 ? p.skeletonScale : 1;
        placer.Avatars.push_back({character->Name, character, Scaled(p.skeletonOffset, slot), {scale, scale}});
        if (offsetter == nullptr) continue;
        const Vector2 moved = Scaled(p.badgeOffset, slot);
        offsetter->Offsets.push_back(
            {character->Name, character, {badgeAt.x + moved.x, badgeAt.y + moved.y, 0}, {1, 1, 1}});
    }
}

void DressSlot(const LobbySlotParts& parts, CharacterDictionary* dictionary) {
    platform::SceneObject* slot = parts.Frame ? &parts.Frame->Object() : nullptr;
    if (slot == nullptr) return;
    auto* adjuster = slot->AddComponent<LobbyAvatarMaskScaleAdjuster>();
    adjuster->MaskValues = kLobbySlotMaskValues;
    adjuster->MagicCoefficient = kLobbySlotMaskCoefficient;
    platform::SceneObject* area = parts.CharacterArea.Get();
    if (area == nullptr) return;
    // A character moved or grown by its placement stays inside the polaroid's photo.
    adjuster->Mask = area->AddComponent<platform::RectMask>();
    adjuster->SetScale(platform::RectTransform::Of(*slot).LocalScale());
    if (dictionary != nullptr) PlaceCharactersIn(parts, *area, *dictionary);
}

}  // namespace

const std::vector<LobbySlotPlacement>& LobbySlotPlacements() {
    // The lobby scene's look: the characters of the older skeleton (whole reactions only)
    // stand a little smaller and lower in their photo, and the badge moves out beside them.
    static const std::vector<LobbySlotPlacement> placements = {
        {"Tomble", {0, -0.04f}, 0.9f, {-0.02f, 0.02f}},
        {"Wanderer", {0, -0.03f}, 0.92f, {-0.02f, 0.02f}},
        {"Marlo", {0.01f, -0.03f}, 0.92f, {-0.02f, 0.01f}},
    };
    return placements;
}

void InstallLobbySlotCharacters(LobbySlotSeams& seams, CharacterDictionary* dictionary) {
    seams.dressSlot = [dictionary](const LobbySlotParts& parts) { DressSlot(parts, dictionary); };
}

}  // namespace scrivora
