#pragma once
// The chains of the running match, keyed by (starter index, game round), and the
// summaries built from them for the round end. One store per client (MatchContext): the
// host fills it as the game runs, a client mirrors the host's state broadcasts, and a
// rejoining client imports the host's whole store (GameChainState).
//
// Chain rules, checked only by the two adding operations (creating a chain and importing
// a state do not check them):
//   1. the first segment is a chain start;
//   2. no two neighbouring segments are of the same class;
//   3. segments are added only at the end (no holes);
//   4. a stored segment keeps its class; it is only updated with data of its own class.
// Segments are shared: lookups hand out the stored objects. Main thread only; nothing
// throws for missing data.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "match/chain/ChainSummary.h"
#include "match/chain/GameChainIdentifier.h"
#include "match/chain/GameChainSegments.h"
#include "match/chain/GameChainState.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora {

class GameChainLookup {
public:
    using Identifier = GameChainIdentifier;
    using Segment = std::shared_ptr<GameChainSegment>;
    using Chain = std::vector<Segment>;

    // A starter of a round's summaries: the player index and its account id.
    struct StarterOfRound {
        std::uint8_t PlayerIndex = 0;
        std::string AccountId;
    };

    // Drops any chain under the key and stores one holding only chainStart (unchecked).
    void CreateNewChainForPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound, Segment chainStart);
    // Appends, or updates the last segment when it is of toAdd's class; false when nothing
    // changed or the chain is missing (nothing is created).
    bool AddAtEndOfChainByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound, const Segment& toAdd);
    // Puts toAdd at a position (a client mirroring the host); creates an empty chain first
    // when there is none, which stays even when toAdd is refused.
    bool AddAtIdxOfChainByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound, std::uint8_t segmentIdx,
                                    const Segment& toAdd);
    void RemoveLastElementOnChain(std::uint8_t pIdx, std::uint32_t majorRound);
    // Empties the chains and the summaries (leaving a match).
    void Clear();

    std::int32_t GetChainLengthByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound) const;
    // The stored chain itself, or null.
    const Chain* TryGetChainByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound) const;
    bool TryGetChainElementByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound, std::uint8_t segmentIdx,
                                       Segment& segment) const;
    // The first segment as a chain start; false (and null) also when it is not one.
    bool TryGetFirstChainElementByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound,
                                            const IGameChainStart*& chainStart) const;
    bool TryGetLastChainElementByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound, Segment& segment,
                                           std::int32_t& idxInChain) const;
    // The last guess, searching from the end; false for a missing chain, one of two
    // segments or fewer, or one without a guess.
    bool TryGetLastGuessInChain(std::uint8_t pIdx, std::uint32_t majorRound,
                                std::shared_ptr<GameWord>& lastGuess) const;
    bool IsLastElementInChainOfPlayerIdxWord(std::uint8_t pIdx, std::uint32_t majorRound) const;
    bool IsLastElementInChainOfPlayerIdxDrawing(std::uint8_t pIdx, std::uint32_t majorRound) const;

    // The starters of the round's chains, in the order their keys were first stored.
    std::vector<std::uint8_t> GetChainOwners(std::uint32_t majorRound) const;
    // The first segment of every non-empty chain of the round that begins with a start.
    std::vector<const IGameChainStart*> GetChainStarts(std::uint32_t majorRound) const;
    std::vector<std::int32_t> GetAllDrawingIds() const;
    // (prompt, drawing id) of every drawing at position 1 or later by player pid: the
    // prompt is the start word or the guess before it.
    std::vector<std::pair<std::string, std::int32_t>> GetAllDrawingIds(std::uint8_t pid) const;

    // A start, at least one more segment and at least one guess.
    bool IsChainValid(std::uint32_t majorTurn, std::uint8_t pIdx) const;
    // A fresh summary, not cached; null when the chain is not valid.
    std::shared_ptr<ChainSummary> TryBuildChainSummary(std::uint32_t majorTurn, std::uint8_t pIdx,
                                                       const std::string& starterId) const;
    // The cached summary, else a new one, cached on success.
    std::shared_ptr<ChainSummary> TryGetChainSummary(std::uint32_t majorTurn, std::uint8_t starterIdx,
                                                     const std::string& starterId);
    // The round's cached summaries, in the order their keys were first cached.
    std::vector<std::shared_ptr<ChainSummary>> GetSummariesForRound(std::uint32_t majorTurn) const;
    // Rebuilds the round's summaries for the starters given; each rebuilt summary keeps the
    // votes and curation of the one it replaces, and one whose chain became invalid goes.
    void BuildAllSummariesForRound(std::uint32_t majorTurn, const std::vector<StarterOfRound>& players);

    // A readable dump of the round's chains for the log.
    std::string GetChainDumped(std::uint32_t majorRoundFilter) const;
    // Every chain of every round (the same segment objects); summaries are not exported.
    std::shared_ptr<CommonGameModeMessages::GameChainState> ExportState() const;
    // Replaces every chain with the state's, unchecked; the summaries stay.
    void ImportState(const CommonGameModeMessages::GameChainState& state);
    // Replaces only the chains the state carries (one part of a resync sent in parts).
    void MergeState(const CommonGameModeMessages::GameChainState& state);

    std::size_t ChainCount() const { return chains_.size(); }

private:
    Chain* Find(std::uint8_t pIdx, std::uint32_t majorRound);
    const Chain* Find(std::uint8_t pIdx, std::uint32_t majorRound) const;

    WireOrderedMap<Identifier, Chain> chains_;
    WireOrderedMap<Identifier, std::shared_ptr<ChainSummary>> summaries_;
};

}  // namespace scrivora
