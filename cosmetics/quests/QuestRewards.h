#pragma once
// What quests hand out: a badge, or a character (a skin with its base character when the
// reward says so). Granting unlocks the item locally at once and registers it on a
// server; the registration is remembered per player and retried at every later check
// until it succeeds. The services a reward reaches are hooks the composition root fills.
//
// Rewards are granted on this client's word: the server side (the local backend and the
// badge service) can only check that the item is one some reward names, not the progress.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "cosmetics/quests/QuestStore.h"
#include "net/party/MatchEnums.h"

namespace scrivora {

class CharacterObject;
class Localisation;

struct RewardServices {
    platform::KeyValueStore* preferences = nullptr;
    const Localisation* texts = nullptr;                          // null: keys stand for texts
    RequiredHook<bool()> loggedIn{"RewardServices", "loggedIn"};  // NetworkInit.Initialized
    // The badge picker's cache: add a badge granted now, whether it is ready, whether it
    // holds a badge of a type.
    RequiredHook<void(BadgeType)> addBadgeToCache{"RewardServices", "addBadgeToCache"};
    RequiredHook<bool()> badgeCacheReady{"RewardServices", "badgeCacheReady"};
    RequiredHook<bool(BadgeType)> badgeCached{"RewardServices", "badgeCached"};
    // BadgeServiceConnector.RequestBadge.
    RequiredHook<void(BadgeType, const std::string& playerId, std::function<void(bool)>)> requestBadge{"RewardServices",
                                                                                                       "requestBadge"};
    // ZoInventory.AddCharacterToCachedInventory at price 0, and IsCharOwned.
    RequiredHook<void(const CharacterObject*)> addCharacter{"RewardServices", "addCharacter"};
    RequiredHook<bool(const CharacterObject*)> isCharOwned{"RewardServices", "isCharOwned"};
    // PlayfabPersistLocalUnlocks.ReportUnlockedCharsToServer, AvatarUnlockHelper.TrackRegisteredChars.
    RequiredHook<void(const std::vector<std::string>&, std::function<void(bool)>)> reportUnlockedChars{
        "RewardServices", "reportUnlockedChars"};
    RequiredHook<void(const std::vector<std::string>&)> trackRegisteredChars{"RewardServices", "trackRegisteredChars"};
};

class QuestReward {
public:
    explicit QuestReward(const RewardServices& services) : services_(services) {}
    virtual ~QuestReward() = default;

    std::string rewardNameLocKey;
    std::string RewardId;
    std::string RewardIcon;  // asset path of the icon
    bool IsInitialized() const { return initialized_; }
    bool IsRegisteredOnServer() const { return registered_.Get(); }

    virtual std::string GetFormattedLocalizedRewardText() const = 0;
    void Initialize(const std::string& eventId, const std::string& questId, const std::string& playerId);
    // True when this call unlocked the item locally.
    virtual bool Grant(bool forcelyGrant) = 0;
    virtual bool CheckIfGranted() const = 0;
    virtual void RegisterOnServer() = 0;
    void Reset();

protected:
    virtual std::string KeyPrefix() const = 0;  // "BadgeReward" or "CharacterReward"
    virtual std::string LogName() const = 0;    // "[BadgeReward-<badge>" …
    // The common first steps of Grant, CheckIfGranted and RegisterOnServer, with their log lines.
    bool MayGrant(bool forcelyGrant) const;
    bool MayCheck() const;
    bool AlreadyRegistered() const;
    // "<b>{Rewards}</b> ".
    std::string RewardsPrefix() const;
    bool LoggedIn() const { return services_.loggedIn && services_.loggedIn(); }

    const RewardServices& services_;
    // Server answers check it, so an answer after the reward is gone changes nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool initialized_ = false;
    PersistedFlag registered_;
    std::string playerId_;
};

class BadgeReward final : public QuestReward {
public:
    using QuestReward::QuestReward;
    BadgeType rewardBadge = BadgeType::None;

    std::string GetFormattedLocalizedRewardText() const override;
    bool Grant(bool forcelyGrant) override;
    bool CheckIfGranted() const override;
    void RegisterOnServer() override;

private:
    std::string KeyPrefix() const override { return "BadgeReward"; }
    std::string LogName() const override;
};

class CharacterReward final : public QuestReward {
public:
    using QuestReward::QuestReward;
    const CharacterObject* RewardChar = nullptr;
    const CharacterObject* BaseChar = nullptr;  // the skin's base character, when it is a skin
    bool GrantBaseCharacterAsWell = false;

    std::string GetFormattedLocalizedRewardText() const override;
    bool Grant(bool forcelyGrant) override;
    bool CheckIfGranted() const override;
    void RegisterOnServer() override;
    // The catalogue ids one registration carries: the character, and its base when asked.
    std::vector<std::string> RegisteredIds() const;

private:
    bool WithBase() const;
    std::string KeyPrefix() const override { return "CharacterReward"; }
    std::string LogName() const override;
};

}  // namespace scrivora
