/*
 * Logs in with an id kept on the device. The id is read from the key-value store, or drawn at
 * random and saved when none fits, then posted as JSON to the service; the reply's ticket, user id
 * and name are kept in the object. The reply comes to a callback that may outlive the object, so a
 * shared cell holding the object's pointer tells it whether the object still exists.
 */
#include "lobby/DeviceLoginIdentity.h"

#include <array>
#include <cstdint>

#include "core/LogHelper.h"
#include "core/LogRedaction.h"
#include "core/StrongRandom.h"
#include "platform/codec/JsonText.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

DeviceLoginIdentity::DeviceLoginIdentity(platform::HttpClient& http, platform::KeyValueStore& store,
                                         std::string serviceAddress)
    : http_(http),
      store_(store),
      address_(std::move(serviceAddress)),
      alive_(std::make_shared<DeviceLoginIdentity*>(this)) {}

// A callback that has already locked the cell keeps it alive, so the pointer inside is cleared as
// well; dropping the reference alone would not mark the object as gone.
DeviceLoginIdentity::~DeviceLoginIdentity() { *alive_ = nullptr; }

std::string DeviceLoginIdentity::DeviceId() {
    // 16 random bytes give 32 hex digits, so a stored value of another length is passed over and
    // replaced by a new id.
    if (auto stored = store_.GetString(kDeviceIdKey); stored && stored->size() == 32) {
        LogRedaction::RegisterSecret(*stored);
        return *stored;
    }
    std::array<std::uint8_t, 16> bytes{};
    std::string error;
    if (!StrongRandom::RNG()->Fill(bytes, error)) {
        LogHelper::Error("Unable to draw a device id: " + error);
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (const auto b : bytes) {
        // High nibble first: byte 0x3A adds '3' and then 'a'.
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0x0F]);
    }
    LogRedaction::RegisterSecret(id);
    store_.SetString(kDeviceIdKey, id);
    store_.Save();
    return id;
}

void DeviceLoginIdentity::Login(std::function<void(bool)> done) {
    const std::string deviceId = DeviceId();
    if (deviceId.empty()) {
        if (done) done(false);
        return;
    }
    platform::Json body = platform::Json::object();
    body["DeviceId"] = deviceId;
    auto request =
        platform::HttpRequest::Post(address_ + "/device/login", platform::DumpJson(body), "application/json");
    request.WithTimeout(std::chrono::milliseconds(10000));
    std::weak_ptr<DeviceLoginIdentity*> alive = alive_;
    http_.Send(std::move(request), [alive, done = std::move(done)](const platform::HttpResponse& response) {
        const auto self = alive.lock();
        // With the object gone, the reply is dropped and done is not called.
        if (!self || !*self) return;
        DeviceLoginIdentity& me = **self;
        const auto json = response.Succeeded() ? platform::ParseJson(response.body) : std::nullopt;
        const auto ticket =
            json && json->is_object() ? platform::JsonGet<std::string>(*json, "SessionTicket") : std::nullopt;
        if (!ticket || ticket->empty()) {
            LogHelper::Warn("Device login failed (status " + std::to_string(response.statusCode) + ")");
            if (done) done(false);
            return;
        }
        LogRedaction::RegisterSecret(*ticket);
        me.sessionTicket_ = *ticket;
        me.titleUserId_ = platform::JsonGet<std::string>(*json, "PlayfabTitleUserId").value_or("");
        me.userName_ = platform::JsonGet<std::string>(*json, "PlayfabUserName").value_or("");
        LogHelper::Debug("Logged in with the device id as " + me.userName_);
        if (done) done(true);
    });
}

}  // namespace scrivora
