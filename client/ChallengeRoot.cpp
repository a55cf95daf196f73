// Parses the connectivity challenge's server setting (bad entries are logged and skipped) and runs
// the challenge only when servers are set.
#include "client/ChallengeRoot.h"

#include <charconv>
#include <cstdlib>
#include <utility>

#include "app/ClientApp.h"
#include "app/startup/ClientStartup.h"
#include "client/OnlineServices.h"
#include "core/log/LogHelper.h"
#include "net/challenge/SkiffChallenger.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {
namespace {

// Turns a text setting into a list of challenge endpoints and, when the list is not empty, puts a
// challenger component on a scene object that survives scene loads. The parser cuts the text at
// semicolons, then at the last colon, then at a dash, and a bad entry adds an error text without
// stopping the rest. The constructor reads the environment only when the caller passes no list, so
// an explicitly empty list also starts nothing. The destructor expires the liveness token before
// it destroys the object.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool ParsePort(std::string_view text, std::int32_t& port) {
    text = Trimmed(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // from_chars stops quietly at the first character it cannot use, so the end check is what
    // rejects "80x", which would otherwise read as 80. A number too large for the type fails
    // through the error code.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::vector<ChallengeEndPoint> ParseChallengeServers(std::string_view setting, std::vector<std::string>& errors) {
    std::vector<ChallengeEndPoint> servers;
    while (!setting.empty()) {
        const std::size_t cut = setting.find(';');
        const std::string_view entry = Trimmed(setting.substr(0, cut));
        // When no semicolon is left the rest becomes empty and the loop ends; "a:1;b:2" continues
        // with "b:2".
        setting = cut == std::string_view::npos ? std::string_view() : setting.substr(cut + 1);
        if (entry.empty()) continue;
        // The last colon separates, so an address may contain colons itself: "::1:70" splits into
        // "::1" and "70".
        const std::size_t colon = entry.rfind(':');
        if (colon == std::string_view::npos || colon == 0) {
            errors.push_back("no ADDRESS:PORTS in '" + std::string(entry) + "'");
            continue;
        }
        const std::string_view ports = entry.substr(colon + 1);
        const std::size_t dash = ports.find('-');
        ChallengeEndPoint server;
        server.Host = std::string(Trimmed(entry.substr(0, colon)));
        const bool ok = dash == std::string_view::npos ? ParsePort(ports, server.Ports.first)
                                                       : ParsePort(ports.substr(0, dash), server.Ports.first) &&
                                                             ParsePort(ports.substr(dash + 1), server.Ports.second);
        if (!ok) {
            errors.push_back("unreadable ports in '" + std::string(entry) + "'");
            continue;
        }
        // A single port becomes a range with equal ends: "host:70" gives 70 and 70, "host:70-80"
        // gives 70 and 80.
        if (dash == std::string_view::npos) server.Ports.second = server.Ports.first;
        servers.push_back(std::move(server));
    }
    return servers;
}

ChallengeRoot::ChallengeRoot(ChallengeRootDependencies dependencies,
                             std::optional<std::vector<ChallengeEndPoint>> servers)
    : d_(std::move(dependencies)) {
    if (!servers) {
        std::vector<std::string> errors;
        const char* setting = std::getenv(kSetting);
        servers = ParseChallengeServers(setting ? setting : "", errors);
        for (const std::string& error : errors) LogHelper::Error(std::string(kSetting) + ": " + error);
    }
    if (servers->empty()) return;
    ClientApp& app = d_.app;
    ClientStartup& startup = d_.startup;
    OnlineServices& online = d_.online;
    platform::MainThreadQueue& mainThread = d_.runtime.Queue();
    SkiffChallengerDependencies challenger;
    challenger.transport = d_.transport;
    challenger.isEditorOrTestClient = [&startup] { return startup.State().IsTestClient; };
    challenger.loginFinished = [&online] { return online.network.Initialized(); };
    challenger.titleUserId = [&online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
    };
    challenger.markShouldSendLogs = [&mainThread, &app,
                                     alive = std::weak_ptr<bool>(alive_)](const std::string& reason) {
        // The token is tested when the posted work runs, not when it is posted: a post still
        // queued after the destructor finds it expired and leaves app alone.
        mainThread.Post([&app, alive, reason] {
            if (alive.lock()) app.Logs().MarkShouldSendLogs(reason);
        });
    };
    auto* object = platform::SceneObject::Create(d_.runtime, "SkiffChallenger");
    object->KeepAcrossSceneLoads();
    object->AddComponent<SkiffChallenger>(std::move(*servers), std::move(challenger));
    object_ = object;
}

ChallengeRoot::~ChallengeRoot() {
    alive_.reset();
    if (platform::SceneObject* object = object_.Get()) platform::SceneObject::DestroyImmediate(object);
}

}  // namespace scrivora
