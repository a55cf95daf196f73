// Wires quests, reward boxes, badges, the review prompt and ads; reward boxes start one frame after
// the menu or lobby and stop on a scene change.
#include "client/RewardsRoot.h"

#include <fstream>
#include <iterator>
#include <chrono>
#include <ctime>
#include <random>

#include "account/AccountEconomy.h"
#include "account/BadgeServiceConnector.h"
#include "account/DataInitManager.h"
#include "app/ClientApp.h"
#include "app/dialogs/BoxManager.h"
#include "client/OnlineServices.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "cosmetics/ads/InterstitialAds.h"
#include "cosmetics/badges/BadgeSelectorState.h"
#include "catalogue/CharacterCatalogue.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/quests/QuestData.h"
#include "cosmetics/rating/RatingManager.h"
#include "match/ending/EndingHooks.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Builds one kept object that carries the reward, quest, rating and ad components, and joins them
// with callbacks. The order matters: the reward handler comes first because the badge service and
// the quests use it, then the badges, the reward services, the quests and their data. The
// callbacks capture this root, so it must stay at its address while they are in use.
RewardsRoot::RewardsRoot(RewardsRootDependencies dependencies)
    : d_(std::move(dependencies)), sprites_(std::make_unique<AssetSprites>(d_.assets)) {
    ClientApp& app = d_.app;
    OnlineServices& online = d_.online;
    // Reads the record at each call and gives an empty id when nobody is logged in, so the hooks
    // that use it follow a later login.
    const auto playerId = [&online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
    };
    const auto loggedIn = [&online] { return online.network.Initialized(); };

    object_ = platform::SceneObject::Create(d_.runtime, "Rewards");
    object_->KeepAcrossSceneLoads();
    rewards_ = object_->AddComponent<RewardHandler>();
    // A handle beside the plain pointer, so the destructor can tell whether the object was already
    // destroyed.
    alive_ = rewards_;

    // The badges: the service connector of the makers' badge service, and this client's
    // cache and selection, filled beside the post-login queue.
    const auto own = [&online]() -> const PlayfabData* {
        return online.network.PlayfabUser ? &*online.network.PlayfabUser : nullptr;
    };
    const auto grantedNow = [](BadgeType type) {
        // Cut to whole seconds, so the granted time carries no fraction.
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        ::localtime_r(&seconds, &local);
        // tm_gmtoff is in seconds east of UTC and the badge takes minutes: 7200 becomes 120, and
        // -12600 becomes -210.
        return Badge{type, now, static_cast<std::int32_t>(local.tm_gmtoff / 60)};
    };
    badgeService_ = std::make_unique<BadgeServiceConnector>(
        app.Http(), *rewards_, MakersServiceSettings{online.settings.makersServiceAddress}, own, grantedNow);
    BadgeSelectorHooks badgeHooks;
    badgeHooks.preferences = &d_.preferences;
    badgeHooks.clock = &app.Client().Clock();
    badgeHooks.fetchMedals = [this, playerId](std::function<void(const std::vector<Badge>&)> ok,
                                              std::function<void()> failed) {
        const std::string id = playerId();
        // With no player id no request is sent; the failure callback runs at once, so the caller
        // is not left waiting.
        if (id.empty()) {
            if (failed) failed();
            return;
        }
        badgeService_->FetchMedals(id, std::move(ok), std::move(failed));
    };
    badgeHooks.grantedNow = grantedNow;
    badges_ = std::make_unique<BadgeSelectorState>(std::move(badgeHooks));
    // Fetched in the background, beside the queue's ordered steps. Without a queue, nothing in
    // this constructor starts the badge fetch.
    if (d_.queue != nullptr) d_.queue->RegisterBackgroundFetch([this] { badges_->InitializeBadges(); });
    // The inventory asks through this callback whether the badges are loaded. badges_ has to exist
    // before it is installed.
    if (d_.economy != nullptr)
        d_.economy->Inventory().SetBadgeCacheReady([this] { return badges_->BadgeCacheReady(); });

    rewardServices_.preferences = &d_.preferences;
    rewardServices_.texts = &app.Loc();
    rewardServices_.loggedIn = loggedIn;
    rewardServices_.addBadgeToCache = [this](BadgeType badge) { badges_->AddBadgeToCache(badge); };
    rewardServices_.badgeCacheReady = [this] { return badges_->BadgeCacheReady(); };
    rewardServices_.badgeCached = [this](BadgeType badge) { return badges_->Holds(badge); };
    rewardServices_.requestBadge = [this](BadgeType badge, const std::string& id, std::function<void(bool)> done) {
        badgeService_->RequestBadge(badge, id, std::move(done));
    };
    // These three callbacks stay empty without an economy, so their users must test them;
    // ListWiring checks them under the same condition. They hold a plain pointer, so the economy
    // must outlive them.
    if (AccountEconomy* economy = d_.economy) {
        rewardServices_.addCharacter = [economy](const CharacterObject* c) {
            economy->Inventory().AddCharacterToCachedInventory(c, 0);
        };
        rewardServices_.isCharOwned = [economy](const CharacterObject* c) {
            return economy->Inventory().IsCharOwned(c);
        };
        rewardServices_.reportUnlockedChars = [economy](const std::vector<std::string>& ids,
                                                        std::function<void(bool)> done) {
            economy->PersistLocalUnlocks().ReportUnlockedCharsToServer(ids, std::move(done));
        };
    }
    if (ClientCharacters* characters = d_.characters)
        rewardServices_.trackRegisteredChars = [characters](const std::vector<std::string>& ids) {
            characters->Unlocks().TrackRegisteredChars(ids);
        };

    // Returns the handle of the box's running animation, or an empty one when no box could be
    // opened.
    rewards_->showBox = [&app, this](const RewardInfoTask& task) -> platform::StepHandle {
        RewardInfoBox* box = app.Boxes().ShowRewardInfoBox();
        if (box == nullptr) return {};
        // An empty icon name gives a null sprite and skips the lookup.
        return box->StartShow(task.rewardDescription,
                              task.rewardIcon.empty() ? nullptr : sprites_->Get(task.rewardIcon), task.rewardName,
                              task.rewardType);
    };
    rewards_->inMainMenuOrLobby = [&app] { return app.Scenes().IsInMainMenuScene() || app.Scenes().IsInLobbyScene(); };

    questServices_.preferences = &d_.preferences;
    questServices_.texts = &app.Loc();
    questServices_.localNowTicks = [] { return LocalTicksNow(); };
    // Quests hand their rewards to the same handler that shows the boxes, so it must exist before
    // the quest manager is built.
    questServices_.rewardHandler = rewards_;
    questServices_.design = &app.Client().Design();

    QuestManagerHooks hooks;
    hooks.dataInitDone = [&online] { return online.network.DataInitDone; };
    hooks.loggedIn = loggedIn;
    hooks.playerId = playerId;
    // The flag is read through its pointer at each call, so a later unlock is seen. A missing
    // pointer counts as locked.
    hooks.menuUnlocked = [unlocked = d_.menuUnlocked] { return unlocked != nullptr && *unlocked; };
    hooks.instantiateEventCard = [&app] { return app.Boxes().InstantiateEventCardInfoBox(); };
    hooks.clickSound = [&app] {
        MenuWidgetServices sounds;
        sounds.audio = &app.Audio();
        sounds.ClickSound();
    };
    // Takes its place on the shared object before the data is loaded, because the loader fills
    // this manager's Content().
    quests_ = object_->AddComponent<QuestManager>(questServices_, std::move(hooks));
    std::ifstream file(d_.assets / "quests" / "quests.json");
    // A missing file is no error for the client: the content just stays without loaded quests and
    // the rest of the setup goes on.
    if (!file) {
        LogHelper::Warn("No quest data file in " + d_.assets.string() + ": no quest events in this run");
    } else {
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        // The loaded quests receive pointers to questServices_ and rewardServices_, which are
        // members of this root and therefore stay at the same address.
        QuestData::Load(text, quests_->Content(), QuestDataSeams());
    }

    // Reward boxes one frame after the menu or the lobby started; a scene change stops them.
    subscriptions_.emplace_back(&app.SceneActions().OnEnterMenu,
                                app.SceneActions().OnEnterMenu.Subscribe([this] { rewards_->TriggerTasks(); }));
    subscriptions_.emplace_back(&app.SceneActions().OnEnterLobby,
                                app.SceneActions().OnEnterLobby.Subscribe([this] { rewards_->TriggerTasks(); }));
    beforeSceneChange_.emplace(app.Scenes().BeforeSceneChange, [this] { rewards_->StopCurrentRunningCorrountine(); });

    // Everything below is for phones only. Elsewhere rating_ and ads_ stay null, which is why
    // FillEndingHooks and ListWiring test them.
    if (!GlobalVars::IsMobile()) return;
    RatingHooks rating;
    rating.preferences = &d_.preferences;
    rating.localNowTicks = [] { return LocalTicksNow(); };
    rating.currentSceneName = [&app] { return app.Scenes().CurrentSceneName(); };
    rating.previousSceneName = [&app] { return app.Scenes().PrevSceneName(); };
    rating.showRatingBox = [&app] {
        app.Boxes().ShowInGameRatingPrompt();
        return true;
    };
    // Reuses the pointer set for the quests, so quests, rating and ad analytics all read one
    // design.
    rating.design = questServices_.design;
    rating.makeReviewClient = [] { return std::make_unique<ScriptedStoreReview>(); };
    rating_ = object_->AddComponent<RatingManager>(std::move(rating));
    // The review prompt is tried on entering the lobby as well as the menu, and RatingManager
    // decides whether the player is eligible.
    for (CallbackList* list : {&app.SceneActions().OnEnterLobby, &app.SceneActions().OnEnterMenu})
        subscriptions_.emplace_back(list, list->Subscribe([this] { rating_->ShowReviewPromptIfEligible(); }));

    AdAnalytics analytics;
    analytics.design = questServices_.design;
    analytics.adEvent = [&app](const std::string& action, const std::string& type, const std::string& network,
                               const std::string& placement) {
        app.Analytics().NewAdEvent(action, type, network, placement);
    };
    auto* service = object_->AddComponent<AdServiceHandler>(std::make_unique<ScriptedAdSdk>(), "", "", analytics);
    InterstitialAdsHooks ads;
    ads.preferences = &d_.preferences;
    ads.localNowTicks = [] { return LocalTicksNow(); };
    ads.previousSceneName = [&app] { return app.Scenes().PrevSceneName(); };
    // Gives a value from 0 up to but not including 1, with a new random_device for each draw so
    // that no generator state is kept.
    ads.random01 = [] {
        std::random_device seed;
        return std::uniform_real_distribution<double>(0.0, 1.0)(seed);
    };
    ads.analytics = analytics;
    ads_ = object_->AddComponent<InterstitialAdsHandler>(service, std::move(ads));
    subscriptions_.emplace_back(&app.Scenes().OnEnterMenu,
                                app.Scenes().OnEnterMenu.Subscribe([this] { ads_->CheckAndShowAdInMenu(); }));
    // Subscribed after the ad check on the same list, as a separate step with its own id.
    subscriptions_.emplace_back(&app.Scenes().OnEnterMenu,
                                app.Scenes().OnEnterMenu.Subscribe([this] { ads_->OnEnterMenu(); }));
    subscriptions_.emplace_back(&app.Scenes().OnEnterLobby, app.Scenes().OnEnterLobby.Subscribe([this] {
        ads_->CheckAndShowAd(AdTriggerType::InLobby);
    }));
    // Set up last, when both components exist, so the callback can use them without a null test.
    paused_.emplace(d_.runtime.ApplicationPaused, [this](bool paused) {
        rating_->OnApplicationPause(paused);
        ads_->OnApplicationPause(paused);
    });
}

// Unsubscribes first, because the callbacks use components that the next step destroys. Destroying
// the handler's object takes the quest, rating and ad components with it, as they all sit on that
// object.
RewardsRoot::~RewardsRoot() {
    for (auto& [list, id] : subscriptions_) list->Unsubscribe(id);
    if (RewardHandler* handler = alive_.Get()) platform::SceneObject::DestroyImmediate(&handler->Object());
}

// Fills the hooks with callbacks into this root, so the root must outlive the ending that uses
// them. The rating and ad hooks are left as the caller had them when those components do not
// exist.
void RewardsRoot::FillEndingHooks(EndingHooks& hooks) {
    hooks.hasQuestManager = [] { return true; };
    hooks.checkQuestsProgress = [this] { quests_->CheckQuestsProgress(); };
    hooks.specialQuestSkinIds = [this] { return quests_->Content().LNYSkinIds; };
    hooks.hasSpecialQuest = [this] { return quests_->Content().TemporarySpecialQuest != nullptr; };
    // Tested again at the call, because the special quest may be absent and hasSpecialQuest need
    // not have been asked first.
    hooks.completeSpecialQuest = [this] {
        if (auto& special = quests_->Content().TemporarySpecialQuest) special->TriggerComplete();
    };
    hooks.triggerRewardTasks = [this] { rewards_->TriggerTasks(); };
    if (rating_ != nullptr) {
        hooks.shouldInitReviewFlow = [this] { return rating_->ShouldInitGoogleReviewFlow(); };
        hooks.initReviewFlow = [this] { rating_->InitGoogleReviewFlow(); };
        // Goes through the preferences and not the component, so the mark is written to the store
        // that the rating manager also receives.
        hooks.setPlayedOneGame = [this] { RatingManager::SetPlayedOneGame(d_.preferences); };
    }
    if (ads_ != nullptr) hooks.showEndingAdIfDue = [this] { ads_->ForceCheckAndShowAdInEnding(); };
}

// Gathers what the quest loader needs. ListWiring calls it as well, so the checked callbacks are
// made the same way as the loaded ones.
QuestDataServices RewardsRoot::QuestDataSeams() const {
    QuestDataServices data;
    // The method is const, but the quest data takes a pointer it may write through. The member
    // itself is not const, so the cast is well defined on a root that was not created const.
    data.quests = const_cast<QuestServices*>(&questServices_);
    data.rewards = &rewardServices_;
    data.games = &d_.app.GamesPlayed();
    // The plain pointer stays good as long as d_ holds the catalogue. It may be null, and both
    // lookups then return null.
    const CharacterCatalogue* catalogue = d_.catalogue.get();
    data.findCharacter = [catalogue](std::string_view id) -> const CharacterObject* {
        return catalogue ? catalogue->Find(id) : nullptr;
    };
    data.baseOf = [catalogue](const CharacterObject* skin) -> const CharacterObject* {
        if (!catalogue) return nullptr;
        const auto& bases = catalogue->SkinToBaseChar();
        const auto found = bases.find(skin);
        // A character that is missing from the map, such as one that is not a skin, gives null.
        return found == bases.end() ? nullptr : found->second;
    };
    return data;
}

// Reports the callbacks that were left empty. Those that depend on an optional part are checked
// only if that part exists, so a client without it reports no false gap; the conditions have to
// match those in the constructor.
void RewardsRoot::ListWiring(WiringGaps& gaps) const {
    const QuestDataServices data = QuestDataSeams();
    gaps.Check(data.findCharacter, data.baseOf);
    gaps.Check(badges_->WiringHooks().fetchMedals, badges_->WiringHooks().grantedNow);
    badgeService_->ListWiring(gaps);
    const RewardServices& r = rewardServices_;
    gaps.Check(r.loggedIn, r.addBadgeToCache, r.badgeCacheReady, r.badgeCached, r.requestBadge);
    // The inventory's three exist with the economy, the unlocks with the characters.
    if (d_.economy != nullptr) gaps.Check(r.addCharacter, r.isCharOwned, r.reportUnlockedChars);
    // Tested apart from the economy, since either can be given without the other.
    if (d_.characters != nullptr) gaps.Check(r.trackRegisteredChars);
    gaps.Check(questServices_.localNowTicks);
    if (rewards_ != nullptr) gaps.Check(rewards_->showBox, rewards_->inMainMenuOrLobby);
    if (quests_ != nullptr) {
        const QuestManagerHooks& q = quests_->WiringHooks();
        gaps.Check(q.dataInitDone, q.loggedIn, q.playerId, q.menuUnlocked, q.clickSound, q.instantiateEventCard);
    }
    // The review prompt and the ads exist on phones only.
    if (rating_ != nullptr) {
        const RatingHooks& h = rating_->WiringHooks();
        gaps.Check(h.localNowTicks, h.currentSceneName, h.previousSceneName, h.showRatingBox, h.makeReviewClient);
    }
    if (ads_ != nullptr) {
        const InterstitialAdsHooks& h = ads_->WiringHooks();
        gaps.Check(h.localNowTicks, h.previousSceneName, h.random01, h.analytics.adEvent);
    }
}

}  // namespace scrivora
