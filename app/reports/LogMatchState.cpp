// Writes one log line per frame summing up the relay match: players, connected presences and the
// host.
#include "app/reports/LogMatchState.h"

#include "core/log/LogHelper.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/ModeState.h"

namespace scrivora {

std::string LogMatchState::Summary() const {
    // Both conditions are asked before any other source, so outside a running relay match nothing
    // else is read.
    if (!sources_.relayConnected() || !sources_.inRelayMatchScene()) return {};
    std::string lines = "PlayersCount at start of game: " + std::to_string(sources_.playersAtStartOfGame()) + "\n";
    lines +=
        "Currently connected Skiff Client RemotePresences Count: " + std::to_string(sources_.remotePresenceCount());
    if (const auto host = sources_.hostFromGameSpec()) {
        const auto name = sources_.presenceUserName(host->PlayfabUserId);
        // The host counts as local only when a presence with a user name was found for it; without
        // one the line reads False even if the ids match.
        const bool local = name && sources_.ownPlayerId() == host->PlayfabUserId;
        lines += "\nHost Player: " + host->ToString() + ", Nick: " + name.value_or("") +
                 ", IsLocalPlayer: " + (local ? "True" : "False");
    }
    const ModeState* state = sources_.activeModeState();
    // This line is written without an active mode too, and then ends after its label.
    lines += "\nDumped State: " + (state != nullptr ? state->Dumped(false) : std::string());
    return lines;
}

void LogMatchState::Log() const {
    const std::string summary = Summary();
    // Skipping the empty summary keeps idle frames from adding blank log lines.
    if (!summary.empty()) LogHelper::Debug(summary);
}

}  // namespace scrivora
