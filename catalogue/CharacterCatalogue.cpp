// Fills the catalogue's lookup tables once and answers lookups, with a safe fallback for unknown
// ids.
#include "catalogue/CharacterCatalogue.h"

#include <cstdlib>

#include "core/collections/ArrayExtensions.h"
#include "core/DeterministicHasher.h"
#include "core/log/LogHelper.h"

namespace scrivora {

// Builds lookup tables in one pass and answers from them. content_ owns the entries, and the
// tables hold plain pointers into it, so these stay valid as long as the catalogue lives. Each
// base character is entered before its skins, which gives the free list its fixed order;
// FreeCharFor picks from that list by a hash of the user name, while the random draws collect
// candidates from the id maps.
CharacterCatalogue::CharacterCatalogue(CatalogueContent content) : content_(std::move(content)) {
    using A = CharacterObject::Availability;
    for (const CharacterObject* base : content_.baseCharacters) {
        if (base == nullptr) continue;
        baseList_.push_back(base);
        baseById_.Set(base->PlayfabCatalogID, base);
        byId_.Set(base->PlayfabCatalogID, base);
        if (base->IsFallbackCharacter) fallbacks_.push_back(base);
        if (base->CharAvailability == A::FreeForEveryone) {
            freeById_.Set(base->PlayfabCatalogID, base);
            freeList_.push_back(base);
        }
        for (const CharacterObject* skin : base->AvailableSkins) {
            if (skin == nullptr) continue;
            skinToBase_[skin] = base;
            skinById_.Set(skin->PlayfabCatalogID, skin);
            byId_.Set(skin->PlayfabCatalogID, skin);
            if (skin->CharAvailability == A::FreeForEveryone) {
                freeById_.Set(skin->PlayfabCatalogID, skin);
                // Position in this list matters: adding, removing or moving a free entry can
                // change which character a user name maps to.
                freeList_.push_back(skin);
            }
        }
    }
}

const CharacterObject* CharacterCatalogue::Find(std::string_view id) const {
    const CharacterObject* found = nullptr;
    return byId_.TryGetValue(std::string(id), found) ? found : nullptr;
}

const CharacterObject* CharacterCatalogue::SafeRetrieve(std::string_view id) const {
    if (const CharacterObject* found = Find(id)) return found;
    LogHelper::Warn("[Character Dictionary] Could not retrieve id '" + std::string(id) + "' so falling back to tomoko");
    if (const CharacterObject* fallback = Find(RIRAVE_ID)) return fallback;
    LogHelper::Error("[Character Dictionary] Could not retrieve neither id '" + std::string(id) +
                     "' nor fallback 'Rirave' - crash!");
    return nullptr;
}

const CharacterObject* CharacterCatalogue::GetRandomCharacterObject() const {
    std::vector<const CharacterObject*> candidates;
    for (const auto& [id, entry] : byId_) {
        // Entries of another availability, such as NotAvailable, are never drawn.
        if (entry->CharAvailability == CharacterObject::Availability::FreeForEveryone ||
            entry->CharAvailability == CharacterObject::Availability::Purchasable)
            candidates.push_back(entry);
    }
    // An empty candidate list gives no value, which becomes null.
    return ArrayExtensions::RandomEnumerable(candidates).value_or(nullptr);
}

const CharacterObject* CharacterCatalogue::GetRandomFreeBaseChar() const {
    std::vector<const CharacterObject*> candidates;
    for (const auto& [id, entry] : freeById_) candidates.push_back(entry);
    return ArrayExtensions::RandomEnumerable(candidates).value_or(nullptr);
}

// `count` must not be 0, since the remainder would divide by it; FreeCharFor checks this first.
// With hash -7 and count 5 the remainder is -2, giving index 2.
std::size_t CharacterCatalogue::FreeCharIndex(std::string_view userName, std::size_t count) {
    // The hash has to give the same result on every device, or one user would appear as different
    // characters; std::hash promises no such thing.
    const std::int64_t hash = FixedStringHash(userName);
    // C++'s % keeps the dividend's sign, as the rule wants; the absolute value is in range.
    return static_cast<std::size_t>(std::llabs(hash % static_cast<std::int64_t>(count)));
}

const CharacterObject* CharacterCatalogue::FreeCharFor(std::string_view userName) const {
    if (freeList_.empty()) {
        LogHelper::Error("[Character Dictionary] The catalogue holds no free character");
        return nullptr;
    }
    return freeList_[FreeCharIndex(userName, freeList_.size())];
}

}  // namespace scrivora
