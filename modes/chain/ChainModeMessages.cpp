// The Chain mode's state helpers: sorted copies of its maps and deep copies of its sub-states.
#include "modes/chain/ChainModeMessages.h"

#include <algorithm>
#include <exception>
#include <map>

#include "core/DeterministicHasher.h"
#include "match/chain/GameChainLookup.h"
#include "net/party/MessageTypeRegistry.h"

namespace scrivora {
namespace ChainModeMessages {
namespace {

// Wire maps keep their own entry order, so comparing or hashing them directly would depend on it.
// Copied into a std::map, {2:5, 1:7} and {1:7, 2:5} come out equal.
template <class Map>
std::map<typename Map::key_type, typename Map::mapped_type> Sorted(const Map& map) {
    return {map.begin(), map.end()};
}

// Null stays null. The copy is one level deep: a shared_ptr inside T still points to the same
// object afterwards, which the caller has to copy separately.
template <class T>
std::shared_ptr<T> Copied(const std::shared_ptr<T>& value) {
    return value ? std::make_shared<T>(*value) : nullptr;
}

}  // namespace

bool GuessState::Equals(const GuessState& other) const {
    return Sorted(PlayerToDrawings) == Sorted(other.PlayerToDrawings) &&
           Sorted(GuesserIdxToChainStarterIdx) == Sorted(other.GuesserIdxToChainStarterIdx);
}

// Only PlayerToDrawings is hashed, so states that differ just in their chain starters hash alike
// although Equals tells them apart. Different entries can also collide: 1 to 6 and 2 to 3 both add
// 6.
std::int32_t GuessState::GetHashCode() const {
    DeterministicHasher hasher;
    for (const auto& [key, value] : Sorted(PlayerToDrawings)) {
        // The product is taken unsigned because it may wrap, and signed overflow would be
        // undefined behaviour.
        hasher.Add(static_cast<std::int32_t>(static_cast<std::uint32_t>(key) * static_cast<std::uint32_t>(value)));
    }
    return hasher.GetHashCode();
}

std::string GuessState::Dumped() const {
    std::string keys = "[";
    std::string values = "[";
    for (const auto& [key, value] : PlayerToDrawings) {
        // A size above 1 means something follows the opening bracket, so a comma is due. Entries
        // 1:4 and 3:7 give Keys:[1,3], Values:[4,7], in the map's own order.
        if (keys.size() > 1) {
            keys += ",";
            values += ",";
        }
        keys += std::to_string(key);
        values += std::to_string(value);
    }
    return "GuessState- PlayerToDrawings Keys:" + keys + "], Values:" + values + "]";
}

// Votes, audience counts and the curated drawing's index are left out, so a vote coming in does
// not make the state count as a new screen.
bool ChainRoundEndState::Matches(const ChainRoundEndState* other) const {
    if (other == nullptr) return false;
    // Finished chains may be listed in a different order on each side, so both are sorted before
    // comparing.
    const auto asSet = [](const WireOrderedSet<std::uint8_t>& set) {
        std::vector<std::uint8_t> sorted(set.begin(), set.end());
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    return RoundEndPhase == other->RoundEndPhase && CurrentChainStarterIdx == other->CurrentChainStarterIdx &&
           asSet(ChainsWeveFinished) == asSet(other->ChainsWeveFinished) &&
           HasDrawingBeenCurated == other->HasDrawingBeenCurated &&
           CuratedRewardedPlayerId == other->CuratedRewardedPlayerId;
}

// The current starter and the finished chains survive, which keeps the progress through the
// round's chains.
void ChainRoundEndState::Reset() {
    RoundEndPhase = RoundEndSubPhase::None;
    VotesByIdx.clear();
    HasDrawingBeenCurated = false;
}

// While picking on starter 2's chain this gives "RoundEnding.Picking.2". Without a round-end
// record it falls back to the plain phase name.
std::string ChainModeState::PhaseName() const {
    std::string name = EnumToString(RoundPhase);
    if (RoundPhase != ChainModeRoundPhase::RoundEnding || !RoundEndState) return name;
    return name + "." + EnumToString(RoundEndState->RoundEndPhase) + "." +
           std::to_string(RoundEndState->CurrentChainStarterIdx);
}

// Each sub-state pointer is replaced by a copy of its own. A new shared sub-state needs a line
// here too, or the backup would share it with the live state.
std::unique_ptr<ModeState> ChainModeState::BaseClone() const {
    auto copy = ModeStateOf::BaseClone();
    auto& state = static_cast<ChainModeState&>(*copy);
    state.LastChainSegments = Copied(LastChainSegments);
    state.DrawState = Copied(DrawState);
    state.GuessState = Copied(GuessState);
    state.ChooseWordState = Copied(ChooseWordState);
    state.DistributeWordsState = Copied(DistributeWordsState);
    // Copied duplicated only the pointer to AudienceWords, so the nested record needs its own
    // copy.
    if (state.DistributeWordsState)
        state.DistributeWordsState->AudienceWords = Copied(DistributeWordsState->AudienceWords);
    state.RoundEndState = Copied(RoundEndState);
    state.MatchEndState = Copied(MatchEndState);
    state.StreamerModifierVoteState = Copied(StreamerModifierVoteState);
    state.StreamerWordSuggestState = Copied(StreamerWordSuggestState);
    return copy;
}

// An empty base dump means dumping is off, so nothing is appended to it.
std::string ChainModeState::Dumped(bool isError) const {
    std::string base = ModeState::Dumped(isError);
    if (base.empty()) return base;
    return base + "\n" + (GuessState ? GuessState->Dumped() : std::string("GuessState - <null>"));
}

std::string ChainModeState::DumpedWith(const GameChainLookup& chains, bool isError) const {
    std::string base = ModeState::Dumped(isError);
    if (base.empty()) return base;
    // If the chain lookup throws, the error text replaces the whole dump, so dumping a broken
    // state does not raise a second failure. The base dump is made outside the try and is not
    // covered.
    try {
        return base + "\n" + chains.GetChainDumped(CurrentGameRound) + "\n" +
               (GuessState ? GuessState->Dumped() : std::string("GuessState - <null>"));
    } catch (const std::exception& e) {
        return std::string("<Unable to dump current state: ") + e.what() + ">";
    }
}

// Call this before filling the new phase's sub-state, since whatever was set earlier is dropped,
// even when the phase stays the same. LastChainSegments, the turn counters and the player order
// are kept.
void ChainModeState::SwitchToPhase(ChainModeRoundPhase phase) {
    RoundPhase = phase;
    DrawState = nullptr;
    GuessState = nullptr;
    ChooseWordState = nullptr;
    DistributeWordsState = nullptr;
    RoundEndState = nullptr;
    MatchEndState = nullptr;
    StreamerModifierVoteState = nullptr;
    StreamerWordSuggestState = nullptr;
    ResetSubmissionStates();
}

void ChainModeState::ResetSubmissionStates() {
    // Keys are gathered first so that the map is not written to while it is being walked.
    std::vector<std::uint8_t> keys;
    for (const auto& [idx, submitted] : PlayerSubmittedByIdx) keys.push_back(idx);
    for (std::uint8_t idx : keys) PlayerSubmittedByIdx.insert_or_assign(idx, false);
}

// A player without an entry counts as not submitted.
bool ChainModeState::HasSubmitted(std::uint8_t idx) const {
    const bool* submitted = PlayerSubmittedByIdx.find_value(idx);
    return submitted != nullptr && *submitted;
}

// Only players with an entry are asked, so an empty map answers true.
bool ChainModeState::AllSubmitted() const {
    return std::all_of(PlayerSubmittedByIdx.begin(), PlayerSubmittedByIdx.end(),
                       [](const auto& entry) { return entry.second; });
}

// With {0:true, 1:false}, leaving out 1 gives true and leaving out 0 gives false.
bool ChainModeState::AllSubmittedExcept(std::uint8_t idx) const {
    return std::all_of(PlayerSubmittedByIdx.begin(), PlayerSubmittedByIdx.end(),
                       [idx](const auto& entry) { return entry.first == idx || entry.second; });
}

// An order of 2, 0, 1 reads "2 -> 0 -> 1". An order that is present but empty gives an empty
// string.
std::string ChainModeState::PlayerOrderAsString() const {
    if (!PlayerOrder) return "order not yet determined";
    std::string text;
    for (std::uint8_t idx : *PlayerOrder) {
        if (!text.empty()) text += " -> ";
        text += std::to_string(idx);
    }
    return text;
}

// Guessing and RoundEnding can move to a new screen without a phase change, so their sub-states
// are compared as well. Every other phase matches on the phase alone.
bool ChainModeState::Matches(const ChainModeState* other) const {
    if (other == nullptr) return false;
    if (RoundPhase == ChainModeRoundPhase::Guessing) {
        if (other->RoundPhase != ChainModeRoundPhase::Guessing) return false;
        // At least one pointer is null here, so this is true only when both are.
        if (!GuessState || !other->GuessState) return GuessState == other->GuessState;
        return GuessState->Equals(*other->GuessState);
    }
    if (RoundPhase == ChainModeRoundPhase::RoundEnding && other->RoundPhase == ChainModeRoundPhase::RoundEnding) {
        if (!RoundEndState) return !other->RoundEndState;
        // The other side's record may be null, which Matches answers with false.
        return RoundEndState->Matches(other->RoundEndState.get());
    }
    return RoundPhase == other->RoundPhase;
}

}  // namespace ChainModeMessages

void DeclareChainPartyMessages() {
    namespace cm = ChainModeMessages;
    // A new message class of this mode has to be added to this list to be declared with the group.
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<cm::ChainModeState, cm::ChainRoundEndState, cm::SendWordAccept, cm::MsgVote,
                           cm::WordMatchVotingResult, cm::CuratedDrawingChoiceMsg>("ChainModeMessages"));
}

}  // namespace scrivora
