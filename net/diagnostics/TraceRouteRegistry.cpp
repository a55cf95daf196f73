// Keeps the run's traceroute results and one-shot listeners, with state shared with runners that
// may outlive it.
#include "net/diagnostics/TraceRouteRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "core/log/LogHelper.h"
#include "net/diagnostics/TraceRouteLog.h"

namespace scrivora {

// Connects the runners' threads with the main thread. RunTraceroute starts a command whose
// callbacks collect the lines and, on exit, pass the parsed result to State::Finish, which stores
// it under the mutex and posts the address's listener to the main-thread queue. The list of
// running traces has no lock and belongs to the main thread; the runners report back through the
// atomic flags of each task. An entry goes in with AddRunningTrace before RunTraceroute starts it,
// AnyTraceRunning is polled, and ClearRunningTraces ends the run.
std::string TraceExec::ToString() const {
    return std::string("Task available: ") + (TraceTask ? "True" : "False") +
           " / Token available: " + (Token ? "True" : "False");
}

// Shared with the runners' callbacks, which may still run while the registry goes away.
struct TraceRouteRegistry::State {
    explicit State(platform::MainThreadQueue& queue) : mainThread(queue) {}

    // Held by reference: a Finish past its closed check may still post here, so the queue must
    // outlive the runners' callbacks.
    platform::MainThreadQueue& mainThread;
    mutable std::mutex mutex;                                  // guards results and watchers
    std::vector<std::pair<std::string, RouteResult>> results;  // in the order first stored
    std::vector<std::pair<std::string, Listener>> watchers;
    // Set once by the destructor and read under the mutex; from then on Finish drops results.
    bool closed = false;

    // Runner thread: stores the result and takes the address's listener out, so one
    // registered from now on waits for the next result.
    void Finish(const RouteResult& result) {
        Listener listener;
        {
            std::lock_guard lock(mutex);
            if (closed) return;
            auto stored = std::find_if(results.begin(), results.end(),
                                       [&](const auto& entry) { return entry.first == result.IP; });
            if (stored == results.end()) {
                results.emplace_back(result.IP, result);
            } else {
                stored->second = result;
            }
            auto watcher = std::find_if(watchers.begin(), watchers.end(),
                                        [&](const auto& entry) { return entry.first == result.IP; });
            if (watcher != watchers.end()) {
                listener = std::move(watcher->second);
                watchers.erase(watcher);
            }
        }
        // Posted after the lock is released, with the result copied, since the caller's one ends
        // with the callback. The test covers both no watcher and an empty function registered as
        // one.
        if (listener) mainThread.Post([listener = std::move(listener), result] { listener(result); });
    }
};

TraceRouteRegistry::TraceRouteRegistry(platform::MainThreadQueue& mainThread, TraceCommandFactory command)
    : state_(std::make_shared<State>(mainThread)), command_(std::move(command)) {}

TraceRouteRegistry::~TraceRouteRegistry() {
    {
        std::lock_guard lock(state_->mutex);
        // Closed before the runners are stopped, so a callback already holding the state stores
        // nothing more.
        state_->closed = true;
    }
    for (auto& [ip, exec] : runningTraces_) {
        if (exec && exec->Token) exec->Token->Stop(false);
    }
}

// A traceroute that exited without reaching its target counts too, as Finish stores unsuccessful
// results as well. Addresses compare as text, so two spellings of one address are two entries.
bool TraceRouteRegistry::HasResultForIP(const std::string& ip) const {
    std::lock_guard lock(state_->mutex);
    return std::any_of(state_->results.begin(), state_->results.end(),
                       [&](const auto& entry) { return entry.first == ip; });
}

// Returns a copy, because a runner's thread may replace the entry once the lock is released.
RouteResult TraceRouteRegistry::GetResultForIP(const std::string& ip) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& [address, result] : state_->results) {
        if (address == ip) return result;
    }
    throw std::out_of_range("no traceroute result for " + ip);
}

// A result already stored does not trigger the listener; HasResultForIP tells whether there is
// one.
void TraceRouteRegistry::RegisterForResult(const std::string& ipToWatch, Listener listener) {
    std::lock_guard lock(state_->mutex);
    for (auto& [address, watcher] : state_->watchers) {
        if (address == ipToWatch) {
            watcher = std::move(listener);
            return;
        }
    }
    state_->watchers.emplace_back(ipToWatch, std::move(listener));
}

std::string TraceRouteRegistry::GetSummary() const {
    std::lock_guard lock(state_->mutex);
    std::string summary;
    for (const auto& [address, result] : state_->results) {
        if (!summary.empty()) summary += '\n';
        summary += result.GetRouteSummary();
    }
    return summary;
}

void TraceRouteRegistry::TryStopAll() {
    for (auto& [ip, exec] : runningTraces_) {
        if (!exec || !exec->TraceTask || exec->TraceTask->IsCompleted() || !exec->Token) continue;
        try {
            // Without its callbacks first: a killed command reports no result.
            exec->Token->Stop(false);
            // Set by hand, as the exit callback that normally does it no longer comes; failed goes
            // first so that whoever sees completed also sees failed.
            exec->TraceTask->failed = true;
            exec->TraceTask->completed = true;
        } catch (const std::exception& error) {
            LogHelper::Debug(std::string("Unable to stop trace: ") + error.what());
        }
    }
}

void TraceRouteRegistry::RunTraceroute(const std::string& ip, TraceExec& exec) {
    // The exit callback shares ownership of the task, so the task may outlive exec.
    auto task = exec.TraceTask ? exec.TraceTask : (exec.TraceTask = std::make_shared<TraceTaskState>());
    auto fail = [&task] {
        task->failed = true;
        task->completed = true;
    };
    // The address comes from settings: it must be an IP literal, never a name or options.
    const auto target = platform::IpAddress::Parse(ip);
    if (!target) {
        LogHelper::Error("[RUNCMD] Not tracing '" + ip + "': not an IP address");
        return fail();
    }
    const std::optional<platform::ProcessSpec> spec = command_ ? command_(*target) : std::nullopt;
    if (!spec) {
        LogHelper::Warn("[RUNCMD] Unsupported platform for a traceroute!");
        // Done but not failed, and nothing is stored, so the address still counts as missing
        // later.
        task->completed = true;
        return;
    }
    exec.Token = std::make_shared<platform::ProcessRunner>();
    auto lines = std::make_shared<std::vector<std::string>>();
    // Weak, so that a callback waiting to run does not keep the state alive after the registry.
    std::weak_ptr<State> weak = state_;
    const platform::NetStatus started = exec.Token->Start(
        *spec,
        [lines](const std::string& line) {
            if (lines->size() < kMaxOutputLines) lines->push_back(line);
        },
        [weak, lines, task, ip](const platform::ProcessExit& exit) {
            if (exit.exited) {
                if (const auto state = weak.lock()) state->Finish(TraceRouteLog::ParseLog(ip, *lines));
            } else {
                task->failed = true;
            }
            // Comes after Finish: once AnyTraceRunning turns false, the results are already
            // stored.
            task->completed = true;
        });
    if (!started) {
        LogHelper::Error("[RUNCMD] Traceroute to " + ip + " could not start: " + started.Error());
        fail();
    }
}

bool TraceRouteRegistry::AddRunningTrace(const std::string& ip, std::shared_ptr<TraceExec> exec) {
    for (const auto& entry : runningTraces_) {
        if (entry.first == ip) return false;
    }
    runningTraces_.emplace_back(ip, std::move(exec));
    return true;
}

bool TraceRouteRegistry::AnyTraceRunning() const {
    return std::any_of(runningTraces_.begin(), runningTraces_.end(), [](const auto& entry) {
        return entry.second && entry.second->TraceTask && !entry.second->TraceTask->IsCompleted();
    });
}

// Lets go of the runners' handles as well, so it belongs after AnyTraceRunning has returned false;
// stored results and listeners stay.
void TraceRouteRegistry::ClearRunningTraces() { runningTraces_.clear(); }

}  // namespace scrivora
