#pragma once
// The send controller of a running match: one object per match, published as its
// client's running controller (ClientMatchState::running), wired to the relay match's events, with one send operation
// per common match message. Each mode derives its own controller with its own messages. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "drawing/LineInformation.h"
#include "drawing/RasterizedDrawingContainer.h"
#include "drawing/VectorDrawingContainer.h"
#include "drawing/DrawingContainerLookup.h"
#include "net/sync/ClientMatchState.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/SyncController.h"
#include "net/sync/SyncEnums.h"

namespace scrivora {

class MatchSyncController : public SyncController {
public:
    // A controller of the given client: it reads the client's start message, publishes
    // itself as the client's running controller and keeps the client's drawing store.
    MatchSyncController(ClientMatchState& client, std::shared_ptr<ISkiffMatchLink> match,
                        SyncControllerHooks hooks = {}, SendControllerConfig config = {});
    // A standalone controller (tests, fuzzing, benchmarks) with a drawing store of its
    // own, published nowhere.
    struct Standalone {};
    MatchSyncController(Standalone, std::shared_ptr<ISkiffMatchLink> match, SyncControllerHooks hooks = {},
                        SendControllerConfig config = {});
    ~MatchSyncController() override;

    // The drawing store of this controller's client.
    DrawingContainerLookup& Drawings() { return client_->drawings; }

    platform::Event<const SkiffPresence&> OnPlayerJoined;
    platform::Event<const SkiffPresence&> OnPlayerLeft;
    platform::Event<const SkiffPresence&, const GameSpecPlayer&> OnPlayerGoneForAWhile;

    // The base Destroy, then the six relay match subscriptions are undone.
    void Destroy() override;

    bool TryGetPlayerFromSpec(const SkiffPresence* presence, std::shared_ptr<GameSpecPlayer>& entry) const;

    void BroadcastLocalPlayerReady();
    void CallForReregistration();
    void MatchOver();
    void SendEveryoneBackToLobby();
    void SendChatToAll(const std::string& txt);
    void SendSystemChatToAllWelcomeBack(const std::string& nick);
    void NotifyFirstCorrectAudienceGuesser(const std::string& nick, Platform type);
    void SetPause(bool paused, bool showVisuals, PauseReason reason);
    void SetPause(bool paused, bool showVisuals, PauseReason reason, const std::string& receiverPlayerId);
    void ResetReconnectTimer();
    void AnnounceDisconnect(bool prepare);
    void DisconnectTarget(const std::string& playerId, DCReason reason);
    void NotifyClientsPlayerLeftForGood(const std::string& playerId, const std::string& nick, bool intentional);
    void InformNotEnoughPlayers();
    void AskForReintegration();
    void RequestDrawingContainerLookupSync(bool includeOwn);
    // A fallen stroke of the gravity mode came to rest: its record with the new points.
    void CallUpdatePosition(std::int32_t drawId, std::int32_t lineId, const LineInformation& line);
    void InformDrawingLookupSyncDone(const SkiffPresence* player);
    void RequestGameChainSync();
    // The match framework's GameChainState record, to one presence.
    void SendGameChainState(const std::shared_ptr<PartyMessage>& state, const SkiffPresence* player);
    void RequestGameSpec();
    void SendMatchPlayerState(const std::string& playerId, const std::shared_ptr<PartyMessage>& state);
    void RequestHostLogs(const std::string& reason);
    void PingHost();
    void SendWordChoice(const std::string& word);
    void SendWordChoice(std::uint8_t idx);
    void RecordDrawing(const std::shared_ptr<VectorDrawingContainer>& drawing, const SkiffPresence* player);
    void RecordDrawing(const std::shared_ptr<RasterizedDrawingContainer>& drawing, const SkiffPresence* player);
    void RecordDrawing(const std::shared_ptr<VectorDrawingContainer>& drawing);
    void RecordDrawing(const std::shared_ptr<RasterizedDrawingContainer>& drawing);
    void SendSingleLine(const LineInformation& lic, std::int32_t drawId, std::uint32_t version, bool includingSelf);

private:
    void OnRemotePlayerJoined(const SkiffPresence* presence);
    void OnRemotePlayerLeft(const SkiffPresence* presence);
    void OnRemotePlayerLeftBuffered(const SkiffPresence* presence);

    MatchSyncController(ClientMatchState* client, std::shared_ptr<ISkiffMatchLink> match, SyncControllerHooks hooks,
                        SendControllerConfig config);

    // Only a standalone controller owns these; client_ then points at ownState_.
    std::unique_ptr<DrawingContainerLookup> ownDrawings_;
    std::unique_ptr<ClientMatchState> ownState_;
    ClientMatchState* client_ = nullptr;
    platform::SubscriptionId networkLeft_ = 0, hostPromotion_ = 0, data_ = 0, joined_ = 0, left_ = 0, leftBuffered_ = 0;
    bool subscribed_ = false;
};

}  // namespace scrivora
