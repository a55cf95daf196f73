#pragma once
// The reconnecting client's side of a lost relay connection during a match: pause locally,
// show the reconnect prompt, wait until the network is reachable, rejoin the same relay
// match through the lobby, load the scene the match is in, ask the host for what is
// missing until it has arrived, then ask the host to take the player back in.
//
// `Reconnection` is the per-client entry point (the program's statics, kept per client so
// that several clients share a test process); at most one `ReconnectionSequence` runs,
// on its own object that survives scene loads. Every wait is on real (unscaled) time: the
// match is paused meanwhile. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "net/reconnect/ReconnectionServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/StepHandle.h"

namespace scrivora {

namespace platform {
class Runtime;
}

class ReconnectionSequence;

enum class SceneChangeType : std::int32_t { SameScene = 0, GoToLobby = 1, GoToIngame = 2 };

struct ReconnectionTimings {
    double networkLogIntervalSeconds = 5.0;
    double settleSeconds = 0.5;
    double reRequestIntervalSeconds = 2.0;
    int reRequests = 3;
};

class Reconnection {
public:
    Reconnection(platform::Runtime& runtime, ReconnectionServices& services, ReconnectionTimings timings = {});
    ~Reconnection();
    Reconnection(const Reconnection&) = delete;
    Reconnection& operator=(const Reconnection&) = delete;

    // The local player lost the relay without asking for it: starts a sequence unless one runs.
    void TryStart(std::int32_t skiffMatchId);
    // Destroys the running sequence's object, if any.
    void ClearReconnectSequence();
    bool IsReconnecting() const { return current_ != nullptr; }
    ReconnectionSequence* Current() const { return current_; }

    // The joined callback of the rejoin's join context (GetRejoinContext): the match
    // set-up of the running sequence, or nothing when none runs. A player entering the
    // last match by room code uses it too.
    std::function<void()> RejoinJoinedCallback();

    // Reconnects started per relay match id; the prompt shows the count before this one.
    const std::map<std::int32_t, std::int32_t>& MatchIdToReconnectAttempts() const { return attempts_; }

    ReconnectionServices& Services() { return services_; }
    const ReconnectionTimings& Timings() const { return timings_; }

private:
    friend class ReconnectionSequence;

    platform::Runtime& runtime_;
    ReconnectionServices& services_;
    ReconnectionTimings timings_;
    ReconnectionSequence* current_ = nullptr;
    std::map<std::int32_t, std::int32_t> attempts_;
    std::shared_ptr<Reconnection*> self_ = std::make_shared<Reconnection*>(this);
};

class ReconnectionSequence final : public platform::Component {
public:
    ReconnectionSequence(Reconnection& owner, std::int32_t matchId);

    std::int32_t MatchId() const { return matchId_; }
    // The scene change of the last set-up (SameScene until one ran).
    SceneChangeType LastSceneChange() const { return sceneChange_; }
    bool SettingUp() const { return setUp_.IsRunning(); }

    // The timed step the rejoin runs once the client may enter.
    void LoadGameSceneAndSetUp();

protected:
    void OnDestroyed() override;

private:
    friend class Reconnection;

    platform::TimedStep WaitForNetworkThenReconnect();
    platform::TimedStep SetUp();
    platform::TimedStep Restore(SceneChangeType change);
    void RequestMissingData(SceneChangeType change);
    double Delta() const;

    Reconnection* owner_;
    std::int32_t matchId_;
    SceneChangeType sceneChange_ = SceneChangeType::SameScene;
    platform::StepHandle setUp_;
};

}  // namespace scrivora
