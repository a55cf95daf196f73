#pragma once
// Quests, reward boxes, the review prompt and interstitial ads, connected to the rest of
// one client: the quest content from "quests/quests.json", the quest manager started once
// the post-login fetches are done, the reward-box queue shown at menu and lobby entries
// through the box manager, and on phones the review prompt and the ads (the store review
// and the ad-mediation SDK are scripted fakes: this platform has neither). FillEndingHooks
// gives the end-of-match ceremony its upward calls.
#include <filesystem>
#include <memory>
#include <optional>

#include "app/scenes/CallbackList.h"
#include "core/RequiredHook.h"
#include "cosmetics/quests/QuestData.h"
#include "cosmetics/quests/QuestManager.h"
#include "cosmetics/quests/RewardHandler.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class AccountEconomy;
class BadgeServiceConnector;
class BadgeSelectorState;
class DataInitManager;
class AssetSprites;
class CharacterCatalogue;
class ClientApp;
class ClientCharacters;
class InterstitialAdsHandler;
class OnlineServices;
class RatingManager;
struct EndingHooks;

namespace platform {
class Runtime;
}

struct RewardsRootDependencies {
    platform::Runtime& runtime;
    ClientApp& app;
    OnlineServices& online;
    platform::KeyValueStore& preferences;
    AccountEconomy* economy = nullptr;       // null without a catalogue
    DataInitManager* queue = nullptr;        // the post-login queue (null without a catalogue)
    ClientCharacters* characters = nullptr;  // null without a catalogue
    std::shared_ptr<const CharacterCatalogue> catalogue;
    std::filesystem::path assets;
    const bool* menuUnlocked = nullptr;  // the client's main menu is ready to play (MainMenuRoot)
};

class RewardsRoot {
public:
    explicit RewardsRoot(RewardsRootDependencies dependencies);
    ~RewardsRoot();
    RewardsRoot(const RewardsRoot&) = delete;
    RewardsRoot& operator=(const RewardsRoot&) = delete;

    void FillEndingHooks(EndingHooks& hooks);

    QuestManager* Quests() const { return quests_; }
    RewardHandler* Rewards() const { return rewards_; }
    RatingManager* Rating() const { return rating_; }
    InterstitialAdsHandler* Ads() const { return ads_; }
    BadgeSelectorState& Badges() const { return *badges_; }

    // The required seams of the quests, reward boxes, review prompt and ads, for the census.
    void ListWiring(WiringGaps& gaps) const;

private:
    // The quest file's reading context over this client's quests, rewards and catalogue.
    QuestDataServices QuestDataSeams() const;

    RewardsRootDependencies d_;
    std::unique_ptr<AssetSprites> sprites_;
    std::unique_ptr<BadgeServiceConnector> badgeService_;
    std::unique_ptr<BadgeSelectorState> badges_;
    RewardServices rewardServices_;
    QuestServices questServices_;
    platform::SceneObject* object_ = nullptr;
    platform::Handle<RewardHandler> alive_;  // gone when the runtime destroyed the object first
    QuestManager* quests_ = nullptr;
    RewardHandler* rewards_ = nullptr;
    RatingManager* rating_ = nullptr;
    InterstitialAdsHandler* ads_ = nullptr;
    std::vector<std::pair<CallbackList*, CallbackList::Id>> subscriptions_;
    std::optional<platform::Event<>::Scoped> beforeSceneChange_;
    std::optional<platform::Event<bool>::Scoped> paused_;
};

}  // namespace scrivora
