// The running match's chains by starter and round, and the round-end summaries built from them;
// imported chains without a start are allowed.
#include "match/chain/GameChainLookup.h"

#include "core/log/LogHelper.h"
#include "core/text/StringExtensions.h"
#include "net/party/ModeState.h"

namespace scrivora {
namespace {

// Stores the chains by starter and round, grows them one segment at a time and turns finished ones
// into summaries for the round end. Segments enter through creation, the two adding operations or
// a state import, and each of these paths keeps null segments out, which is why later code
// dereferences stored segments without a test. Building a summary runs the validity check first,
// then pairs each drawing with the guess after it. Summaries live in a second map that changes to
// the chains do not touch, so a cached one stays as it was until the round is rebuilt or
// everything is cleared.
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A word of nothing but whitespace prints as a visible marker, so an empty guess still shows up in
// the dump.
std::string DumpWord(const std::string& word) {
    std::string trimmed = Trimmed(word);
    return trimmed.empty() ? std::string("<blank>") : trimmed;
}

// Tries the known segment classes in turn and falls back to the segment's own text for any other
// class.
std::string DumpSegment(const GameChainSegment& segment) {
    if (const auto* picked = dynamic_cast<const GameChainStartPickedWord*>(&segment)) {
        return "(StartWord: '" + DumpWord(picked->ChainStartWord) + "', Self-picked)";
    }
    if (const auto* proposed = dynamic_cast<const GameChainStartProposedWord*>(&segment)) {
        return "(StartWord: '" + DumpWord(proposed->ChainStartWord) +
               "', AuthorIdx: " + std::to_string(proposed->ProposedWordAuthorIdx) + ")";
    }
    if (const auto* stream = dynamic_cast<const GameChainStartStreamProposedWord*>(&segment)) {
        return "(StartWord: '" + DumpWord(stream->ChainStartWord) + "', Author: " + stream->AuthorName + "[" +
               StreamPlatformName(stream->StreamPlatform) + "])";
    }
    if (const auto* word = dynamic_cast<const GameWord*>(&segment)) {
        return "(Word: '" + DumpWord(word->Word) + "', WriterIdx: " + std::to_string(word->WordAuthorIdx) + ")";
    }
    if (const auto* drawing = dynamic_cast<const GameDrawing*>(&segment)) {
        return "(Image " + std::to_string(drawing->DrawingId) + ", DrawerIdx: " + std::to_string(drawing->DrawerIdx) +
               ")";
    }
    return segment.ToString();
}

void CannotStart(std::uint8_t pIdx, const GameChainSegment& toAdd) {
    LogHelper::Error("[" + std::to_string(pIdx) + "] Cannot start a chain with segment of type '" +
                     std::string(toAdd.ClassName()) + "'");
}

}  // namespace

// The cast only removes the const that the lookup adds; the map itself is not const here. The
// pointer leads to the stored chain, so changes made through it change the store, and it is null
// when the key is absent.
GameChainLookup::Chain* GameChainLookup::Find(std::uint8_t pIdx, std::uint32_t majorRound) {
    return const_cast<Chain*>(chains_.find_value(Identifier{pIdx, majorRound}));
}

const GameChainLookup::Chain* GameChainLookup::Find(std::uint8_t pIdx, std::uint32_t majorRound) const {
    return chains_.find_value(Identifier{pIdx, majorRound});
}

// A null start leaves an empty chain under the key. The key then exists, so the adding operations
// find the chain, but they accept nothing except a chain start as its first segment. A summary
// already cached under the same key is left alone.
void GameChainLookup::CreateNewChainForPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound, Segment chainStart) {
    Chain chain;
    if (chainStart) chain.push_back(std::move(chainStart));
    chains_.insert_or_assign(Identifier{pIdx, majorRound}, std::move(chain));
}

bool GameChainLookup::AddAtEndOfChainByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound, const Segment& toAdd) {
    if (!toAdd) return false;
    Chain* chain = Find(pIdx, majorRound);
    if (chain == nullptr) {
        LogHelper::Warn("[" + std::to_string(pIdx) + "] No local chain available for round " +
                        std::to_string(majorRound) + ". Not updating ...");
        return false;
    }
    // The chain exists but holds nothing, for example after its only segment was removed, so the
    // rule for the first segment applies here as well.
    if (chain->empty()) {
        if (AsChainStart(toAdd.get()) == nullptr) {
            CannotStart(pIdx, *toAdd);
            return false;
        }
        chain->push_back(toAdd);
        return true;
    }
    GameChainSegment& last = *chain->back();
    // Equal data reports false, so a caller can tell a repeated submission from a real change.
    if (last.IsEqualTo(*toAdd)) return false;
    // Updating in place keeps neighbours of different classes and leaves the length as it was: a
    // start and drawing 7, then drawing 9, is still two segments. The object is shared, so whoever
    // already holds this segment sees the new data too.
    if (last.SameClassAs(*toAdd)) {
        last.Update(*toAdd);  // a second word (or drawing) for the same turn replaces the first
        return true;
    }
    chain->push_back(toAdd);
    return true;
}

bool GameChainLookup::AddAtIdxOfChainByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound, std::uint8_t segmentIdx,
                                                 const Segment& toAdd) {
    const Identifier key{pIdx, majorRound};
    // The chain must exist before the lookup on the next line, whose result is dereferenced
    // without a null test.
    if (!chains_.contains(key)) chains_.insert_or_assign(key, Chain{});
    Chain& chain = *Find(pIdx, majorRound);
    if (!toAdd) return false;
    if (chain.empty() && AsChainStart(toAdd.get()) == nullptr) {
        CannotStart(pIdx, *toAdd);
        return false;
    }
    const std::size_t length = chain.size();
    // Position equal to the length appends and a lower one updates. With two segments, position 1
    // updates, 2 appends and 3 is refused because it would leave a gap.
    if (segmentIdx > length) {
        LogHelper::Error("[" + std::to_string(pIdx) + "] Unable to add segment at pos " + std::to_string(segmentIdx) +
                         ". We only have " + std::to_string(length) + " segments and we don't support holes.");
        return false;
    }
    if (segmentIdx == length) {
        // Unlike adding at the end, a neighbour of the same class is refused here rather than
        // updated: the position names a new slot, and the existing segment has its own position
        // through which it can be updated.
        if (!chain.empty() && chain.back()->SameClassAs(*toAdd)) {
            LogHelper::Error("[" + std::to_string(pIdx) + "] Cannot have multiple subsequent chain segments of type '" +
                             std::string(toAdd->ClassName()) + "'");
            return false;
        }
        chain.push_back(toAdd);
        return true;
    }
    GameChainSegment& stored = *chain[segmentIdx];
    // Receiving the same segment for the same position again changes nothing and reports false,
    // without an error in the log.
    if (stored.IsEqualTo(*toAdd)) return false;
    if (stored.SameClassAs(*toAdd)) {
        stored.Update(*toAdd);
        return true;
    }
    LogHelper::Error("[" + std::to_string(pIdx) + "] Cannot update type of existing chain segment from '" +
                     std::string(stored.ClassName()) + "' to '" + std::string(toAdd->ClassName()) + "'");
    return false;
}

// A missing or empty chain is left as it is. Removing the only segment keeps the key with an empty
// chain, so the starter still counts as a chain owner of the round.
void GameChainLookup::RemoveLastElementOnChain(std::uint8_t pIdx, std::uint32_t majorRound) {
    if (Chain* chain = Find(pIdx, majorRound); chain != nullptr && !chain->empty()) chain->pop_back();
}

// Both maps go together: a leftover summary would be handed out for the next chain with the same
// starter and round.
void GameChainLookup::Clear() {
    chains_.clear();
    summaries_.clear();
}

// Gives 0 both for a missing chain and for an empty one; the chain pointer lookup tells the two
// apart.
std::int32_t GameChainLookup::GetChainLengthByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound) const {
    const Chain* chain = Find(pIdx, majorRound);
    return chain != nullptr ? static_cast<std::int32_t>(chain->size()) : 0;
}

const GameChainLookup::Chain* GameChainLookup::TryGetChainByPlayerIdx(std::uint8_t pIdx,
                                                                      std::uint32_t majorRound) const {
    return Find(pIdx, majorRound);
}

bool GameChainLookup::TryGetChainElementByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound,
                                                    std::uint8_t segmentIdx, Segment& segment) const {
    // The output is reset before any check, so after a failure the caller holds null and not a
    // segment from an earlier call.
    segment = nullptr;
    const Chain* chain = Find(pIdx, majorRound);
    if (chain == nullptr || segmentIdx >= chain->size()) return false;
    segment = (*chain)[segmentIdx];
    return true;
}

bool GameChainLookup::TryGetFirstChainElementByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound,
                                                         const IGameChainStart*& chainStart) const {
    chainStart = nullptr;
    const Chain* chain = Find(pIdx, majorRound);
    if (chain == nullptr || chain->empty()) return false;
    // An imported chain may begin with something else; it then has no start.
    chainStart = AsChainStart(chain->front().get());
    return chainStart != nullptr;
}

bool GameChainLookup::TryGetLastChainElementByPlayerIdx(std::uint8_t pIdx, std::uint32_t majorRound, Segment& segment,
                                                        std::int32_t& idxInChain) const {
    segment = nullptr;
    // On failure the index is -1; on success it is zero-based, so a chain of three segments gives
    // 2.
    idxInChain = -1;
    const Chain* chain = Find(pIdx, majorRound);
    if (chain == nullptr || chain->empty()) return false;
    segment = chain->back();
    idxInChain = static_cast<std::int32_t>(chain->size()) - 1;
    return true;
}

bool GameChainLookup::TryGetLastGuessInChain(std::uint8_t pIdx, std::uint32_t majorRound,
                                             std::shared_ptr<GameWord>& lastGuess) const {
    lastGuess = nullptr;
    const Chain* chain = Find(pIdx, majorRound);
    // A start and one drawing make length 2 and hold no guess yet; start, drawing and word make 3,
    // and the search finds the word at index 2 first.
    if (chain == nullptr || chain->size() <= 2) return false;
    for (auto it = chain->rbegin(); it != chain->rend(); ++it) {
        if (auto word = std::dynamic_pointer_cast<GameWord>(*it)) {
            lastGuess = std::move(word);
            return true;
        }
    }
    return false;
}

bool GameChainLookup::IsLastElementInChainOfPlayerIdxWord(std::uint8_t pIdx, std::uint32_t majorRound) const {
    const Chain* chain = Find(pIdx, majorRound);
    return chain != nullptr && !chain->empty() && dynamic_cast<const GameWord*>(chain->back().get()) != nullptr;
}

bool GameChainLookup::IsLastElementInChainOfPlayerIdxDrawing(std::uint8_t pIdx, std::uint32_t majorRound) const {
    const Chain* chain = Find(pIdx, majorRound);
    return chain != nullptr && !chain->empty() && dynamic_cast<const GameDrawing*>(chain->back().get()) != nullptr;
}

// A starter whose chain is empty is listed too, while the query for chain starts skips it.
std::vector<std::uint8_t> GameChainLookup::GetChainOwners(std::uint32_t majorRound) const {
    std::vector<std::uint8_t> owners;
    for (const auto& [key, chain] : chains_) {
        if (key.MajorRound == majorRound) owners.push_back(key.PlayerIdx);
    }
    return owners;
}

// The pointers refer into the stored segments and do not keep them alive, so they must not be held
// beyond the life of those segments.
std::vector<const IGameChainStart*> GameChainLookup::GetChainStarts(std::uint32_t majorRound) const {
    std::vector<const IGameChainStart*> starts;
    for (const auto& [key, chain] : chains_) {
        if (key.MajorRound != majorRound || chain.empty()) continue;
        if (const IGameChainStart* start = AsChainStart(chain.front().get())) starts.push_back(start);
    }
    return starts;
}

// Covers every round in the store, not just the current one, and also looks at the first position.
std::vector<std::int32_t> GameChainLookup::GetAllDrawingIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [key, chain] : chains_) {
        for (const Segment& segment : chain) {
            if (const auto* drawing = dynamic_cast<const GameDrawing*>(segment.get()))
                ids.push_back(drawing->DrawingId);
        }
    }
    return ids;
}

std::vector<std::pair<std::string, std::int32_t>> GameChainLookup::GetAllDrawingIds(std::uint8_t pid) const {
    std::vector<std::pair<std::string, std::int32_t>> found;
    for (const auto& [key, chain] : chains_) {
        // Starting at 1 guarantees a segment before each drawing. A drawing that follows neither a
        // start nor a guess has no prompt and is left out, which can happen in an imported chain.
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const auto* drawing = dynamic_cast<const GameDrawing*>(chain[i].get());
            if (drawing == nullptr || drawing->DrawerIdx != pid) continue;
            const GameChainSegment* before = chain[i - 1].get();
            if (const IGameChainStart* start = AsChainStart(before)) {
                found.emplace_back(start->GetStartWord(), drawing->DrawingId);
            } else if (const auto* word = dynamic_cast<const GameWord*>(before)) {
                found.emplace_back(word->Word, drawing->DrawingId);
            }
        }
    }
    return found;
}

bool GameChainLookup::IsChainValid(std::uint32_t majorTurn, std::uint8_t pIdx) const {
    const Chain* chain = Find(pIdx, majorTurn);
    // Short chains fail without a log entry; the warnings below are for chains long enough to be
    // complete but lacking a start or a guess.
    if (chain == nullptr || chain->size() <= 2) return false;
    const std::string id = Identifier{pIdx, majorTurn}.ToString();
    if (AsChainStart(chain->front().get()) == nullptr) {
        LogHelper::Warn(id + " Chain has no first element.");
        return false;
    }
    std::shared_ptr<GameWord> lastGuess;
    if (!TryGetLastGuessInChain(pIdx, majorTurn, lastGuess)) {
        LogHelper::Warn(id + " Chain has no additional guesses.");
        return false;
    }
    return true;
}

std::shared_ptr<ChainSummary> GameChainLookup::TryBuildChainSummary(std::uint32_t majorTurn, std::uint8_t pIdx,
                                                                    const std::string& starterId) const {
    std::shared_ptr<GameWord> lastGuess;
    // The validity check guarantees that the chain exists and begins with a start, which the
    // dereferences below depend on. The second call fetches the last guess itself, needed for the
    // vote decision and as the end of the loop.
    if (!IsChainValid(majorTurn, pIdx) || !TryGetLastGuessInChain(pIdx, majorTurn, lastGuess)) return nullptr;
    const Chain& chain = *Find(pIdx, majorTurn);
    const GameChainSegment& first = *chain.front();
    const IGameChainStart& start = *AsChainStart(&first);

    auto summary = std::make_shared<ChainSummary>();
    // The vote is needed only when the start word and the final guess do not match under the
    // tolerant comparison; guesses in between play no part.
    summary->VoteRequired = !StringExtensions::LiberalEqual(start.GetStartWord(), lastGuess->Word);
    summary->ChainStarterId = starterId;
    summary->ChainStarterIdx = pIdx;
    summary->DrawingMode = start.GetDrawingMode();
    ChainSummary::ChainStartInfo& info = summary->StartInfo;
    info.ChainStartWord = start.GetStartWord();
    info.WasRandomWord = start.WasRandomWord();
    // A random word or an audience word has no author among the players: no player index.
    if (dynamic_cast<const GameChainStartPickedWord*>(&first) != nullptr) {
        info.WordAuthorIdx = ModeState::NO_PLAYER_IDX_AVAILABLE;
    } else if (const auto* proposed = dynamic_cast<const GameChainStartProposedWord*>(&first)) {
        // A proposed word that the starter swapped for a random one must not be credited to the
        // player who proposed it.
        info.WordAuthorIdx = proposed->ChainStarterUsedRandomWordInsteadOfProposedWord
                                 ? ModeState::NO_PLAYER_IDX_AVAILABLE
                                 : proposed->ProposedWordAuthorIdx;
    } else if (const auto* stream = dynamic_cast<const GameChainStartStreamProposedWord*>(&first)) {
        // The platform is set in this branch alone; for other starts it keeps its default of none,
        // so they do not count as a streamer word.
        info.Service = stream->StreamPlatform;
        info.WordAuthorIdx = ModeState::NO_PLAYER_IDX_AVAILABLE;
        info.WordAuthorName = stream->AuthorName;
    }

    // Holds the latest drawing until the guess that completes it arrives. For a start, drawing 7
    // by player 1, a word by player 2 and drawing 8 by player 3, one part results: drawer 1,
    // drawing 7, guesser 2. The loop stops at that word, before drawing 8.
    GameChainPart pending;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const GameChainSegment* segment = chain[i].get();
        if (const auto* drawing = dynamic_cast<const GameDrawing*>(segment)) {
            pending = GameChainPart{drawing->DrawerIdx, drawing->DrawingId, 0, false, {}};
        } else if (const auto* word = dynamic_cast<const GameWord*>(segment)) {
            pending.GuesserIdx = word->WordAuthorIdx;
            pending.NoGuessSubmitted = word->AuthorSubmittedEmpty;
            pending.WordFromGuesser = word->Word;
            summary->ChainSegments->push_back(pending);
            // Compares the object and not its text, so an earlier guess with the same word does
            // not end the loop.
            if (segment == lastGuess.get()) break;  // a drawing nobody guessed is not summarised
        }
    }
    return summary;
}

std::shared_ptr<ChainSummary> GameChainLookup::TryGetChainSummary(std::uint32_t majorTurn, std::uint8_t starterIdx,
                                                                  const std::string& starterId) {
    const Identifier key{starterIdx, majorTurn};
    // A hit ignores the given starter id and any segments added since the summary was built.
    // Callers receive the shared object, so their changes show up for later callers.
    if (const auto* cached = summaries_.find_value(key)) return *cached;
    auto built = TryBuildChainSummary(majorTurn, starterIdx, starterId);
    // Failures are not cached, so a chain that is still too short is tried again on the next call.
    if (built) summaries_.insert_or_assign(key, built);
    return built;
}

std::vector<std::shared_ptr<ChainSummary>> GameChainLookup::GetSummariesForRound(std::uint32_t majorTurn) const {
    std::vector<std::shared_ptr<ChainSummary>> round;
    for (const auto& [key, summary] : summaries_) {
        if (key.MajorRound == majorTurn) round.push_back(summary);
    }
    return round;
}

void GameChainLookup::BuildAllSummariesForRound(std::uint32_t majorTurn, const std::vector<StarterOfRound>& players) {
    // Remembers which starters had a summary before the loop begins, so that a failed rebuild
    // erases only entries that existed. Cached summaries of starters missing from the given list
    // stay untouched.
    WireOrderedSet<std::uint8_t> cachedBefore;
    for (const auto& [key, summary] : summaries_) {
        if (key.MajorRound == majorTurn) cachedBefore.insert(key.PlayerIdx);
    }
    for (const StarterOfRound& player : players) {
        const Identifier key{player.PlayerIndex, majorTurn};
        auto built = TryBuildChainSummary(majorTurn, player.PlayerIndex, player.AccountId);
        if (!built) {
            if (cachedBefore.contains(player.PlayerIndex)) summaries_.erase(key);
            continue;
        }
        // The old entry has to be read before the new one replaces it below. The starter, start
        // word, parts and vote requirement come from the fresh build; only what was gathered after
        // the earlier build is carried over.
        if (const auto* old = summaries_.find_value(key); old != nullptr && *old) {
            const ChainSummary& previous = **old;
            if (previous.Votes)
                built->Votes->insert(built->Votes->end(), previous.Votes->begin(), previous.Votes->end());
            built->DidTrophyBadge = previous.DidTrophyBadge;
            built->HasDrawingBeenCurated = previous.HasDrawingBeenCurated;
            built->CuratedRewardedPlayerId = previous.CuratedRewardedPlayerId;
            built->CuratedDrawingIdxInActiveChain = previous.CuratedDrawingIdxInActiveChain;
        }
        summaries_.insert_or_assign(key, std::move(built));
    }
}

std::string GameChainLookup::GetChainDumped(std::uint32_t majorRoundFilter) const {
    // This text means the store holds no chains at all; a round without chains in a filled store
    // gives just the heading line.
    if (chains_.empty()) return "Chain - empty";
    std::string text = "Chain for round " + std::to_string(majorRoundFilter) + ":\n";
    for (const auto& [key, chain] : chains_) {
        if (key.MajorRound != majorRoundFilter) continue;
        text += "ChainOwnerIdx: " + std::to_string(key.PlayerIdx) + " | ";
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (i > 0) text += " -> ";
            text += chain[i] ? DumpSegment(*chain[i]) : std::string("<none>");
        }
        text += " => Chain Length:" + std::to_string(chain.size()) + " \n";
    }
    return text;
}

std::shared_ptr<CommonGameModeMessages::GameChainState> GameChainLookup::ExportState() const {
    auto state = std::make_shared<CommonGameModeMessages::GameChainState>();
    // The lists are copied but the segments are shared: a segment appended later does not reach
    // the exported state, while an in-place update of an exported segment does.
    for (const auto& [key, chain] : chains_) state->GameChainByIdx.insert_or_assign(key, chain);
    return state;
}

// Cached summaries survive the import, so a summary lookup can still return one built from the
// chains that were just dropped until the round is rebuilt.
void GameChainLookup::ImportState(const CommonGameModeMessages::GameChainState& state) {
    chains_.clear();
    MergeState(state);
}

void GameChainLookup::MergeState(const CommonGameModeMessages::GameChainState& state) {
    for (const auto& [key, chain] : state.GameChainByIdx) {
        Chain copy;
        for (const Segment& segment : chain) {
            // Null segments are dropped to keep stored chains free of them, and later segments
            // move up: start, null, word is stored with length 2. The chain is replaced as a
            // whole, not joined with the one already there.
            if (segment) copy.push_back(segment);
        }
        chains_.insert_or_assign(key, std::move(copy));
    }
}

}  // namespace scrivora
