// Badge reads and registrations against the makers' service; badge times are stamped with the local
// offset, as the service stores them.
#include "account/BadgeServiceConnector.h"

#include "account/PlayfabData.h"
#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/web/AwaitWebRequest.h"

namespace scrivora {

namespace {

// The time point itself is independent of the time zone; the offset is kept beside it in minutes.
// tm_gmtoff is in seconds east of UTC, so 19800 becomes 330, and a zone west of UTC gives a
// negative number.
Badge NowWithLocalOffset(BadgeType type) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return Badge{type, std::chrono::time_point_cast<std::chrono::seconds>(now),
                 static_cast<std::int32_t>(local.tm_gmtoff / 60)};
}

}  // namespace

BadgeServiceConnector::BadgeServiceConnector(platform::HttpClient& http, platform::Component& owner,
                                             MakersServiceSettings settings, std::function<const PlayfabData*()> own,
                                             std::function<Badge(BadgeType)> grantedNow)
    : http_(http),
      owner_(owner),
      settings_(std::move(settings)),
      grantedNow_(grantedNow ? std::move(grantedNow) : NowWithLocalOffset) {
    // Assigned in the body because an entry in the initializer list would replace the default
    // initializer in the header, which gives the hook its names.
    own_ = std::move(own);
}

// Only starts the step on the owner; the outcome arrives through one of the two callbacks. A
// retryIdx above 0 leaves fewer tries: starting at 1 allows two requests instead of three.
void BadgeServiceConnector::FetchMedals(const std::string& playerId, OnBadges callback, std::function<void()> onErr,
                                        int retryIdx) {
    owner_.StartStep(Fetch(playerId, std::move(callback), std::move(onErr), retryIdx));
}

// Takes its arguments by value because the coroutine goes on after FetchMedals has returned, when
// references to the caller's strings could dangle.
platform::TimedStep BadgeServiceConnector::Fetch(std::string playerId, OnBadges callback, std::function<void()> onErr,
                                                 int retryIdx) {
    while (true) {
        const auto response = co_await platform::AwaitWebRequest(
            http_, platform::HttpRequest::Get(settings_.baseUrl + "/badges/" + PathSegment(playerId)));
        // Tested before the general success check: a player without badges is a valid answer,
        // cached as an empty list. Otherwise it would use up the retries and end in onErr.
        if (response.statusCode == 404) {
            cache_[playerId] = {};
            if (callback) callback(cache_[playerId]);
            co_return;
        }
        if (response.Succeeded()) {
            std::string reason;
            const auto badges = DecodeBadges(response.body, &reason);
            // An unreadable body is not asked for again. The error callback runs at once and the
            // cache keeps what it held for this player.
            if (!badges) {
                LogHelper::Error("Failed to read the badges of a player: " + reason);
                if (onErr) onErr();
                co_return;
            }
            cache_[playerId] = *badges;
            if (callback) callback(*badges);
            co_return;
        }
        // With the default start the requests run at index 0, 1 and 2; the third failure ends
        // here, after two pauses.
        if (retryIdx >= MaxRetries) {
            if (onErr) onErr();
            co_return;
        }
        co_await platform::WaitRealSeconds(1.0);
        ++retryIdx;
    }
}

void BadgeServiceConnector::RequestBadge(BadgeType type, const std::string& playerId, OnResult onResultCallback,
                                         int retryIdx) {
    owner_.StartStep(Register(type, playerId, std::move(onResultCallback), retryIdx));
}

// By value for the same reason as Fetch. Each way out of the loop reports through onResult once.
platform::TimedStep BadgeServiceConnector::Register(BadgeType type, std::string playerId, OnResult onResult,
                                                    int retryIdx) {
    const std::string name = EnumToString(type);
    while (true) {
        LogHelper::Debug("Trying to register our badge " + name + " (" + std::to_string(retryIdx) + ")");
        // Read anew on every try, so a login renewed during the pause supplies its current ticket.
        // Before login both headers are sent empty.
        const PlayfabData* own = own_();
        auto request = platform::HttpRequest::PostForm(settings_.baseUrl + "/badges/" + PathSegment(playerId) + "/" +
                                                           std::to_string(static_cast<std::int32_t>(type)),
                                                       {});
        request.WithHeader(HEADER_PLAYFAB_USER_ID, own ? own->PlayfabTitleUserId : "")
            .WithHeader(HEADER_PLAYFAB_SESSION_TICKET, own ? own->SessionTicket : "");
        const auto response = co_await platform::AwaitWebRequest(http_, std::move(request));
        const auto status = response.statusCode;
        // Compares with 200 exactly instead of asking for any 2xx status, because this service
        // uses 204 to say the deadline has passed.
        if (status == 200) {
            // Adds the badge to the cache without another read, stamped with the time of this
            // answer. If nothing was cached for the player, the list starts with this one badge.
            cache_[playerId].push_back(grantedNow_(type));
            LogHelper::Debug("Successfully registered badge: " + name + "!");
            if (onResult) onResult(true);
            co_return;
        }
        // Both are final refusals that the same request would meet again, so they end without a
        // retry.
        if (status == 204 || status == 400) {
            LogHelper::Warn("Failed to register badge: " + name +
                            (status == 204 ? ": Past the deadline!" : ": Bad Request!"));
            if (onResult) onResult(false);
            co_return;
        }
        // Only the log wording differs here: a 401 is retried like any other failure, with the
        // credentials read again.
        if (status == 401) LogHelper::Warn("Failed to register badge: " + name + ": Invalid credentials!");
        else
            LogHelper::Warn("Failed to register badge: " + name + ": [" + std::to_string(status) + "] " +
                            response.error);
        // The comparison is strict, unlike the one in Fetch: requests run at index 0, 1, 2 and 3,
        // so the fourth failure gives up.
        if (retryIdx > MaxRetries) {
            if (onResult) onResult(false);
            co_return;
        }
        co_await platform::WaitRealSeconds(1.0);
        ++retryIdx;
    }
}

}  // namespace scrivora
