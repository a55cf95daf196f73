#pragma once
// A player of the local services logged in with the accounts layer's real objects, for
// tests that need a session ticket: the device login first, and when the backend knows no
// account for the device, the mail sign-up and mail login a new player goes through on the
// sign-up screen (which links the device). The answers arrive through the frames the
// caller runs.
#include <optional>
#include <string>

#include "account/HttpBackendClient.h"
#include "account/NetworkInit.h"
#include "account/PlatformData.h"
#include "account/PlayfabHasAgeChecker.h"
#include "account/PlayfabMailRegistration.h"
#include "account/ZoPlayfabLogin.h"

namespace scrivora::testsupport {

class PlayerLogin {
public:
    // `baseUrl`: the local services ("http://127.0.0.1:PORT"); the device id and so the
    // account belong to `preferences`.
    PlayerLogin(platform::HttpClient& http, platform::KeyValueStore& preferences, platform::Component& owner,
                const std::string& baseUrl);

    void Start();
    // None until the login ended, then whether a player is logged in.
    std::optional<bool> LoggedIn() const { return loggedIn_; }

    HttpBackendClient backend;
    ZoPlayfabLogin login;
    NetworkInit network;
    PlayfabHasAgeChecker ageChecker;
    PlayfabMailRegistration registration;
    PlatformData platformData;

private:
    PlayfabData::Context RecordContext(platform::KeyValueStore& preferences);
    void SignUp();

    std::optional<bool> loggedIn_;
    bool signingUp_ = false;
};

}  // namespace scrivora::testsupport
