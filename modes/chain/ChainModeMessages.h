#pragma once
// Every wire form of the Chain mode: the state record the host broadcasts whole
// (ChainModeState, header 13, a ModeState at subtype field 100) with its per-phase
// sub-states, the round-end record (48, carried inside the state) and the four messages
// clients and the host exchange. Field numbers and defaults: docs/match-records.md.
//
// Sub-states are shared records: an absent one means "none" on the receiving side.
// Fields marked replace (WordState.Words, ChainRoundEndState.VotesByIdx,
// MatchEndState.Infos) drop the receiver's content when they arrive.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/chain/GameChainSegments.h"
#include "match/chain/WordMatchVote.h"
#include "match/ending/EndingPlayerInfo.h"
#include "net/party/ModeState.h"
#include "net/party/PartyMessage.h"
#include "net/party/WireOrderedCollections.h"
#include "net/sync/SyncEnums.h"

namespace scrivora {

class GameChainLookup;

enum class ChainModeRoundPhase : std::int32_t {
    Invalid = 0,
    WaitForConnect = 1,
    Guessing = 2,
    Drawing = 3,
    RoundEnding = 4,
    ChoosingWord = 5,
    DecidingAcceptWord = 6,
    MatchEnding = 7,
    StreamVoteModifiers = 8,
    StreamSuggestWords = 9,
};

template <>
struct EnumNames<ChainModeRoundPhase> {
    static constexpr std::array<std::pair<ChainModeRoundPhase, std::string_view>, 10> kValues{
        {{ChainModeRoundPhase::Invalid, "Invalid"},
         {ChainModeRoundPhase::WaitForConnect, "WaitForConnect"},
         {ChainModeRoundPhase::Guessing, "Guessing"},
         {ChainModeRoundPhase::Drawing, "Drawing"},
         {ChainModeRoundPhase::RoundEnding, "RoundEnding"},
         {ChainModeRoundPhase::ChoosingWord, "ChoosingWord"},
         {ChainModeRoundPhase::DecidingAcceptWord, "DecidingAcceptWord"},
         {ChainModeRoundPhase::MatchEnding, "MatchEnding"},
         {ChainModeRoundPhase::StreamVoteModifiers, "StreamVoteModifiers"},
         {ChainModeRoundPhase::StreamSuggestWords, "StreamSuggestWords"}}};
};

namespace ChainModeMessages {

using scrivora::WordMatchVote;

// Drawing: the word each drawer draws this turn.
struct DrawState {
    WireOrderedMap<std::uint8_t, std::string> PlayerWords;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "PlayerWords", &DrawState::PlayerWords));
    }
};

// Guessing: the drawing each guesser guesses, and whose chain the guess goes into.
struct GuessState {
    WireOrderedMap<std::uint8_t, std::int32_t> PlayerToDrawings;
    WireOrderedMap<std::uint8_t, std::uint8_t> GuesserIdxToChainStarterIdx;

    // Equal when both maps hold the same entries (whatever their order). The hash below
    // weighs key 0 as nothing, so it cannot tell a new assignment of player 0.
    bool Equals(const GuessState& other) const;
    // 17, plus key x value per entry in ascending key order (the dump's check value).
    std::int32_t GetHashCode() const;
    // "GuessState- PlayerToDrawings Keys:[..], Values:[..]"
    std::string Dumped() const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "PlayerToDrawings", &GuessState::PlayerToDrawings),
                      Field(2, "GuesserIdxToChainStarterIdx", &GuessState::GuesserIdxToChainStarterIdx));
    }
};

struct ChooseWordState {
    struct WordState {
        std::vector<std::string> Words;  // replace: the three words offered, or none
        std::uint8_t NeighborPlayerIdx = 0;
        static constexpr auto ProtoFields() {
            using namespace platform::proto;
            return Fields(Field(1, "Words", &WordState::Words).Replace(),
                          Field(2, "NeighborPlayerIdx", &WordState::NeighborPlayerIdx));
        }
    };
    WireOrderedMap<std::uint8_t, WordState> WordsForPlayerIdx;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "WordsForPlayerIdx", &ChooseWordState::WordsForPlayerIdx));
    }
};

struct DistributeWordProposalsState {
    // All keyed by the chain starter's player index.
    struct StreamAudienceWords {
        WireOrderedMap<std::uint8_t, std::string> PlayerIdxToWord;
        WireOrderedMap<std::uint8_t, std::string> PlayerIdxToWordAuthor;
        WireOrderedMap<std::uint8_t, Platform> PlayerIdxToAuthorPlatform;
        WireOrderedMap<std::uint8_t, bool> PlayerIdxToWasRandom;
        static constexpr auto ProtoFields() {
            using namespace platform::proto;
            using S = StreamAudienceWords;
            return Fields(Field(1, "PlayerIdxToWord", &S::PlayerIdxToWord),
                          Field(2, "PlayerIdxToWordAuthor", &S::PlayerIdxToWordAuthor),
                          Field(3, "PlayerIdxToAuthorPlatform", &S::PlayerIdxToAuthorPlatform),
                          Field(4, "PlayerIdxToWasRandom", &S::PlayerIdxToWasRandom));
        }
    };
    WireOrderedMap<std::uint8_t, std::string> PlayerWords;
    std::shared_ptr<StreamAudienceWords> AudienceWords;  // only for an audience's words
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "PlayerWords", &DistributeWordProposalsState::PlayerWords),
                      Field(2, "AudienceWords", &DistributeWordProposalsState::AudienceWords));
    }
};

struct StreamWordSuggestState {
    std::int32_t NumberOfSuggestedWords = 0;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "NumberOfSuggestedWords", &StreamWordSuggestState::NumberOfSuggestedWords));
    }
};

// The segments written in this and the previous turn, by chain starter.
struct LastChainSegments {
    std::int32_t IdxToWriteTheWordTo = 0;
    std::int32_t IdxToWriteTheDrawingTo = 0;
    WireOrderedMap<std::uint8_t, GameWord> LastWordByStarterIdx;
    WireOrderedMap<std::uint8_t, GameDrawing> LastDrawingByStarterIdx;
    WireOrderedMap<std::uint8_t, GameChainStartPickedWord> PickedStartWordsByStarterIdx;
    WireOrderedMap<std::uint8_t, GameChainStartProposedWord> ProposedStartWordsByStarterIdx;
    WireOrderedMap<std::uint8_t, GameChainStartStreamProposedWord> ProposedStartWordsFromStreamByStarterIdx;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using S = LastChainSegments;
        return Fields(
            Field(1, "IdxToWriteTheWordTo", &S::IdxToWriteTheWordTo),
            Field(2, "IdxToWriteTheDrawingTo", &S::IdxToWriteTheDrawingTo),
            Field(3, "LastWordByStarterIdx", &S::LastWordByStarterIdx),
            Field(4, "LastDrawingByStarterIdx", &S::LastDrawingByStarterIdx),
            Field(5, "PickedStartWordsByStarterIdx", &S::PickedStartWordsByStarterIdx),
            Field(6, "ProposedStartWordsByStarterIdx", &S::ProposedStartWordsByStarterIdx),
            Field(7, "ProposedStartWordsFromStreamByStarterIdx", &S::ProposedStartWordsFromStreamByStarterIdx));
    }
};

enum class RoundEndSubPhase : std::uint8_t { None = 0, PresentAndVote = 1, Picking = 2, Curated = 3 };

// The round end (header 48; in this mode it travels inside the state record).
class ChainRoundEndState final : public PartyMessageOf<ChainRoundEndState> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{48};
    static constexpr std::string_view kTypeName = "ChainRoundEndState";

    RoundEndSubPhase RoundEndPhase = RoundEndSubPhase::None;
    std::uint8_t CurrentChainStarterIdx = 0;
    WireOrderedSet<std::uint8_t> ChainsWeveFinished;
    std::vector<WordMatchVote> VotesByIdx;  // replace: an empty list arriving empties it
    bool HasDrawingBeenCurated = false;
    std::int32_t CuratedDrawingIdxInActiveChain = 0;
    std::string CuratedRewardedPlayerId;
    bool IsAudienceVote = false;
    bool IsAudienceVoteOngoing = false;
    std::int32_t AudienceVotesYes = 0;
    std::int32_t AudienceVotesNo = 0;

    // Same sub-phase, chain, finished set (as sets), curation flag and rewarded player.
    bool Matches(const ChainRoundEndState* other) const;
    // Back to None, votes emptied, not curated; the rest stays.
    void Reset();
    std::shared_ptr<ChainRoundEndState> Clone() const { return std::make_shared<ChainRoundEndState>(*this); }

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using S = ChainRoundEndState;
        return Fields(
            Field(1, "RoundEndPhase", &S::RoundEndPhase),
            Field(2, "CurrentChainStarterIdx", &S::CurrentChainStarterIdx),
            Field(3, "ChainsWeveFinished", &S::ChainsWeveFinished), Field(4, "VotesByIdx", &S::VotesByIdx).Replace(),
            Field(5, "HasDrawingBeenCurated", &S::HasDrawingBeenCurated),
            Field(6, "CuratedDrawingIdxInActiveChain", &S::CuratedDrawingIdxInActiveChain),
            Field(7, "CuratedRewardedPlayerId", &S::CuratedRewardedPlayerId),
            Field(8, "IsAudienceVote", &S::IsAudienceVote),
            Field(9, "IsAudienceVoteOngoing", &S::IsAudienceVoteOngoing),
            Field(10, "AudienceVotesYes", &S::AudienceVotesYes), Field(11, "AudienceVotesNo", &S::AudienceVotesNo));
    }
};

// The match's end: one entry per starting player, highest score first.
struct MatchEndState {
    std::vector<EndingPlayerInfo> Infos;  // replace
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Infos", &MatchEndState::Infos).Replace());
    }
};

class ChainModeState final : public ModeStateOf<ChainModeState, ModeState::kChainSubtypeField> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{13};
    static constexpr std::string_view kTypeName = "ChainModeState";

    ChainModeRoundPhase RoundPhase = ChainModeRoundPhase::Invalid;
    std::uint32_t TotalTurnsPerRound = 0;
    std::uint32_t CurrentGameRound = 0;
    std::uint32_t CurrentTurnInRound = 0;
    WireOrderedMap<std::uint8_t, bool> PlayerSubmittedByIdx;
    std::optional<platform::Bytes> PlayerOrder;  // absent until the first broadcast
    std::shared_ptr<ChainModeMessages::LastChainSegments> LastChainSegments;
    std::shared_ptr<ChainModeMessages::DrawState> DrawState;
    std::shared_ptr<ChainModeMessages::GuessState> GuessState;
    std::shared_ptr<ChainModeMessages::ChooseWordState> ChooseWordState;
    std::shared_ptr<DistributeWordProposalsState> DistributeWordsState;
    std::shared_ptr<ChainRoundEndState> RoundEndState;
    std::shared_ptr<ChainModeMessages::MatchEndState> MatchEndState;
    std::shared_ptr<ModeState::StreamModifierVoteState> StreamerModifierVoteState;
    std::shared_ptr<StreamWordSuggestState> StreamerWordSuggestState;

    bool IsValid() const override { return RoundPhase != ChainModeRoundPhase::Invalid; }
    bool IsWaitingForPlayerConnections() const override { return RoundPhase == ChainModeRoundPhase::WaitForConnect; }
    bool IsMatchEnd() const override { return RoundPhase == ChainModeRoundPhase::MatchEnding; }
    // In RoundEnding "{phase}.{sub-phase}.{starter}", so each chain and sub-phase arms its
    // own cutoff; otherwise the phase's name.
    std::string PhaseName() const override;
    // A deep copy: every present sub-state is the copy's own (the host's backup of the
    // last good state must not change with the live one).
    std::unique_ptr<ModeState> BaseClone() const override;
    // Empty unless isError or dumping always: the base dump and the guess state. A state is
    // a wire record without an owner, so the chains are not its: DumpedWith adds them.
    std::string Dumped(bool isError) const override;
    // Dumped with the current round's chains of `chains` (its client's) between the two.
    std::string DumpedWith(const GameChainLookup& chains, bool isError) const;

    // Sets the phase, drops the eight per-phase sub-states (fields 8 to 15) and marks
    // every player with an entry as not submitted (the keys stay).
    void SwitchToPhase(ChainModeRoundPhase phase);
    void ResetSubmissionStates();
    bool HasSubmitted(std::uint8_t idx) const;
    bool AllSubmitted() const;
    bool AllSubmittedExcept(std::uint8_t idx) const;
    std::string PlayerOrderAsString() const;
    std::uint8_t TurnsRemainingDisplay() const {
        return static_cast<std::uint8_t>(TotalTurnsPerRound - CurrentTurnInRound);
    }
    // Tells a new screen from a repeat of the current one.
    bool Matches(const ChainModeState* other) const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using S = ChainModeState;
        return Fields(
            Field(1, "RoundPhase", &S::RoundPhase), Field(2, "TotalTurnsPerRound", &S::TotalTurnsPerRound),
            Field(3, "CurrentGameRound", &S::CurrentGameRound), Field(4, "CurrentTurnInRound", &S::CurrentTurnInRound),
            Field(5, "PlayerSubmittedByIdx", &S::PlayerSubmittedByIdx), Field(6, "PlayerOrder", &S::PlayerOrder),
            Field(7, "LastChainSegments", &S::LastChainSegments), Field(8, "DrawState", &S::DrawState),
            Field(9, "GuessState", &S::GuessState), Field(10, "ChooseWordState", &S::ChooseWordState),
            Field(11, "DistributeWordsState", &S::DistributeWordsState), Field(12, "RoundEndState", &S::RoundEndState),
            Field(13, "MatchEndState", &S::MatchEndState),
            Field(14, "StreamerModifierVoteState", &S::StreamerModifierVoteState),
            Field(15, "StreamerWordSuggestState", &S::StreamerWordSuggestState));
    }
};

// A starter accepts (true) or rejects the word proposed to them.
class SendWordAccept final : public PartyMessageOf<SendWordAccept> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{25};
    static constexpr std::string_view kTypeName = "SendWordAccept";
    bool Accept = false;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Accept", &SendWordAccept::Accept));
    }
};

// A player's vote whether the chain's last guess matches its start word.
class MsgVote final : public PartyMessageOf<MsgVote> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{32};
    static constexpr std::string_view kTypeName = "MsgVote";
    bool Positive = false;
    bool IsAutoAccept = false;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Positive", &MsgVote::Positive), Field(2, "IsAutoAccept", &MsgVote::IsAutoAccept));
    }
};

// The host's announcement of the current chain's vote result.
class WordMatchVotingResult final : public PartyMessageOf<WordMatchVotingResult> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{50};
    static constexpr std::string_view kTypeName = "WordMatchVotingResult";
    bool WordsMatch = false;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "WordsMatch", &WordMatchVotingResult::WordsMatch));
    }
};

// The starter's favourite drawing (chain position); -1 lets the host choose.
class CuratedDrawingChoiceMsg final : public PartyMessageOf<CuratedDrawingChoiceMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{54};
    static constexpr std::string_view kTypeName = "CuratedDrawingChoiceMsg";
    std::int32_t RewardedChainIdx = 0;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "RewardedChainIdx", &CuratedDrawingChoiceMsg::RewardedChainIdx));
    }
};

}  // namespace ChainModeMessages

template <>
struct EnumNames<ChainModeMessages::RoundEndSubPhase> {
    static constexpr std::array<std::pair<ChainModeMessages::RoundEndSubPhase, std::string_view>, 4> kValues{
        {{ChainModeMessages::RoundEndSubPhase::None, "None"},
         {ChainModeMessages::RoundEndSubPhase::PresentAndVote, "PresentAndVote"},
         {ChainModeMessages::RoundEndSubPhase::Picking, "Picking"},
         {ChainModeMessages::RoundEndSubPhase::Curated, "Curated"}}};
};

// The Chain mode's messages in the process-wide registry under "ChainModeMessages". The
// start-up calls it with the other libraries' declarations, before
// MessageDispatcher::InitTypes(); calling it again changes nothing.
void DeclareChainPartyMessages();

}  // namespace scrivora
