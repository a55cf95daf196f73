#pragma once
// A diagnostic scene component: when it starts it traces the route to each address of its
// list that has no result yet, in the background, and logs when all are done. Results
// and listeners live in the client's TraceRouteRegistry for the whole run, so a later
// scene traces only what is still missing. The addresses are settings, empty by default.
#include <memory>
#include <string>
#include <vector>

#include "net/diagnostics/TraceRouteRegistry.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

struct TraceRouteSettings {
    std::vector<std::string> IpsToTrace;  // IP literals; anything else is logged and skipped
    double PollRealSeconds = 0.1;         // how often the run looks whether all are done
};

class TraceRouteTest final : public platform::Component {
public:
    TraceRouteTest(TraceRouteRegistry& registry, TraceRouteSettings settings = {});

    const std::vector<std::string>& IpsToTrace() const { return settings_.IpsToTrace; }
    // The run step has logged its end line.
    bool RunFinished() const { return finished_; }

protected:
    void OnStarted() override;

private:
    platform::TimedStep Run();

    TraceRouteRegistry& registry_;
    TraceRouteSettings settings_;
    bool finished_ = false;
};

}  // namespace scrivora
