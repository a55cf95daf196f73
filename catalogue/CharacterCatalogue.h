#pragma once
// The character catalogue's lookup tables, filled once from the base characters in editor
// order (each followed by its skins). Read-only after construction, so one catalogue is
// shared by every client; what a client changes (loads, caches) lives in its
// CharacterDictionary. Ids that come from other players, saved data or the network go
// through SafeRetrieve.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/collections/BidirectionalDictionary.h"
#include "catalogue/CharacterObject.h"

namespace scrivora {

// The entries of a catalogue: `entries` owns them, `baseCharacters` lists the base
// characters in editor order (their skins hang off AvailableSkins; a null skin is an empty
// slot).
struct CatalogueContent {
    std::vector<std::unique_ptr<CharacterObject>> entries;
    std::vector<const CharacterObject*> baseCharacters;

    CharacterObject& Add(CharacterObject entry) {
        entries.push_back(std::make_unique<CharacterObject>(std::move(entry)));
        return *entries.back();
    }
};

class CharacterCatalogue {
public:
    using IdMap = BidirectionalDictionary<std::string, const CharacterObject*>;

    // The default character, and the one a fresh install wears; both are free entries.
    static constexpr const char* RIRAVE_ID = "2699d71d-815c-484e-9a25-77b51dddcbde";
    static constexpr const char* DEFAULT_EQUIPPED_ID = "83ba4754-a783-4489-a5bf-a614cfd610be";

    explicit CharacterCatalogue(CatalogueContent content);
    CharacterCatalogue(const CharacterCatalogue&) = delete;
    CharacterCatalogue& operator=(const CharacterCatalogue&) = delete;

    const std::vector<const CharacterObject*>& BaseCharacterObjectsList() const { return baseList_; }
    const IdMap& BaseCharactersById() const { return baseById_; }
    const IdMap& SkinById() const { return skinById_; }
    const std::unordered_map<const CharacterObject*, const CharacterObject*>& SkinToBaseChar() const {
        return skinToBase_;
    }
    const IdMap& CharObjectById() const { return byId_; }
    const IdMap& FreeCharObjectById() const { return freeById_; }
    // Each free base character followed by its free skins: decides a user name's character.
    const std::vector<const CharacterObject*>& FreeCharObjects() const { return freeList_; }
    // The base characters marked as fallbacks, in editor order.
    const std::vector<const CharacterObject*>& FallbackCharacters() const { return fallbacks_; }

    // Null when the id is not in the catalogue.
    const CharacterObject* Find(std::string_view id) const;
    // The entry of `id`, else (with a warning) the default character; null (with an
    // error) only for a catalogue that lacks the default character.
    const CharacterObject* SafeRetrieve(std::string_view id) const;
    // A purchasable or free entry (characters and skins), drawn by the strong random
    // source; null when there is none.
    const CharacterObject* GetRandomCharacterObject() const;
    // A free entry (characters and skins alike); null when there is none.
    const CharacterObject* GetRandomFreeBaseChar() const;
    // The free entry a user name maps to, the same on every device with this catalogue;
    // null for a catalogue without free entries. Not cached here (see CharacterDictionary).
    const CharacterObject* FreeCharFor(std::string_view userName) const;

    // index = |hash(name) mod count| with the remainder signed like the hash.
    static std::size_t FreeCharIndex(std::string_view userName, std::size_t count);

private:
    CatalogueContent content_;
    std::vector<const CharacterObject*> baseList_;
    IdMap baseById_;
    IdMap skinById_;
    std::unordered_map<const CharacterObject*, const CharacterObject*> skinToBase_;
    IdMap byId_;
    IdMap freeById_;
    std::vector<const CharacterObject*> freeList_;
    std::vector<const CharacterObject*> fallbacks_;
};

}  // namespace scrivora
