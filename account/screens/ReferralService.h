#pragma once
// The referral client of the makers' web service, as the phone's first-nickname dialog uses
// it: check the nickname of the player who invited this one, and remember that this player
// was referred. The referral issue fills it; until then the root passes none and the
// dialog's referral page logs an error instead of sending.
#include <functional>
#include <string>

namespace scrivora {

class ReferralService {
public:
    enum class ReferralError { AlreadyHasReferrer, ReferrerIsEmptyOrInvalid, ReferrerNotFound, OtherError };
    virtual ~ReferralService() = default;
    virtual void RefererValidation(const std::string& referrerName, std::function<void()> onSuccess,
                                   std::function<void(ReferralError)> onError) = 0;
    virtual void SetIsReferred(bool referred) = 0;
};

}  // namespace scrivora
