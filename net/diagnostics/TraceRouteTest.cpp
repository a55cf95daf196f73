// Traces the route to each listed address without a result yet, in the background.
#include "net/diagnostics/TraceRouteTest.h"

#include <sstream>

#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

TraceRouteTest::TraceRouteTest(TraceRouteRegistry& registry, TraceRouteSettings settings)
    : registry_(registry), settings_(std::move(settings)) {}

void TraceRouteTest::OnStarted() { Component::StartStep(Run()); }

platform::TimedStep TraceRouteTest::Run() {
    platform::Runtime& runtime = GetRuntime();
    LogHelper::Debug("====== [Starting TraceRoutes to " + std::to_string(settings_.IpsToTrace.size()) +
                     " hosts] ======");
    const double start = runtime.UnscaledTime();
    for (const std::string& ip : settings_.IpsToTrace) {
        if (registry_.HasResultForIP(ip)) continue;
        auto exec = std::make_shared<TraceExec>();
        exec->TraceTask = std::make_shared<TraceTaskState>();
        if (!registry_.AddRunningTrace(ip, exec)) {
            // The list must not repeat an address: the run ends here, and what was started
            // keeps running until it ends or the quit stops it.
            LogHelper::Error("An item with the same key has already been added. Key: " + ip);
            co_return;
        }
        registry_.RunTraceroute(ip, *exec);
    }
    co_await platform::WaitRealSeconds(settings_.PollRealSeconds);
    while (registry_.AnyTraceRunning()) co_await platform::WaitRealSeconds(settings_.PollRealSeconds);
    std::ostringstream seconds;
    seconds << (runtime.UnscaledTime() - start);
    LogHelper::Debug("====== [All TraceRoutes done in " + seconds.str() + " sec] ======");
    registry_.ClearRunningTraces();
    finished_ = true;
}

}  // namespace scrivora
