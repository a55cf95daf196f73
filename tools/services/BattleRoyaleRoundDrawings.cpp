// The current round's submitted drawings per match; a repeated submission replaces the earlier one.
#include "tools/services/BattleRoyaleRoundDrawings.h"

#include <algorithm>

namespace scrivora {

// Keeps one round per match under a single mutex: Submit fills it, and ShipOf and ForShip search
// it linearly by player or ship. Both readers return copies, so their answers stay valid after the
// lock is released and a later round replaces the entries.
bool BattleRoyaleRoundDrawings::Submit(const std::string& matchId, std::int32_t round, const std::string& playerId,
                                       std::int32_t ship, std::vector<LineInformation> lines) {
    std::lock_guard lock(mutex_);
    Round& current = rounds_[matchId];
    // A match seen for the first time starts at number 0, so its first submission for round 1
    // passes here and sets the number below.
    if (round < current.number) return false;
    // With round 2 stored, a drawing for round 3 clears the list, and a late one for round 2 is
    // then refused above.
    if (round > current.number) current = Round{round, {}};
    auto same = std::find_if(current.entries.begin(), current.entries.end(),
                             [&](const Entry& e) { return e.playerId == playerId; });
    if (same != current.entries.end()) {
        // A repeated submission replaces the earlier one of the round.
        same->ship = ship;
        same->lines = std::move(lines);
        return true;
    }
    current.entries.push_back({playerId, ship, std::move(lines)});
    return true;
}

std::optional<std::int32_t> BattleRoyaleRoundDrawings::ShipOf(const std::string& matchId,
                                                              const std::string& playerId) const {
    std::lock_guard lock(mutex_);
    const auto round = rounds_.find(matchId);
    if (round == rounds_.end()) return std::nullopt;
    for (const Entry& e : round->second.entries)
        if (e.playerId == playerId) return e.ship;
    return std::nullopt;
}

ThumbNailResponse BattleRoyaleRoundDrawings::ForShip(const std::string& matchId, std::int32_t ship,
                                                     const std::string& askerId,
                                                     const std::vector<std::string>& existing) const {
    std::lock_guard lock(mutex_);
    ThumbNailResponse answer;
    const auto round = rounds_.find(matchId);
    if (round == rounds_.end()) return answer;
    for (const Entry& e : round->second.entries) {
        if (e.ship != ship || e.playerId == askerId) continue;
        if (std::find(existing.begin(), existing.end(), e.playerId) != existing.end()) continue;
        // Both lists grow together, so the same index names a player and their drawing.
        answer.uids.push_back(e.playerId);
        answer.drawings.push_back(LineInformationCollection{e.lines});
    }
    return answer;
}

}  // namespace scrivora
