#pragma once
// The battle-royale connector's dependencies for tests: the HTTP client, the service's
// address and the session ticket the test gives, and the logs' flag (a named null when the
// test does not watch it). An empty ticket source stands for a signed-out player.
#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "core/RequiredHook.h"
#include "modes/ai/royale/BattleRoyaleConnector.h"

namespace scrivora::testsupport {

inline BattleRoyalConnectorDependencies BattleRoyalTestDeps(
    platform::HttpClient& http, std::function<std::string()> baseUrl, std::function<std::string()> ticket,
    std::function<void(const std::string& reason)> markShouldSendLogs = {},
    std::chrono::milliseconds attemptTimeout = std::chrono::milliseconds(10'000), double statsRetryDelaySeconds = 1.0) {
    BattleRoyalConnectorDependencies deps{http};
    deps.baseUrl = std::move(baseUrl);
    if (ticket) deps.sessionTicket = std::move(ticket);
    else
        deps.sessionTicket = [] { return std::string(); };
    if (markShouldSendLogs) deps.markShouldSendLogs = std::move(markShouldSendLogs);
    else
        deps.markShouldSendLogs = NullSeam{"test: no logs are sent"};
    deps.attemptTimeout = attemptTimeout;
    deps.statsRetryDelaySeconds = statsRetryDelaySeconds;
    return deps;
}

}  // namespace scrivora::testsupport
