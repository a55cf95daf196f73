// ML: machine learning. The ML mode's state helpers: drawing ids per player and round, phase
// switches and the submitted flags.
#include "modes/ai/ml/MLModeMessages.h"

#include "match/round/RoundDrawingId.h"
#include "net/party/MessageTypeRegistry.h"

namespace scrivora {
namespace MLModeMessages {

std::int32_t MLDrawingId(std::uint8_t playerIndex, std::uint32_t round) { return RoundDrawingId(playerIndex, round); }

// Both records go on each switch, so a caller must fill the new one after switching, as EndGame
// does; set before, it would be lost.
void MLModeState::SwitchToPhase(MLModeRoundPhase phase) {
    RoundPhase = phase;
    RoundEndState = nullptr;
    MatchEndState = nullptr;
}

// A player without an entry counts as not submitted here, while AllSubmitted does not wait for
// them.
bool MLModeState::HasSubmitted(std::uint8_t idx) const {
    const bool* submitted = PlayerSubmittedByIdx.find_value(idx);
    return submitted != nullptr && *submitted;
}

bool MLModeState::AllSubmitted() const {
    for (const auto& [idx, submitted] : PlayerSubmittedByIdx)
        if (!submitted) return false;
    return true;
}

// The excepted player's flag is not looked at, and they need no entry.
bool MLModeState::AllSubmittedExcept(std::uint8_t except) const {
    for (const auto& [idx, submitted] : PlayerSubmittedByIdx)
        if (idx != except && !submitted) return false;
    return true;
}

// The keys are copied first so that the map is not written to while it is being iterated.
void MLModeState::ResetSubmissionStates() {
    std::vector<std::uint8_t> keys;
    for (const auto& entry : PlayerSubmittedByIdx) keys.push_back(entry.first);
    for (std::uint8_t idx : keys) PlayerSubmittedByIdx[idx] = false;
}

// The caller cannot tell a missing entry from a word not yet chosen: both give -1.
std::int16_t MLModeState::ChosenWordOf(std::uint8_t idx) const {
    const std::int16_t* word = ChosenWordsByIdx.find_value(idx);
    return word != nullptr ? *word : static_cast<std::int16_t>(-1);
}

}  // namespace MLModeMessages

void DeclareMLModePartyMessages() {
    PartyMessageTypes::DeclareGroup(MakeMessageTypeDef<MLModeMessages::MLModeState>("MLModeMessages"));
}

}  // namespace scrivora
