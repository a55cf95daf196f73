#pragma once
// The drawings submitted in the current round of each battle-royale match, with the ship
// of each submitter: what the "/thumbs" route answers from. The submission route puts a
// drawing in (Submit); a higher round number drops the older round's drawings. Safe to use
// from the server's threads.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "modes/ai/royale/BattleRoyaleRecords.h"

namespace scrivora {

class BattleRoyaleRoundDrawings {
public:
    // A round older than the match's current one is refused (false).
    bool Submit(const std::string& matchId, std::int32_t round, const std::string& playerId, std::int32_t ship,
                std::vector<LineInformation> lines);
    // The ship the player submitted on this round, or none.
    std::optional<std::int32_t> ShipOf(const std::string& matchId, const std::string& playerId) const;
    // The drawings of this round on `ship`, in submission order, leaving out the asker's
    // own and those the asker already shows.
    ThumbNailResponse ForShip(const std::string& matchId, std::int32_t ship, const std::string& askerId,
                              const std::vector<std::string>& existing) const;

private:
    struct Entry {
        std::string playerId;
        std::int32_t ship = 0;
        std::vector<LineInformation> lines;
    };
    struct Round {
        std::int32_t number = 0;
        std::vector<Entry> entries;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Round> rounds_;
};

}  // namespace scrivora
