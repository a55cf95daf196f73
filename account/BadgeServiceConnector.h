#pragma once
// The badges a player owns, from the makers' service: a read (404 means none; up to three
// requests with 1 s pauses) and the registration of a badge this player earned (the service
// checks the player's backend session and whether a reward or event gives that badge; up
// to four requests). Both keep the run's cache per player. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "account/MakersService.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

class PlayfabData;

class BadgeServiceConnector {
public:
    // The constructor's required seam, for the composed client's census.
    void ListWiring(WiringGaps& gaps) const { gaps.Check(own_); }
    static constexpr int MaxRetries = 2;
    static constexpr const char* HEADER_PLAYFAB_USER_ID = "PF_UID";
    static constexpr const char* HEADER_PLAYFAB_SESSION_TICKET = "PF_ST";
    using OnBadges = std::function<void(const std::vector<Badge>&)>;
    using OnResult = std::function<void(bool)>;

    // The steps run on `owner`; `own` gives the logged-in record (null before login);
    // `localNow` the local time with its offset for a registered badge's date.
    BadgeServiceConnector(platform::HttpClient& http, platform::Component& owner, MakersServiceSettings settings,
                          std::function<const PlayfabData*()> own, std::function<Badge(BadgeType)> grantedNow = {});

    void FetchMedals(const std::string& playerId, OnBadges callback, std::function<void()> onErr, int retryIdx = 0);
    void RequestBadge(BadgeType type, const std::string& playerId, OnResult onResultCallback, int retryIdx = 0);

    const std::map<std::string, std::vector<Badge>>& CachedBadgesByPlayerId() const { return cache_; }

private:
    platform::TimedStep Fetch(std::string playerId, OnBadges callback, std::function<void()> onErr, int retryIdx);
    platform::TimedStep Register(BadgeType type, std::string playerId, OnResult onResult, int retryIdx);

    platform::HttpClient& http_;
    platform::Component& owner_;
    MakersServiceSettings settings_;
    RequiredHook<const PlayfabData*()> own_{"BadgeServiceConnector", "own"};
    // Optional: tests fix the grant time; the constructor puts the local clock in otherwise.
    OptionalHook<Badge(BadgeType)> grantedNow_;
    std::map<std::string, std::vector<Badge>> cache_;
};

}  // namespace scrivora
