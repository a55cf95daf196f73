// Reads the report settings from the environment; an address without an HTTP scheme is treated as
// not set.
#include "app/reports/ReportSettings.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/log/LogHelper.h"

namespace scrivora {

namespace {

// The address without trailing slashes, or empty when it names no HTTP scheme.
std::string BaseAddress(const std::optional<std::string>& value, const char* name) {
    // Unset and empty are treated alike and without a warning, so an optional variable can be left
    // blank.
    if (!value || value->empty()) return {};
    std::string base = *value;
    if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0) {
        LogHelper::Warn(std::string("[Reports] Ignoring ") + name + ": an address must start with http:// or https://");
        return {};
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

ReportSettings ReportSettings::FromEnvironment(const EnvironmentLookup& environment,
                                               const std::string& fallbackIssueEndpoint) {
    // An empty lookup answers every name with nullopt, which leaves the defaults and fallbacks in
    // place.
    const auto get = [&](const char* name) { return environment ? environment(name) : std::nullopt; };
    ReportSettings settings;
    const std::string services = BaseAddress(get("SCRIVORA_SERVICES_URL"), "SCRIVORA_SERVICES_URL");
    std::string tracker = BaseAddress(get("SCRIVORA_TRACKER_URL"), "SCRIVORA_TRACKER_URL");
    if (tracker.empty()) tracker = services;
    // The fallback is already a full create address and is used unchanged; a base from the
    // environment gets the path appended. The base has lost its trailing slashes, so the join has
    // exactly one.
    settings.tracker.issueEndpoint = tracker.empty() ? fallbackIssueEndpoint : tracker + "/rest/api/2/issue/";
    settings.tracker.credential = get("SCRIVORA_TRACKER_CREDENTIAL").value_or("");
    if (const auto projects = get("SCRIVORA_TRACKER_PROJECTS"); projects && !projects->empty()) {
        std::vector<std::string> keys;
        std::istringstream list(*projects);
        for (std::string key; std::getline(list, key, ',');) keys.push_back(key);
        // The keys are taken all together or not at all, so a wrong count leaves the default keys
        // whole. "A,B,C,D" gives four; "A,B,C" gives three and is ignored.
        if (keys.size() == settings.tracker.projectKeys.size()) {
            for (std::size_t i = 0; i < keys.size(); ++i) settings.tracker.projectKeys[i] = keys[i];
        } else {
            LogHelper::Warn("[Reports] Ignoring SCRIVORA_TRACKER_PROJECTS: it must name four project keys");
        }
    }
    std::string translator = BaseAddress(get("SCRIVORA_TRANSLATE_URL"), "SCRIVORA_TRANSLATE_URL");
    // Unlike the tracker, the translator has no further fallback: with neither variable usable the
    // base stays empty.
    settings.translation.baseUrl = translator.empty() ? services : translator;
    settings.translation.authKey = get("SCRIVORA_TRANSLATE_KEY").value_or("");
    return settings;
}

ReportSettings::EnvironmentLookup ReportSettings::ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // The text is copied into a string at once, because a later change to the environment may
        // invalidate the pointer.
        const char* value = std::getenv(name.c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
}

}  // namespace scrivora
