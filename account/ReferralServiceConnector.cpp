// Reads and registers the referral record over the makers' service; the time since the account's
// creation saturates so a hostile date cannot wrap.
#include "account/ReferralServiceConnector.h"

#include "account/PlayfabData.h"
#include "core/log/LogHelper.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/web/AwaitWebRequest.h"

namespace scrivora {

// An empty `localTicks` falls back to the system's local clock, so the later call never meets an
// empty function; passing one in lets a caller control the time used for the referral window.
ReferralServiceConnector::ReferralServiceConnector(platform::HttpClient& http, platform::Component& owner,
                                                   MakersServiceSettings settings,
                                                   std::function<const PlayfabData*()> own,
                                                   std::function<std::int64_t()> localTicks)
    : http_(http),
      owner_(owner),
      settings_(std::move(settings)),
      localTicks_(localTicks ? std::move(localTicks) : Ticks::LocalNow) {
    own_ = std::move(own);
}

void ReferralServiceConnector::RetrieveReferrals(const std::string& playerId,
                                                 std::function<void(const ReferralResponse&)> onSuccess,
                                                 std::function<void()> onError) {
    // The step takes its id by value. A reference to the caller's string could dangle once the
    // step is suspended.
    owner_.StartStep(Retrieve(playerId, std::move(onSuccess), std::move(onError)));
}

platform::TimedStep ReferralServiceConnector::Retrieve(std::string playerId,
                                                       std::function<void(const ReferralResponse&)> onSuccess,
                                                       std::function<void()> onError) {
    const auto response = co_await platform::AwaitWebRequest(
        http_, platform::HttpRequest::Get(settings_.baseUrl + "/ref/" + PathSegment(playerId)));
    // Accepts exactly 200, which is narrower than a general success test: a 204, for instance,
    // counts as a failure here.
    if (response.statusCode != 200) {
        LogHelper::Warn("Failed to fetch referral data for user '" + playerId + "'");
        if (onError) onError();
        co_return;
    }
    ReferralResponse record;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
    if (!platform::proto::DecodeInto(std::span(bytes, response.body.size()), record)) {
        LogHelper::Warn("Failed to parse referral data for user '" + playerId + "'");
        if (onError) onError();
        co_return;
    }
    if (record.ReferredBy.empty()) {
        // Saturating: a hostile creation date must not wrap the difference.
        const std::int64_t now = localTicks_();
        // Only the constant is subtracted, and the received date is merely compared, so an extreme
        // date cannot overflow the arithmetic. With made-up numbers, now 1000 and a window of 300
        // give a limit of 700: an account from 699 is past, one from 700 is still inside.
        const bool past = record.CreationDate < now - kReferralWindowTicks;
        // Also set for an old account without any referrer, so the flag alone does not prove that
        // a referrer exists. Nothing in this step sets it back to false.
        if (past) IsReferred = true;
    } else {
        LogHelper::Debug("User has some referrer data set");
        IsReferred = true;
        ReferralInfoInitialized = true;
    }
    // Runs last, so the receiver already sees the updated flags.
    if (onSuccess) onSuccess(record);
}

void ReferralServiceConnector::RefererValidation(const std::string& refNick, std::function<void()> onSuccess,
                                                 std::function<void(ReferralError)> onError) {
    // A blank nick is refused without a request, and `onError` then runs before this method
    // returns; other outcomes are reported from the step.
    if (refNick.find_first_not_of(" \t\r\n") == std::string::npos) {
        if (onError) onError(ReferralError::ReferrerIsEmptyOrInvalid);
        return;
    }
    owner_.StartStep(Validate(refNick, std::move(onSuccess), std::move(onError)));
}

// Turns the service's error word into an enum value and logs it. The whole text must match;
// anything else becomes Internal, so a caller gets a defined error for every failure.
ReferralServiceConnector::ReferralError ReferralServiceConnector::ErrorForWord(const std::string& word) {
    struct Word {
        const char* text;
        const char* log;
        ReferralError error;
    };
    // Two words share Internal but keep separate log texts, so the log still tells them apart. A
    // new word from the service needs a row here to get its own meaning.
    static constexpr Word kWords[] = {
        {"already_ref", "[Referral Validation] Player already has a referrer!", ReferralError::AlreadyHasReferrer},
        {"ref_empty", "[Referral Validation] Referrer is empty or invalid!", ReferralError::ReferrerIsEmptyOrInvalid},
        {"name_unresolved", "[Referral Validation] Referrer not found!", ReferralError::ReferrerNotFound},
        {"bad_request", "[Referral Validation] Referral request could not be parsed!", ReferralError::Internal},
        {"internal", "[Referral Validation] Internal error occurred!", ReferralError::Internal},
    };
    for (const auto& w : kWords) {
        if (word == w.text) {
            LogHelper::Warn(w.log);
            return w.error;
        }
    }
    LogHelper::Warn("[Referral Validation] Unmapped error occurred!");
    return ReferralError::Internal;
}

platform::TimedStep ReferralServiceConnector::Validate(std::string refNick, std::function<void()> onSuccess,
                                                       std::function<void(ReferralError)> onError) {
    const PlayfabData* own = own_();
    // With no logged-in record the id and ticket are empty strings and the request is still sent,
    // leaving the verdict to the service. The members are filled by position.
    ReferralRequest message{own ? own->PlayfabTitleUserId : "", own ? own->SessionTicket : "", refNick};
    const auto bytes = platform::proto::Encode(message);
    const auto response = co_await platform::AwaitWebRequest(
        http_, platform::HttpRequest::Post(settings_.baseUrl + "/ref", std::string(bytes.begin(), bytes.end()),
                                           "application/octet-stream"));
    if (response.Succeeded()) {
        if (onSuccess) onSuccess();
        co_return;
    }
    // Checked before the word table because this case is decided by the status alone; the body is
    // not consulted.
    if (response.statusCode == 401) {
        LogHelper::Warn("[Referral Validation] The action is not authorized!");
        if (onError) onError(ReferralError::Unauthorized);
        co_return;
    }
    const ReferralError error = ErrorForWord(response.body);
    if (onError) onError(error);
}

}  // namespace scrivora
