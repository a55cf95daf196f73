// Builds the shared drawing messages of a turn and sends them to every player, looping them
// back unless the mode keeps its removals local.
#include "match/round/RoundDrawingSends.h"

#include "core/ColorExt.h"
#include "net/party/DrawingMessages.h"
#include "net/sync/CommonGameModeMessages.h"

namespace scrivora {

namespace gm = CommonGameModeMessages;

// Packs each edit of a drawing into one new message and hands it to the sends inherited from the
// sync controller. Nothing here changes a drawing directly. Colour edits, the final hash and the
// removal of a whole drawing include the local side, while clears and line deletions take their
// recipients from SendRemoval. The last argument of a send marks it as host-only, which is true
// for RemoveDrawing alone.
void RoundDrawingSends::FinalizeDrawing(std::int32_t drawingId, std::int32_t finalHash) {
    auto msg = std::make_shared<gm::MsgDrawingFinished>();
    msg->DrawingID = drawingId;
    msg->FinalHash = finalHash;
    SendToEveryoneIncludingSelf(msg, false);
}

void RoundDrawingSends::CallUpdatePrecise(std::int32_t drawId, std::int32_t lineId, const platform::Color& color) {
    auto msg = std::make_shared<gm::CallUpdateColorPrecise>();
    msg->DrawId = drawId;
    msg->LineId = lineId;
    // The colour is packed as 0xRRGGBB, so pure red travels as 0xFF0000 and alpha is not carried.
    msg->Color = ColorExt::ToHex(color);
    SendToEveryoneIncludingSelf(msg, false);
}

void RoundDrawingSends::CallUpdateRow(std::int32_t drawId, std::int32_t from, std::int32_t to,
                                      const platform::Color& color) {
    auto msg = std::make_shared<gm::CallUpdateColorRow>();
    msg->DrawId = drawId;
    msg->From = from;
    msg->To = to;
    msg->Color = ColorExt::ToHex(color);
    SendToEveryoneIncludingSelf(msg, false);
}

void RoundDrawingSends::CallClear(std::int32_t drawingId) {
    auto msg = std::make_shared<gm::CallClear>();
    msg->DrawingId = drawingId;
    SendRemoval(msg);
}

void RoundDrawingSends::CallDeletePrecise(std::int32_t drawingId, std::int32_t lineId) {
    auto msg = std::make_shared<gm::CallDeletePrecise>();
    msg->DrawingId = drawingId;
    msg->LineInfoId = lineId;
    SendRemoval(msg);
}

void RoundDrawingSends::CallDeleteRow(std::int32_t drawingId, std::int32_t from, std::int32_t to) {
    auto msg = std::make_shared<gm::CallDeleteRow>();
    msg->DrawingId = drawingId;
    msg->From = from;
    msg->To = to;
    SendRemoval(msg);
}

// Unlike the other deletions, this message names the lines that stay, not the ones that go.
void RoundDrawingSends::CallDeleteBulk(std::int32_t drawingId, const WireOrderedSet<std::int32_t>& lineIdsToKeep) {
    auto msg = std::make_shared<gm::CallDeleteBulk>();
    msg->DrawingId = drawingId;
    msg->LineInfoIdsToKeep = lineIdsToKeep;
    SendRemoval(msg);
}

void RoundDrawingSends::RemoveDrawing(std::int32_t drawingId) {
    auto msg = std::make_shared<gm::RemoveDrawing>();
    msg->Id = drawingId;
    SendToEveryoneIncludingSelf(msg, true);
}

// A mode that answers false must have applied the removal to its own drawing already, because its
// dispatcher does not get this message and the local drawing would differ from everybody else's.
void RoundDrawingSends::SendRemoval(const std::shared_ptr<PartyMessage>& message) {
    if (RemovalsLoopBack()) SendToEveryoneIncludingSelf(message, false);
    else
        SendToEveryoneExcludingSelf(message, false);
}

}  // namespace scrivora
