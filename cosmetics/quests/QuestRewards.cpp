// Quest rewards: badges and characters, granted once; a badge cache that is not ready never counts
// as owning.
#include "cosmetics/quests/QuestRewards.h"

#include "app/text/Localisation.h"
#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "catalogue/CharacterObject.h"

namespace scrivora {

// Must run before Grant, CheckIfGranted or RegisterOnServer, which refuse to work while
// initialized_ is false. An empty quest id or a missing preference store leaves the reward in that
// state.
void QuestReward::Initialize(const std::string& eventId, const std::string& questId, const std::string& playerId) {
    if (questId.empty()) {
        LogHelper::Error(LogName() + "] Quest ID is null or empty! Cannot initialize reward.");
        return;
    }
    if (services_.preferences == nullptr) return;
    playerId_ = playerId;
    // A badge reward r1 of quest q1 in event e1 for player p1 uses the key
    // "BadgeReward_e1_q1_r1_IsRegistered_p1". With the player at the end, each player on a device
    // has a separate flag.
    registered_.Open(*services_.preferences,
                     KeyPrefix() + "_" + eventId + "_" + questId + "_" + RewardId + "_IsRegistered_" + playerId);
    initialized_ = true;
}

// Forcing skips only the check for an earlier registration; a reward that is not initialised is
// refused either way, since its flag has not been opened.
bool QuestReward::MayGrant(bool forcelyGrant) const {
    if (!initialized_) {
        LogHelper::Error(LogName() + "] Not trying to grant reward: Reward is not properly initialised!");
        return false;
    }
    if (registered_.Get() && !forcelyGrant) {
        LogHelper::Debug(LogName() + "] Not trying to grant reward: It's already registered on the server!");
        return false;
    }
    return true;
}

bool QuestReward::MayCheck() const {
    if (initialized_) return true;
    LogHelper::Error(LogName() + "] Unable to check if reward is granted: Reward is not properly initialised!");
    return false;
}

// True tells RegisterOnServer to stop. This also holds after a forced grant, which therefore
// unlocks the item locally again without a second request.
bool QuestReward::AlreadyRegistered() const {
    if (!registered_.Get()) return false;
    LogHelper::Debug(LogName() + "] Not trying to register reward on server: It's already registered there!");
    return true;
}

// Clears only the registered flag, so the next Grant passes MayGrant and sends a new request. The
// item unlocked locally is not taken away.
void QuestReward::Reset() {
    LogHelper::Debug(LogName() + "] Resetting flag for being registered");
    registered_.Set(false);
}

std::string QuestReward::RewardsPrefix() const {
    const std::string rewards = services_.texts ? services_.texts->GetLoc(TranslateKey::Rewards) : "Rewards";
    return "<b>" + rewards + "</b> ";
}

// ---- badges

std::string BadgeReward::LogName() const { return "[BadgeReward-" + EnumToString(rewardBadge); }

std::string BadgeReward::GetFormattedLocalizedRewardText() const {
    if (services_.texts == nullptr) return RewardsPrefix() + rewardNameLocKey;
    const Localisation& loc = *services_.texts;
    return RewardsPrefix() + loc.GetLoc(SmartTLKey::NameBadgeCombo, {{"name", loc.GetLocFromUIKeys(rewardNameLocKey)},
                                                                     {"badge", loc.GetLoc(TranslateKey::BadgeSingle)}});
}

// Unlocks locally first, so the player has the badge even if registration fails. The result
// reports the local unlock only. Until the server confirms, an unforced call passes again and
// repeats both steps.
bool BadgeReward::Grant(bool forcelyGrant) {
    if (!MayGrant(forcelyGrant)) return false;
    if (rewardBadge == BadgeType::None) return false;
    LogHelper::Debug(LogName() + "] Locally unlocking reward!");
    if (services_.addBadgeToCache) services_.addBadgeToCache(rewardBadge);
    RegisterOnServer();
    return true;
}

// False can mean that ownership is not known yet, not just that the badge is missing.
bool BadgeReward::CheckIfGranted() const {
    if (!MayCheck()) return false;
    // A cache that is not ready never counts as owning the badge.
    return services_.badgeCacheReady && services_.badgeCacheReady() && services_.badgeCached &&
           services_.badgeCached(rewardBadge);
}

// Each early return leaves the registered flag unset, so a later call can try again, for example
// once the player has logged in.
void BadgeReward::RegisterOnServer() {
    if (!initialized_) {
        LogHelper::Error(LogName() + "] Unable to register reward on server: Reward is not properly initialised");
        return;
    }
    if (AlreadyRegistered()) return;
    if (!LoggedIn()) {
        LogHelper::Warn(LogName() + "] Not trying to register reward on server: User is not logged in!");
        return;
    }
    if (!services_.requestBadge) {
        LogHelper::Error(LogName() + "] Not trying to register reward on server: Connector is not initialized!");
        return;
    }
    // The answer may arrive after this reward is destroyed, when alive_ is gone and this copy has
    // expired. The callback must test it before touching any member.
    std::weak_ptr<int> alive = alive_;
    const std::string badge = EnumToString(rewardBadge);
    services_.requestBadge(rewardBadge, playerId_, [this, alive, badge](bool success) {
        if (alive.expired()) return;
        LogHelper::Debug("[BadgeReward-" + badge +
                         "] Registering unlock on server was successful: " + (success ? "True" : "False"));
        // A refused request leaves the flag as it was, which keeps the reward open for another
        // attempt.
        if (success) registered_.Set(true);
    });
}

// ---- characters

std::string CharacterReward::LogName() const {
    return "[CharacterReward-" + (RewardChar ? RewardChar->CombinedName() : std::string("<noCharSet>"));
}

// Grant and RegisteredIds both ask this, so the characters unlocked locally and the ids sent to
// the server stay the same set. A character that is not a skin never brings a base with it.
bool CharacterReward::WithBase() const {
    return GrantBaseCharacterAsWell && RewardChar != nullptr && RewardChar->ObjectType == CharacterObject::Type::Skin &&
           BaseChar != nullptr;
}

std::string CharacterReward::GetFormattedLocalizedRewardText() const {
    std::string skin = rewardNameLocKey;
    // Comparing with 0 removes the prefix only at the very start: "Char.Fox" becomes "Fox", while
    // "MyChar.Fox" stays whole.
    if (skin.rfind("Char.", 0) == 0) skin.erase(0, 5);
    if (services_.texts == nullptr) return RewardsPrefix() + skin;
    const Localisation& loc = *services_.texts;
    skin = loc.GetCharLoc(skin);
    if (RewardChar != nullptr && RewardChar->ObjectType == CharacterObject::Type::Skin) {
        // A skin whose base is unknown still gets its text, with an empty character name in it.
        const std::string character = BaseChar ? BaseChar->GetCharName(loc) : std::string();
        return RewardsPrefix() + loc.GetLoc(SmartTLKey::SkinReward, {{"type", loc.GetLoc(TranslateKey::RewardTypeSkin)},
                                                                     {"skin", skin},
                                                                     {"character", character}});
    }
    return RewardsPrefix() + loc.GetLoc(SmartTLKey::CharReward,
                                        {{"character", skin}, {"type", loc.GetLoc(TranslateKey::RewardTypeChar)}});
}

// Follows the same order as the badge: local unlock, then registration, with true reporting only
// the former. The base is added as a separate character.
bool CharacterReward::Grant(bool forcelyGrant) {
    if (!MayGrant(forcelyGrant)) return false;
    if (RewardChar == nullptr) return false;
    LogHelper::Debug(LogName() + "] Locally unlocking reward!");
    if (services_.addCharacter) services_.addCharacter(RewardChar);
    if (WithBase()) {
        LogHelper::Debug("[CharacterReward-" + BaseChar->CombinedName() + "] Locally unlocking base char for reward!");
        if (services_.addCharacter) services_.addCharacter(BaseChar);
    }
    RegisterOnServer();
    return true;
}

bool CharacterReward::CheckIfGranted() const {
    if (!MayCheck()) return false;
    return RewardChar != nullptr && services_.isCharOwned && services_.isCharOwned(RewardChar);
}

// The reward's own id comes first and the base second: a skin granted with its base gives two ids,
// any other character one. Without a character the list is empty and RegisterOnServer sends
// nothing.
std::vector<std::string> CharacterReward::RegisteredIds() const {
    std::vector<std::string> ids;
    if (RewardChar != nullptr) ids.push_back(RewardChar->PlayfabCatalogID);
    if (WithBase()) ids.push_back(BaseChar->PlayfabCatalogID);
    return ids;
}

void CharacterReward::RegisterOnServer() {
    if (!initialized_) {
        LogHelper::Error(LogName() + "] Unable to register reward on server: Reward is not properly initialised!");
        return;
    }
    if (AlreadyRegistered()) return;
    if (!services_.reportUnlockedChars) return;
    const std::vector<std::string> ids = RegisteredIds();
    if (ids.empty()) return;
    std::weak_ptr<int> alive = alive_;
    const std::string name = LogName();
    // The ids and the name are captured as copies, so the tracking below receives exactly the ids
    // that were sent, even if the reward's fields have changed since.
    services_.reportUnlockedChars(ids, [this, alive, ids, name](bool success) {
        if (alive.expired()) return;
        LogHelper::Debug(name + "] Registering unlock on server was successful: " + (success ? "True" : "False"));
        // After a failure neither the flag nor the tracking changes, so a later RegisterOnServer
        // sends the ids again.
        if (!success) return;
        registered_.Set(true);
        if (services_.trackRegisteredChars) services_.trackRegisteredChars(ids);
    });
}

}  // namespace scrivora
