#pragma once
// The report client's settings: the tracker's address, credential and project keys, the
// translation service's address and key. They come from the environment (readable only by
// the user, unlike a command line), which scripts/play.sh fills for the local services:
//
//   SCRIVORA_SERVICES_URL        base of the local services; the tracker and the translator
//                                default to it ("http://127.0.0.1:8123")
//   SCRIVORA_TRACKER_URL         the tracker's base (scheme and host), else the above, else
//                                the installed ServiceEndpoints' JIRA_SERVER_ADDRESS
//   SCRIVORA_TRACKER_CREDENTIAL  Base64 of "account:api token"; empty: not configured
//   SCRIVORA_TRACKER_PROJECTS    the four project keys, comma-separated, in the order
//                                user issues, automatic issues, player reports, word lists
//   SCRIVORA_TRANSLATE_URL       the translator's base, else SCRIVORA_SERVICES_URL
//   SCRIVORA_TRANSLATE_KEY       the translator's key; empty: not configured
//
// An address without "http://" or "https://" is ignored with a warning.
#include <functional>
#include <optional>
#include <string>

#include "app/reports/DeepLBridge.h"
#include "app/reports/JiraBridge.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

struct ReportSettings {
    JiraBridgeSettings tracker;
    DeepLSettings translation;

    using EnvironmentLookup = Callback<std::optional<std::string>(const std::string& name)>;
    // `fallbackIssueEndpoint`: the tracker's create address when the environment names none.
    static ReportSettings FromEnvironment(const EnvironmentLookup& environment,
                                          const std::string& fallbackIssueEndpoint = {});
    static EnvironmentLookup ProcessEnvironment();
};

}  // namespace scrivora
