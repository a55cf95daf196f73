#pragma once
// The backend client over HTTP: each operation is a POST of its JSON request to
// `baseAddress` + "/Client/" + the operation's name, with the session ticket in the header
// "X-Authorization". Each call has its own time-out; the answer comes on the main thread.
// The ticket is a credential: registered with the log redaction, never logged.
#include <chrono>
#include <memory>
#include <string>

#include "account/BackendClient.h"

namespace scrivora::platform {
class HttpClient;
}

namespace scrivora {

class HttpBackendClient final : public BackendClient {
public:
    static constexpr const char* kTicketHeader = "X-Authorization";

    // `baseAddress` with its scheme ("http://127.0.0.1:5555").
    HttpBackendClient(platform::HttpClient& http, std::string baseAddress,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
    ~HttpBackendClient() override;

    void Call(std::string_view api, platform::Json request, Success onSuccess, Failure onError) override;
    bool IsClientLoggedIn() const override { return !ticket_.empty(); }
    void SetSessionTicket(std::string ticket) override;
    void ForgetLogin() override { ticket_.clear(); }

    // The address calls go to (scheme, host name, port).
    void SetBaseAddress(std::string baseAddress) { base_ = std::move(baseAddress); }
    const std::string& BaseAddress() const { return base_; }
    // Pins the base address's host name to an IP literal (the fastest measured one); the
    // scheme, port and certificate name stay. Empty: the host name resolves as usual.
    void PinAddress(std::string ip) { pinnedIp_ = std::move(ip); }

private:
    platform::HttpClient& http_;
    std::string base_;
    std::chrono::milliseconds timeout_;
    std::string ticket_;
    std::string pinnedIp_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
