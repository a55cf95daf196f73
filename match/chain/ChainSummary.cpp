// A chain prepared for the round end: comparisons, drawings by others and a random valid index.
#include "match/chain/ChainSummary.h"

namespace scrivora {
namespace {

// Compares two prepared chains, picks a random part for curation and renders a chain as one line
// of text. The random pick first needs enough parts drawn by others, then draws indices until one
// passes or the attempts run out. The part and vote lists sit behind shared pointers that may be
// null, so they are tested before use. The methods leave the summary unchanged.
const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

bool ChainSummary::Equals(const ChainSummary* other) const {
    if (other == nullptr) return false;
    if (ChainStarterIdx != other->ChainStarterIdx || ChainStarterId != other->ChainStarterId) return false;
    const std::size_t mine = ChainSegments ? ChainSegments->size() : 0;
    const std::size_t theirs = other->ChainSegments ? other->ChainSegments->size() : 0;
    // A null list and an empty one both count 0 parts, so the null test is needed to tell them
    // apart.
    if ((ChainSegments == nullptr) != (other->ChainSegments == nullptr) || mine != theirs) return false;
    const ChainStartInfo& a = StartInfo;
    const ChainStartInfo& b = other->StartInfo;
    return a.ChainStartWord == b.ChainStartWord && a.WasRandomWord == b.WasRandomWord && a.Service == b.Service &&
           a.WordAuthorIdx == b.WordAuthorIdx && a.WordAuthorName == b.WordAuthorName;
}

bool ChainSummary::HasMultipleDrawingsFromOthers() const {
    if (!ChainSegments) return false;
    int fromOthers = 0;
    for (const GameChainPart& part : *ChainSegments) {
        if (part.DrawerIdx != ChainStarterIdx) ++fromOthers;
    }
    return fromOthers > 1;
}

bool ChainSummary::TryGetRandomValidIdx(std::int32_t& validIdx, const IndexSource& randomIndex, bool devMode) const {
    validIdx = -1;
    if (!ChainSegments || ChainSegments->empty() || !randomIndex) return false;
    // With starter 0 and drawers 0, 1, 0 the count is 1, so the pick is refused outside developer
    // mode.
    if (!HasMultipleDrawingsFromOthers() && !devMode) return false;
    const auto count = static_cast<std::int32_t>(ChainSegments->size());
    // The cap ends the search even when the source keeps returning misses; the result is then
    // false and -1, although a valid part may exist.
    for (int draw = 0; draw < kMaxRandomCurationDraws; ++draw) {
        const std::int32_t idx = randomIndex(count);
        if (idx < 0 || idx >= count) continue;  // a source outside its range counts as a miss
        if (devMode || (*ChainSegments)[static_cast<std::size_t>(idx)].DrawerIdx != ChainStarterIdx) {
            validIdx = idx;
            return true;
        }
    }
    return false;
}

std::string ChainSummary::ToString() const {
    std::string votes;
    if (Votes) {
        for (const WordMatchVote& vote : *Votes) {
            if (!votes.empty()) votes += ",";
            votes += vote.ToString();
        }
    }
    return "[ChainSummary] ChainStarterID[Idx]: '" + ChainStarterId + "'[" + std::to_string(ChainStarterIdx) + "], " +
           "StartingWord: '" + StartInfo.ChainStartWord + "', " + "WasRandom: " + Bool(StartInfo.WasRandomWord) + ", " +
           "WasStreamer: " + Bool(StartInfo.IsStreamerWord()) + ", " +
           "AddtlGuesses: " + (ChainSegments ? std::to_string(ChainSegments->size()) : std::string()) + ", " +
           "VoteRequired: " + Bool(VoteRequired) + ", " + "Votes: " + votes;
}

}  // namespace scrivora
