#pragma once
// One catalogue entry: a base character or one of its skins. Entries are read-only data
// shared by every client; the tables that relate them live in CharacterCatalogue, and the
// texts come from the client's Localisation. Dates are ticks (100 ns since 0001-01-01) of
// the device's local wall clock, read as a date without time zone.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/text/SmartTLKey.h"
#include "app/text/TranslateKey.h"
#include "core/EnumNames.h"

namespace scrivora {

class AvatarUnlockHelper;
class CharacterCatalogue;
class Localisation;

// Ticks of the device's local wall clock now. The availability checks take the time as an
// argument, so callers (and tests) choose the clock.
std::int64_t LocalTicksNow();
// Ticks at the Unix epoch, and per second.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

class CharacterObject {
public:
    enum class Type : std::int32_t { Character = 0, Skin = 1 };
    enum class SkinRarity : std::int32_t { Rare = 0, Epic = 1 };
    enum class Availability : std::int32_t {
        NotAvailable = 0,
        FreeForEveryone = 1,
        Purchasable = 2,
        UnlockedByQuest = 3,
        UnlockedByEvent = 4,
        Hidden = 5,  // still in development
    };

    static constexpr std::int32_t CHAR_PRICE = 350;
    static constexpr std::int32_t RARE_PRICE = 350;
    static constexpr std::int32_t EPIC_PRICE = 650;

    std::string PlayfabCatalogID;
    Type ObjectType = Type::Character;
    std::string Name;
    std::string BigAvatar;    // asset path of the large portrait; empty: none
    std::string SmallAvatar;  // asset path of the small portrait; empty: none
    bool IsFallbackCharacter = false;
    Availability CharAvailability = Availability::NotAvailable;
    bool WasRecentlyAdded = false;
    bool HasStartDate = false;
    std::int64_t StartDate = 0;
    bool HasExpirationDate = false;
    std::int64_t Expiration = 0;
    TranslateKey EventUnlockText{};
    SmartTLKey UnlockQuestText{};
    std::vector<const CharacterObject*> AvailableSkins;  // base characters only; display order
    std::string SkinName;
    SkinRarity Rarity = SkinRarity::Rare;
    std::string Sprite;   // asset path of the head
    std::string Outline;  // asset path of the head's outline
    std::string SkeletonDataAssetRef;

    // Texts.
    std::string LocalisedCharacterName(const Localisation& loc) const;
    std::string LocalisedSkinName(const Localisation& loc) const;
    std::string CombinedLocalised(const Localisation& loc) const;
    std::string LocalisedUnlockText(const Localisation& loc, const AvatarUnlockHelper& unlocks) const;
    std::string CombinedName() const;
    std::string AnalyticsName() const;
    std::string ToString() const;
    std::string GetCharName(const Localisation& loc) const;

    // Availability on the device's local clock.
    bool IsExpired(std::int64_t nowTicks) const;
    bool NotYetAvailable(std::int64_t nowTicks) const;
    bool IsAvailableForPurchase(std::int64_t nowTicks) const;

    // 350 for a character; 350 for a rare and 650 for an epic skin; 0 (logged) otherwise.
    std::int32_t GetPrice() const;

    // Base and skin as the catalogue's tables say, not as ObjectType says.
    std::string GetBaseId(const CharacterCatalogue& catalogue) const;
    const CharacterObject* GetBaseChar(const CharacterCatalogue& catalogue) const;
    const std::string& GetBigAvatar() const { return BigAvatar; }
    const std::string& GetSmallAvatar() const { return SmallAvatar; }

    // The editor's checks: every failure is logged as an error naming the entry; false when
    // any failed. A missing id or skeleton ends the checks.
    bool Validate() const;
};

template <>
struct EnumNames<CharacterObject::Type> {
    static constexpr std::array<std::pair<CharacterObject::Type, std::string_view>, 2> kValues{
        {{CharacterObject::Type::Character, "Character"}, {CharacterObject::Type::Skin, "Skin"}}};
};
template <>
struct EnumNames<CharacterObject::SkinRarity> {
    static constexpr std::array<std::pair<CharacterObject::SkinRarity, std::string_view>, 2> kValues{
        {{CharacterObject::SkinRarity::Rare, "Rare"}, {CharacterObject::SkinRarity::Epic, "Epic"}}};
};
template <>
struct EnumNames<CharacterObject::Availability> {
    using A = CharacterObject::Availability;
    static constexpr std::array<std::pair<A, std::string_view>, 6> kValues{{{A::NotAvailable, "NotAvailable"},
                                                                            {A::FreeForEveryone, "FreeForEveryone"},
                                                                            {A::Purchasable, "Purchasable"},
                                                                            {A::UnlockedByQuest, "UnlockedByQuest"},
                                                                            {A::UnlockedByEvent, "UnlockedByEvent"},
                                                                            {A::Hidden, "Hidden"}}};
};

}  // namespace scrivora
