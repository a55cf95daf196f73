// Collects accolade candidates per player and picks at most one per player at match end, ties kept
// in player order.
#include "match/accolades/AccoladeTracker.h"

#include <algorithm>
#include <unordered_set>

#include "core/log/LogHelper.h"

namespace scrivora {
namespace {

using Info = AccoladeTracker::AccoladeDistributionInfo;

// Candidates of one accolade: a missing value is smaller than any present one; two present
// values compare with CompareTo (values that are not both numeric are equal).
int CompareValues(const AccoladeTracker::Values& a, const AccoladeTracker::Values& b) {
    // With one value missing the difference decides: present against missing gives 1 - 0 = 1, the
    // reverse gives -1, and two missing values tie at 0.
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    return a->CompareTo(*b);
}

}  // namespace

// Leaves exactly the given players, each with an empty list. Having an entry is what makes someone
// a player of the match for AddNewAccolade, so this must run before candidates are added.
void AccoladeTracker::ConfigureForNewGame(const std::vector<std::string>& playerIds) {
    const std::unordered_set<std::string> keep(playerIds.begin(), playerIds.end());
    // The ids are gathered first because erasing from the map while looping over it would disturb
    // the iteration.
    std::vector<std::string> gone;
    for (const auto& [id, list] : awarded_) {
        if (!keep.contains(id)) gone.push_back(id);
    }
    for (const std::string& id : gone) awarded_.erase(id);
    for (const std::string& id : playerIds) awarded_[id].clear();
}

// The first candidate of an accolade stays: a later one for the same player is ignored, even with
// a better value. Accolades without a definition are ignored silently, so the definitions must be
// loaded beforehand.
void AccoladeTracker::AddNewAccolade(const std::string& playerId, AccoladeEnum newAccolade, Values values) {
    if (!definitions_.Defines(newAccolade)) return;
    if (!awarded_.contains(playerId)) {
        LogHelper::Warn("Not adding accolade " + EnumToString(newAccolade) + " for player '" + playerId +
                        "', who is not a player of this match");
        return;
    }
    std::vector<AwardedAccolade>& list = awarded_[playerId];
    for (const AwardedAccolade& held : list) {
        if (held.Accolade == newAccolade) return;
    }
    list.push_back(AwardedAccolade{newAccolade, std::move(values)});
}

// Works in four steps: collect the candidates, rank them within each accolade, order them all by
// weight, then hand them out from the front. The tracker itself is not changed.
WireOrderedMap<std::string, AccoladeTracker::AwardedAccolade> AccoladeTracker::GetAccoladeDistribution() const {
    std::vector<Info> collected;
    for (const auto& [id, list] : awarded_) {
        // The 0 is a placeholder until the ranking below. PlayerNick receives the player's id,
        // which later serves as the result's key.
        for (const AwardedAccolade& candidate : list) collected.push_back(Info{candidate, id, 0});
    }

    // Rank each accolade on its own, stably, so ties keep the tracker's player order.
    std::vector<AccoladeEnum> accolades;
    for (const Info& info : collected) {
        if (std::find(accolades.begin(), accolades.end(), info.Accolade.Accolade) == accolades.end())
            accolades.push_back(info.Accolade.Accolade);
    }
    for (AccoladeEnum accolade : accolades) {
        // These pointers lead into collected, so it must neither grow nor be reordered until the
        // ranking is done.
        std::vector<Info*> same;
        for (Info& info : collected) {
            if (info.Accolade.Accolade == accolade) same.push_back(&info);
        }
        const AccoladeInfo* definition = definitions_.Find(accolade);
        const bool higherIsBetter = definition == nullptr || definition->HigherIsBetter;
        std::stable_sort(same.begin(), same.end(), [higherIsBetter](const Info* a, const Info* b) {
            const int order = CompareValues(a->Accolade.AccoladeSmartVals, b->Accolade.AccoladeSmartVals);
            // Strict comparisons make a tie false both ways, as the sort requires, and leave tied
            // candidates in their earlier order.
            return higherIsBetter ? order > 0 : order < 0;
        });
        // Ranks start at 1 and ties still get different ones: values 5, 5, 3 rank 1, 2, 3.
        // Starting at 0 would make the weight of the best candidate 0 whatever its rarity.
        for (std::size_t i = 0; i < same.size(); ++i) same[i]->OrderOfBestness = static_cast<int>(i) + 1;
    }

    // The smaller weight goes first. The best VeryRare candidate weighs (11 - 10) * 1 = 1 and the
    // third best 3, still ahead of the best Rare one at 4; the best Common one weighs 9.
    auto weight = [this](const Info& info) {
        const AccoladeInfo* definition = definitions_.Find(info.Accolade.Accolade);
        const long long rarity = definition != nullptr ? static_cast<long long>(definition->Rarity) : 0;
        return (11 - rarity) * info.OrderOfBestness;
    };
    std::stable_sort(collected.begin(), collected.end(), [&weight](const Info& a, const Info& b) {
        const bool aHas = a.Accolade.AccoladeSmartVals != nullptr;
        const bool bHas = b.Accolade.AccoladeSmartVals != nullptr;
        // Candidates with a value come before those without one, whatever their weights.
        if (aHas != bHas) return aHas;
        return weight(a) < weight(b);
    });

    WireOrderedMap<std::string, AwardedAccolade> result;
    std::unordered_set<AccoladeEnum> awarded;
    for (const Info& info : collected) {
        // Skips players already served and accolades already given, so in this pass a player and
        // an accolade each appear at most once.
        if (result.contains(info.PlayerNick) || awarded.contains(info.Accolade.Accolade)) continue;
        result.insert_or_assign(info.PlayerNick, info.Accolade);
        awarded.insert(info.Accolade.Accolade);
    }
    // A player whose every candidate went to others still gets the first of them.
    for (const auto& [id, list] : awarded_) {
        // If A and B both hold only the same accolade and A comes first, B was skipped above and
        // receives it here as well, so an accolade can be awarded twice. A player without
        // candidates gets no entry.
        if (result.contains(id) || list.empty()) continue;
        // collected is already sorted, so the first match is the player's best placed candidate.
        for (const Info& info : collected) {
            if (info.PlayerNick == id) {
                result.insert_or_assign(id, info.Accolade);
                break;
            }
        }
    }
    return result;
}

std::shared_ptr<AccoladeMessages::AccoladeState> AccoladeTracker::GetAccoladeState() const {
    auto state = std::make_shared<AccoladeMessages::AccoladeState>();
    // The lists are copied but their values stay shared with the tracker through the pointers.
    for (const auto& [id, list] : awarded_) state->Accolades.insert_or_assign(id, list);
    return state;
}

void AccoladeTracker::ImportAccoladeState(const AccoladeMessages::AccoladeState& state) {
    std::vector<std::string> ids;
    for (const auto& [id, list] : state.Accolades) ids.push_back(id);
    // Players absent from the state lose their entries, and an empty state removes everyone. The
    // rest start with cleared lists that the loop below replaces.
    ConfigureForNewGame(ids);
    for (const auto& [id, list] : state.Accolades) {
        std::vector<AwardedAccolade> kept;
        for (const AwardedAccolade& candidate : list) {
            if (definitions_.Defines(candidate.Accolade)) {
                kept.push_back(candidate);
            } else {
                LogHelper::Warn("Dropping imported accolade " + EnumToString(candidate.Accolade) + " of '" + id +
                                "': it has no definition here");
            }
        }
        // A player whose candidates were all dropped keeps an empty list and so remains a player
        // of the match.
        awarded_[id] = std::move(kept);
    }
}

}  // namespace scrivora
