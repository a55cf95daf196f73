#pragma once
// Every wire form of the Sync mode: the state record the host broadcasts whole
// (SyncModeState, header 60, a ModeState at subtype field 101) with its per-phase
// sub-records, and the host's two announcements GuessedCorrectly (65) and DisplayGuess
// (66). Field numbers and defaults: docs/sync-messages.md.
//
// Sub-records are shared: an absent one means "none" on the receiving side. Lists of
// player indices travel one varint per element (ByteList) and replace the receiver's
// content when they arrive.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "match/ending/EndingPlayerInfo.h"
#include "modes/chain/ChainModeMessages.h"
#include "net/party/ModeState.h"
#include "net/party/PartyMessage.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora {

enum class SyncModeRoundPhase : std::int32_t {
    Invalid = 0,
    WaitForConnect = 1,
    ChoosingWord = 2,
    Drawing = 3,
    RoundEnding = 4,
    MatchEnding = 5,
    StreamVoteModifiers = 6,
};

template <>
struct EnumNames<SyncModeRoundPhase> {
    static constexpr std::array<std::pair<SyncModeRoundPhase, std::string_view>, 7> kValues{
        {{SyncModeRoundPhase::Invalid, "Invalid"},
         {SyncModeRoundPhase::WaitForConnect, "WaitForConnect"},
         {SyncModeRoundPhase::ChoosingWord, "ChoosingWord"},
         {SyncModeRoundPhase::Drawing, "Drawing"},
         {SyncModeRoundPhase::RoundEnding, "RoundEnding"},
         {SyncModeRoundPhase::MatchEnding, "MatchEnding"},
         {SyncModeRoundPhase::StreamVoteModifiers, "StreamVoteModifiers"}}};
};

namespace SyncModeMessages {

// Player indices, one varint per element on the wire (a vector of bytes would travel as a
// single bytes field).
using ByteList = std::deque<std::uint8_t>;

// The id of a player's drawing in a major round: 17, then h * 31 + index, then h * 31 +
// round, wrapping (index 2, round 1: 16400). Every peer derives it alike.
std::int32_t SyncDrawingId(std::uint8_t playerIndex, std::uint32_t majorRound);

// The shape of the drawn word for guessers: the non-blank characters of the trimmed word
// and the positions of its blanks ("ice cream": 8, [3]).
struct WordInfo {
    std::uint8_t Count = 0;
    ByteList Positions;
    static WordInfo Of(std::string_view word);
    bool operator==(const WordInfo&) const = default;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Count", &WordInfo::Count), Field(2, "Positions", &WordInfo::Positions).Replace());
    }
};

// ChoosingWord: who chooses, from which three words.
struct WordSelectState {
    std::uint8_t CallerIdx = 0;
    std::vector<std::string> WordChoices;  // replace
    bool Matches(const WordSelectState* other) const { return other != nullptr && other->CallerIdx == CallerIdx; }
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "CallerIdx", &WordSelectState::CallerIdx),
                      Field(2, "WordChoices", &WordSelectState::WordChoices).Replace());
    }
};

// Drawing: who draws which word.
struct DrawingState {
    std::uint8_t DrawerIdx = 0;
    std::string ChosenWord;
    SyncModeMessages::WordInfo WordInfo;
    bool Matches(const DrawingState* other) const { return other != nullptr && other->DrawerIdx == DrawerIdx; }
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "DrawerIdx", &DrawingState::DrawerIdx),
                      Field(2, "ChosenWord", &DrawingState::ChosenWord), Field(3, "WordInfo", &DrawingState::WordInfo));
    }
};

// RoundEnding: the turn's drawer (or the caller who did not choose) and the solution,
// empty when no word was chosen.
struct RoundEndingState {
    std::uint8_t DrawerIdx = 0;
    std::string Word;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "DrawerIdx", &RoundEndingState::DrawerIdx), Field(2, "Word", &RoundEndingState::Word));
    }
};

// The streaming audience's guessing figures of the turn; once created it stays.
struct StreamAudienceGuessData {
    std::int32_t TotalEngagedPlayers = 0;
    std::int32_t TotalGuesses = 0;
    std::int32_t CorrectGuesses = 0;
    std::vector<EndingPlayerInfo> Audience;   // replace; the best guessers on spare desks
    std::int32_t TimerHighlightOverride = 0;  // seconds to highlight on the timer, 0: none

    // The same audience members in the same order.
    bool PlayersEqual(const StreamAudienceGuessData* other) const;
    bool HasAudienceMember(const std::string& playerId) const;
    // For logs: the counters and the override, then one member per line.
    std::string ToString() const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using S = StreamAudienceGuessData;
        return Fields(Field(1, "TotalEngagedPlayers", &S::TotalEngagedPlayers),
                      Field(2, "TotalGuesses", &S::TotalGuesses), Field(3, "CorrectGuesses", &S::CorrectGuesses),
                      Field(4, "Audience", &S::Audience).Replace(),
                      Field(5, "TimerHighlightOverride", &S::TimerHighlightOverride));
    }
};

using MatchEndState = ChainModeMessages::MatchEndState;

class SyncModeState final : public ModeStateOf<SyncModeState, ModeState::kSyncSubtypeField> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{60};
    static constexpr std::string_view kTypeName = "SyncModeState";

    SyncModeRoundPhase RoundPhase = SyncModeRoundPhase::Invalid;
    std::uint32_t CurrentGameRound = 0;
    std::vector<std::string> RemainingPlayerIdsThisRound;  // replace; next drawer first
    ByteList CorrectPlayerIdxsThisTurn;                    // replace; in guessing order
    WireOrderedMap<std::uint8_t, std::int32_t> PossiblePointsByIdx;
    std::shared_ptr<SyncModeMessages::WordSelectState> WordSelectState;
    std::shared_ptr<SyncModeMessages::DrawingState> DrawingState;
    std::shared_ptr<SyncModeMessages::RoundEndingState> RoundEndingState;
    std::shared_ptr<SyncModeMessages::MatchEndState> MatchEndState;
    std::shared_ptr<ModeState::StreamModifierVoteState> StreamerModifierVoteState;
    std::shared_ptr<StreamAudienceGuessData> StreamerAudienceGuessData;

    bool IsValid() const override { return RoundPhase != SyncModeRoundPhase::Invalid; }
    bool IsWaitingForPlayerConnections() const override { return RoundPhase == SyncModeRoundPhase::WaitForConnect; }
    bool IsMatchEnd() const override { return RoundPhase == SyncModeRoundPhase::MatchEnding; }
    std::string PhaseName() const override { return std::string(EnumToString(RoundPhase)); }
    // Sub-records shared with the original, except the audience figures, which are the
    // copy's own (a peer's last applied copy must not follow the live figures).
    std::unique_ptr<ModeState> BaseClone() const override;

    // A new turn or phase, not a repeat of the same: same caller while choosing, same
    // drawer while drawing, otherwise the same phase.
    bool Matches(const SyncModeState* other) const;
    // Sets the phase and drops the per-phase records (fields 7 to 11); the audience
    // figures, the lists, the possible points and the base fields stay.
    void SwitchToPhase(SyncModeRoundPhase phase);
    bool HasActivePlayer() const;
    // The caller, the drawer or the round-end's drawer; 255 in every other phase.
    std::uint8_t ActivePlayerIdx() const;
    bool IsCorrect(std::uint8_t idx) const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using S = SyncModeState;
        return Fields(Field(1, "RoundPhase", &S::RoundPhase), Field(2, "CurrentGameRound", &S::CurrentGameRound),
                      Field(3, "RemainingPlayerIdsThisRound", &S::RemainingPlayerIdsThisRound).Replace(),
                      Field(4, "CorrectPlayerIdxsThisTurn", &S::CorrectPlayerIdxsThisTurn).Replace(),
                      Field(5, "PossiblePointsByIdx", &S::PossiblePointsByIdx),
                      Field(7, "WordSelectState", &S::WordSelectState), Field(8, "DrawingState", &S::DrawingState),
                      Field(9, "RoundEndingState", &S::RoundEndingState), Field(10, "MatchEndState", &S::MatchEndState),
                      Field(11, "StreamerModifierVoteState", &S::StreamerModifierVoteState),
                      Field(12, "StreamerAudienceGuessData", &S::StreamerAudienceGuessData));
    }
};

// The host's announcement of a correct guess.
class GuessedCorrectly final : public PartyMessageOf<GuessedCorrectly> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{65};
    static constexpr std::string_view kTypeName = "GuessedCorrectly";
    std::string GuesserId;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "GuesserId", &GuessedCorrectly::GuesserId));
    }
};

// A guess the host relays to the guess chat; hidden ones only for players not guessing.
class DisplayGuess final : public PartyMessageOf<DisplayGuess> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{66};
    static constexpr std::string_view kTypeName = "DisplayGuess";
    bool HiddenForGuessingPlayers = false;
    std::string GuesserId;
    std::string GuesserNick;
    std::string Guess;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "HiddenForGuessingPlayers", &DisplayGuess::HiddenForGuessingPlayers),
                      Field(2, "GuesserId", &DisplayGuess::GuesserId),
                      Field(3, "GuesserNick", &DisplayGuess::GuesserNick), Field(4, "Guess", &DisplayGuess::Guess));
    }
};

}  // namespace SyncModeMessages

using SyncModeState = SyncModeMessages::SyncModeState;

// The Sync mode's messages in the process-wide registry under "SyncModeMessages". The
// start-up calls it with the other libraries' declarations, before
// MessageDispatcher::InitTypes(); calling it again changes nothing.
void DeclareSyncModePartyMessages();

}  // namespace scrivora
