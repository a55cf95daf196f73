// The Sync mode's state helpers: drawing ids, word info in UTF-16 units, and audience guess
// comparisons.
#include "modes/sync/SyncModeMessages.h"

#include "match/round/RoundDrawingId.h"
#include "net/party/MessageTypeRegistry.h"

namespace scrivora {
namespace SyncModeMessages {

// Derives the values peers compute from Sync mode data: drawing ids, the shape of a word, and
// answers about the current turn. The state's queries read the phase together with that phase's
// record, so the two have to change together: switch the phase first, then fill in its record.
// Cloning shares the phase records but copies the audience figures.
std::int32_t SyncDrawingId(std::uint8_t playerIndex, std::uint32_t majorRound) {
    return RoundDrawingId(playerIndex, majorRound);
}

WordInfo WordInfo::Of(std::string_view word) {
    // Lengths and positions in UTF-16 code units, as the word sign counts them.
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!word.empty() && isSpace(word.front())) word.remove_prefix(1);
    while (!word.empty() && isSpace(word.back())) word.remove_suffix(1);
    // Walks the UTF-8 bytes while counting UTF-16 units. In "été noir" the blank is at byte 5 but
    // unit 3, so the result is Count 7 and Positions [3].
    WordInfo info;
    int units = 0;
    int blanks = 0;
    for (std::size_t i = 0; i < word.size();) {
        // Plain char may be signed, which would make the comparisons with 0xC0 and above fail.
        const auto lead = static_cast<unsigned char>(word[i]);
        std::size_t length = 1;
        int width = 1;
        if (lead >= 0xF0) {
            length = 4;
            width = 2;  // a surrogate pair
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        // Only the space character counts as a blank here; a tab inside the word is counted as a
        // character, although trimming removes it at the ends.
        if (word[i] == ' ') {
            info.Positions.push_back(static_cast<std::uint8_t>(units));
            ++blanks;
        }
        units += width;
        i += length;
    }
    info.Count = static_cast<std::uint8_t>(units - blanks);
    return info;
}

// Compares the audience lists only, so changed guess counters alone still count as equal.
bool StreamAudienceGuessData::PlayersEqual(const StreamAudienceGuessData* other) const {
    return other != nullptr && other->Audience == Audience;
}

bool StreamAudienceGuessData::HasAudienceMember(const std::string& playerId) const {
    for (const auto& member : Audience)
        if (member.PlayerId == playerId) return true;
    return false;
}

std::string StreamAudienceGuessData::ToString() const {
    std::string text = "StreamAudienceGuessData [TotalEngagedPlayers: " + std::to_string(TotalEngagedPlayers) +
                       ", TotalGuesses: " + std::to_string(TotalGuesses) +
                       ", CorrectGuesses: " + std::to_string(CorrectGuesses) +
                       ", TimerHighlightOverride: " + std::to_string(TimerHighlightOverride) + "]";
    for (const auto& member : Audience) text += "\n" + member.ToString();
    return text;
}

std::unique_ptr<ModeState> SyncModeState::BaseClone() const {
    auto copy = ModeStateOf::BaseClone();
    // The cast relies on the base clone being a SyncModeState, whose copied pointers still refer
    // to the original's records.
    auto& state = static_cast<SyncModeState&>(*copy);
    if (StreamerAudienceGuessData)
        state.StreamerAudienceGuessData = std::make_shared<StreamAudienceGuessData>(*StreamerAudienceGuessData);
    return copy;
}

bool SyncModeState::Matches(const SyncModeState* other) const {
    if (other == nullptr) return false;
    // A record present on both sides decides alone: drawers 2 and 3 don't match although both
    // phases are Drawing, while the same drawer with another word does. If either side lacks the
    // record, the comparison falls through to the phase.
    if (WordSelectState && other->WordSelectState) return WordSelectState->Matches(other->WordSelectState.get());
    if (DrawingState && other->DrawingState) return DrawingState->Matches(other->DrawingState.get());
    return RoundPhase == other->RoundPhase;
}

void SyncModeState::SwitchToPhase(SyncModeRoundPhase phase) {
    RoundPhase = phase;
    // Only this state's references are dropped, so a clone sharing the records keeps them. A
    // record filled in before the switch would be lost.
    WordSelectState = nullptr;
    DrawingState = nullptr;
    RoundEndingState = nullptr;
    MatchEndState = nullptr;
    StreamerModifierVoteState = nullptr;
}

bool SyncModeState::HasActivePlayer() const {
    // Looks at the phase alone, so this can be true while ActivePlayerIdx finds no record and
    // returns NO_PLAYER_IDX_AVAILABLE.
    return RoundPhase == SyncModeRoundPhase::ChoosingWord || RoundPhase == SyncModeRoundPhase::Drawing ||
           RoundPhase == SyncModeRoundPhase::RoundEnding;
}

std::uint8_t SyncModeState::ActivePlayerIdx() const {
    switch (RoundPhase) {
        case SyncModeRoundPhase::ChoosingWord:
            // A phase whose record is absent leaves the switch and gets the same answer as a phase
            // without an active player.
            if (WordSelectState) return WordSelectState->CallerIdx;
            break;
        case SyncModeRoundPhase::Drawing:
            if (DrawingState) return DrawingState->DrawerIdx;
            break;
        case SyncModeRoundPhase::RoundEnding:
            if (RoundEndingState) return RoundEndingState->DrawerIdx;
            break;
        default: break;
    }
    return NO_PLAYER_IDX_AVAILABLE;
}

bool SyncModeState::IsCorrect(std::uint8_t idx) const {
    // The list is in guessing order, not sorted, hence the linear search.
    for (std::uint8_t correct : CorrectPlayerIdxsThisTurn)
        if (correct == idx) return true;
    return false;
}

}  // namespace SyncModeMessages

void DeclareSyncModePartyMessages() {
    namespace sm = SyncModeMessages;
    // A new Sync message type has to join this list to be declared with the group.
    PartyMessageTypes::DeclareGroup(
        MakeMessageTypeDef<sm::SyncModeState, sm::GuessedCorrectly, sm::DisplayGuess>("SyncModeMessages"));
}

}  // namespace scrivora
