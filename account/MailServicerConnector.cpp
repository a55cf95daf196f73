// The contact-mail repair as a timed step: one POST, two retries after 1 s, and no retry on 401 or
// 404.
#include "account/MailServicerConnector.h"

#include "core/log/LogHelper.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/web/AwaitWebRequest.h"

namespace scrivora {

// Starts a coroutine on the owning component and returns at once; the outcome goes to the log
// alone. The step checks the login a frame later, then posts until an answer settles it or the
// attempts run out. It uses this object's members after its waits, so the connector must outlive
// it.
void MailServicerConnector::RefreshMailAddress(const std::string& sessionToken) {
    owner_.StartStep(Refresh(sessionToken));
}

// The token is taken by value because the coroutine outlives the call; a reference could dangle
// after the first wait.
platform::TimedStep MailServicerConnector::Refresh(std::string sessionToken) {
    co_await platform::NextFrame();
    if (!loggedIn_ || !loggedIn_()) {
        LogHelper::Error("Failed to re-set contact mail address: User is not logged in!");
        co_return;
    }
    for (int retry = 0;; ++retry) {
        // Built anew for each attempt, since sending moves the request away.
        auto request = platform::HttpRequest::PostForm(settings_.baseUrl + "/api/mail", {});
        request.WithHeader(HEADER_PLAYFAB_SESSION_TICKET, sessionToken);
        const auto response = co_await platform::AwaitWebRequest(http_, std::move(request));
        switch (response.statusCode) {
            case 401: LogHelper::Warn("Failed to update contact mail address: Bad credentials"); co_return;
            case 404:
                LogHelper::Warn("Failed to update contact mail address: Server said this user does not exist anymore");
                co_return;
            case 200:
            case 204: LogHelper::Debug("Successfully updated contact mail address"); co_return;
            default: break;
        }
        const std::string why =
            response.error.empty() ? "status " + std::to_string(response.statusCode) : response.error;
        LogHelper::Warn("[Retry " + std::to_string(retry) + "/" + std::to_string(MaxRetries) +
                        "] Failed to update contact mail address: " + why);
        // `retry` counts from 0, so attempts 0, 1 and 2 make three posts with two waits between
        // them.
        if (retry >= MaxRetries) {
            LogHelper::Warn("[Retry " + std::to_string(retry) + "/" + std::to_string(MaxRetries) +
                            "] Giving up on updating contact mail address");
            co_return;
        }
        co_await platform::WaitRealSeconds(1.0);
    }
}

}  // namespace scrivora
