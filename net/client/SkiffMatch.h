#pragma once
// The relay match: creates or joins a match on a relay through the connection handler and
// its game connection, keeps the players as presences, drops presence events that arrive
// out of order (by PresenceEventId), follows the host the relay names, sends party-message
// payloads to everyone or to chosen players, receives them, and leaves.
//
// Main thread only, except HandleSkiffDisconnected, which runs on the thread that saw the
// disconnect and hands everything it changes to the main-thread queue. Data and
// network-left events are posted to the runtime's main-thread queue and raised from there;
// joins, leaves and host promotions are raised directly while a presence message is handled.
//
// The program has one match; tests make one per simulated client, each on its own runtime.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/client/BufferedDisconnectNotifier.h"
#include "net/client/SkiffConnectionHandler.h"
#include "net/party/SkiffPresence.h"
#include "net/relay/RelayRecords.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/StepHandle.h"

namespace scrivora {

class NetworkAccessChecker;
class SkiffGameConnection;

struct RelayMatchConfig {
    // How long to wait between create or join requests, in real seconds.
    double ResendIntervalRealSeconds = 3.0;
    // The waiting time after which a create or join gives up.
    double GiveUpAfterSeconds = 40.0;
    BufferedDisconnectConfig BufferedDisconnect;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (!(ResendIntervalRealSeconds > 0)) return "ResendIntervalRealSeconds must be above 0";
        if (!(GiveUpAfterSeconds > 0)) return "GiveUpAfterSeconds must be above 0";
        if (std::string problem = BufferedDisconnect.Validate(); !problem.empty())
            return "BufferedDisconnect." + problem;
        return {};
    }
};

class SkiffMatch : public std::enable_shared_from_this<SkiffMatch> {
public:
    using OnJoined = std::function<void(std::int32_t matchId)>;
    // (relay connection still up, error code)
    using OnFailure = std::function<void(bool, CreateOrJoinErrorCode)>;

    // The checker may be null (no debug switch to honour).
    static std::shared_ptr<SkiffMatch> Create(platform::Runtime& runtime,
                                              std::shared_ptr<SkiffConnectionHandler> handler,
                                              SkiffConnectionHandler::IdentitySource identity,
                                              NetworkAccessChecker* checker = nullptr, RelayMatchConfig config = {});
    SkiffMatch(platform::Runtime& runtime, std::shared_ptr<SkiffConnectionHandler> handler,
               SkiffConnectionHandler::IdentitySource identity, NetworkAccessChecker* checker, RelayMatchConfig config);
    ~SkiffMatch();

    std::int32_t MatchId() const { return matchId_; }
    const std::string& HostPlayerId() const { return hostPlayerId_; }
    const std::optional<SkiffPresence>& LocalPlayer() const { return localPlayer_; }
    // The local player and every remote player, in the order they were added.
    const std::vector<SkiffPresence>& CurrentAllPlayers() const { return currentAllPlayers_; }
    const std::vector<SkiffPresence>& RemotePlayers() const { return remotePlayersSet_; }
    // Remote presences not missing, then the local player.
    std::vector<SkiffPresence> AllConnectedPlayers() const;
    // All remote presences, then the local player.
    std::vector<SkiffPresence> AllPlayersInclMissing() const;
    std::optional<SkiffPresence> GetPlayerFromUserId(const std::string& id) const;
    std::optional<SkiffPresence> GetHostPresence() const;
    std::optional<SkiffPresence> PresenceFromId(const std::string& id) const;
    bool IsSelf(const SkiffPresence& presence) const;
    // The highest PresenceEventId accepted per player.
    const std::map<std::string, std::int32_t>& PresenceToLastEventIdLookup() const { return presenceToLastEventId_; }

    // Binds the network access checker whose debug switch drops every send (null: none).
    void BindAccessChecker(NetworkAccessChecker* checker) { checker_ = checker; }

    platform::StepHandle CreateAndJoinNetwork(OnJoined onSuccessfulCreate, OnFailure onFailure);
    platform::StepHandle JoinNetwork(std::int32_t matchId, std::string host, OnJoined onSuccessfulJoin,
                                     OnFailure onFailure);
    void TryLeaveNetwork(DCReason reason);

    void SendToAll(std::span<const std::uint8_t> bytes);
    void SendToPlayers(std::span<const std::uint8_t> bytes, const std::vector<SkiffPresence>& players);
    void KickUser(const std::string& targetId, std::optional<std::string> translateKeyName = std::nullopt);
    void SetGameRunning(bool isOngoing);

    // Handlers of the game connection's events (public for tests that feed records directly).
    void HandleSuccessfulJoin(const JoinGameMsg& answer, const OnJoined& callback);
    void HandleSuccessfulCreate(const GameCreatedMsg& answer, const OnJoined& callback);
    void HandleMatchPresence(MatchPresenceMsg message);
    void OnMatchData(const GameDataMsg& record);
    void HandleSkiffDisconnected(const DisconnectInfoPair& reasonAndStats);
    void HandleSystemMsg(SystemMessages message);
    // Removes stale records from the message and records the event ids of the others.
    void FilterLateEventMessages(MatchPresenceMsg& message);

    BufferedDisconnectNotifiers& Notifiers() { return notifiers_; }
    SkiffConnectionHandler& Handler() { return *handler_; }

    platform::Event<std::int32_t, DCReason> OnNetworkLeft;
    platform::Event<SkiffMatch*, const SkiffPresence&, std::span<const std::uint8_t>> OnDataMessageRecd;
    platform::Event<SkiffMatch*, const SkiffPresence&> OnRemotePlayerJoined;
    platform::Event<SkiffMatch*, const SkiffPresence&> OnRemotePlayerLeftBuffered;
    platform::Event<SkiffMatch*, const SkiffPresence&> OnRemotePlayerLeft;
    platform::Event<> OnSelfFinishedJoin;
    platform::Event<std::string> OnHostPromotion;

private:
    platform::TimedStep CreateOrJoinStep(bool create, std::int32_t matchId, std::string host, OnJoined onSuccess,
                                         OnFailure onFailure);
    void AttachTo(const std::shared_ptr<SkiffGameConnection>& connection, bool create, const OnJoined& onSuccess,
                  const OnFailure& onFailure);
    void RebuildPlayerMap();
    std::string LocalId() const;
    bool SendsAllowed() const;

    platform::Runtime& runtime_;
    std::shared_ptr<SkiffConnectionHandler> handler_;
    SkiffConnectionHandler::IdentitySource identity_;
    NetworkAccessChecker* checker_;
    RelayMatchConfig config_;
    platform::SceneObject* object_ = nullptr;
    platform::Component* stepHost_ = nullptr;
    BufferedDisconnectNotifiers notifiers_;

    std::map<std::string, std::int32_t> presenceToLastEventId_;
    std::int32_t lastMatchId_ = -1;
    std::shared_ptr<SkiffGameConnection> gameConnection_;
    bool hasHandledCreateJoinLeaveCallback_ = false;
    std::vector<SkiffPresence> currentAllPlayers_;
    std::vector<SkiffPresence> remotePlayersSet_;
    std::int32_t matchId_ = -1;
    std::string hostPlayerId_;
    std::optional<SkiffPresence> localPlayer_;
};

}  // namespace scrivora
