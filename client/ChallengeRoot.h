#pragma once
// The connectivity challenge of one client: the test servers come from the setting
// SCRIVORA_CHALLENGE_SERVERS (empty by default, and then nothing runs), written as
// "ADDRESS:X-Y" entries separated by ";" (the port is drawn from X to Y-1; "ADDRESS:X"
// means X alone). The challenger waits for the login and runs once per process; a test
// client never runs it.
//
//   ChallengeRoot challenge({runtime, app, startup, online, transport});
//
// Main thread of the client only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/challenge/ChallengeEndPoint.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "transport/SystemTransportRuntime.h"

namespace scrivora {

class ClientApp;
class ClientStartup;
class OnlineServices;

namespace platform {
class Runtime;
}

struct ChallengeRootDependencies {
    platform::Runtime& runtime;
    ClientApp& app;
    ClientStartup& startup;
    OnlineServices& online;
    std::shared_ptr<SystemTransportRuntime> transport;
};

// The entries of the setting; an entry that is not "ADDRESS:X" or "ADDRESS:X-Y" with
// decimal numbers is left out (error text in `errors`). Addresses are checked when tested.
std::vector<ChallengeEndPoint> ParseChallengeServers(std::string_view setting, std::vector<std::string>& errors);

class ChallengeRoot {
public:
    static constexpr const char* kSetting = "SCRIVORA_CHALLENGE_SERVERS";

    // `servers`: none reads the setting from the environment.
    explicit ChallengeRoot(ChallengeRootDependencies dependencies,
                           std::optional<std::vector<ChallengeEndPoint>> servers = std::nullopt);
    ~ChallengeRoot();
    ChallengeRoot(const ChallengeRoot&) = delete;
    ChallengeRoot& operator=(const ChallengeRoot&) = delete;

private:
    ChallengeRootDependencies d_;
    platform::Handle<platform::SceneObject> object_;
    // Log upload reasons from transport threads reach the main thread only while this lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
