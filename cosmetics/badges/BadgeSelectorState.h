#pragma once
// This client's badges: the cache of the badges the player owns (filled from the makers'
// badge service at most every 300 s of game time, grown when a reward grants one), the
// selected badge persisted under "SelectedBadge", and the events the picker and the
// displays follow. Main thread only.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "core/RequiredHook.h"
#include "account/MakersService.h"
#include "core/GameClock.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

struct BadgeSelectorHooks {
    platform::KeyValueStore* preferences = nullptr;
    const GameClock* clock = nullptr;  // its game time; none: zero
    // BadgeServiceConnector.FetchMedals for the logged-in player (PlayfabTitleUserId);
    // empty: nothing to fetch from (the fetch fails).
    RequiredHook<void(std::function<void(const std::vector<Badge>&)>, std::function<void()>)> fetchMedals{
        "BadgeSelectorHooks", "fetchMedals"};
    // A badge of the type granted now.
    RequiredHook<Badge(BadgeType)> grantedNow{"BadgeSelectorHooks", "grantedNow"};
};

class BadgeSelectorState {
public:
    // The hooks it was built with, for the composed client's census.
    const BadgeSelectorHooks& WiringHooks() const { return hooks_; }
    static constexpr double BadgeCacheLifetimeSeconds = 300.0;
    static constexpr const char* kSelectedBadgeKey = "SelectedBadge";

    explicit BadgeSelectorState(BadgeSelectorHooks hooks) : hooks_(std::move(hooks)) {}

    // At login (the post-login queue's background fetch): fills the cache unless still valid.
    void InitializeBadges();
    // Fills the cache from the service; `done(ok)` afterwards (the cache unchanged on failure).
    void DownloadBadges(std::function<void(bool)> done);
    void OnBadgeSelected(BadgeType badge);
    void AddBadgeToCache(BadgeType badge);
    bool CacheStillValid() const;
    bool BadgeCacheReady() const { return ready_; }
    bool Holds(BadgeType badge) const;
    const std::vector<Badge>& BadgeCache() const { return cache_; }

    BadgeType SelectedBadge() const;
    // The selected badge as stored (for readers without a state, such as the lobby).
    static BadgeType ReadSelectedBadge(const platform::KeyValueStore& preferences);

    platform::Event<BadgeType> SelectedBadgeChanged;
    platform::Event<> BadgeWasSelected;

private:
    BadgeSelectorHooks hooks_;
    std::vector<Badge> cache_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // answers after this is gone do nothing
    bool ready_ = false;
    double lastCacheUpdate_ = std::numeric_limits<double>::lowest();
};

}  // namespace scrivora
