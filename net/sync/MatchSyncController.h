#pragma once
// The send controller of a running match: one object per match, published as Instance,
// wired to the relay match's events, with one send operation per common match message.
// Each mode derives its own controller with its own messages. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "drawing/LineInformation.h"
#include "drawing/RasterizedDrawingContainer.h"
#include "drawing/VectorDrawingContainer.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/SyncController.h"
#include "net/sync/SyncEnums.h"

namespace scrivora {

class MatchSyncController : public SyncController {
public:
    // The start message the lobby stores before the match scene loads; the constructor
    // takes its Spec.
    static inline std::shared_ptr<CommonMessages::StartMatchMsg> StartMessageToLoadOnStart;
    // The controller of the running match; it keeps pointing at a destroyed controller
    // until the next match's controller replaces it (never at a freed one: it is shared).
    static MatchSyncController* Instance() { return instance_; }
    static void DestroyInstance();

    explicit MatchSyncController(std::shared_ptr<ISkiffMatchLink> match, SyncControllerHooks hooks = {},
                                 SendControllerConfig config = {});
    ~MatchSyncController() override;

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

    static inline MatchSyncController* instance_ = nullptr;
    platform::SubscriptionId networkLeft_ = 0, hostPromotion_ = 0, data_ = 0, joined_ = 0, left_ = 0, leftBuffered_ = 0;
    bool subscribed_ = false;
};

}  // namespace scrivora
