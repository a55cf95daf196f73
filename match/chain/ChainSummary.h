#pragma once
// One chain prepared for the round end (presentation, match vote, curation, accolades and
// the ending slides). Local only: never sent. Round-end code changes cached summaries in
// place, so the store hands them out shared.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/GameSpecialMode.h"
#include "match/chain/WordMatchVote.h"
#include "net/sync/SyncEnums.h"

namespace scrivora {

// One drawing of a chain and the guess made from it.
struct GameChainPart {
    std::uint8_t DrawerIdx = 0;
    std::int32_t GameDrawingId = 0;
    std::uint8_t GuesserIdx = 0;
    bool NoGuessSubmitted = false;
    std::string WordFromGuesser;

    bool operator==(const GameChainPart&) const = default;
};

class ChainSummary {
public:
    // How the start word came about.
    struct ChainStartInfo {
        std::string ChainStartWord;
        bool WasRandomWord = false;
        Platform Service = Platform::None;
        std::uint8_t WordAuthorIdx = 0;
        std::string WordAuthorName;

        bool IsStreamerWord() const { return !WasRandomWord && Service != Platform::None; }
    };

    // A uniform index in [0, exclusiveMax): the ordinary pseudo-random generator of the
    // game, injected so tests can script it.
    using IndexSource = std::function<std::int32_t(std::int32_t exclusiveMax)>;
    static constexpr int kMaxRandomCurationDraws = 127;

    // Shared with every shallow copy (Clone): the parts and the votes.
    std::shared_ptr<std::vector<GameChainPart>> ChainSegments = std::make_shared<std::vector<GameChainPart>>();
    std::shared_ptr<std::vector<WordMatchVote>> Votes = std::make_shared<std::vector<WordMatchVote>>();
    GameSpecialMode DrawingMode = GameSpecialMode::Normal;
    ChainStartInfo StartInfo;
    std::string ChainStarterId;
    std::uint8_t ChainStarterIdx = 0;
    bool VoteRequired = false;
    bool DidTrophyBadge = false;
    bool HasDrawingBeenCurated = false;
    std::int32_t CuratedDrawingIdxInActiveChain = 0;
    std::string CuratedRewardedPlayerId;

    // A shallow copy: the two lists are shared with this summary.
    std::shared_ptr<ChainSummary> Clone() const { return std::make_shared<ChainSummary>(*this); }
    // Same starter, same part count and same start information; votes, VoteRequired and
    // curation are not compared.
    bool Equals(const ChainSummary* other) const;
    // More than one part drawn by someone other than the starter.
    bool HasMultipleDrawingsFromOthers() const;
    // A random part drawn by someone other than the starter (in developer mode any part),
    // for a curation choice that is missing or out of range; -1 and false when none.
    bool TryGetRandomValidIdx(std::int32_t& validIdx, const IndexSource& randomIndex, bool devMode) const;
    std::string ToString() const;
};

}  // namespace scrivora
