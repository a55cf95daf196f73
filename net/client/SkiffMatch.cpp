// The relay match: creates or joins it through the connection, keeps the players as presences and
// raises their events.
#include "net/client/SkiffMatch.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "net/client/NetworkAccessChecker.h"
#include "net/client/SkiffGameConnection.h"
#include "net/client/SkiffPresenceRecords.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// Runs the match's timed steps (create, join).
class SkiffMatchSteps final : public platform::Component {};

// Matches on PlayfabUserId alone. The list builders below call it before each push, so when a
// player appears twice the first record stays and the later one is skipped.
bool ContainsId(const std::vector<SkiffPresence>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const SkiffPresence& p) { return p.PlayfabUserId == id; });
}

}  // namespace

// The match has to live in a shared_ptr: OnMatchData calls shared_from_this, which throws without
// an owner, and the listeners made from weak_from_this would find nothing to lock.
std::shared_ptr<SkiffMatch> SkiffMatch::Create(platform::Runtime& runtime,
                                               std::shared_ptr<SkiffConnectionHandler> handler,
                                               SkiffConnectionHandler::IdentitySource identity,
                                               NetworkAccessChecker* checker, RelayMatchConfig config) {
    return std::make_shared<SkiffMatch>(runtime, std::move(handler), std::move(identity), checker, config);
}

// The handler must not be null, since it is dereferenced here and in most methods without a check.
// The lambdas given to notifiers_ capture this and read handler_, so handler_ has to stay declared
// before notifiers_.
SkiffMatch::SkiffMatch(platform::Runtime& runtime, std::shared_ptr<SkiffConnectionHandler> handler,
                       SkiffConnectionHandler::IdentitySource identity, NetworkAccessChecker* checker,
                       RelayMatchConfig config)
    : runtime_(runtime),
      handler_(std::move(handler)),
      identity_(std::move(identity)),
      checker_(checker),
      config_(platform::RequireValid(config, "RelayMatchConfig")),
      notifiers_(
          runtime, [this](const std::string& id) { return PresenceFromId(id); }, config.BufferedDisconnect,
          [this] { return handler_->Hooks()->MatchPaused(); }) {
    object_ = platform::SceneObject::Create(runtime_, "[SkiffMatch]");
    // The create and join steps run on this object's component, so it is kept across scene loads
    // to let a pending attempt go on waiting and resending through a scene change.
    object_->KeepAcrossSceneLoads();
    stepHost_ = object_->AddComponent<SkiffMatchSteps>();
}

SkiffMatch::~SkiffMatch() {
    // Destroy removes the listeners this match put on the connection, so a connection that someone
    // else still holds stops reporting here.
    if (gameConnection_) gameConnection_->Destroy();
    if (object_ != nullptr) platform::SceneObject::DestroyImmediate(object_);
}

// Asks the identity source anew on every call instead of caching the id, and gives an empty string
// when no source was passed.
std::string SkiffMatch::LocalId() const { return identity_ ? identity_().PlayfabTitleUserId : std::string(); }

bool SkiffMatch::IsSelf(const SkiffPresence& presence) const { return presence.PlayfabUserId == LocalId(); }

std::vector<SkiffPresence> SkiffMatch::AllConnectedPlayers() const {
    std::vector<SkiffPresence> players;
    for (const auto& p : remotePlayersSet_)
        if (!p.IsMissing) players.push_back(p);
    // The local player is appended without a look at IsMissing, so after a disconnect it is still
    // in this list although it is marked missing.
    if (localPlayer_) players.push_back(*localPlayer_);
    return players;
}

std::vector<SkiffPresence> SkiffMatch::AllPlayersInclMissing() const {
    std::vector<SkiffPresence> players = remotePlayersSet_;
    if (localPlayer_) players.push_back(*localPlayer_);
    return players;
}

// Searches the combined list, not remotePlayersSet_. A disconnect empties the remote set but
// leaves the combined list filled, so ids of former players can still be resolved afterwards.
std::optional<SkiffPresence> SkiffMatch::GetPlayerFromUserId(const std::string& id) const {
    for (const auto& p : currentAllPlayers_)
        if (p.PlayfabUserId == id) return p;
    return std::nullopt;
}

std::optional<SkiffPresence> SkiffMatch::GetHostPresence() const { return GetPlayerFromUserId(hostPlayerId_); }

std::optional<SkiffPresence> SkiffMatch::PresenceFromId(const std::string& id) const {
    if (localPlayer_ && localPlayer_->PlayfabUserId == id) return localPlayer_;
    return GetPlayerFromUserId(id);
}

platform::StepHandle SkiffMatch::CreateAndJoinNetwork(OnJoined onSuccessfulCreate, OnFailure onFailure) {
    return stepHost_->StartStep(CreateOrJoinStep(true, 0, {}, std::move(onSuccessfulCreate), std::move(onFailure)));
}

platform::StepHandle SkiffMatch::JoinNetwork(std::int32_t matchId, std::string host, OnJoined onSuccessfulJoin,
                                             OnFailure onFailure) {
    return stepHost_->StartStep(
        CreateOrJoinStep(false, matchId, std::move(host), std::move(onSuccessfulJoin), std::move(onFailure)));
}

// A coroutine: host and the callbacks are taken by value because the frame must own them across
// every co_await, long after the caller's arguments are gone. The phases are connect, attach
// listeners, send the request, then resend until the shared flag is set or the time runs out.
platform::TimedStep SkiffMatch::CreateOrJoinStep(bool create, std::int32_t matchId, std::string host,
                                                 OnJoined onSuccess, OnFailure onFailure) {
    LogHelper::Debug(create ? "Starting to create and join game ..." : "Starting to join game ...");
    auto& relays = handler_->Relays();
    // A create picks a relay even if a host was passed. A join keeps its host and falls back to
    // the same choice when the string is empty.
    if (create || host.empty()) host = relays.RelayIpForNewGame();
    auto race =
        handler_->ConnectAsync(ConnectionSpec(host, [&relays](const std::string& h) { return relays.NextPort(h); }));
    while (!race->Finished) {
        // Cancelling cuts the wait short for a create; a join stays here until the race is
        // finished. After the break the check below decides whether there is a usable connection.
        if (create && handler_->CanceledConnectionAttempts()) break;
        co_await platform::NextFrame();
    }
    gameConnection_ = race->GameConnection;
    // A finished or abandoned race may have left no connection, and a won one may have dropped
    // since, so both are tested. The failure carries the code None because no relay answer is
    // involved.
    if (!handler_->IsConnected() || !gameConnection_) {
        LogHelper::Debug("We failed to establish a connection!");
        if (onFailure) onFailure(false, CreateOrJoinErrorCode::None);
        co_return;
    }
    // This copy keeps the attempt's connection alive across the waits and lets the give-up branch
    // tell whether gameConnection_ still belongs to this attempt.
    auto connection = gameConnection_;
    // Listeners go on before the first request is sent, so that its answer cannot arrive with
    // nobody subscribed.
    AttachTo(connection, create, onSuccess, onFailure);

    // Must be cleared before the request. Leaving match 7 sets the flag and keeps matchId_ at 7,
    // so when joining 7 again a flag still set would end the loop at once and make the new answer
    // look like a duplicate.
    hasHandledCreateJoinLeaveCallback_ = false;
    if (create) connection->CreateGame();
    else
        connection->JoinGame(matchId);
    // Adds up the configured intervals, not measured time. With 3 s and 40 s it resends at 3, 6
    // and so on up to 39, which makes 13 resends, and gives up at 42, the first multiple of 3 that
    // reaches 40.
    double waited = 0.0;
    for (;;) {
        if (hasHandledCreateJoinLeaveCallback_) co_return;
        co_await platform::WaitRealSeconds(config_.ResendIntervalRealSeconds);
        waited += config_.ResendIntervalRealSeconds;
        // Tested again after the wait, because an answer, a disconnect or a leave may have set the
        // flag meanwhile, and a further request would then be pointless.
        if (hasHandledCreateJoinLeaveCallback_) co_return;
        if (waited >= config_.GiveUpAfterSeconds) {
            hasHandledCreateJoinLeaveCallback_ = true;
            // Report the state as it is, then close the unanswered attempt without a
            // network-left event for a match that was never joined.
            const bool stillConnected = handler_->IsConnected();
            // Destroy comes before DisconnectManually because it takes the match's OnDisconnected
            // listener away; in the other order HandleSkiffDisconnected would post the
            // network-left event. stillConnected is read earlier since the disconnect would change
            // it.
            if (gameConnection_ == connection) {
                connection->Destroy();
                gameConnection_.reset();
            }
            handler_->DisconnectManually(DCReason::UserCancelled);
            if (onFailure) onFailure(stillConnected, CreateOrJoinErrorCode::None);
            co_return;
        }
        LogHelper::Debug(create ? "Still no create confirmation. Resending ..."
                                : "Still no join confirmation. Resending ...");
        // The relay may answer both the first and a repeated request. The success handlers drop a
        // second answer with the same GameId, so callbacks do not run twice for it.
        if (create) connection->CreateGame();
        else
            connection->JoinGame(matchId);
    }
}

// The match owns the connection, so its listeners hold the match weakly; a strong capture would
// form a cycle and keep both alive. Each event with a weak capture is ignored once the match is
// gone.
void SkiffMatch::AttachTo(const std::shared_ptr<SkiffGameConnection>& connection, bool create,
                          const OnJoined& onSuccess, const OnFailure& onFailure) {
    std::weak_ptr<SkiffMatch> weak = weak_from_this();
    // Passes the error on without setting the handled flag. The resend loop ends through the
    // disconnect that the connection makes of the error, when HandleSkiffDisconnected sets the
    // flag.
    connection->OnJoinError.Subscribe([onFailure](bool up, CreateOrJoinErrorCode code) {
        if (onFailure) onFailure(up, code);
    });
    connection->OnGameData.Subscribe([weak](const GameDataMsg& record) {
        if (auto self = weak.lock()) self->OnMatchData(record);
    });
    connection->OnPresenceChanged.Subscribe([weak](const MatchPresenceMsg& message) {
        if (auto self = weak.lock()) self->HandleMatchPresence(message);
    });
    connection->OnDisconnected.Subscribe([weak](const DisconnectInfoPair& pair) {
        if (auto self = weak.lock()) self->HandleSkiffDisconnected(pair);
    });
    connection->OnSystemMsg.Subscribe([weak](SystemMessages message) {
        if (auto self = weak.lock()) self->HandleSystemMsg(message);
    });
    if (create) {
        connection->OnCreatedSuccess.Subscribe([weak, onSuccess](const GameCreatedMsg& answer) {
            if (auto self = weak.lock()) self->HandleSuccessfulCreate(answer, onSuccess);
        });
    } else {
        connection->OnJoinSuccess.Subscribe([weak, onSuccess](const JoinGameMsg& answer) {
            if (auto self = weak.lock()) self->HandleSuccessfulJoin(answer, onSuccess);
        });
    }
}

// Puts the local player first, then the remotes in their order. A remote with an id already
// present replaces that entry in place: local A with remotes B and A2, where A2 has A's id, gives
// A2, B.
void SkiffMatch::RebuildPlayerMap() {
    currentAllPlayers_.clear();
    if (localPlayer_) currentAllPlayers_.push_back(*localPlayer_);
    for (const auto& p : remotePlayersSet_) {
        auto it = std::find_if(currentAllPlayers_.begin(), currentAllPlayers_.end(),
                               [&](const SkiffPresence& q) { return q.PlayfabUserId == p.PlayfabUserId; });
        if (it == currentAllPlayers_.end()) currentAllPlayers_.push_back(p);
        else
            *it = p;
    }
}

void SkiffMatch::HandleSuccessfulJoin(const JoinGameMsg& answer, const OnJoined& callback) {
    if (hasHandledCreateJoinLeaveCallback_ && matchId_ == answer.GameId) return;  // the answer to a resent request
    hasHandledCreateJoinLeaveCallback_ = true;
    hostPlayerId_ = answer.HostId;
    matchId_ = lastMatchId_ = answer.GameId;
    // Event ids are compared per match. Ids left from an earlier match could be higher than the
    // new ones and make fresh joins and leaves look stale.
    presenceToLastEventId_.clear();
    // An answer without a presence still yields a local player, built from an empty record.
    // HandleMatchPresence and SendsAllowed both treat an unset localPlayer_ as not joined.
    localPlayer_ = MakePresence(answer.MyPresence.value_or(UserPresence{}), false);
    LogHelper::Debug("On join, we know about " + std::to_string(answer.OtherConnectedPresences.size()) +
                     " other connected and " + std::to_string(answer.MissingPresences.size()) + " missing players.");
    // Missing players are stored first and connected ones after, so for a player in both lists the
    // connected record's event id is the one that remains.
    for (const auto& p : answer.MissingPresences) presenceToLastEventId_[p.PlayfabTitleUserId] = p.PresenceEventId;
    for (const auto& p : answer.OtherConnectedPresences)
        presenceToLastEventId_[p.PlayfabTitleUserId] = p.PresenceEventId;
    remotePlayersSet_.clear();
    // Connected players go in before missing ones, so a player found in both lists counts as
    // connected.
    for (const auto& p : answer.OtherConnectedPresences)
        if (!ContainsId(remotePlayersSet_, p.PlayfabTitleUserId)) remotePlayersSet_.push_back(MakePresence(p, false));
    for (const auto& p : answer.MissingPresences)
        if (!ContainsId(remotePlayersSet_, p.PlayfabTitleUserId)) remotePlayersSet_.push_back(MakePresence(p, true));
    RebuildPlayerMap();
    // Raised after the lists are complete, so listeners can read all players, and before the
    // caller's callback. Players already in the match get no OnRemotePlayerJoined.
    OnSelfFinishedJoin.Invoke();
    if (callback) callback(matchId_);
}

void SkiffMatch::HandleSuccessfulCreate(const GameCreatedMsg& answer, const OnJoined& callback) {
    if (hasHandledCreateJoinLeaveCallback_ && matchId_ == answer.GameId) return;
    hasHandledCreateJoinLeaveCallback_ = true;
    // Taken from the identity source, not from the answer. Later presence messages replace it when
    // they name another host.
    hostPlayerId_ = LocalId();  // the creator is host
    matchId_ = lastMatchId_ = answer.GameId;
    presenceToLastEventId_.clear();
    localPlayer_ = MakePresence(answer.MyPresence.value_or(UserPresence{}), false);
    remotePlayersSet_.clear();
    RebuildPlayerMap();
    if (callback) callback(matchId_);
}

// Compares each record with the last id accepted for that player and stores the id if it is
// higher. With 5 stored, records 4 and 5 are removed, while 6 stays and becomes the new mark. A
// player without a stored id is accepted with any number.
void SkiffMatch::FilterLateEventMessages(MatchPresenceMsg& message) {
    auto filter = [this](std::vector<UserPresence>& records) {
        std::erase_if(records, [this](const UserPresence& record) {
            auto it = presenceToLastEventId_.find(record.PlayfabTitleUserId);
            if (it != presenceToLastEventId_.end() && it->second >= record.PresenceEventId) return true;  // stale
            presenceToLastEventId_[record.PlayfabTitleUserId] = record.PresenceEventId;
            return false;
        });
    };
    // Leaves are filtered first. For a player with leave 6 and join 7 in one message both then
    // survive; filtering joins first would store 7 and discard the leave as stale.
    filter(message.Leaves);
    filter(message.Joins);
}

// Takes the message by value because the filter erases records from it, and the event's other
// listeners should see it unchanged.
void SkiffMatch::HandleMatchPresence(MatchPresenceMsg message) {
    // Until a create or join answer has set the local player, presence messages are ignored.
    if (!localPlayer_) return;
    FilterLateEventMessages(message);
    // Runs before the early return below, so a host change is followed even when no join or leave
    // survives the filter. Listeners are called before the lists are rebuilt and still see the
    // previous players.
    if (hostPlayerId_ != message.HostId) {
        const bool weAreHost = message.HostId == localPlayer_->PlayfabUserId;
        LogHelper::Debug("Host Promotion '" + hostPlayerId_ + "' -> '" + message.HostId + "' ==> are we host now? " +
                         (weAreHost ? "True" : "False"));
        hostPlayerId_ = message.HostId;
        OnHostPromotion.Invoke(hostPlayerId_);
    }
    // With nothing new left after filtering, the message's player lists may be older than ours, so
    // the present lists are kept.
    if (message.Joins.empty() && message.Leaves.empty()) return;

    remotePlayersSet_.clear();
    for (const auto& p : message.Current)
        if (p.PlayfabTitleUserId != localPlayer_->PlayfabUserId && !ContainsId(remotePlayersSet_, p.PlayfabTitleUserId))
            remotePlayersSet_.push_back(MakePresence(p, false));
    for (const auto& p : message.Missing)
        if (!ContainsId(remotePlayersSet_, p.PlayfabTitleUserId)) remotePlayersSet_.push_back(MakePresence(p, true));
    RebuildPlayerMap();

    // Joins are raised after the rebuild, so a listener can already look the new player up. The
    // local player's own join is skipped.
    for (const auto& join : message.Joins) {
        SkiffPresence presence = MakePresence(join, false);
        if (!IsSelf(presence)) OnRemotePlayerJoined.Invoke(this, presence);
    }
    std::vector<SkiffPresence> leaves;
    for (const auto& leave : message.Leaves) leaves.push_back(MakePresence(leave, true));
    std::weak_ptr<SkiffMatch> weak = weak_from_this();
    for (const auto& presence : leaves) {
        // The awaiter is set up before the immediate leave event, so it exists by the time those
        // listeners run. Its callback holds the match weakly because it may come after the match
        // has been destroyed.
        notifiers_.CreateAwaiter(presence, [weak](const SkiffPresence& player) {
            if (auto self = weak.lock()) self->OnRemotePlayerLeftBuffered.Invoke(self.get(), player);
        });
        OnRemotePlayerLeft.Invoke(this, presence);
    }
}

void SkiffMatch::OnMatchData(const GameDataMsg& record) {
    // Without listeners the record is dropped, not kept for a later subscriber.
    if (OnDataMessageRecd.Empty()) return;
    // The relay stamps SenderID from the sending connection; an id we do not know is Unknown.
    SkiffPresence sender = SkiffPresence::Unknown();
    // Only remote players are searched, so a record carrying the local id is reported as Unknown
    // too. The presence is copied, which keeps it valid if a listener causes remotePlayersSet_ to
    // be rebuilt.
    for (const auto& p : remotePlayersSet_) {
        if (p.PlayfabUserId == record.SenderID) {
            sender = p;
            break;
        }
    }
    // Already on the main thread, inside the connection handler's drain: the listeners run
    // now, in the frame the message was taken, not one frame later. A listener may leave
    // the match (and drop the last owner of this object) or disconnect; the handler's drain
    // holds its own owner and drops the rest of its batch on a disconnect, and this object
    // is kept alive until the listeners are done.
    auto self = shared_from_this();
    OnDataMessageRecd.Invoke(this, sender, record.Bytes);
}

void SkiffMatch::HandleSkiffDisconnected(const DisconnectInfoPair& reasonAndStats) {
    // Any thread: every change of the match's state happens on the main thread.
    std::weak_ptr<SkiffMatch> weak = weak_from_this();
    // The pair is captured by value because the caller's reference may be gone when the queue runs
    // this. The handler is reached through self, so nothing is touched if the match has ended by
    // then.
    runtime_.Queue().Post([weak, reasonAndStats] {
        auto self = weak.lock();
        if (!self) return;
        self->handler_->Hooks()->AddSessionStat("Disconnection " + DCReasonName(reasonAndStats.first), 1);
        self->handler_->Stats().AddStats(self->matchId_, reasonAndStats.second);
        // The local player is held twice, in localPlayer_ and as a copy in the combined list, so
        // both are marked. It is unset when the connection drops before any create or join answer.
        if (self->localPlayer_) {
            self->localPlayer_->IsMissing = true;
            for (auto& p : self->currentAllPlayers_)
                if (p.PlayfabUserId == self->localPlayer_->PlayfabUserId) p.IsMissing = true;
        }
        self->remotePlayersSet_.clear();
        // Ends a create or join loop that is still waiting, so it does not resend on a closed
        // connection.
        self->hasHandledCreateJoinLeaveCallback_ = true;
        // Listeners run last and see the cleared state. The id is -1 if this object never entered
        // a match.
        self->OnNetworkLeft.Invoke(self->lastMatchId_, reasonAndStats.first);
    });
}

void SkiffMatch::HandleSystemMsg(SystemMessages message) {
    switch (message) {
        case SystemMessages::Maintenance5m: handler_->Hooks()->ShowInfoBox("SysMaintenance5m"); break;
        case SystemMessages::Maintenance15m: handler_->Hooks()->ShowInfoBox("SysMaintenance15m"); break;
        // Any value other than the two timed warnings shows the immediate notice, including values
        // added to the enum later.
        default: handler_->Hooks()->ShowInfoBox("SysMaintenanceNow"); break;
    }
}

// Sets the flag first so that a waiting create or join loop stops at its next check. The player
// state is not changed here; that happens when the resulting disconnect reaches
// HandleSkiffDisconnected through the queue.
void SkiffMatch::TryLeaveNetwork(DCReason reason) {
    hasHandledCreateJoinLeaveCallback_ = true;
    if (gameConnection_) handler_->DisconnectManually(reason);
    handler_->Hooks()->ClearChatLog();
}

// Guards the dereferences of gameConnection_ and localPlayer_ in both send methods. When it
// returns false the payload is dropped silently, neither queued nor reported to the caller.
bool SkiffMatch::SendsAllowed() const {
    if (!handler_->IsConnected() || !gameConnection_ || !localPlayer_) return false;
    return checker_ == nullptr || !checker_->PingsDisabledTemporarily();
}

void SkiffMatch::SendToAll(std::span<const std::uint8_t> bytes) {
    if (SendsAllowed()) gameConnection_->BroadcastMessage(bytes, *localPlayer_);
}

void SkiffMatch::SendToPlayers(std::span<const std::uint8_t> bytes, const std::vector<SkiffPresence>& players) {
    if (SendsAllowed()) gameConnection_->SendMessageToPlayers(bytes, *localPlayer_, &players);
}

// Needs just a game connection and does not go through SendsAllowed, so the checker's switch that
// drops payloads does not hold back a kick.
void SkiffMatch::KickUser(const std::string& targetId, std::optional<std::string> translateKeyName) {
    if (!gameConnection_) return;
    KickRequest request;
    request.TargetPlayerId = targetId;
    request.TranslateKeyName = std::move(translateKeyName);
    gameConnection_->RequestKick(request);
}

void SkiffMatch::SetGameRunning(bool isOngoing) {
    if (gameConnection_) gameConnection_->SetGameRunning(isOngoing);
}

}  // namespace scrivora
