// Sends the Sync mode's messages to every player or the host, looping "everyone" messages back to
// the local dispatcher.
#include "modes/sync/SyncModeMatchSyncController.h"

#include "core/ColorExt.h"
#include "modes/sync/SyncModeMessages.h"
#include "net/party/DrawingMessages.h"
#include "net/sync/CommonGameModeMessages.h"

namespace scrivora {

namespace sm = SyncModeMessages;
namespace gm = CommonGameModeMessages;

void SyncModeMatchSyncController::SendGuess(const std::string& guess) {
    auto msg = std::make_shared<gm::SendGuess>();
    msg->Guess = guess;
    SendToHost(msg);
}

void SyncModeMatchSyncController::UpdateSyncModeState(const std::shared_ptr<sm::SyncModeState>& state) {
    SendToEveryoneIncludingSelf(state, true);
}

void SyncModeMatchSyncController::DistributeCorrectGuess(const std::string& guesserId) {
    auto msg = std::make_shared<sm::GuessedCorrectly>();
    msg->GuesserId = guesserId;
    SendToEveryoneIncludingSelf(msg, true);
}

void SyncModeMatchSyncController::DistributeNewGuess(const std::string& guesserId, const std::string& guesserNick,
                                                     const std::string& guess, bool hiddenForGuessingPlayers) {
    auto msg = std::make_shared<sm::DisplayGuess>();
    msg->HiddenForGuessingPlayers = hiddenForGuessingPlayers;
    msg->GuesserId = guesserId;
    msg->GuesserNick = guesserNick;
    msg->Guess = guess;
    SendToEveryoneIncludingSelf(msg, true);
}

void SyncModeMatchSyncController::CallClear(std::int32_t drawingId) {
    auto msg = std::make_shared<gm::CallClear>();
    msg->DrawingId = drawingId;
    SendToEveryoneExcludingSelf(msg, false);
}

void SyncModeMatchSyncController::CallDeletePrecise(std::int32_t drawingId, std::int32_t lineId) {
    auto msg = std::make_shared<gm::CallDeletePrecise>();
    msg->DrawingId = drawingId;
    msg->LineInfoId = lineId;
    SendToEveryoneExcludingSelf(msg, false);
}

void SyncModeMatchSyncController::CallDeleteBulk(std::int32_t drawingId,
                                                 const WireOrderedSet<std::int32_t>& lineIdsToKeep) {
    auto msg = std::make_shared<gm::CallDeleteBulk>();
    msg->DrawingId = drawingId;
    msg->LineInfoIdsToKeep = lineIdsToKeep;
    SendToEveryoneExcludingSelf(msg, false);
}

void SyncModeMatchSyncController::CallUpdatePrecise(std::int32_t drawingId, std::int32_t lineId,
                                                    const platform::Color& color) {
    auto msg = std::make_shared<gm::CallUpdateColorPrecise>();
    msg->DrawId = drawingId;
    msg->LineId = lineId;
    msg->Color = ColorExt::ToHex(color);
    SendToEveryoneIncludingSelf(msg, false);
}

void SyncModeMatchSyncController::CallUpdateRow(std::int32_t drawingId, std::int32_t from, std::int32_t to,
                                                const platform::Color& color) {
    auto msg = std::make_shared<gm::CallUpdateColorRow>();
    msg->DrawId = drawingId;
    msg->From = from;
    msg->To = to;
    msg->Color = ColorExt::ToHex(color);
    SendToEveryoneIncludingSelf(msg, false);
}

void SyncModeMatchSyncController::CallDeleteRow(std::int32_t drawingId, std::int32_t from, std::int32_t to) {
    auto msg = std::make_shared<gm::CallDeleteRow>();
    msg->DrawingId = drawingId;
    msg->From = from;
    msg->To = to;
    SendToEveryoneExcludingSelf(msg, false);
}

}  // namespace scrivora
