// Puts a trace-route test on every splash load for the addresses of the setting; each is checked by
// the registry before it runs.
#include "client/TraceRouteWiring.h"

#include <cstdlib>
#include <string_view>

#include "app/startup/ClientStartup.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

TraceRouteSettings TraceRouteSettingsFromEnvironment(const TraceRouteLookup& lookup) {
    const char* value = lookup ? lookup("SCRIVORA_TRACE_IPS") : std::getenv("SCRIVORA_TRACE_IPS");
    TraceRouteSettings settings;
    // Each entry is checked by the registry (an IP literal, else logged and never run).
    std::string_view rest = value ? value : "";
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view entry = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
        if (!entry.empty()) settings.IpsToTrace.emplace_back(entry);
    }
    return settings;
}

TraceRouteWiring::TraceRouteWiring(platform::Runtime& runtime, TraceRouteRegistry& registry,
                                   TraceRouteSettings settings)
    : runtime_(runtime), registry_(registry), settings_(std::move(settings)) {
    onLoad_ = runtime.Scenes().SceneLoaded.SubscribeScoped([this](platform::Scene& scene, platform::LoadSceneMode) {
        if (scene.Name() != ClientStartup::SplashSceneName()) return;
        platform::SceneObject::Create(runtime_, "TraceRouteTest")->AddComponent<TraceRouteTest>(registry_, settings_);
    });
}

}  // namespace scrivora
