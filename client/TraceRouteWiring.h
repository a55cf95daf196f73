#pragma once
// The start-up's route diagnostics: every load of the splash scene puts a TraceRouteTest
// on it over the client's registry, tracing the addresses of the setting
// SCRIVORA_TRACE_IPS (IP literals separated by commas; unset: none, and the run only logs
// its start and end lines). The registry keeps the results for the run, so a later load
// traces only what is still missing; the quit routine stops what still runs.
#include <functional>

#include "net/diagnostics/TraceRouteTest.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/SceneManager.h"

namespace scrivora {

namespace platform {
class Runtime;
}  // namespace platform

using TraceRouteLookup = std::function<const char*(const char* name)>;
// `lookup` none: the process environment.
TraceRouteSettings TraceRouteSettingsFromEnvironment(const TraceRouteLookup& lookup = {});

class TraceRouteWiring {
public:
    TraceRouteWiring(platform::Runtime& runtime, TraceRouteRegistry& registry, TraceRouteSettings settings);

private:
    platform::Runtime& runtime_;
    TraceRouteRegistry& registry_;
    TraceRouteSettings settings_;
    platform::Event<platform::Scene&, platform::LoadSceneMode>::Scoped onLoad_;
};

}  // namespace scrivora
