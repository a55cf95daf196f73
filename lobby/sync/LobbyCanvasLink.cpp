// Links the shared lobby canvas to the lobby networking both ways; only the host may drop a
// leaver's strokes everywhere.
#include "lobby/sync/LobbyCanvasLink.h"

#include <memory>

#include "core/ColorExt.h"
#include "core/log/LogHelper.h"
#include "drawing/context/DrawingContext.h"
#include "lobby/canvas/LobbyDrawModule.h"
#include "lobby/canvas/LobbyDrawingStream.h"
#include "net/client/SkiffMatch.h"
#include "net/party/DrawingMessages.h"

namespace scrivora {

// Forwards calls both ways and keeps no strokes of its own. Incoming edits go to the canvas or
// stream the drawing context has at that moment, and outgoing ones to the send controller the
// party context has at that moment. Each is looked up again at every use because it can be absent.
// A call without its target is dropped, and only the two requests that need the stream log this.
// The canvas and the stream reach the sending half through the pointer that Attach gives them.
LobbyCanvasLink::LobbyCanvasLink(DrawingContext& drawing, LobbyPartyContext& party)
    : drawing_(drawing), party_(party) {}

void LobbyCanvasLink::WatchPlayersLeaving(SkiffMatch& match) {
    // The subscription is held in a member because its handler captures this link. A second call,
    // with another match, assigns over the first subscription.
    left_ = {match.OnRemotePlayerLeft, [this](SkiffMatch*, const SkiffPresence& p) { PlayerLeft(p.PlayfabUserId); }};
}

void LobbyCanvasLink::PlayerLeft(const std::string& playerId) {
    if (LobbyDrawingStream* stream = Stream()) stream->HandlePlayerGone(playerId);
}

// The canvas gets the address of this link, not a copy, so the link has to stay alive for as long
// as the canvas sends through it.
void LobbyCanvasLink::Attach(LobbyDrawModule& canvas) { canvas.Net = this; }
void LobbyCanvasLink::Attach(LobbyDrawingStream& stream) { stream.Net = this; }

LobbyDrawModule* LobbyCanvasLink::Canvas() const { return drawing_.LobbyCanvas(); }
LobbyDrawingStream* LobbyCanvasLink::Stream() const { return drawing_.LobbyStream(); }

// Looks at the canvas only; a true result does not promise that the stream exists too.
bool LobbyCanvasLink::Exists() const { return Canvas() != nullptr; }

void LobbyCanvasLink::ReceiveLiveLine(const LineInformation& line) {
    if (LobbyDrawModule* c = Canvas()) c->ReceiveLine(line, false);
}
void LobbyCanvasLink::ReceiveResyncLine(const LineInformation& line) {
    if (LobbyDrawModule* c = Canvas()) c->ReceiveResyncLine(line);
}
void LobbyCanvasLink::ClearOwnerLayer(const std::string& owner, std::int32_t layer) {
    if (LobbyDrawModule* c = Canvas()) c->ReceiveClearFromUser(owner, layer);
}
void LobbyCanvasLink::DeleteOwnerStroke(const std::string& owner, std::int32_t num) {
    if (LobbyDrawModule* c = Canvas()) c->ReceivePreciseDelete(owner, num);
}
void LobbyCanvasLink::RecolourOwnerStroke(const std::string& owner, std::int32_t num, std::uint32_t rgb) {
    if (LobbyDrawModule* c = Canvas())
        c->ReceivePreciseUpdateColor(owner, num, ColorExt::FromHex(static_cast<std::int32_t>(rgb & 0xFFFFFFu)));
}
void LobbyCanvasLink::RefreshCollaborators() {
    if (LobbyDrawModule* c = Canvas()) c->UpdateCollaborators();
}
void LobbyCanvasLink::TakeLineCounts(const std::vector<std::int32_t>& lines, const std::vector<std::int32_t>& fills,
                                     std::int32_t total) {
    if (LobbyDrawModule* c = Canvas()) c->SetLayerStrokeCount(lines, fills, total);
}
void LobbyCanvasLink::DeleteAllStrokesOf(const std::string& playerId) {
    if (LobbyDrawModule* c = Canvas()) c->HandleHostRequestToDeleteLines(playerId);
}

void LobbyCanvasLink::SendLineCountTo(const std::string& playerId) {
    // A missing stream is logged here, unlike a missing canvas above, because a player asked for
    // the counts and gets no answer.
    if (LobbyDrawingStream* s = Stream()) s->SendLineCount(playerId);
    else
        LogHelper::Error("LobbyDrawingStream instance is not initialized!");
}
void LobbyCanvasLink::SendStrokesTo(const std::string& playerId) {
    if (LobbyDrawingStream* s = Stream()) s->SendTo(playerId);
    else
        LogHelper::Error("LobbyDrawingStream instance is not initialized!");
}
bool LobbyCanvasLink::IsStreamingTo(const std::string& playerId) const {
    const LobbyDrawingStream* s = Stream();
    // No stream counts as not streaming. The router then goes on to SendStrokesTo, which logs the
    // missing stream.
    return s != nullptr && s->IsWaiting(playerId);
}

void LobbyCanvasLink::SendLine(const LineInformation& line) {
    // Without a controller the stroke is not queued, so it is not sent later either.
    if (LobbySyncController* sync = party_.Sync()) sync->LobbyAddDrawLine(line);
}
void LobbyCanvasLink::SendClear(const std::string& owner, std::int32_t layer) {
    if (LobbySyncController* sync = party_.Sync()) sync->LobbyDrawingClear(owner, layer);
}
void LobbyCanvasLink::SendDeletePrecise(const std::string& owner, std::int32_t ident) {
    if (LobbySyncController* sync = party_.Sync()) sync->LobbyDrawingDeletePrecise(owner, ident);
}
void LobbyCanvasLink::SendUpdatePrecise(const std::string& owner, std::int32_t ident, std::int32_t rgb) {
    // The colour arrives signed. Converting to unsigned before masking gives a plain 24-bit value:
    // -1 becomes 0xFFFFFF.
    if (LobbySyncController* sync = party_.Sync())
        sync->LobbyDrawingUpdatePrecise(owner, ident, static_cast<std::uint32_t>(rgb) & 0xFFFFFFu);
}
void LobbyCanvasLink::DeleteAllPlayerLines(const std::string& playerId) {
    // Only the host may ask every canvas to drop a player's strokes; the others send nothing.
    if (!party_.LocalUserIsHost()) return;
    // Being host does not replace the null check, as the controller is looked up separately.
    if (LobbySyncController* sync = party_.Sync()) sync->DeleteAllPlayerLines(playerId);
}
void LobbyCanvasLink::RequestLineCount() {
    // Returns nothing to the caller. On the host, the router answers this request through
    // SendLineCountTo.
    if (LobbySyncController* sync = party_.Sync())
        sync->SendToHost(std::make_shared<CommonMessages::RequestLobbyDrawingLineCount>());
}
void LobbyCanvasLink::RequestDrawingState() {
    // On the host this ends in SendStrokesTo, unless a stream to this player still runs; then the
    // router ignores the request.
    if (LobbySyncController* sync = party_.Sync())
        sync->SendToHost(std::make_shared<CommonMessages::RequestLobbyDrawingState>());
}
void LobbyCanvasLink::SendResync(const std::vector<std::string>& receivers, const LineInformation& line) {
    if (LobbySyncController* sync = party_.Sync()) sync->LobbyDrawingSync(receivers, line);
}
void LobbyCanvasLink::SendLineCount(const std::string& receiver, const std::vector<std::int32_t>& strokes,
                                    const std::vector<std::int32_t>& fills, std::int32_t total) {
    if (LobbySyncController* sync = party_.Sync()) sync->LobbyDrawingSyncLineCount(receiver, strokes, fills, total);
}

}  // namespace scrivora
