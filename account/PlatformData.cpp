// The desktop platform identity: the device id is drawn once and kept in the preferences; a stored
// id that is not 32 hex digits is replaced.
#include "account/PlatformData.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "core/log/LogHelper.h"
#include "core/log/LogRedaction.h"
#include "core/StrongRandom.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

namespace {

// Takes exactly 32 lowercase hex digits, the form DesktopDeviceId writes. An uppercase or
// shortened id fails here, and the caller then draws a new one.
bool IsHexId(const std::string& id) {
    if (id.size() != 32) return false;
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

PlatformData::PlatformData(std::string username, std::string id, std::string runtime, StorePlatform store)
    : UserOrDeviceId(std::move(id)),
      Username(TalvenStringExt::SanitizeNick(username)),
      Platform(std::move(runtime)),
      Store(store) {}

std::string PlatformData::ToString() const {
    // An empty id stays empty in the text, so a log line still shows whether the device had an id
    // without revealing it.
    const std::string id =
        UserOrDeviceId.empty() ? std::string() : std::string(PlatformHandler::kDeviceIdPrefix) + "***";
    return "[PlatformData - Name: '" + Username + "', Id: " + id + ", Runtime: " + Platform +
           ", Store: " + StorePlatformName(Store) + "]";
}

namespace PlatformHandler {

std::string DesktopDeviceId(platform::KeyValueStore& preferences) {
    if (auto stored = preferences.GetString(kDeviceIdKey); stored && IsHexId(*stored)) {
        LogRedaction::RegisterSecret(*stored);
        return *stored;
    }
    std::array<std::uint8_t, 16> bytes{};
    std::string error;
    CryptoRandomByteSource crypto;
    // On failure nothing is stored and the caller gets an empty id, so the next call tries the
    // draw again.
    if (!crypto.Fill(bytes, error)) {
        LogHelper::Error("Unable to draw a device id: " + error);
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (const auto b : bytes) {
        // High nibble first: the byte 0xA7 becomes "a7". Sixteen bytes give the 32 digits that
        // IsHexId accepts on the next start.
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0x0F]);
    }
    // Registered before the id is stored or handed out, as is done above for an id read back from
    // the preferences.
    LogRedaction::RegisterSecret(id);
    preferences.SetString(kDeviceIdKey, id);
    preferences.Save();
    return id;
}

PlatformData GetOnDesktop(platform::KeyValueStore& preferences, const std::string& loginName) {
    const std::string id = DesktopDeviceId(preferences);
    // Without a device id the field stays empty. A bare "and_" would look like an id and would be
    // the same on each machine where the draw failed.
    PlatformData data(loginName, id.empty() ? std::string() : kDeviceIdPrefix + id, "Linux", StorePlatform::Steam);
    // The bare digits are already registered; this adds the prefixed form, which is the one used
    // from here on.
    if (!data.UserOrDeviceId.empty()) LogRedaction::RegisterSecret(data.UserOrDeviceId);
    return data;
}

std::string DesktopLoginName() {
    // A USER variable that is set but empty counts as unset and falls through to the password
    // database.
    if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') return user;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    return {};
}

}  // namespace PlatformHandler

}  // namespace scrivora
