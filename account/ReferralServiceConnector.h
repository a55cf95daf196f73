#pragma once
// The player's referral record on the makers' service (who referred them, how many they
// referred; protobuf) and the registration of the referrer's nickname. A player without a
// referrer can enter one only within 47 h of their record's creation: the rule compares the
// local wall clock with the service's ticks, as the service writes them (a player far from
// the service's time zone gains or loses those hours). Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "account/MakersService.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

class PlayfabData;

class ReferralServiceConnector {
public:
    enum class ReferralError {
        Internal = 0,
        Unauthorized = 1,
        AlreadyHasReferrer = 2,
        ReferrerIsEmptyOrInvalid = 3,
        ReferrerNotFound = 4
    };
    static constexpr std::int64_t kReferralWindowTicks = 47LL * 3600 * Ticks::kPerSecond;

    ReferralServiceConnector(platform::HttpClient& http, platform::Component& owner, MakersServiceSettings settings,
                             std::function<const PlayfabData*()> own, std::function<std::int64_t()> localTicks = {});

    void RetrieveReferrals(const std::string& playerId, std::function<void(const ReferralResponse&)> onSuccess,
                           std::function<void()> onError);
    void RefererValidation(const std::string& refNick, std::function<void()> onSuccess,
                           std::function<void(ReferralError)> onError);

    static ReferralError ErrorForWord(const std::string& word);

    bool ReferralInfoInitialized = false;
    bool IsReferred = false;

private:
    platform::TimedStep Retrieve(std::string playerId, std::function<void(const ReferralResponse&)> onSuccess,
                                 std::function<void()> onError);
    platform::TimedStep Validate(std::string refNick, std::function<void()> onSuccess,
                                 std::function<void(ReferralError)> onError);

    platform::HttpClient& http_;
    platform::Component& owner_;
    MakersServiceSettings settings_;
    RequiredHook<const PlayfabData*()> own_{"ReferralServiceConnector", "own"};
    // Optional: tests fix the day; the constructor puts the local clock in otherwise.
    OptionalHook<std::int64_t()> localTicks_;
};

}  // namespace scrivora
