// Registers the Sync mode's message handlers, each accepted only from its allowed sender;
// waited-for drawings are restored from the store.
#include "modes/sync/SyncMsgRouter.h"

#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "modes/sync/SyncRoundManager.h"

namespace scrivora {

namespace sm = SyncModeMessages;
namespace gm = CommonGameModeMessages;

// The base is built from rm.SyncController, so the round manager must already own its controller
// when the router is made. The handlers capture this and SyncRM is a plain reference, so neither
// object may go away while the dispatcher can still call them.
SyncMsgRouter::SyncMsgRouter(SyncRoundManager& rm, SyncZoPlayer* localPlayer, MatchRouterPartners partners,
                             MatchContext& match)
    : MatchRecordsRouter(*rm.SyncController, partners, match), SyncRM(rm), SyncPlayer(localPlayer) {
    auto& d = Controller().MessageDispatcher();
    RegisterFromHost<SyncModeState>(d, [this](const std::shared_ptr<SyncModeState>& state, const SkiffPresence& from) {
        // On the host only its own loop-back counts.
        if (Controller().IsHost() && from.PlayfabUserId != Controller().Match().LocalPlayerId()) return;
        SyncRM.MatchStateUpdated(state);
    });
    // The chooser's id is taken from the sender's presence and the message supplies only the pick.
    // Whether that player is the one due to choose is decided later, in the round manager's
    // ChoosingDrawer.
    RegisterOnHost<gm::ReceiveWordChoiceIdx>(
        d, [this](const std::shared_ptr<gm::ReceiveWordChoiceIdx>& msg, const SkiffPresence& from) {
            if (FromActivePlayer(gm::ReceiveWordChoiceIdx::kTypeName, from))
                SyncRM.ReceiveWordChoice(from.PlayfabUserId, msg->Index);
        });
    RegisterOnHost<gm::ReceiveWordChoiceStr>(
        d, [this](const std::shared_ptr<gm::ReceiveWordChoiceStr>& msg, const SkiffPresence& from) {
            if (FromActivePlayer(gm::ReceiveWordChoiceStr::kTypeName, from))
                SyncRM.ReceiveWordChoice(from.PlayfabUserId, msg->Word);
        });
    RegisterOnHost<gm::SendGuess>(d, [this](const std::shared_ptr<gm::SendGuess>& msg, const SkiffPresence& from) {
        if (FromActivePlayer(gm::SendGuess::kTypeName, from)) SyncRM.ReceiveGuess(from.PlayfabUserId, msg->Guess);
    });
    RegisterFromHost<sm::GuessedCorrectly>(d, [this](const std::shared_ptr<sm::GuessedCorrectly>& msg) {
        SyncRM.OnCorrectGuessAnnounced(msg->GuesserId);
    });
    RegisterFromHost<sm::DisplayGuess>(d, [this](const std::shared_ptr<sm::DisplayGuess>& msg) {
        // The drawer and the guessers get the same line; hiddenForGuessers travels with it, so the
        // hiding is left to the chat and not done here.
        UserChatLine line;
        line.senderId = msg->GuesserId;
        // The nick comes out of the message, so it is sanitised first and the hashing then works
        // on the cleaned text.
        line.displaySafeName = Chat().HashNickIfNeeded(TalvenStringExt::SanitizeNick(msg->GuesserNick));
        line.text = msg->Guess;
        line.hiddenForGuessers = msg->HiddenForGuessingPlayers;
        Chat().ReceiveUserChat(line);
    });
}

void SyncMsgRouter::OnRecordDrawingV(const std::shared_ptr<gm::RecordDrawingV>& msg) {
    if (!msg->Drawing) return;
    // A vector drawing carries no pixel-art mark that is read here, so the match's own stroke mode
    // decides how it is shown.
    SyncRM.HandleDrawingContainer(msg->Drawing, SyncRM.Spec().BrushOptions.StrokeMode == GameSpecialMode::PixelArt);
}

void SyncMsgRouter::OnRecordDrawingR(const std::shared_ptr<gm::RecordDrawingR>& msg) {
    // This test has to come before AsVector, which is called through the pointer; the null test in
    // HandleDrawingContainer would be too late.
    if (!msg->Drawing) return;
    // A raster is passed on in vector form and counts as pixel art whatever the stroke mode is.
    SyncRM.HandleDrawingContainer(std::make_shared<VectorDrawingContainer>(msg->Drawing->AsVector()), true);
}

// Looked up afresh for each edit, as the player object or its draw module may not be there yet. On
// null the edit handlers below have still updated the store and just skip the canvas.
ISyncDrawScreen* SyncMsgRouter::LocalCanvas() {
    SyncZoPlayer* local = SyncRM.PlayerIdToPlayer(Controller().Match().LocalPlayerId());
    return local != nullptr ? local->Screens.DrawModule : nullptr;
}

void SyncMsgRouter::OnReceiveSingleLine(const std::shared_ptr<gm::AddSingleLine>& msg) {
    // A drawing someone waits for in the store (a reconnect's restore) is shown from
    // there; otherwise the stroke goes straight onto the canvas.
    const bool waited = Drawings().HasCallbacksForId(msg->DrawId);
    // The wait is read before this call, because storing the line could run and drop the waiting
    // callbacks, and the answer would then come out differently.
    GameMsgRouter::OnReceiveSingleLine(msg);
    // Going on here would put the stroke on the canvas a second time, next to the restored
    // drawing.
    if (waited) return;
    if (ISyncDrawScreen* canvas = LocalCanvas()) canvas->ReceiveLine(msg->Line, true);
}

// Unlike a single line, a clear has no check for a waited-for drawing: it goes to the store and
// then to any canvas there is. The other edits below follow the same order.
void SyncMsgRouter::OnDrawingClear(const std::shared_ptr<gm::CallClear>& msg) {
    GameMsgRouter::OnDrawingClear(msg);
    if (ISyncDrawScreen* canvas = LocalCanvas()) canvas->ReceiveClear();
}

void SyncMsgRouter::OnDrawingDeletePrecise(const std::shared_ptr<gm::CallDeletePrecise>& msg) {
    GameMsgRouter::OnDrawingDeletePrecise(msg);
    if (ISyncDrawScreen* canvas = LocalCanvas()) canvas->ReceiveDeletePrecise(msg->LineInfoId);
}

void SyncMsgRouter::OnDrawingDeleteBulk(const std::shared_ptr<gm::CallDeleteBulk>& msg) {
    GameMsgRouter::OnDrawingDeleteBulk(msg);
    // The ids name the lines that stay, not the ones to delete. They are copied into 32-bit
    // integers, the form the canvas takes.
    if (ISyncDrawScreen* canvas = LocalCanvas())
        canvas->ReceiveDeleteBulk(
            std::vector<std::int32_t>(msg->LineInfoIdsToKeep.begin(), msg->LineInfoIdsToKeep.end()));
}

void SyncMsgRouter::OnUpdateColorMsg(const std::shared_ptr<gm::CallUpdateColorPrecise>& msg) {
    GameMsgRouter::OnUpdateColorMsg(msg);
    // The message colour is RGB without alpha: it moves up one byte and the low byte becomes full
    // opacity, so 0x336699 turns into 0x336699FF. The cast to unsigned comes before the shift, so
    // a high red value can't run into a sign bit.
    if (ISyncDrawScreen* canvas = LocalCanvas())
        canvas->ReceiveUpdatePrecise(
            msg->LineId, platform::Color::FromRgba32((static_cast<std::uint32_t>(msg->Color) << 8) | 0xFFU));
}

void SyncMsgRouter::OnUpdateColorRowMsg(const std::shared_ptr<gm::CallUpdateColorRow>& msg) {
    GameMsgRouter::OnUpdateColorRowMsg(msg);
    if (ISyncDrawScreen* canvas = LocalCanvas())
        canvas->ReceiveUpdateRow(msg->From, msg->To,
                                 platform::Color::FromRgba32((static_cast<std::uint32_t>(msg->Color) << 8) | 0xFFU));
}

void SyncMsgRouter::OnDrawingDeleteRowMsg(const std::shared_ptr<gm::CallDeleteRow>& msg) {
    GameMsgRouter::OnDrawingDeleteRowMsg(msg);
    if (ISyncDrawScreen* canvas = LocalCanvas()) canvas->ReceiveDeleteRow(msg->From, msg->To);
}

// Active here means registered in this match, not the player whose turn it is; that is for the
// round manager to check. The type name is used only in the warning.
bool SyncMsgRouter::FromActivePlayer(std::string_view type, const SkiffPresence& from) const {
    if (SyncRM.IsActivePlayer(from.PlayfabUserId)) return true;
    LogHelper::Warn("Ignoring " + std::string(type) + " from '" + from.PlayfabUserId +
                    "': not a registered player of this match");
    return false;
}

}  // namespace scrivora
