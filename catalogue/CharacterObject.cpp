// A catalogue entry's localised texts, unlock text and analytics name.
#include "catalogue/CharacterObject.h"

#include <chrono>
#include <ctime>

#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CharacterCatalogue.h"

namespace scrivora {

namespace {

// Derives texts, prices, sale state and the base character from one entry's fields, without
// changing the entry. What the fields can't answer is passed in: a Localisation for texts, the
// current ticks for date checks, the catalogue for the link between skin and base. IsBlank counts
// an empty or whitespace-only string as missing, which decides the form of the unlocalised names
// and the required fields in Validate.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

}  // namespace

// Takes microseconds since the Unix epoch, turns them into 100 ns ticks with the factor 10, then
// shifts by the local offset from UTC. tm_gmtoff is in seconds and includes daylight saving, so a
// clock one hour ahead adds 3600 * 10000000 = 36000000000 ticks.
std::int64_t LocalTicksNow() {
    const auto now = std::chrono::system_clock::now();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return kUnixEpochTicks + micros * 10 + static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::string CharacterObject::LocalisedCharacterName(const Localisation& loc) const { return loc.GetCharLoc(Name); }

std::string CharacterObject::LocalisedSkinName(const Localisation& loc) const { return loc.GetCharLoc(SkinName); }

std::string CharacterObject::CombinedLocalised(const Localisation& loc) const {
    return loc.GetLoc(SmartTLKey::CharPlacement, {{"skin", SkinName.empty() ? std::string() : LocalisedSkinName(loc)},
                                                  {"character", LocalisedCharacterName(loc)}});
}

std::string CharacterObject::LocalisedUnlockText(const Localisation& loc, const AvatarUnlockHelper& unlocks) const {
    switch (CharAvailability) {
        case Availability::UnlockedByQuest:
            return loc.GetLoc(UnlockQuestText, {{"count", std::to_string(unlocks.GetGameCountUntilUnlock(this))}});
        case Availability::UnlockedByEvent: return loc.GetLoc(EventUnlockText);
        default: return {};
    }
}

std::string CharacterObject::CombinedName() const { return IsBlank(SkinName) ? Name : Name + " (" + SkinName + ")"; }

std::string CharacterObject::AnalyticsName() const {
    // The skin part loses its spaces but keeps every other character: Name "Mei" with SkinName
    // "Dark Moon" gives "Mei:DarkMoon", and a blank skin gives "Mei:Base".
    if (IsBlank(SkinName)) return Name + ":Base";
    std::string skin;
    for (const char c : SkinName)
        if (c != ' ') skin += c;
    return Name + ":" + skin;
}

std::string CharacterObject::ToString() const {
    return "Character (Name: " + CombinedName() + ", Type:" + EnumToString(ObjectType) + ")";
}

std::string CharacterObject::GetCharName(const Localisation& loc) const {
    return ObjectType == Type::Character ? LocalisedCharacterName(loc) : CombinedLocalised(loc);
}

bool CharacterObject::IsExpired(std::int64_t nowTicks) const { return HasExpirationDate && nowTicks >= Expiration; }

bool CharacterObject::NotYetAvailable(std::int64_t nowTicks) const { return HasStartDate && nowTicks < StartDate; }

bool CharacterObject::IsAvailableForPurchase(std::int64_t nowTicks) const {
    // The start tick is included and the expiration tick is not: with StartDate 100 and Expiration
    // 200, ticks 100 to 199 pass. A date whose flag is unset sets no limit.
    return CharAvailability == Availability::Purchasable && !IsExpired(nowTicks) && !NotYetAvailable(nowTicks);
}

std::int32_t CharacterObject::GetPrice() const {
    if (ObjectType == Type::Character) return CHAR_PRICE;
    if (Rarity == SkinRarity::Rare) return RARE_PRICE;
    if (Rarity == SkinRarity::Epic) return EPIC_PRICE;
    LogHelper::Error("undefined price for " + Name);
    return 0;
}

std::string CharacterObject::GetBaseId(const CharacterCatalogue& catalogue) const {
    const CharacterObject* base = GetBaseChar(catalogue);
    return base != nullptr ? base->PlayfabCatalogID : PlayfabCatalogID;
}

const CharacterObject* CharacterObject::GetBaseChar(const CharacterCatalogue& catalogue) const {
    // Base characters are tested first and are their own base. Null means that the catalogue lists
    // the entry neither as a base nor as a skin; GetBaseId then falls back to the entry's own id.
    if (catalogue.BaseCharactersById().Contains(this)) return this;
    const auto& skins = catalogue.SkinToBaseChar();
    const auto it = skins.find(this);
    return it != skins.end() ? it->second : nullptr;
}

bool CharacterObject::Validate() const {
    if (IsBlank(PlayfabCatalogID)) {
        LogHelper::Error(CombinedName() + ": PlayfabCatalogID is required!");
        return false;
    }
    if (IsBlank(SkeletonDataAssetRef)) {
        LogHelper::Error(CombinedName() + ": SkeletonDataAssetRef is required!");
        return false;
    }
    // From here on a failure is only noted, so one run can report both the skin name and the
    // dates.
    bool valid = true;
    if (SkinName.find(' ') != std::string::npos) {
        LogHelper::Error(CombinedName() +
                         " contains whitespace in skinname, this will lead to issues with translation keys!");
        valid = false;
    }
    // Both flags must be set, since an unset date keeps its default 0 and would be compared as a
    // real one.
    if (HasStartDate && HasExpirationDate && Expiration < StartDate) {
        LogHelper::Error(CombinedName() + " expires before it's start date!");
        valid = false;
    }
    return valid;
}

}  // namespace scrivora
