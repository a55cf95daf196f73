// Runs the connectivity challenge once per client after login, one test per configured server.
#include "net/challenge/SkiffChallenger.h"

#include <utility>

#include "core/VersionData.h"
#include "net/challenge/ChallengeRecords.h"
#include "net/challenge/SkiffChallengeLogger.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "transport/MessageWriter.h"

namespace scrivora {
// Starts the tests and keeps their handlers. OnStarted decides whether to run, RunTests waits for
// the login and starts a handler per usable endpoint, and OnFixedUpdate drives the resends of
// those in connections_. When a test ends by disconnect, its notice is posted to the main-thread
// queue, where ReportDisconnect removes the entry.
SkiffChallenger::SkiffChallenger(std::vector<EndPoint> endpoints, SkiffChallengerDependencies dependencies)
    : Endpoints(std::move(endpoints)), d_(std::move(dependencies)) {}

// A queued end notice checks this pointer before using it, so it does nothing once the challenger
// is destroyed.
SkiffChallenger::~SkiffChallenger() { *self_ = nullptr; }

const std::vector<std::uint8_t>& SkiffChallenger::GetMiniHandshake() {
    // A separate flag marks the cached bytes as built. The first call must come after login,
    // because it reads the player's id.
    if (handshakeBuilt_) return miniHandshake_;
    ChallengerHandshakeMsg handshake;
    handshake.PlayfabTitleUserId = d_.titleUserId();
    const VersionData version = VersionData::CurrentVersion();
    handshake.ClientVersionMajor = version.Major;
    handshake.ClientVersionMinor = version.Minor;
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    handshake.WriteTo(*writer);
    miniHandshake_ = writer->ToByteArray(false);
    handshakeBuilt_ = true;
    SkiffChallengeLogger::Instance()->WriteInfo("Preparing connection data for handshake with server: " +
                                                std::to_string(miniHandshake_.size()) + " bytes long!");
    return miniHandshake_;
}

void SkiffChallenger::OnStarted() {
    if (d_.isEditorOrTestClient()) return;
    if (Endpoints.empty()) return;
    // Set only after the checks above, so a skipped start does not use up the client's single run.
    if (std::exchange(*sent_, true)) return;
    StartStep(RunTests());
}

void SkiffChallenger::OnFixedUpdate() {
    for (const auto& entry : connections_) entry.second->RunPeriodicStep();
}

platform::TimedStep SkiffChallenger::RunTests() {
    co_await platform::WaitUntil([this] { return d_.loginFinished(); });
    auto& log = *SkiffChallengeLogger::Instance();
    log.WriteInfo("Trying to challenge " + std::to_string(Endpoints.size()) + " servers ...");
    platform::Runtime& runtime = GetRuntime();
    platform::MainThreadQueue* mainThread = &runtime.Queue();
    const std::weak_ptr<SkiffChallenger*> weak = self_;
    for (const EndPoint& endpoint : Endpoints) {
        ChallengeHandlerContext context;
        context.transport = d_.transport;
        context.markShouldSendLogs = d_.markShouldSendLogs;
        context.connectTimeoutSeconds = d_.connectTimeoutSeconds;
        // Runs on any thread, so it captures no raw challenger pointer and touches no map; both
        // wait for the main thread.
        context.onEnded = [mainThread, weak](const EndPoint& ended) {
            mainThread->Post([weak, ended] {
                if (auto self = weak.lock(); self && *self) (*self)->ReportDisconnect(ended);
            });
        };
        std::shared_ptr<ChallengeConnectionHandler> handler;
        // A rejected endpoint has already been logged and does not stop the remaining ones.
        if (!ChallengeConnectionHandler::TryGetInstance(endpoint, std::move(context), handler)) continue;
        // The entry keeps the handler alive after its connect step finishes, and lets
        // OnFixedUpdate reach it while the hello is pending.
        connections_[endpoint] = handler;
        StartStep(handler->StartChallenge(runtime, GetMiniHandshake()));
    }
}

}  // namespace scrivora
