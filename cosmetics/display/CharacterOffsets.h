#pragma once
// Per-character placement of a skeleton or a head: the entry of the character, else of its
// base character when it is a skin; without an entry the previous placement stays.
#include <string>
#include <vector>

#include "catalogue/CharacterCatalogue.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

enum class PositionType { LocalPosition = 0, AnchoredPosition = 1 };

struct CharacterOffsetEntry {
    std::string name;
    const CharacterObject* Character = nullptr;
    platform::Vector2 Offset{0, 0};
    platform::Vector2 Scale{0, 0};  // an x of 0 leaves the scale unchanged
};

// The first entry of the character, else of its base; null when none.
template <typename Entry>
const Entry* FindOffsetEntry(const std::vector<Entry>& entries, const CharacterObject* character,
                             const CharacterCatalogue* catalogue) {
    if (character == nullptr) return nullptr;
    for (const Entry& e : entries)
        if (e.Character == character) return &e;
    if (catalogue != nullptr) {
        const auto base = catalogue->SkinToBaseChar().find(character);
        if (base != catalogue->SkinToBaseChar().end())
            for (const Entry& e : entries)
                if (e.Character == base->second) return &e;
    }
    return nullptr;
}

// Applies the character's entry to `target`; false (nothing changed) without one.
bool ApplyCharacterOffset(const std::vector<CharacterOffsetEntry>& entries, const CharacterObject* character,
                          const CharacterCatalogue* catalogue, PositionType type, platform::RectTransform& target);

}  // namespace scrivora
