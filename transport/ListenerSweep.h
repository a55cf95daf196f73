#pragma once
// The periodic pass both UDP listeners run over a snapshot of their connections: each
// connected one's resend pass, then disposal of those still pending (nothing heard after
// the hello) for longer than the pending time-out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "transport/ConnectionTypes.h"
#include "transport/ILogger.h"

namespace scrivora {

template <typename ServerConnection>
void SweepListenerConnections(const std::vector<std::shared_ptr<ServerConnection>>& connections, std::int64_t nowMs,
                              int pendingTimeoutMs, ILogger* logger) {
    for (const auto& connection : connections) {
        if (connection->State() != ConnectionState::Connected) continue;
        try {
            connection->ManageReliablePackets();
        } catch (...) {
            // One connection's failure does not stop the pass.
        }
    }
    std::vector<std::shared_ptr<ServerConnection>> expired;
    for (const auto& connection : connections) {
        if (connection->IsPending() && nowMs - connection->CreatedAtMs() > pendingTimeoutMs)
            expired.push_back(connection);
    }
    if (!expired.empty() && logger != nullptr)
        logger->WriteInfo("Dropping " + std::to_string(expired.size()) +
                          " connection(s) that sent nothing after their hello");
    for (const auto& connection : expired) connection->Dispose();
}

}  // namespace scrivora
