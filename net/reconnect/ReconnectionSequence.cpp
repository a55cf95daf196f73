// The reconnecting client's side of a lost connection: pause, prompt, wait for the network, rejoin
// and restore.
#include "net/reconnect/ReconnectionSequence.h"

#include <string>
#include <utility>
#include <vector>

#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

// Runs a reconnect as a chain of frame-driven steps on a scene object of its own. TryStart creates
// the object and starts the network wait, which ends by asking for the rejoin; the rejoin's
// callback starts SetUp, which picks the scene and the data to fetch, and Restore then polls until
// no task is open. The owner's current_ marks the one running sequence, and ClearReconnectSequence
// has to run on the way out, or later drops could not start a new one. The open tasks live in the
// services and are closed there as data arrives.
const char* SceneChangeName(SceneChangeType change) {
    switch (change) {
        case SceneChangeType::SameScene: return "SameScene";
        case SceneChangeType::GoToLobby: return "GoToLobby";
        case SceneChangeType::GoToIngame: return "GoToIngame";
    }
    return "SameScene";
}

const char* TaskName(RestorationTasks task) {
    switch (task) {
        case RestorationTasks::GameSpec: return "GameSpec";
        case RestorationTasks::ModeState: return "ModeState";
        case RestorationTasks::DrawingLookup: return "DrawingLookup";
        case RestorationTasks::GameChain: return "GameChain";
    }
    return "?";
}

// Sums of frame times are not exact: 20 frames of 0.1 s may add up to a hair below 2 s.
bool Reached(double elapsed, double interval) { return elapsed + 1e-6 >= interval; }

// Names come in the set's sorted order, separated by ", " with none in front of the first. An
// empty set gives an empty text.
std::string Joined(const std::set<RestorationTasks>& tasks) {
    std::string text;
    for (const RestorationTasks task : tasks) text += (text.empty() ? "" : ", ") + std::string(TaskName(task));
    return text;
}

}  // namespace

// ---- Reconnection --------------------------------------------------------------------

Reconnection::Reconnection(platform::Runtime& runtime, ReconnectionServices& services, ReconnectionTimings timings)
    : runtime_(runtime), services_(services), timings_(timings) {}

// The shared slot is emptied first, so a rejoin callback that fires during or after destruction
// finds no owner and returns.
Reconnection::~Reconnection() {
    *self_ = nullptr;
    if (current_ != nullptr) {
        ReconnectionSequence* running = std::exchange(current_, nullptr);
        // Immediate, because OnDestroyed reads owner_ and must not run after this object is gone.
        // current_ is already null by then, so the sequence has nothing left to reset.
        platform::SceneObject::DestroyImmediate(&running->Object());
    }
}

void Reconnection::TryStart(std::int32_t skiffMatchId) {
    // A further drop during a running reconnect changes nothing: no second pause, no new object
    // and no counted attempt.
    if (current_ != nullptr) return;
    std::int32_t& attempts = attempts_.try_emplace(skiffMatchId, 0).first->second;
    // Taken before the increment, so the prompt gets the number of earlier attempts for this
    // match: 0 on the first start, 1 on the second. Another match id has its own count.
    const std::int32_t shown = attempts;
    ++attempts;
    services_.PauseLocallyForReconnect();
    auto* object = platform::SceneObject::Create(runtime_, "Reconnection[" + std::to_string(skiffMatchId) + "]");
    // SetUp may load the match scene and go on afterwards; an object bound to the old scene would
    // be destroyed together with its steps.
    object->KeepAcrossSceneLoads();
    current_ = object->AddComponent<ReconnectionSequence>(*this, skiffMatchId);
    current_->StartStep(current_->WaitForNetworkThenReconnect());
    services_.ShowRCPromptAndUpdateReconnectAttemptText(shown);
}

void Reconnection::ClearReconnectSequence() {
    // Detached before anything is stopped, so TryStart can begin a new run at once and the old
    // object's OnDestroyed leaves that run alone. Without a running sequence the call does
    // nothing.
    ReconnectionSequence* running = std::exchange(current_, nullptr);
    if (running != nullptr) {
        running->StopAllSteps();
        // The sequence's own steps call this, and SetUp still reads sceneChange_ afterwards.
        // Immediate destruction would take the object away under the running step.
        platform::SceneObject::Destroy(&running->Object());
    }
}

std::function<void()> Reconnection::RejoinJoinedCallback() {
    // Holds the slot weakly instead of pointing at this object, because the rejoin may answer
    // after the client has dropped it. The sequence is looked up when the answer comes, so one
    // that was cleared meanwhile is merely logged.
    return [weak = std::weak_ptr<Reconnection*>(self_)] {
        const auto self = weak.lock();
        if (!self || !*self) return;
        if (ReconnectionSequence* running = (*self)->current_) {
            running->LoadGameSceneAndSetUp();
        } else {
            LogHelper::Warn("Rejoined for a reconnect, but no reconnect is running any more");
        }
    };
}

// ---- ReconnectionSequence ------------------------------------------------------------

ReconnectionSequence::ReconnectionSequence(Reconnection& owner, std::int32_t matchId)
    : owner_(&owner), matchId_(matchId) {}

void ReconnectionSequence::OnDestroyed() {
    // Covers an object destroyed from elsewhere, which would otherwise leave current_ dangling and
    // block TryStart. The comparison protects a newer sequence when an old object dies late.
    if (owner_ != nullptr && owner_->current_ == this) owner_->current_ = nullptr;
}

// Unscaled, so the intervals keep their real length even if the time scale is changed or set to
// zero.
double ReconnectionSequence::Delta() const { return GetRuntime().UnscaledDeltaTime(); }

platform::TimedStep ReconnectionSequence::WaitForNetworkThenReconnect() {
    ReconnectionServices& s = owner_->Services();
    const ReconnectionTimings timings = owner_->Timings();
    LogHelper::Debug(s.NetworkConnected() ? "We're already reconnected - moving on with rc process"
                                          : "Starting to wait for network connection...");
    double sinceLog = 0.0;
    while (!s.NetworkConnected()) {
        co_await platform::NextFrame();
        sinceLog += Delta();
        if (!Reached(sinceLog, timings.networkLogIntervalSeconds)) continue;
        // Looked at once per log interval, not every frame, so a return to the main menu ends the
        // wait with up to one interval's delay.
        if (s.InMainMenu()) {
            LogHelper::Debug("Not trying to reconnect: We're back in MainMenu now!");
            owner_->ClearReconnectSequence();
            co_return;
        }
        LogHelper::Debug("Still waiting for network connection ...");
        sinceLog = 0.0;
    }
    co_await platform::WaitRealSeconds(timings.settleSeconds);
    sinceLog = 0.0;
    // The connection may drop again during the settling time, so it is checked once more. If it
    // held, the loop is skipped and the rejoin follows at once.
    while (!s.NetworkConnected()) {
        co_await platform::NextFrame();
        sinceLog += Delta();
        if (!Reached(sinceLog, timings.networkLogIntervalSeconds)) continue;
        LogHelper::Debug("Still waiting for network connection ...");
        sinceLog = 0.0;
    }
    // This step ends here. The set-up goes on from the callback, once the rejoin has succeeded.
    s.RejoinLastLobby(matchId_, owner_->RejoinJoinedCallback());
}

void ReconnectionSequence::LoadGameSceneAndSetUp() {
    // The joined callback may fire more than once for a run. Two set-ups side by side would reset
    // each other's open tasks and request everything twice.
    if (setUp_.IsRunning()) {
        LogHelper::Warn("The reconnect's match set-up runs already; ignoring the second start");
        return;
    }
    setUp_ = StartStep(SetUp());
}

platform::TimedStep ReconnectionSequence::SetUp() {
    ReconnectionServices& s = owner_->Services();
    s.MarkLocalPlayerDisconnected();
    const std::shared_ptr<GameSpec> spec = s.StartMessageSpec();
    if (!spec) {
        // The rejoin stores the host's settings before it runs this step; without them
        // nothing can be restored.
        LogHelper::Error("Reconnect: the host's settings are missing after the rejoin. Giving up.");
        s.LeaveRelayMatch(DCReason::InvalidRegisterState);
        owner_->ClearReconnectSequence();
        co_return;
    }
    const std::string active = s.ActiveSceneName();
    // Inside a peer-to-peer game scene the target is the active scene, so the result is SameScene
    // whatever InMatch says. Elsewhere InMatch decides: from the main menu, true leads to the
    // mode's scene and false to the lobby. A client already in the lobby scene with InMatch false
    // also gets SameScene.
    const std::string target =
        s.IsInP2PGameScene() ? active : (spec->InMatch ? s.ModeSceneName(*spec) : s.LobbySceneName());
    sceneChange_ = active == target ? SceneChangeType::SameScene
                                    : (spec->InMatch ? SceneChangeType::GoToIngame : SceneChangeType::GoToLobby);
    LogHelper::Debug(std::string("Match is ongoing: ") + (spec->InMatch ? "True" : "False") + ", target scene: " +
                     target + ", active scene: " + active + " => sceneChangeType: " + SceneChangeName(sceneChange_));
    // No co_await inside a switch: GCC 12 mishandles the temporaries of a suspension there.
    if (sceneChange_ == SceneChangeType::SameScene) {
        LogHelper::Debug("Requesting some of the latest data ...");
        s.SetOpenTasks({RestorationTasks::GameSpec, RestorationTasks::DrawingLookup, RestorationTasks::ModeState});
    } else if (sceneChange_ == SceneChangeType::GoToLobby) {
        LogHelper::Debug("Not requesting any data when loading into lobby!");
        // The task set belongs to the services and can still hold entries from an earlier run, so
        // it is emptied here too.
        s.SetOpenTasks({});
    } else {
        LogHelper::Debug("Requesting all of the latest data ...");
        s.SetOpenTasks({RestorationTasks::GameSpec, RestorationTasks::ModeState, RestorationTasks::DrawingLookup,
                        RestorationTasks::GameChain});
        s.UpdateRegisteredUsers();
        s.MaybeRequestWordlist(*spec);
        s.LoadForSpec(*spec);
        const std::function<bool()> arrived = [&s, target] { return s.ActiveSceneName() == target; };
        co_await platform::WaitUntil(arrived);
        co_await platform::NextFrame();
    }
    s.CloseLobbyWaitBox();
    if (!s.IsInMatchScene()) {
        // Back into a lobby: nothing is left to restore. The sequence ends here, so that a
        // later drop can reconnect again, and the lobby scene loads (the join context
        // loads nothing by itself).
        owner_->ClearReconnectSequence();
        // SameScene means the lobby is already loaded, so nothing is loaded again.
        if (sceneChange_ == SceneChangeType::GoToLobby) s.LoadLobbyScene();
        co_return;
    }
    // The controller may appear some time after its scene has become active. It has to exist
    // before it can take the settings, which Restore reads back from it in every frame.
    co_await platform::WaitUntil([&s] { return s.MatchControllerExists(); });
    s.SetControllerSpec(spec);
    co_await Restore(sceneChange_);
}

void ReconnectionSequence::RequestMissingData(SceneChangeType change) {
    ReconnectionServices& s = owner_->Services();
    // A copy, so a task that closes while its request is being made does not disturb the loop. On
    // a repeat it holds just the tasks still unanswered, so finished data is not fetched again.
    const std::set<RestorationTasks> tasks = s.OpenTasks();
    LogHelper::Debug("Requesting missing data (" + std::to_string(tasks.size()) +
                     ") from Host: " + s.HostPresenceText());
    for (const RestorationTasks task : tasks) {
        switch (task) {
            case RestorationTasks::GameSpec: s.RequestGameSpec(); break;
            case RestorationTasks::ModeState: break;  // the host's periodic state broadcast brings it
            case RestorationTasks::DrawingLookup:
                // True only when the match scene was newly loaded; a client that stayed in its
                // scene passes false.
                s.RequestDrawingContainerLookupSync(change == SceneChangeType::GoToIngame);
                break;
            case RestorationTasks::GameChain: s.RequestGameChainSync(); break;
        }
    }
}

// Makes one request at the start and repeats it up to reRequests times. With 2 repeats and an
// interval of 5 s, requests go out at 0, 5 and 10 s, and the reconnect is given up at 15 s. The
// network is not watched here; only open tasks and the host's settings count.
platform::TimedStep ReconnectionSequence::Restore(SceneChangeType change) {
    ReconnectionServices& s = owner_->Services();
    const ReconnectionTimings timings = owner_->Timings();
    RequestMissingData(change);
    double elapsed = 0.0;
    int reRequests = 0;
    while (!s.OpenTasks().empty()) {
        co_await platform::NextFrame();
        elapsed += Delta();
        const std::shared_ptr<GameSpec> hostSpec = s.ControllerSpec();
        // Checked every frame, because the host's new settings can arrive while other tasks are
        // open. Once the match has stopped, waiting out the repeats would end in a timeout
        // although nothing went wrong.
        if (hostSpec && !hostSpec->InMatch) {
            s.SetOpenTasks({});
            owner_->ClearReconnectSequence();
            if (change != SceneChangeType::SameScene) {
                LogHelper::Debug("We've received a message from host that the match stopped, so go to lobby!");
                s.LoadLobbyScene();
                co_return;
            }
            LogHelper::Debug(
                "We've received a message from host that the match stopped, we cant expect any more data!");
            // Staying in the scene means no load resets the client, so the pause and the prompt
            // from TryStart are taken back by hand.
            s.EndPause();
            if (s.ReconnectPromptShown()) s.StopTimerAndCloseWaitPrompt();
            s.SendCharacterAndBadge();
            co_return;
        }
        if (!Reached(elapsed, timings.reRequestIntervalSeconds)) continue;
        // The last re-request gets one interval for its answer before the reconnect is given up.
        if (reRequests >= timings.reRequests) break;
        RequestMissingData(change);
        elapsed = 0.0;
        ++reRequests;
    }
    // Both ways out of the loop meet here. Reading the set again counts data that arrived in the
    // very last frame before the break as delivered.
    const std::set<RestorationTasks> open = s.OpenTasks();
    if (!open.empty()) {
        LogHelper::Warn("We're giving up the reconnect, because the host failed to send us: " + Joined(open));
        owner_->ClearReconnectSequence();
        s.LeaveRelayMatch(DCReason::RegisterTimeout);
        co_return;
    }
    // Reached only with no task open, so the host is not asked to take the player back before the
    // data is complete.
    s.AskForReintegration();
    owner_->ClearReconnectSequence();
}

}  // namespace scrivora
