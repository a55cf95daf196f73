#pragma once
// Who the player is on this machine: the platform identity made once per run. On the
// desktop build the id is "and_" + 32 hex digits drawn once from the strong random source
// and kept in the preference store, so the backend's device login knows this install; a
// second client with its own data folder is its own device. The id logs the account in on
// its own: it is registered with the log redaction and masked in the text form.
#include <string>

#include "core/StorePlatform.h"

namespace scrivora::platform {
class KeyValueStore;
}

namespace scrivora {

struct PlatformData {
    std::string UserOrDeviceId;  // "and_" + the device id; empty when there is none
    std::string Username;        // the platform user name, sanitised as a nickname
    std::string Platform = "Linux";
    StorePlatform Store = StorePlatform::None;

    PlatformData() = default;
    PlatformData(std::string username, std::string id, std::string runtime, StorePlatform store);

    // "[PlatformData - Name: '…', Id: and_***, Runtime: Linux, Store: Steam]"; never the id.
    std::string ToString() const;
};

namespace PlatformHandler {

// The preference key of the device id (the 32 hex digits, without the prefix).
inline constexpr const char* kDeviceIdKey = "scrivora_deviceId";
inline constexpr const char* kDeviceIdPrefix = "and_";

// The stored device id, drawn and stored on first use; empty when no random bytes came.
std::string DesktopDeviceId(platform::KeyValueStore& preferences);

// The desktop identity: the store `Steam` (a desktop store, not a phone), the runtime
// Linux, "and_" + the device id and the login name as the user name.
PlatformData GetOnDesktop(platform::KeyValueStore& preferences, const std::string& loginName);

// The desktop login name ($USER, else the password database's name), empty when unknown.
std::string DesktopLoginName();

}  // namespace PlatformHandler

}  // namespace scrivora
