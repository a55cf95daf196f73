// The one way to send party messages, with loop-back stamped as the relay would; an empty id is
// never the host.
#include "net/sync/SyncController.h"

#include <algorithm>
#include <stdexcept>

#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "net/party/DrawingMessages.h"
#include "net/party/PartyPayload.h"
#include "net/sync/RelayEnvelope.h"
#include "platform/runtime/ConfigCheck.h"

namespace scrivora {
namespace {

// Sends take one of two routes: encoded through TryEncodeForRelay and out over the match link, or
// handed straight to the dispatcher when the local player is the addressee. Host and local-player
// questions are put to the link at each call, so a change of host takes effect without any state
// to update here. Messages that are looped back directly skip encoding and therefore the size
// checks. GameSpec is shared with its owner and may be null, which the methods reading it allow
// for.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

SyncController::SyncController(std::shared_ptr<ISkiffMatchLink> match, SyncControllerHooks hooks,
                               SendControllerConfig config)
    : match_(std::move(match)),
      hooks_(std::move(hooks)),
      config_(platform::RequireValid(config, "SendControllerConfig")) {
    // Checked before the dispatcher is built, because its lambda dereferences the link.
    if (!match_) throw std::invalid_argument("SyncController needs a relay match");
    // Looped-back messages carry the local player as sender, as the relay would stamp it.
    ISkiffMatchLink* link = match_.get();
    // The lambda holds a raw pointer, which stays valid because dispatcher_ is declared after
    // match_ and so is destroyed before it.
    dispatcher_ = std::make_unique<scrivora::MessageDispatcher>(
        MessageDispatcherContext{hooks_.pingsDisabledTemporarily, [link] { return link->LocalPresence(); }});
}

// An empty id is never the host: before login, or while the relay has named no host, an
// empty local id or an unknown sender would otherwise compare equal to the empty host id.
bool SyncController::IsHost() const { return IsHost(match_->LocalPlayerId()); }

bool SyncController::IsHost(std::string_view playfabId) const {
    return !playfabId.empty() && match_->HostPlayerId() == playfabId;
}

// The first two empty results log a warning; a host id that the link cannot resolve comes back
// empty without one from here.
std::optional<SkiffPresence> SyncController::GetHostPresence() const {
    if (match_->KnownPlayers().empty()) {
        LogHelper::Warn("Trying to get Host but we don't know ANY players!?");
        return std::nullopt;
    }
    const std::string hostId = match_->HostPlayerId();
    // Stricter than IsHost, which rejects only an empty id: an id made of spaces or tabs also
    // counts as no host here.
    if (IsBlank(hostId)) {
        LogHelper::Warn("Trying to get Host but we don't have a host ID");
        return std::nullopt;
    }
    return match_->GetPlayerFromUserId(hostId);
}

// Before login the local id is empty, and then no presence counts as local, not even one whose own
// id is empty.
bool SyncController::IsLocalPlayer(const SkiffPresence& presence) const {
    const std::string local = match_->LocalPlayerId();
    return !local.empty() && presence.PlayfabUserId == local;
}

// Two limits apply in turn: the payload's own, then that of the record around it. A null receiver
// list means a broadcast record; a list, a selective one. Callers may use payload only when the
// result is true. OnMessageTooLarge carries the payload size when the first limit refuses and the
// whole record size when the second does.
bool SyncController::TryEncodeForRelay(const PartyMessage& msg, const std::vector<SkiffPresence>* receivers,
                                       Bytes& payload) const {
    if (!PartyPayload::TryGetMsgAsBytes(msg, payload)) {
        OnMessageTooLarge.Invoke(msg.TypeName(), payload.size());
        return false;
    }
    // The relay record around the payload must fit one transport writer as well: a
    // selective record carries every receiver id, so a payload near the cap addressed to
    // many players would not.
    const std::string sender = match_->SenderIdOnRelay();
    std::size_t recordBytes = 0;
    if (receivers == nullptr) {
        recordBytes = RelayEnvelope::BroadcastRecordBytes(sender, payload.size());
    } else {
        std::vector<std::string> ids;
        ids.reserve(receivers->size());
        for (const SkiffPresence& presence : *receivers) ids.push_back(presence.PlayfabUserId);
        recordBytes = RelayEnvelope::SelectiveRecordBytes(sender, ids, payload.size());
    }
    // Validate demands a writer larger than the header, so this unsigned subtraction cannot wrap.
    // The defaults give 64000 - 6 = 63994, and a record of exactly that size still passes.
    const std::size_t cap = config_.maxRelayWriterBytes - config_.relayHeaderBytes;
    if (recordBytes <= cap) return true;

    LogHelper::Warn("Failed to send message of type " + std::string(msg.TypeName()) + ": Max size is " +
                    std::to_string(cap) + " but message is of size " + std::to_string(recordBytes) +
                    " with the relay envelope (" + std::to_string(receivers ? receivers->size() : 0) +
                    " receivers).\n" + LogHelper::GetStacktrace(false));
    OnMessageTooLarge.Invoke(msg.TypeName(), recordBytes);
    return false;
}

// On the host the message goes to the local dispatcher and nothing reaches the relay. Elsewhere it
// becomes a selective send to one receiver, dropped when no host can be resolved.
void SyncController::SendToHost(const std::shared_ptr<PartyMessage>& msg) {
    if (!msg) return;
    if (IsHost()) {
        dispatcher_->LoopBack(msg);
        return;
    }
    const std::optional<SkiffPresence> host = GetHostPresence();
    if (!host) return;
    const std::vector<SkiffPresence> receivers{*host};
    Bytes payload;
    if (!TryEncodeForRelay(*msg, &receivers, payload)) return;
    match_->SendToPlayers(payload, receivers);
}

// The relay send comes first, so anything a local handler sends in response goes out after this
// message. The loop-back also needs a connection, so a disconnected player does not act alone on a
// message meant for everyone. With onlyHostCanSend set, a non-host gets neither the send nor the
// loop-back.
void SyncController::SendToEveryone(const std::shared_ptr<PartyMessage>& msg, bool onlyHostCanSend,
                                    bool includingSelf) {
    if (!msg) return;
    if (onlyHostCanSend && !IsHost()) return;
    Bytes payload;
    if (TryEncodeForRelay(*msg, nullptr, payload)) match_->SendToAll(payload);
    // A message too large to send still reaches the local handler.
    if (includingSelf && match_->IsConnected()) dispatcher_->LoopBack(msg);
}

void SyncController::SendToPlayer(const std::shared_ptr<PartyMessage>& msg, std::string_view targetPlayerId) {
    const std::optional<SkiffPresence> target = match_->GetPlayerFromUserId(targetPlayerId);
    // The pointer refers to the optional above, which lives until this synchronous call returns.
    SendToPlayer(msg, target ? &*target : nullptr);
}

// The local test stands before the missing test, so the local player gets its loop-back even if
// its presence is marked missing.
void SyncController::SendToPlayer(const std::shared_ptr<PartyMessage>& msg, const SkiffPresence* targetPlayer) {
    if (!msg || targetPlayer == nullptr) return;
    if (IsLocalPlayer(*targetPlayer)) {
        dispatcher_->LoopBack(msg);
        return;
    }
    if (targetPlayer->IsMissing) return;
    const std::vector<SkiffPresence> receivers{*targetPlayer};
    Bytes payload;
    if (!TryEncodeForRelay(*msg, &receivers, payload)) return;
    match_->SendToPlayers(payload, receivers);
}

void SyncController::SendToPlayers(const std::shared_ptr<PartyMessage>& msg,
                                   const std::vector<std::string>& targetPlayerIds) {
    std::vector<SkiffPresence> presences;
    for (const std::string& id : targetPlayerIds) {
        // Ids the link cannot resolve are left out, and the rest of the list is still served.
        if (auto presence = match_->GetPlayerFromUserId(id)) presences.push_back(std::move(*presence));
    }
    SendToPlayers(msg, presences);
}

void SyncController::SendToPlayers(const std::shared_ptr<PartyMessage>& msg,
                                   const std::vector<SkiffPresence>& targetPlayers) {
    if (!msg || targetPlayers.empty()) return;
    std::vector<SkiffPresence> receivers;
    // The local player is not put into receivers, so the duplicate search does not catch its
    // repeats; this flag does. For local player me, the list me, other, other, me gives receivers
    // of just other and one loop-back.
    bool includesSelf = false;
    for (const SkiffPresence& presence : targetPlayers) {
        if (std::find(receivers.begin(), receivers.end(), presence) != receivers.end()) continue;
        if (presence.IsMissing) continue;
        if (IsLocalPlayer(presence)) {
            includesSelf = true;
            continue;
        }
        receivers.push_back(presence);
    }
    // Duplicates of the local player were skipped above, so it gets one delivery.
    if (includesSelf) dispatcher_->LoopBack(msg);
    Bytes payload;
    if (!TryEncodeForRelay(*msg, &receivers, payload)) return;
    match_->SendToPlayers(payload, receivers);
}

void SyncController::Kick(const std::string& playerId, bool banThem) {
    if (!IsHost()) {
        LogHelper::Warn("Tried to kick but was not host!");
        return;
    }
    // The ban is recorded before the relay is asked to remove the player. Without a GameSpec the
    // kick still goes ahead, only unrecorded.
    if (banThem && GameSpec) GameSpec->BannedPlayerIds.insert(playerId);
    match_->KickUser(playerId, std::nullopt);
}

void SyncController::Kick(const std::string& playerId, const std::string& messageKeyName, bool banThem) {
    if (!IsHost()) {
        LogHelper::Warn("Tried to kick but was not host!");
        return;
    }
    if (banThem && GameSpec) GameSpec->BannedPlayerIds.insert(playerId);
    match_->KickUser(playerId, messageKeyName);
}

// Sent under the host-only rule, so a call on a non-host has no effect, locally or remotely.
void SyncController::DeleteAllPlayerLines(const std::string& playfabUserId) {
    auto message = std::make_shared<CommonConnectionMessages::HostIssuedLineDeletion>();
    message->TargetPlayerId = playfabUserId;
    SendToEveryoneIncludingSelf(message, true);
}

// KnownPlayers returns a vector by value, so its elements can be moved out. The local player is
// kept even when marked missing and goes last: me, a, b (missing), c becomes a, c, me.
std::vector<SkiffPresence> SyncController::ConnectedPlayers() const {
    std::vector<SkiffPresence> connected;
    std::optional<SkiffPresence> local;
    for (SkiffPresence& presence : match_->KnownPlayers()) {
        if (IsLocalPlayer(presence)) {
            local = std::move(presence);
        } else if (!presence.IsMissing) {
            connected.push_back(std::move(presence));
        }
    }
    if (local) connected.push_back(std::move(*local));
    return connected;
}

void SyncController::DistributeGameSpec() { DistributeGameSpec(GameSpec); }

void SyncController::DistributeGameSpec(const std::shared_ptr<scrivora::GameSpec>& spec) {
    if (!spec) return;
    const std::vector<SkiffPresence> connected = ConnectedPlayers();
    // Corrects the caller's record in place before it is sent, so the relay copy and the
    // looped-back one carry the same player list.
    SpecValidator::CheckAndFix(spec.get(), connected);
    SendToEveryoneIncludingSelf(spec, true);
}

void SyncController::NotifyRelayAboutGameState(bool isOngoing) { match_->SetGameRunning(isOngoing); }

std::shared_ptr<GameSpecPlayer> SyncController::GetPlayerFromGameSpec(std::string_view playerId) const {
    return GameSpec ? GameSpec->GetPlayerFromGameSpec(playerId) : nullptr;
}

std::shared_ptr<GameSpecPlayer> SyncController::GetSyncdHostPlayerFromGameSpec() const {
    return GetPlayerFromGameSpec(match_->HostPlayerId());
}

void SyncController::OnHostChanged(const std::string& newHostId) { OnHostPromotion.Invoke(newHostId); }

// Splits departures into final ones, which leave the lobby through the required hook, and the
// rest, which are only announced. The default branch also takes reason numbers without a name, so
// an unfamiliar reason does not throw the player out of the lobby.
void SyncController::OnNetworkLeft(std::int32_t networkId, DCReason reason) {
    switch (reason) {
        case DCReason::ReconnectRejected:
        case DCReason::Kicked:
        case DCReason::KickedWithReason:
            LogHelper::Warn("We've left the network because of a kick / reject ('" + DCReasonName(reason) +
                            "'). Leaving the game now ...");
            hooks_.leaveLobby(reason);
            return;
        case DCReason::UserCancelled:
        case DCReason::NoHostAvailable: hooks_.leaveLobby(reason); return;
        default: OnSelfDisconnected.Invoke(networkId, false); return;
    }
}

void SyncController::LocalOnlyStateAvatarId(std::string avatarId) {
    // Stored before the event is raised, so a subscriber that reads the getter already sees the
    // new id.
    LocalOnlyState.AvatarId = std::move(avatarId);
    OnLocalAvatarChanged.Invoke(LocalOnlyState.AvatarId);
}

// The controller's other events keep their subscribers.
void SyncController::Destroy() { OnHostPromotion.Clear(); }

}  // namespace scrivora
