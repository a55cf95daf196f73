// This client's owned badges, cached from the badge service at most every 300 s of game time, and
// the selected one.
#include "cosmetics/badges/BadgeSelectorState.h"

#include <algorithm>
#include <memory>

#include "core/EnumNames.h"
#include "core/log/LogHelper.h"

namespace scrivora {

namespace {
double Now(const BadgeSelectorHooks& hooks) { return GameTimeOf(hooks.clock); }

}  // namespace

// Does nothing while the cache is still fresh. A failed fetch is only logged, and since it leaves
// `lastCacheUpdate_` alone the next call tries again.
void BadgeSelectorState::InitializeBadges() {
    if (CacheStillValid()) return;
    DownloadBadges([](bool ok) {
        if (!ok) LogHelper::Warn("Failed to retrieve badges during initialization!");
    });
}

void BadgeSelectorState::DownloadBadges(std::function<void(bool)> done) {
    // Without a service hook the answer comes at once, inside this call, so a caller must be ready
    // for `done` before DownloadBadges returns.
    if (!hooks_.fetchMedals) {
        if (done) done(false);
        return;
    }
    // Shared because both the success and the failure callback need the one `done`.
    auto finished = std::make_shared<std::function<void(bool)>>(std::move(done));
    std::weak_ptr<int> alive = alive_;
    hooks_.fetchMedals(
        [this, alive, finished](const std::vector<Badge>& badges) {
            // Checked before any member is touched: the answer may come after this state is
            // destroyed, and then `done` isn't called either.
            if (alive.expired()) return;
            cache_ = badges;
            ready_ = true;
            lastCacheUpdate_ = Now(hooks_);
            if (*finished) (*finished)(true);
        },
        [alive, finished] {
            if (!alive.expired() && *finished) (*finished)(false);
        });
}

// Fetched at 1000, the cache is valid at 1299 and stale from 1300. Before the first fetch the
// lowest double plus 300 still lies below any game time, so the cache counts as stale.
bool BadgeSelectorState::CacheStillValid() const { return Now(hooks_) < lastCacheUpdate_ + BadgeCacheLifetimeSeconds; }

bool BadgeSelectorState::Holds(BadgeType badge) const {
    return std::any_of(cache_.begin(), cache_.end(), [badge](const Badge& b) { return b.Type == badge; });
}

// Appends without looking for an entry of the same type, so duplicates can occur and readers
// should ask by type, as Holds does. Neither the ready flag nor the fetch time changes, and the
// next successful fetch replaces the entry along with the rest.
void BadgeSelectorState::AddBadgeToCache(BadgeType badge) {
    Badge granted{badge, {}, 0};
    if (hooks_.grantedNow) granted = hooks_.grantedNow(badge);
    granted.Type = badge;
    cache_.push_back(granted);
}

// A missing key reads as "None", and stored text that parses to no badge type falls back to None
// too.
BadgeType BadgeSelectorState::ReadSelectedBadge(const platform::KeyValueStore& preferences) {
    const auto stored = ParseEnum<BadgeType>(preferences.GetString(kSelectedBadgeKey, "None"));
    return stored ? *stored : BadgeType::None;
}

BadgeType BadgeSelectorState::SelectedBadge() const {
    return hooks_.preferences == nullptr ? BadgeType::None : ReadSelectedBadge(*hooks_.preferences);
}

void BadgeSelectorState::OnBadgeSelected(BadgeType badge) {
    if (badge != SelectedBadge()) {
        // Stored before the event is raised, so a listener that calls SelectedBadge already reads
        // the new badge.
        if (hooks_.preferences != nullptr) hooks_.preferences->SetString(kSelectedBadgeKey, EnumToString(badge));
        SelectedBadgeChanged.Invoke(badge);
    }
    // Raised even if the badge was equipped already, which lets the picker close on a click that
    // changes nothing.
    BadgeWasSelected.Invoke();
}

}  // namespace scrivora
