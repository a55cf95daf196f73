#pragma once
// What the nickname, profile and referral pages read of the account and the trust
// service. The accounts layer (NetworkInit, PlayfabData, ReferralServiceConnector) and the
// lobby's trust manager sit above or beside the menus, so they reach the pages through
// these interfaces; the defaults answer "not logged in", "no rank" and "no service".
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "platform/runtime/Event.h"

namespace scrivora {

namespace platform {
class SceneObject;
}
class BoxManager;
class Localisation;

// The login state and identity record (NetworkInit and PlayfabData stand behind it).
class AccountView {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~AccountView() = default;
    virtual bool LoginFinished() const { return false; }
    virtual bool LoginInProgress() const { return false; }
    virtual bool IsBanned() const { return false; }
    // An identity record exists (a login got that far).
    virtual bool HasRecord() const { return false; }
    virtual std::string UserName() const { return {}; }
    virtual std::string TitleUserId() const { return {}; }
    virtual bool EmailVerified() const { return false; }
    // The wait before the next nickname change; nothing when a change is allowed now.
    virtual std::optional<std::chrono::seconds> RateLimitRemaining(TimePoint /*now*/) const { return std::nullopt; }
    virtual std::optional<TimePoint> CreationDate() const { return std::nullopt; }

    platform::Event<> OnLoginEnd;
    platform::Event<> OnPlayfabUserNameChanged;
};

// The makers' referral routes (ReferralServiceConnector stands behind it).
class ReferralClient {
public:
    enum class ReferralError { Internal, Unauthorized, AlreadyHasReferrer, ReferrerIsEmptyOrInvalid, ReferrerNotFound };
    struct Counts {
        std::int32_t ReferredCount = 0;
        std::int32_t ReferredWithEnoughGames = 0;
    };
    virtual ~ReferralClient() = default;
    virtual void RetrieveReferrals(const std::string& /*playerId*/, std::function<void(const Counts&)> /*onSuccess*/,
                                   std::function<void()> onError) {
        if (onError) onError();
    }
    virtual void RefererValidation(const std::string& /*name*/, std::function<void()> /*onSuccess*/,
                                   std::function<void(ReferralError)> onError) {
        if (onError) onError(ReferralError::Internal);
    }
    bool IsReferred = false;
};

// The trust ranks (TrustManager stands behind it); 255 means no rank.
class TrustRanks {
public:
    static constexpr std::uint8_t kNoRank = 255;
    virtual ~TrustRanks() = default;
    virtual void GetRank(const std::string& /*titleUserId*/, std::function<void(std::uint8_t)> done) {
        if (done) done(kNoRank);
    }
    virtual std::optional<std::uint8_t> CachedRank(const std::string& /*titleUserId*/) const { return std::nullopt; }
    virtual std::string GetRankExplanation(std::uint8_t /*rank*/) const { return {}; }
};

struct ProfileServices {
    AccountView* account = nullptr;      // none: never logged in
    ReferralClient* referral = nullptr;  // none: no referral service
    TrustRanks* trust = nullptr;         // none: no ranks
    Localisation* loc = nullptr;         // none: texts are their keys
    BoxManager* boxes = nullptr;         // none: no dialogs
    // Optional: the system clock answers when empty; only tests fix the time.
    OptionalHook<AccountView::TimePoint()> now;
    // Required: the page shows the last used character (AvatarSelectionManager) on its
    // placer with the Idle animation; false when the catalogue does not know it (hidden).
    RequiredHook<std::string()> lastUsedCharacterId{"ProfileServices", "lastUsedCharacterId"};
    RequiredHook<bool(platform::SceneObject& placer, const std::string& characterId)> showCharacter{"ProfileServices",
                                                                                                    "showCharacter"};
    // Required: the page's logout button (ZoPlayfabLogin.LogoutAndQuit).
    RequiredHook<void()> logoutAndQuit{"ProfileServices", "logoutAndQuit"};

    AccountView::TimePoint Now() const { return now ? now() : std::chrono::system_clock::now(); }
};

// "hh:mm:ss", with "dd." in front from one day (at least two digits for the days).
std::string FormatRemainingTimeAsString(std::chrono::seconds span);

// TrustExpl, a blank line and the rank's explanation when that is not blank.
std::string TrustExplanationText(const ProfileServices& services, std::uint8_t rank);

}  // namespace scrivora
