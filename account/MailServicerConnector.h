#pragma once
// Asks the makers' service to set the account's contact mail again (POST "/api/mail" with
// the session ticket in "PF_ST") when the backend lists none: a 401 or 404 ends it, other
// failures are tried again twice after 1 s. Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "account/MakersService.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

class MailServicerConnector {
public:
    // The constructor's required seam, for the composed client's census.
    void ListWiring(WiringGaps& gaps) const { gaps.Check(loggedIn_); }
    static constexpr int MaxRetries = 2;
    static constexpr const char* HEADER_PLAYFAB_SESSION_TICKET = "PF_ST";

    // `loggedIn` tells whether the backend client holds a session.
    MailServicerConnector(platform::HttpClient& http, platform::Component& owner, MakersServiceSettings settings,
                          std::function<bool()> loggedIn)
        : http_(http), owner_(owner), settings_(std::move(settings)) {
        loggedIn_ = std::move(loggedIn);
    }

    void RefreshMailAddress(const std::string& sessionToken);

private:
    platform::TimedStep Refresh(std::string sessionToken);

    platform::HttpClient& http_;
    platform::Component& owner_;
    MakersServiceSettings settings_;
    RequiredHook<bool()> loggedIn_{"MailServicerConnector", "loggedIn"};
};

}  // namespace scrivora
