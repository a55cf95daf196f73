#pragma once
// Stand-in for the accounts layer's login identity until it is built: a device id drawn
// once and kept in the preference store, logged in at the lobby service's
// "POST /device/login" for a session ticket. The ticket and the device id are secrets:
// registered with the log redaction, never logged.
#include <functional>
#include <memory>
#include <string>

#include "lobby/LobbyHooks.h"

namespace scrivora::platform {
class HttpClient;
class KeyValueStore;
}  // namespace scrivora::platform

namespace scrivora {

class DeviceLoginIdentity final : public SessionTicketSource {
public:
    static constexpr const char* kDeviceIdKey = "scrivora_deviceId";

    // `serviceAddress` with its scheme ("http://127.0.0.1:5555").
    DeviceLoginIdentity(platform::HttpClient& http, platform::KeyValueStore& store, std::string serviceAddress);
    ~DeviceLoginIdentity() override;

    // The stored device id, drawn (32 hex digits from the strong source) on first use.
    std::string DeviceId();
    // Logs in; `done(true)` on the main thread once the ticket is known.
    void Login(std::function<void(bool)> done = {});

    std::string SessionTicket() const override { return sessionTicket_; }
    const std::string& PlayfabTitleUserId() const { return titleUserId_; }
    const std::string& PlayfabUserName() const { return userName_; }

private:
    platform::HttpClient& http_;
    platform::KeyValueStore& store_;
    std::string address_;
    std::string sessionTicket_;
    std::string titleUserId_;
    std::string userName_;
    std::shared_ptr<DeviceLoginIdentity*> alive_;
};

}  // namespace scrivora
