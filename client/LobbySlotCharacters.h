#pragma once
// The lobby slots' characters: each slot takes the grid's scale through a
// LobbyAvatarMaskScaleAdjuster whose mask clips the slot's character area, its character
// is placed by the client's views with the slot's per-character placement, and a
// CharObjectOffsetter moves the slot's badge beside the character's head. The placements
// are the lobby scene's data (below, relative to the slot's size). Main thread only.
#include <array>
#include <string>
#include <vector>

#include "cosmetics/display/CharacterAdjusters.h"
#include "lobby/screen/LobbySlotSeams.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class CharacterDictionary;

// One base character's placement in a slot, in fractions of the slot's width and height;
// a skin takes its base character's.
struct LobbySlotPlacement {
    const char* character;             // the base character's name
    platform::Vector2 skeletonOffset;  // the skeleton in the character area
    float skeletonScale;               // 0: unchanged
    platform::Vector2 badgeOffset;     // the badge from where the template puts it
};

// The characters whose generated art needs moving in a slot; the others stand where the
// template puts them.
const std::vector<LobbySlotPlacement>& LobbySlotPlacements();
// The mask's padding (left, bottom, right, top) at a slot scale of 1 and its coefficient.
inline constexpr std::array<float, 4> kLobbySlotMaskValues{3, 0, 3, 2};
inline constexpr float kLobbySlotMaskCoefficient = 1;

// Fills the slots' `dressSlot` only: ConnectLobbySlotSeams places the characters. Without a
// dictionary the characters are the views' alone (no per-character placement).
void InstallLobbySlotCharacters(LobbySlotSeams& seams, CharacterDictionary* dictionary);

}  // namespace scrivora
