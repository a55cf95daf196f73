#pragma once
// What the traceroute diagnostics keep for a client's whole run: the latest result per
// address, the one-shot listeners waiting for an address's result, and the traceroutes of
// the current run, which the quit routine stops with TryStopAll. One per client context
// (the program has one), so test clients in one process do not share results.
//
// Threads: everything is called on the main thread. Each traceroute's output and exit
// arrive on its runner's thread, which stores the result under the registry's lock and
// hands the listener call to the main thread through its queue.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "net/diagnostics/RouteResult.h"
#include "net/diagnostics/TraceRouteCommand.h"
#include "platform/runtime/MainThreadQueue.h"

namespace scrivora {

// The background work of one traceroute; completed (or failed) counts as done for the run.
struct TraceTaskState {
    std::atomic<bool> completed{false};
    std::atomic<bool> failed{false};
    bool IsCompleted() const { return completed.load(); }
};

// One running traceroute: its task and the runner's handle of the command.
struct TraceExec {
    std::shared_ptr<TraceTaskState> TraceTask;
    std::shared_ptr<platform::ProcessRunner> Token;
    // "Task available: True / Token available: False".
    std::string ToString() const;
};

class TraceRouteRegistry {
public:
    using Listener = std::function<void(const RouteResult&)>;

    // Output lines kept per traceroute; the program prints one a hop (at most 30 and a
    // header), so more is something else and is dropped.
    static constexpr std::size_t kMaxOutputLines = 256;

    explicit TraceRouteRegistry(platform::MainThreadQueue& mainThread,
                                TraceCommandFactory command = &SystemTracerouteCommand);
    ~TraceRouteRegistry();  // kills what still runs, without results
    TraceRouteRegistry(const TraceRouteRegistry&) = delete;
    TraceRouteRegistry& operator=(const TraceRouteRegistry&) = delete;

    bool HasResultForIP(const std::string& ip) const;
    // Throws std::out_of_range for an address without a result.
    RouteResult GetResultForIP(const std::string& ip) const;
    // Replaces an earlier listener of the address; called once with the next result.
    void RegisterForResult(const std::string& ipToWatch, Listener listener);
    // Every result's summary in the order the addresses were first stored, joined by "\n".
    std::string GetSummary() const;
    // Kills every traceroute of the run that still runs; logs and goes on when one fails.
    void TryStopAll();

    // Starts the traceroute; the task in `exec` completes when the command has exited
    // (or at once, failed, when it cannot start).
    void RunTraceroute(const std::string& ip, TraceExec& exec);

    // The current run's traceroutes (main thread only).
    bool AddRunningTrace(const std::string& ip, std::shared_ptr<TraceExec> exec);
    bool AnyTraceRunning() const;
    void ClearRunningTraces();
    std::size_t RunningTraceCount() const { return runningTraces_.size(); }
    const std::vector<std::pair<std::string, std::shared_ptr<TraceExec>>>& RunningTraces() const {
        return runningTraces_;
    }

private:
    struct State;
    std::shared_ptr<State> state_;
    TraceCommandFactory command_;
    std::vector<std::pair<std::string, std::shared_ptr<TraceExec>>> runningTraces_;  // in start order
};

}  // namespace scrivora
