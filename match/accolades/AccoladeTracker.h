#pragma once
// The accolade candidates of one client's match, by player id, and the distribution that
// picks at most one accolade per player at match end. Players keep the order in which they
// were added, and every pass follows it, so the distribution is a function of the lists.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "match/accolades/AccoladeDictionary.h"
#include "match/accolades/AccoladeMessages.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora {

class AccoladeTracker {
public:
    using AwardedAccolade = AccoladeMessages::AwardedAccolade;
    using Values = std::shared_ptr<AccoladeMessages::AwardedAccoladeValues>;

    // A working record of the distribution.
    struct AccoladeDistributionInfo {
        AwardedAccolade Accolade;
        std::string PlayerNick;   // the id of the player who holds the candidate
        int OrderOfBestness = 0;  // rank among the candidates of the same accolade, 1 = best
    };

    // The definitions the candidates are checked and weighed against; outlives this.
    explicit AccoladeTracker(const AccoladeDictionary& definitions) : definitions_(definitions) {}

    // Keeps only the given players, each with an empty list, in the given order.
    void ConfigureForNewGame(const std::vector<std::string>& playerIds);
    // Adds a candidate once per player and accolade (the first value stays). An accolade
    // without definition is dropped; an id the tracker does not hold is logged and
    // ignored, since reports name their sender.
    void AddNewAccolade(const std::string& playerId, AccoladeEnum newAccolade, Values values = nullptr);
    // The awarded accolade of each player who gets one.
    WireOrderedMap<std::string, AwardedAccolade> GetAccoladeDistribution() const;
    std::shared_ptr<AccoladeMessages::AccoladeState> GetAccoladeState() const;
    // Replaces the content with the state's; candidates this client does not define are
    // dropped, so later ranking and text lookups only meet defined accolades.
    void ImportAccoladeState(const AccoladeMessages::AccoladeState& state);

    const WireOrderedMap<std::string, std::vector<AwardedAccolade>>& AwardedToPlayerId() const { return awarded_; }

private:
    const AccoladeDictionary& definitions_;
    WireOrderedMap<std::string, std::vector<AwardedAccolade>> awarded_;
};

}  // namespace scrivora
