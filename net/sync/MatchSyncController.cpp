// The running match's send controller, published as its client's and wired to the relay match's events.
#include "net/sync/MatchSyncController.h"

#include "core/log/LogHelper.h"
#include "drawing/DrawingContainerLookup.h"
#include "net/party/DrawingMessages.h"
#include "net/party/SyncedTimerState.h"
#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/StreamMessages.h"

namespace scrivora {

namespace cc = CommonConnectionMessages;
namespace gm = CommonGameModeMessages;

// Ties one match's relay link to the message dispatcher and to the send operations for the common
// match messages. All constructors end in the private one, which settles the client state, takes
// the starting settings, publishes the controller and then subscribes to six link events. Incoming
// data goes to the dispatcher, while presence events are checked for null before they are passed
// on as this controller's own events. Outgoing calls build a message, or take the caller's, and
// hand it to the inherited send functions. Destroy undoes the subscriptions, and the destructor
// runs it before withdrawing the published pointer.
MatchSyncController::MatchSyncController(Standalone, std::shared_ptr<ISkiffMatchLink> match, SyncControllerHooks hooks,
                                         SendControllerConfig config)
    : MatchSyncController(nullptr, std::move(match), std::move(hooks), config) {}

MatchSyncController::MatchSyncController(ClientMatchState& client, std::shared_ptr<ISkiffMatchLink> match,
                                         SyncControllerHooks hooks, SendControllerConfig config)
    : MatchSyncController(&client, std::move(match), std::move(hooks), config) {}

MatchSyncController::MatchSyncController(ClientMatchState* client, std::shared_ptr<ISkiffMatchLink> match,
                                         SyncControllerHooks hooks, SendControllerConfig config)
    : SyncController(std::move(match), std::move(hooks), config), client_(client) {
    // A null client means standalone. The store is made first because the state is constructed
    // from it, and client_ then points at the owned state, so the other methods use client_
    // without a null check.
    if (client_ == nullptr) {
        ownDrawings_ = std::make_unique<DrawingContainerLookup>();
        ownState_ = std::make_unique<ClientMatchState>(*ownDrawings_);
        client_ = ownState_.get();
    } else {
        // The start message and its Spec are both optional; without them GameSpec stays as the
        // base left it. Settings and the running pointer are set before the subscriptions below,
        // so a handler started by a link event already finds both.
        const auto& start = client_->startMessageToLoadOnStart;
        if (start && start->Spec) GameSpec = start->Spec;
        client_->running = this;
    }

    ISkiffMatchLink& link = Match();
    // The handlers capture a raw this, so each id is kept for Destroy; a subscription that
    // outlived the controller would call into a dead object.
    networkLeft_ =
        link.OnNetworkLeft.Subscribe([this](std::int32_t id, DCReason reason) { OnNetworkLeft(id, reason); });
    hostPromotion_ = link.OnHostPromotion.Subscribe([this](std::string id) { OnHostChanged(id); });
    data_ =
        link.OnDataMessageRecd.Subscribe([this](const SkiffPresence& sender, std::span<const std::uint8_t> payload) {
            // The dispatcher gets this controller along with the sender and the raw bytes; nothing
            // is decoded here.
            MessageDispatcher().OnDataMsgRecd(this, sender, payload);
        });
    joined_ = link.OnRemotePlayerJoined.Subscribe([this](const SkiffPresence* p) { OnRemotePlayerJoined(p); });
    left_ = link.OnRemotePlayerLeft.Subscribe([this](const SkiffPresence* p) { OnRemotePlayerLeft(p); });
    leftBuffered_ =
        link.OnRemotePlayerLeftBuffered.Subscribe([this](const SkiffPresence* p) { OnRemotePlayerLeftBuffered(p); });
    subscribed_ = true;
}

MatchSyncController::~MatchSyncController() {
    // Inside a destructor a virtual call stops at this class, so this runs the Destroy below and
    // not an override in a mode's controller. A derived class has to do its own cleanup in its own
    // destructor.
    Destroy();
    // Cleared only while it still names this object, so a controller published later for the same
    // client stays in place. Destroy alone does not withdraw the pointer.
    if (client_->running == this) client_->running = nullptr;
}

void MatchSyncController::Destroy() {
    SyncController::Destroy();
    // Destroy may be called by the owner and is called again by the destructor; the flag makes the
    // unsubscribing happen once, while the base Destroy runs each time.
    if (!subscribed_) return;
    // The link is fetched after the base Destroy, so that step must leave Match() usable.
    ISkiffMatchLink& link = Match();
    link.OnNetworkLeft.Unsubscribe(networkLeft_);
    link.OnHostPromotion.Unsubscribe(hostPromotion_);
    link.OnDataMessageRecd.Unsubscribe(data_);
    link.OnRemotePlayerJoined.Unsubscribe(joined_);
    link.OnRemotePlayerLeft.Unsubscribe(left_);
    link.OnRemotePlayerLeftBuffered.Unsubscribe(leftBuffered_);
    subscribed_ = false;
}

void MatchSyncController::OnRemotePlayerJoined(const SkiffPresence* presence) {
    if (presence == nullptr) {
        LogHelper::Warn(
            "Got notified about a player joining but we don't have any information about them! We'll ignore that ...");
        return;
    }
    // The event hands out a reference, which is why a null presence had to be turned away above.
    OnPlayerJoined.Invoke(*presence);
}

void MatchSyncController::OnRemotePlayerLeft(const SkiffPresence* presence) {
    if (presence != nullptr) OnPlayerLeft.Invoke(*presence);
}

void MatchSyncController::OnRemotePlayerLeftBuffered(const SkiffPresence* presence) {
    LogHelper::Warn("remote player gone for longer than buffertime: " +
                    (presence ? presence->ToStringShort() : std::string("null")));
    std::shared_ptr<GameSpecPlayer> entry;
    // The event needs the player's settings entry, so a player missing from the settings is only
    // logged. A null presence also fails this test, which is what allows the dereference in the
    // next line.
    if (TryGetPlayerFromSpec(presence, entry)) {
        OnPlayerGoneForAWhile.Invoke(*presence, *entry);
    } else {
        LogHelper::Debug("Remote player was not registered in spec ...");
    }
}

bool MatchSyncController::TryGetPlayerFromSpec(const SkiffPresence* presence,
                                               std::shared_ptr<GameSpecPlayer>& entry) const {
    // Cleared before any return, so a caller that reuses its variable never keeps an entry from an
    // earlier lookup when the result is false.
    entry = nullptr;
    if (presence == nullptr) return false;
    entry = GetPlayerFromGameSpec(presence->PlayfabUserId);
    return entry != nullptr;
}

void MatchSyncController::BroadcastLocalPlayerReady() {
    SendToEveryoneIncludingSelf(std::make_shared<gm::PlayerFinishedLoadingMatch>(), false);
}

void MatchSyncController::CallForReregistration() {
    SendToEveryoneExcludingSelf(std::make_shared<cc::CallToReregister>(), true);
}

void MatchSyncController::MatchOver() { SendToEveryoneIncludingSelf(std::make_shared<gm::MatchOver>(), true); }

void MatchSyncController::SendEveryoneBackToLobby() {
    SendToEveryoneIncludingSelf(std::make_shared<cc::ReconnectBackToLobbyMsg>(), true);
}

// Only the text is filled in here; the sender's id and shown name are not part of what this call
// sets.
void MatchSyncController::SendChatToAll(const std::string& txt) {
    auto message = std::make_shared<CommonMessages::PlayerChatMsg>();
    message->Message = txt;
    SendToEveryoneIncludingSelf(message, false);
}

void MatchSyncController::SendSystemChatToAllWelcomeBack(const std::string& nick) {
    auto message = std::make_shared<cc::WelcomeBackMsg>();
    message->Nick = nick;
    SendToEveryoneIncludingSelf(message, true);
}

void MatchSyncController::NotifyFirstCorrectAudienceGuesser(const std::string& nick, Platform type) {
    SendToEveryoneIncludingSelf(std::make_shared<StreamMessages::StreamFirstCorrect>(nick, type), true);
}

// Only sends the message: the pause is not applied here, and the sender is among the receivers.
// The overload below addresses one player instead.
void MatchSyncController::SetPause(bool paused, bool showVisuals, PauseReason reason) {
    auto message = std::make_shared<gm::SetPause>();
    message->Paused = paused;
    message->ShowVisuals = showVisuals;
    message->Reason = reason;
    SendToEveryoneIncludingSelf(message, true);
}

void MatchSyncController::SetPause(bool paused, bool showVisuals, PauseReason reason,
                                   const std::string& receiverPlayerId) {
    auto message = std::make_shared<gm::SetPause>();
    message->Paused = paused;
    message->ShowVisuals = showVisuals;
    message->Reason = reason;
    SendToPlayer(message, receiverPlayerId);
}

void MatchSyncController::ResetReconnectTimer() {
    auto message = std::make_shared<cc::ResetReconnectTimerMessage>();
    // Stamped with the synced timer's clock at sending, so receivers can count from this moment
    // and not from the message's arrival.
    message->CreatedAt = SyncedTimerState::EpochNow();
    SendToEveryoneExcludingSelf(message, true);
}

// With prepare true the player says it is about to drop, with false that it has dropped. The
// connection itself is not touched here.
void MatchSyncController::AnnounceDisconnect(bool prepare) {
    auto message = std::make_shared<cc::AnnounceDisconnect>();
    message->Prepare = prepare;
    SendToEveryoneIncludingSelf(message, false);
}

// Addresses the one player with the reason; this call closes no connection itself.
void MatchSyncController::DisconnectTarget(const std::string& playerId, DCReason reason) {
    auto message = std::make_shared<cc::DisconnectTarget>();
    message->DCReason = reason;
    SendToPlayer(message, playerId);
}

void MatchSyncController::NotifyClientsPlayerLeftForGood(const std::string& playerId, const std::string& nick,
                                                         bool intentional) {
    auto message = std::make_shared<cc::HostNotifyAboutPermaLeave>();
    message->PlayerIdThatLeft = playerId;
    message->NickThatLeft = nick;
    message->Intentional = intentional;
    SendToEveryoneIncludingSelf(message, true);
}

void MatchSyncController::InformNotEnoughPlayers() {
    SendToEveryoneIncludingSelf(std::make_shared<gm::NotEnoughPlayers>(), true);
}

void MatchSyncController::AskForReintegration() {
    SendToEveryoneIncludingSelf(std::make_shared<cc::ReintegratePlayer>(), false);
}

void MatchSyncController::CallUpdatePosition(std::int32_t drawId, std::int32_t lineId, const LineInformation& line) {
    auto msg = std::make_shared<CommonGameModeMessages::CallUpdatePositionPrecise>();
    msg->DrawId = drawId;
    msg->LineId = lineId;
    msg->Line = line;
    SendToEveryoneIncludingSelf(msg, false);
}

void MatchSyncController::RequestDrawingContainerLookupSync(bool includeOwn) {
    // The host answers these requests, so it has nothing to ask for.
    if (IsHost()) return;
    auto message = std::make_shared<gm::DrawingLookupState>();
    // Lists what this client already holds, one hash per drawing id, so the host can tell what is
    // lacking. With drawings 3 and 7 in the store, the message carries two pairs; an empty store
    // sends an empty list.
    for (const auto& [id, hash] : Drawings().GetState()) message->IdToHash.insert_or_assign(id, hash);
    message->IncludeRequestersDrawingsInSync = includeOwn;
    SendToEveryoneIncludingSelf(message, false);
}

void MatchSyncController::InformDrawingLookupSyncDone(const SkiffPresence* player) {
    SendToPlayer(std::make_shared<gm::DrawingLookupSyncDone>(), player);
}

void MatchSyncController::RequestGameChainSync() {
    if (IsHost()) return;
    SendToEveryoneIncludingSelf(std::make_shared<gm::GameChainSyncRequest>(), false);
}

// The caller builds the record; it is passed on unchanged to the one presence.
void MatchSyncController::SendGameChainState(const std::shared_ptr<PartyMessage>& state, const SkiffPresence* player) {
    SendToPlayer(state, player);
}

void MatchSyncController::RequestGameSpec() {
    SendToEveryoneIncludingSelf(std::make_shared<CommonMessages::GameSpecRequest>(), false);
}

void MatchSyncController::SendMatchPlayerState(const std::string& playerId,
                                               const std::shared_ptr<PartyMessage>& state) {
    SendToPlayer(state, playerId);
}

// Does nothing on the host, so the host cannot ask itself for its logs this way.
void MatchSyncController::RequestHostLogs(const std::string& reason) {
    if (IsHost()) return;
    SendToHost(std::make_shared<CommonMessages::SendLogsAtSessionEndMsg>(reason));
}

void MatchSyncController::PingHost() {
    auto message = std::make_shared<cc::Ping>();
    // The counter belongs to the message type and not to this controller, so numbering runs on
    // across controllers. At 5, this ping gets 5 and the next one 6.
    message->Id = cc::Ping::NextPingNumber++;
    SendToHost(message);
}

void MatchSyncController::SendWordChoice(const std::string& word) {
    auto message = std::make_shared<gm::ReceiveWordChoiceStr>();
    message->Word = word;
    SendToHost(message);
}

// The index form can carry 0 to 255. A wider integer is cut when it is passed in, so 258 would be
// sent as 2.
void MatchSyncController::SendWordChoice(std::uint8_t idx) {
    auto message = std::make_shared<gm::ReceiveWordChoiceIdx>();
    message->Index = idx;
    SendToHost(message);
}

// The container type picks the overload and with it the message type: vector drawings travel as
// RecordDrawingV, rasterized ones as RecordDrawingR. With a presence the drawing goes to that
// player, without one to everyone including the sender.
void MatchSyncController::RecordDrawing(const std::shared_ptr<VectorDrawingContainer>& drawing,
                                        const SkiffPresence* player) {
    auto message = std::make_shared<gm::RecordDrawingV>();
    message->Drawing = drawing;
    SendToPlayer(message, player);
}

void MatchSyncController::RecordDrawing(const std::shared_ptr<RasterizedDrawingContainer>& drawing,
                                        const SkiffPresence* player) {
    auto message = std::make_shared<gm::RecordDrawingR>();
    message->Drawing = drawing;
    SendToPlayer(message, player);
}

void MatchSyncController::RecordDrawing(const std::shared_ptr<VectorDrawingContainer>& drawing) {
    auto message = std::make_shared<gm::RecordDrawingV>();
    message->Drawing = drawing;
    SendToEveryoneIncludingSelf(message, false);
}

void MatchSyncController::RecordDrawing(const std::shared_ptr<RasterizedDrawingContainer>& drawing) {
    auto message = std::make_shared<gm::RecordDrawingR>();
    message->Drawing = drawing;
    SendToEveryoneIncludingSelf(message, false);
}

// The version is the caller's and is sent as given. With includingSelf false the sender gets no
// copy back, so its own drawing does not gain the stroke through this message.
void MatchSyncController::SendSingleLine(const LineInformation& lic, std::int32_t drawId, std::uint32_t version,
                                         bool includingSelf) {
    auto message = std::make_shared<gm::AddSingleLine>();
    message->Line = lic;
    message->DrawId = drawId;
    message->Version = version;
    SendToEveryone(message, false, includingSelf);
}

}  // namespace scrivora
