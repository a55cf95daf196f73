#pragma once
// The accolades of an ML match (every player draws a prompt, a classifier judges): the
// chat step, the full drawing step with the speed drawer, and the timing step. The ML
// round manager merges every report of a spawned ML player with PersistClientData and, on
// the host at match end, calls EvaluateDataOnGameEnd. One per client (MatchContext),
// emptied by the match data reset. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "match/accolades/parsing/CommonAccoladeParser.h"

namespace scrivora {

class MLAccoladeParser {
public:
    void PersistClientData(const std::string& playerId, std::int32_t drawingId,
                           const AccoladeMessages::ClientAccoladeData& clientData);
    // The host's match end; a failing step is logged and earlier candidates stay.
    void EvaluateDataOnGameEnd(RoundManager& mlRM);
    std::optional<std::string> Evaluate(const AccoladeMatchView& view, const AccoladeSources& sources);
    void ResetData() { records_.Clear(); }
    PlayerPersistedData& GetDataForPlayer(const std::string& playerId) { return records_.Get(playerId); }
    void DumpDataToConsole() const {}

private:
    AccoladeRecords<PlayerPersistedData> records_;
};

}  // namespace scrivora
