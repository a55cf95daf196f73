// Redeems a coupon code at the redeem service; the code is never logged, not even when the service
// echoes it.
#include "cosmetics/codes/ClaimCode.h"

#include "account/NetworkInit.h"
#include "account/PlayfabData.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "core/log/LogRedaction.h"
#include "core/persistence/PersistentSettings.h"
#include "core/ServiceEndpoints.h"
#include "core/text/TalvenStringExt.h"
#include "platform/codec/JsonText.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/web/AwaitWebRequest.h"

namespace scrivora {

// Captures the login state by reference, so `network` must outlive the returned function. The
// state is looked at on each call, so a later login or logout is noticed. The pointer leads into
// `network` itself and should not be kept.
std::function<const PlayfabData*()> ClaimCodeServices::UserOf(const NetworkInit& network) {
    return [&network]() -> const PlayfabData* {
        return network.Initialized() && network.PlayfabUser ? &*network.PlayfabUser : nullptr;
    };
}

ClaimCode::ClaimCode(ClaimCodeServices services, std::string url)
    : services_(std::move(services)), url_(std::move(url)) {}

// An unset base address stays empty instead of becoming a bare "/redeem", because Redeem
// recognises a missing service by the empty URL.
std::string ClaimCode::UrlFrom(const ServiceEndpoints& endpoints) {
    return endpoints.CODE_REDEMPTION_BASE_URL.empty() ? std::string() : endpoints.CODE_REDEMPTION_BASE_URL + "/redeem";
}

std::string ClaimCode::CleanCode(const std::string& typed) {
    std::string code = PersistentString::Trim(typed);
    for (const char* invisible : {"\u200B", "\u200C", "\u200D", "\uFEFF"}) {
        const std::string needle(invisible);
        // The search resumes at the position just erased, since the following text has moved
        // there. With two zero-width spaces between A and B, both are found at index 1 and "AB"
        // remains.
        for (auto at = code.find(needle); at != std::string::npos; at = code.find(needle, at))
            code.erase(at, needle.size());
    }
    return code;
}

void ClaimCode::RedeemCoupon() {
    const PlayfabData* user = services_.user();
    if (user == nullptr) {
        LogHelper::Error("User is not logged in. Cannot redeem coupon.");
        return;
    }
    // The text and the player are copied into the step now, so neither a later edit of the field
    // nor a change of the login affects a request already under way.
    StartStep(Redeem(couponCode != nullptr ? couponCode->Text() : std::string(), *user));
}

// Both parameters are taken by value because the coroutine goes on using them after it has been
// suspended, when the caller's objects may be gone.
platform::TimedStep ClaimCode::Redeem(std::string typed, PlayfabData user) {
    // The wait box stays open until this action is called, so each way out of the coroutine has to
    // call it. It is empty when there are no boxes, hence the test before each call.
    CloseAction closeWaitBox = services_.boxes != nullptr ? services_.boxes->ShowWaitBox() : CloseAction{};
    // The code is worth something to whoever reads it, and logs are uploaded: it is never logged.
    LogHelper::Debug("Trying to redeem coupon");
    const std::string code = CleanCode(typed);
    if (url_.empty() || services_.http == nullptr) {
        LogHelper::Warn("Failed to redeem code: the redeem service is not configured");
        ShowStatus(services_.boxes != nullptr ? services_.boxes->Loc().GetLoc(TranslateKey::SomethingWentWrong)
                                              : std::string(),
                   FailureColour);
        if (closeWaitBox) closeWaitBox();
        co_return;
    }
    // The body names the player and the cleaned code, while the session ticket travels in the
    // header.
    const platform::Json body = {{"playerId", user.PlayfabTitleUserId}, {"couponCode", code}};
    auto request = platform::HttpRequest::Post(url_, platform::DumpJson(body), "application/json");
    request.WithHeader(HEADER_SESSION_TICKET, user.SessionTicket);
    const auto response = co_await platform::AwaitWebRequest(*services_.http, std::move(request));
    if (response.Succeeded()) {
        ShowStatus(
            services_.boxes != nullptr ? services_.boxes->Loc().GetLoc(TranslateKey::RedeemSuccess) : std::string(),
            SuccessColour);
        // Cleared only on success; after a failure the code stays in the field so the player can
        // correct it.
        if (couponCode != nullptr) couponCode->SetText("");
        LogHelper::Debug("Code successfully redeemed.");
    } else {
        // The error body need not be JSON or have a "message": either case gives an empty text,
        // which is replaced by the general failure text below.
        const auto answer = platform::ParseJson(response.body);
        std::string message = answer ? platform::JsonGet<std::string>(*answer, "message").value_or("") : "";
        // Cleaned before it is used at all, so the label and the log both get the sanitised text.
        // If nothing is left of it, the general text steps in.
        message = TalvenStringExt::SanitizeChat(message);
        if (message.empty() && services_.boxes != nullptr)
            message = services_.boxes->Loc().GetLoc(TranslateKey::SomethingWentWrong);
        ShowStatus(message, FailureColour);
        // A service may echo the code in its message.
        const bool mask = code.size() >= LogRedaction::kMinSecretLength;
        // Registration has to come before the warning to affect it, and is dropped right after, so
        // it covers this one log line.
        if (mask) LogRedaction::RegisterSecret(code);
        LogHelper::Warn("Failed to redeem code: " + message);
        if (mask) LogRedaction::ForgetSecret(code);
    }
    if (closeWaitBox) closeWaitBox();
}

void ClaimCode::ShowStatus(const std::string& text, platform::Color colour) {
    if (statusText == nullptr) return;
    statusText->color = colour;
    statusText->SetText(text);
    // The form is built with this label inactive, so setting the text alone would show nothing.
    statusText->Object().SetActive(true);
}

}  // namespace scrivora
