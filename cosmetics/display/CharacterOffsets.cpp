// Finds a character's placement entry, falling back to its base character's.
#include "cosmetics/display/CharacterOffsets.h"

namespace scrivora {

// Looks up the character's entry and writes its offset as anchored or local position, then its
// scale.
bool ApplyCharacterOffset(const std::vector<CharacterOffsetEntry>& entries, const CharacterObject* character,
                          const CharacterCatalogue* catalogue, PositionType type, platform::RectTransform& target) {
    const CharacterOffsetEntry* entry = FindOffsetEntry(entries, character, catalogue);
    if (entry == nullptr) return false;
    if (type == PositionType::AnchoredPosition) target.SetAnchoredPosition(entry->Offset);
    else
        target.SetLocalPosition({entry->Offset.x, entry->Offset.y, 0});
    // The x alone decides: a scale of {0, 2} changes nothing, while {2, 0} is applied with its
    // zero y.
    if (entry->Scale.x != 0) target.SetLocalScale({entry->Scale.x, entry->Scale.y, 0});
    return true;
}

}  // namespace scrivora
