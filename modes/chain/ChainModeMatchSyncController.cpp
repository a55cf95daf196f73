// Sends the Chain mode's messages to every player or the host, looping "everybody" messages back to
// the local dispatcher.
#include "modes/chain/ChainModeMatchSyncController.h"

#include "core/ColorExt.h"
#include "modes/chain/ChainModeMessages.h"
#include "net/party/DrawingMessages.h"
#include "net/sync/CommonGameModeMessages.h"

namespace scrivora {

namespace cm = ChainModeMessages;
namespace gm = CommonGameModeMessages;

void ChainModeMatchSyncController::DistributeMatchStateUpdate(const std::shared_ptr<ChainModeState>& state) {
    SendToEveryoneIncludingSelf(state, true);
}

void ChainModeMatchSyncController::SendWordAccept(bool accept) {
    auto msg = std::make_shared<cm::SendWordAccept>();
    msg->Accept = accept;
    SendToHost(msg);
}

void ChainModeMatchSyncController::SendGuessToHost(const std::string& guess) {
    auto msg = std::make_shared<gm::SendGuess>();
    msg->Guess = guess;
    SendToHost(msg);
}

void ChainModeMatchSyncController::FinalizeDrawing(std::int32_t drawingId, std::int32_t finalHash) {
    auto msg = std::make_shared<gm::MsgDrawingFinished>();
    msg->DrawingID = drawingId;
    msg->FinalHash = finalHash;
    SendToEveryoneIncludingSelf(msg, false);
}

void ChainModeMatchSyncController::DistributeWordMatchVote(bool positive, bool isAutoAccept) {
    auto msg = std::make_shared<cm::MsgVote>();
    msg->Positive = positive;
    msg->IsAutoAccept = isAutoAccept;
    SendToEveryoneIncludingSelf(msg, false);
}

void ChainModeMatchSyncController::DistributeWordMatchAcceptEquality(bool isAutoAccept) {
    auto msg = std::make_shared<gm::MsgConfirm>();
    msg->IsAutoAccept = isAutoAccept;
    SendToEveryoneIncludingSelf(msg, false);
}

void ChainModeMatchSyncController::DistributeWordMatchVoteResult(bool wordsMatch) {
    auto msg = std::make_shared<cm::WordMatchVotingResult>();
    msg->WordsMatch = wordsMatch;
    SendToEveryoneIncludingSelf(msg, true);
}

void ChainModeMatchSyncController::CallUpdatePrecise(std::int32_t drawId, std::int32_t lineId,
                                                     const platform::Color& color) {
    auto msg = std::make_shared<gm::CallUpdateColorPrecise>();
    msg->DrawId = drawId;
    msg->LineId = lineId;
    msg->Color = ColorExt::ToHex(color);
    SendToEveryoneIncludingSelf(msg, false);
}

void ChainModeMatchSyncController::CallUpdateRow(std::int32_t drawId, std::int32_t from, std::int32_t to,
                                                 const platform::Color& color) {
    auto msg = std::make_shared<gm::CallUpdateColorRow>();
    msg->DrawId = drawId;
    msg->From = from;
    msg->To = to;
    msg->Color = ColorExt::ToHex(color);
    SendToEveryoneIncludingSelf(msg, false);
}

void ChainModeMatchSyncController::CallDeletePrecise(std::int32_t drawingId, std::int32_t num) {
    auto msg = std::make_shared<gm::CallDeletePrecise>();
    msg->DrawingId = drawingId;
    msg->LineInfoId = num;
    SendToEveryoneIncludingSelf(msg, false);
}

void ChainModeMatchSyncController::CallDeleteRow(std::int32_t drawingId, std::int32_t from, std::int32_t to) {
    auto msg = std::make_shared<gm::CallDeleteRow>();
    msg->DrawingId = drawingId;
    msg->From = from;
    msg->To = to;
    SendToEveryoneIncludingSelf(msg, false);
}

void ChainModeMatchSyncController::CallClear(std::int32_t drawingId) {
    auto msg = std::make_shared<gm::CallClear>();
    msg->DrawingId = drawingId;
    SendToEveryoneIncludingSelf(msg, false);
}

void ChainModeMatchSyncController::RemoveDrawing(const GameDrawing& drawing) {
    auto msg = std::make_shared<gm::RemoveDrawing>();
    msg->Id = drawing.DrawingId;
    SendToEveryoneIncludingSelf(msg, true);
}

void ChainModeMatchSyncController::SendCuratedDrawingChoice(std::int32_t rewardedChainIdx) {
    auto msg = std::make_shared<cm::CuratedDrawingChoiceMsg>();
    msg->RewardedChainIdx = rewardedChainIdx;
    SendToHost(msg);
}

}  // namespace scrivora
