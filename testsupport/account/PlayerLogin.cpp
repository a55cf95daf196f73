// Logs a test player in to the local services with the accounts layer's real objects.
#include "testsupport/account/PlayerLogin.h"

namespace scrivora::testsupport {

// Members are built in the header's declaration order, so RecordContext runs before ageChecker and
// platformData exist. The callbacks hold this, so the object must stay at its address while they
// can still be called.
PlayerLogin::PlayerLogin(platform::HttpClient& http, platform::KeyValueStore& preferences, platform::Component& owner,
                         const std::string& baseUrl)
    : backend(http, baseUrl, std::chrono::milliseconds(5000)),
      login(backend, owner, {}, RecordContext(preferences)),
      network(login, backend),
      ageChecker(backend, [this] { return network.PlayfabUser ? &*network.PlayfabUser : nullptr; }),
      registration(backend, ageChecker, [this] { return network.Initialized(); }),
      platformData(PlatformHandler::GetOnDesktop(preferences, "tester")) {
    // A new player's login can end twice: first for the unknown device, which leads to SignUp,
    // then after the mail login.
    network.SubscribeLoginEnd([this] {
        if (network.Initialized()) {
            loggedIn_ = true;
        } else if (network.RequireRegistration && !signingUp_) {
            SignUp();
        } else if (!signingUp_) {
            loggedIn_ = false;
        }
    });
}

// Only takes the address of ageChecker and reads the device id when deviceId is called, since
// neither member is built yet.
PlayfabData::Context PlayerLogin::RecordContext(platform::KeyValueStore& preferences) {
    PlayfabData::Context context;
    context.preferences = &preferences;
    context.ageChecker = &ageChecker;
    context.deviceId = [this] { return platformData.UserOrDeviceId; };
    return context;
}

void PlayerLogin::Start() { network.OnPlatformDataReceived(platformData); }

void PlayerLogin::SignUp() {
    // Set before the request goes out, so a login end during the sign-up cannot start another one.
    signingUp_ = true;
    // One mail address per device id, so every test player is an account of its own.
    const std::string mail = platformData.UserOrDeviceId + "@players.test";
    const std::string password = "pw-" + platformData.UserOrDeviceId;
    registration.TryRegisterViaMail(mail, password, [this, mail, password](PlayfabMailRegistration::SignupResult r) {
        if (r != PlayfabMailRegistration::SignupResult::Success) {
            loggedIn_ = false;
            return;
        }
        // A successful sign-up leaves loggedIn_ unset; the record from this login goes to network,
        // whose login end sets it to true.
        login.LogInWithMailAndPassword(
            mail, password, [this](const PlayfabData& record) { network.OnPlayfabDataReceived(record); },
            [this](ZoPlayfabLogin::EmailLoginResult) { loggedIn_ = false; });
    });
}

}  // namespace scrivora::testsupport
