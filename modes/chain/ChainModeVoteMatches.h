#pragma once
// The match vote and the curation of the chain being presented. Every peer records the
// votes it hears in the chain's summary (so a peer that becomes host knows them); only the
// host collects them into the round-end state, decides the result (accepted when the yes
// votes reach 64 % of the registered, not booted players, rounded up), gives the starter
// 2 points on acceptance, announces the result and, 3 s later, opens curation (the starter
// picks a favourite among the other players' drawings; its drawer gets 1 point) or moves
// to the next chain. The current chain comes from the chain store, so the host decides
// without any screen. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "match/chain/ChainSummary.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class ChainRoundManager;
class ChainZoPlayer;
namespace ChainModeMessages {
class ChainModeState;
}
using ChainModeState = ChainModeMessages::ChainModeState;

class ChainModeVoteMatches final : public platform::Component {
public:
    static constexpr double TIME_TO_SHOW_VOTE_RESULTS = 3.0;
    static constexpr double TIME_TO_WAIT_AFTER_CURATION_RESULTS = 3.0;
    static constexpr double kCancelCurationSeconds = 1.0;
    static constexpr std::int32_t kPickingSeconds = 10;

    explicit ChainModeVoteMatches(ChainRoundManager& rm);

    // The yes votes a chain needs with this many voters: 64 %, rounded up.
    static int NeededYesVotes(int voters);

    // ---- votes (every peer)
    void ReceiveVoteById(const std::string& voterId, bool doesMatch, bool isAutoAccept);
    void ReceiveConfirmMsgById(const std::string& voterId, bool isAutoAccept);
    void ReceiveVoteByIdx(std::uint8_t voterIdx, bool doesMatch, bool isAutoAccept);
    // The host's result arrived: the chain's result is known.
    void ReceiveVoteResult(bool wordsMatch);
    // A state reached this peer: a revealed curation is kept in the chain's summary.
    void OnRoundEndState(const ChainModeState& state);

    // ---- host
    void MaybeAdvanceToCurate();
    void EvaluateVotesAndTryShowCurateDrawing();
    void HandleMatchVoteResultAndTryStartCurate(bool wordWasAccepted, ChainSummary& activeChain,
                                                ChainZoPlayer& chainStarter);
    void EvaluateAudienceWordMatchVotesAndTryShowCurate();
    void CurateOrPresentationDone();
    void NotifyPresentationDone();
    void HandlePlayerGoneForGoodOnHost(ChainZoPlayer* player);
    void ReceiveCuratedDrawingIdx(const std::string& curateMsgSenderId, std::int32_t curatedDrawingIdxInActiveChain);
    void ReceiveCuratedDrawingIdx(std::int32_t curatedDrawingIdxInActiveChain);
    void SelectRandomImageForCuration();

    double TimeOfWaitForCurateInvocation = -1.0e9;

private:
    void CancelCuration();
    void SetStateDirtyAsHost();
    bool IsHost() const;
    bool DevMode() const;
    // The chain (round and starter) a delayed step was scheduled for, so a step that
    // outlived its chain does nothing.
    struct ChainKey {
        std::uint32_t round = 0;
        std::uint8_t starter = 0;
    };
    ChainKey CurrentKey() const;
    bool StillAt(const ChainKey& key) const;
    platform::TimedStep After(double seconds, ChainKey key, void (ChainModeVoteMatches::*then)());

    ChainRoundManager& rm_;
};

}  // namespace scrivora
