#pragma once
// The shared lobby canvas on the lobby's networking, both ways: the router's canvas
// partner over this client's lobby canvas and stream (drawing/lobby), and the canvas's
// and stream's sends over the lobby send controller of the moment. The sender checks
// stay with the router (owner-named edits from their owner only, 84, 85 and 87 from the
// current host only, requests answered on the host, one stream per requester); on top the
// canvas takes resync strokes only after it asked for them and bounds what others add.
// One per client, living as long as its drawing context. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "lobby/canvas/LobbyCanvasLinks.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "lobby/sync/LobbyRouterPartners.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class DrawingContext;
class SkiffMatch;
class LobbyDrawModule;
class LobbyDrawingStream;

class LobbyCanvasLink final : public ILobbyCanvasLink, public ILobbyCanvasSender {
public:
    LobbyCanvasLink(DrawingContext& drawing, LobbyPartyContext& party);

    // Takes the relay match's player-left event for the stream's waiting lists.
    void WatchPlayersLeaving(SkiffMatch& match);
    // A player left the relay match: it no longer waits for strokes.
    void PlayerLeft(const std::string& playerId);
    // Hands this link to the canvas and the stream as their sender.
    void Attach(LobbyDrawModule& canvas);
    void Attach(LobbyDrawingStream& stream);

    // ILobbyCanvasLink (the router's side).
    bool Exists() const override;
    void ReceiveLiveLine(const LineInformation& line) override;
    void ReceiveResyncLine(const LineInformation& line) override;
    void ClearOwnerLayer(const std::string& owner, std::int32_t layer) override;
    void DeleteOwnerStroke(const std::string& owner, std::int32_t num) override;
    void RecolourOwnerStroke(const std::string& owner, std::int32_t num, std::uint32_t rgb) override;
    void RefreshCollaborators() override;
    void TakeLineCounts(const std::vector<std::int32_t>& lines, const std::vector<std::int32_t>& fills,
                        std::int32_t total) override;
    void DeleteAllStrokesOf(const std::string& playerId) override;
    void SendLineCountTo(const std::string& playerId) override;
    void SendStrokesTo(const std::string& playerId) override;
    bool IsStreamingTo(const std::string& playerId) const override;

    // ILobbyCanvasSender (the canvas's side).
    bool HasLobby() const override { return party_.Sync() != nullptr; }
    bool LocalIsHost() const override { return party_.LocalUserIsHost(); }
    void SendLine(const LineInformation& line) override;
    void SendClear(const std::string& owner, std::int32_t layer) override;
    void SendDeletePrecise(const std::string& owner, std::int32_t ident) override;
    void SendUpdatePrecise(const std::string& owner, std::int32_t ident, std::int32_t rgb) override;
    void DeleteAllPlayerLines(const std::string& playerId) override;
    void RequestLineCount() override;
    void RequestDrawingState() override;
    void SendResync(const std::vector<std::string>& receivers, const LineInformation& line) override;
    void SendLineCount(const std::string& receiver, const std::vector<std::int32_t>& strokes,
                       const std::vector<std::int32_t>& fills, std::int32_t total) override;

private:
    LobbyDrawModule* Canvas() const;
    LobbyDrawingStream* Stream() const;

    DrawingContext& drawing_;
    LobbyPartyContext& party_;
    platform::Event<SkiffMatch*, const SkiffPresence&>::Scoped left_;
};

}  // namespace scrivora
