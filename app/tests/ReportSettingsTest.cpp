// The report settings from the environment: the local services' base as the default,
// specific addresses over it, secrets empty unless given, bad addresses ignored.
#include <gtest/gtest.h>

#include <map>

#include "app/reports/ReportSettings.h"

namespace scrivora {
namespace {

// Reads the settings from a map instead of the process environment. A name absent from the map
// gives nullopt, so it stays distinct from a name that is set to an empty string.
ReportSettings From(const std::map<std::string, std::string>& env, const std::string& fallback = {}) {
    return ReportSettings::FromEnvironment(
        [&](const std::string& name) -> std::optional<std::string> {
            const auto it = env.find(name);
            // The explicit optional is needed because nullopt and a string have no common type for
            // the conditional.
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        },
        fallback);
}

TEST(ReportSettingsTest, EnvironmentToSettings) {
    const auto local = From({{"SCRIVORA_SERVICES_URL", "http://127.0.0.1:8123/"},
                             {"SCRIVORA_TRACKER_CREDENTIAL", "Y3JlZA=="},
                             {"SCRIVORA_TRACKER_PROJECTS", "U,A,P,W"}});
    // The base ends in a slash, yet the joined endpoint has just one there, and the translation
    // base below loses it.
    EXPECT_EQ(local.tracker.issueEndpoint, "http://127.0.0.1:8123/rest/api/2/issue/");
    EXPECT_EQ(local.tracker.credential, "Y3JlZA==");
    EXPECT_EQ(local.tracker.projectKeys[1], "A");
    EXPECT_EQ(local.translation.baseUrl, "http://127.0.0.1:8123");
    EXPECT_TRUE(local.translation.authKey.empty()) << "secrets are empty unless given";

    const auto split = From({{"SCRIVORA_SERVICES_URL", "http://127.0.0.1:8123"},
                             {"SCRIVORA_TRACKER_URL", "https://tracker.example"},
                             {"SCRIVORA_TRANSLATE_URL", "https://translate.example"},
                             {"SCRIVORA_TRANSLATE_KEY", "k:fx"},
                             {"SCRIVORA_TRACKER_PROJECTS", "only,three,keys"}});
    EXPECT_EQ(split.tracker.issueEndpoint, "https://tracker.example/rest/api/2/issue/");
    // The specific addresses win over the services' base, which is set here too.
    EXPECT_EQ(split.translation.baseUrl, "https://translate.example");
    EXPECT_EQ(split.translation.authKey, "k:fx");
    // Three keys do not replace the list, where four did above: index 1 keeps its default instead
    // of becoming "three".
    EXPECT_EQ(split.tracker.projectKeys[1], JiraBridgeSettings{}.projectKeys[1]);

    // An address without a scheme is ignored. The fallback is a full endpoint and is used as it
    // stands, with no path added. Translation has no such fallback and stays empty.
    const auto none = From({{"SCRIVORA_TRACKER_URL", "tracker.example"}}, "https://fallback/rest/api/2/issue/");
    EXPECT_EQ(none.tracker.issueEndpoint, "https://fallback/rest/api/2/issue/");
    EXPECT_TRUE(none.translation.baseUrl.empty());
}

}  // namespace
}  // namespace scrivora
