#pragma once
// Every wire form of the ML mode: the state record the host broadcasts whole
// (MLModeState, header 90, a ModeState at subtype field 102) with the classifier's
// verdicts of a round (MLRoundEndState). Field numbers and bytes: docs/ml-messages.md.
//
// Maps are keyed by the one-byte player index; signed 16-bit label indices travel
// sign-extended (-1, "not chosen yet", takes ten bytes); the three word choices are three
// repeated varints; the confidence is a fixed32 float.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "modes/chain/ChainModeMessages.h"
#include "net/party/ModeState.h"
#include "net/party/PartyMessage.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora {

enum class MLModeRoundPhase : std::int32_t {
    Invalid = 0,
    WaitForConnect = 1,
    Drawing = 2,
    RoundEnding = 3,
    ChoosingWord = 4,
    MatchEnding = 5,
};

template <>
struct EnumNames<MLModeRoundPhase> {
    static constexpr std::array<std::pair<MLModeRoundPhase, std::string_view>, 6> kValues{
        {{MLModeRoundPhase::Invalid, "Invalid"},
         {MLModeRoundPhase::WaitForConnect, "WaitForConnect"},
         {MLModeRoundPhase::Drawing, "Drawing"},
         {MLModeRoundPhase::RoundEnding, "RoundEnding"},
         {MLModeRoundPhase::ChoosingWord, "ChoosingWord"},
         {MLModeRoundPhase::MatchEnding, "MatchEnding"}}};
};

namespace MLModeMessages {

// The id of a player's drawing in a round: 17, then h * 31 + index, then h * 31 + round,
// wrapping (index 2, round 1: 16400). Every peer derives it alike.
std::int32_t MLDrawingId(std::uint8_t playerIndex, std::uint32_t round);

// One evaluated drawing.
struct MLRoundEndStatePlayer {
    std::string PlayerId;
    std::int16_t Word = 0;
    std::int32_t DrawingId = 0;
    std::int32_t Prediction = 0;  // -1: no prediction
    float Confidence = 0.0f;      // 1 when there was no prediction
    bool Difficult = false;

    bool operator==(const MLRoundEndStatePlayer&) const = default;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using P = MLRoundEndStatePlayer;
        return Fields(Field(1, "PlayerId", &P::PlayerId), Field(2, "Word", &P::Word),
                      Field(3, "DrawingId", &P::DrawingId), Field(4, "Prediction", &P::Prediction),
                      Field(5, "Confidence", &P::Confidence), Field(6, "Difficult", &P::Difficult));
    }
};

// The verdicts of a round, in player-index order.
struct MLRoundEndState {
    std::vector<MLRoundEndStatePlayer> Players;  // replace
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Players", &MLRoundEndState::Players).Replace());
    }
};

using MatchEndState = ChainModeMessages::MatchEndState;

class MLModeState final : public ModeStateOf<MLModeState, ModeState::kMLSubtypeField> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{90};
    static constexpr std::string_view kTypeName = "MLModeState";

    MLModeRoundPhase RoundPhase = MLModeRoundPhase::Invalid;
    std::uint32_t CurrentGameRound = 0;
    WireOrderedMap<std::uint8_t, bool> PlayerSubmittedByIdx;
    WireOrderedMap<std::uint8_t, std::int16_t> ChosenWordsByIdx;  // -1 until chosen
    WireOrderedMap<std::uint8_t, bool> DifficultiesByIdx;
    std::vector<std::int16_t> WordChoices;  // replace; two easy, then the difficult one
    WireOrderedMap<std::uint8_t, std::int32_t> CurrentDrawingsByIdx;
    std::shared_ptr<MLModeMessages::MLRoundEndState> RoundEndState;  // only in RoundEnding
    std::shared_ptr<MLModeMessages::MatchEndState> MatchEndState;    // only in MatchEnding

    bool IsValid() const override { return RoundPhase != MLModeRoundPhase::Invalid; }
    bool IsWaitingForPlayerConnections() const override { return RoundPhase == MLModeRoundPhase::WaitForConnect; }
    bool IsMatchEnd() const override { return RoundPhase == MLModeRoundPhase::MatchEnding; }
    std::string PhaseName() const override { return std::string(EnumToString(RoundPhase)); }

    // A repeat of the same phase (the local player then only refreshes its figures).
    bool Matches(const MLModeState* other) const { return other != nullptr && other->RoundPhase == RoundPhase; }
    // Sets the phase and drops the round-end and match-end records.
    void SwitchToPhase(MLModeRoundPhase phase);

    bool HasSubmitted(std::uint8_t idx) const;
    // Every entry true; true for an empty map.
    bool AllSubmitted() const;
    bool AllSubmittedExcept(std::uint8_t idx) const;
    // Every present entry false; no key is added.
    void ResetSubmissionStates();
    // The chosen label of a player, -1 when none.
    std::int16_t ChosenWordOf(std::uint8_t idx) const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using S = MLModeState;
        return Fields(Field(1, "RoundPhase", &S::RoundPhase), Field(2, "CurrentGameRound", &S::CurrentGameRound),
                      Field(3, "PlayerSubmittedByIdx", &S::PlayerSubmittedByIdx).Replace(),
                      Field(4, "ChosenWordsByIdx", &S::ChosenWordsByIdx).Replace(),
                      Field(5, "DifficultiesByIdx", &S::DifficultiesByIdx).Replace(),
                      Field(6, "WordChoices", &S::WordChoices).Replace(),
                      Field(7, "CurrentDrawingsByIdx", &S::CurrentDrawingsByIdx).Replace(),
                      Field(8, "RoundEndState", &S::RoundEndState), Field(9, "MatchEndState", &S::MatchEndState));
    }
};

}  // namespace MLModeMessages

using MLModeState = MLModeMessages::MLModeState;

// The ML mode's messages in the process-wide registry under "MLModeMessages". The
// start-up calls it with the other libraries' declarations, before
// MessageDispatcher::InitTypes(); calling it again changes nothing.
void DeclareMLModePartyMessages();

}  // namespace scrivora
