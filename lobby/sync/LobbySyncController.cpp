// The lobby send controller: on the host, admission into the record, leavers and kicks; on clients,
// requests to the host.
#include "lobby/sync/LobbySyncController.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "net/party/DrawingMessages.h"
#include "net/party/LobbyCanvasMessages.h"
#include "net/sync/CommonMessages.h"

namespace scrivora {

namespace cm = CommonMessages;
namespace lm = LobbyMessages;

// Without a default label the compiler can point out a verdict that has no name yet; a value
// outside the enumerators ends at "unknown".
std::string_view LobbyAdmissionName(LobbyAdmission verdict) {
    switch (verdict) {
        case LobbyAdmission::Admitted: return "admitted";
        case LobbyAdmission::Banned: return "banned";
        case LobbyAdmission::MatchRunning: return "match running";
        case LobbyAdmission::Full: return "full";
    }
    return "unknown";
}

// GameSpec starts as a copy of specDefaults, so it is set even on a client that has received
// nothing. GotFirstSpecMsg, set in OnSpecUpdated, tells a received record from these defaults.
LobbySyncController::LobbySyncController(std::shared_ptr<ISkiffMatchLink> match, SpecHandler specHandler,
                                         bool startAsLobbyHost, const scrivora::GameSpec& specDefaults,
                                         LobbySyncHooks hooks, SyncControllerHooks syncHooks,
                                         SendControllerConfig config)
    : SyncController(std::move(match), std::move(syncHooks), config), hooks_(std::move(hooks)) {
    GameSpec = std::make_shared<scrivora::GameSpec>(specDefaults);
    ISkiffMatchLink& link = Match();
    // A mismatch is logged and construction goes on: startAsLobbyHost has no other use here, and
    // the methods below decide by IsHost().
    if (startAsLobbyHost && link.HostPlayerId() != link.LocalPlayerId()) {
        LogHelper::Error("We created the lobby but somehow skiff thinks we are not the host, instead it's " +
                         link.HostPlayerId());
    }
    // The router registers the same answer again; this one serves until it exists.
    MessageDispatcher().Register<cm::GameSpecRequest>(
        [this](const std::shared_ptr<cm::GameSpecRequest>&, const SkiffPresence& from) {
            AnswerGameSpecRequest(from);
        });
    // Subscribed before the data connection below, so the handler does not miss the first record.
    if (specHandler) OnSpecMsgRecd.Subscribe(std::move(specHandler));

    // These handlers capture a plain this. The connections are therefore held in members, and
    // Destroy resets them before the object goes.
    data_ = {link.OnDataMessageRecd, [this](const SkiffPresence& sender, std::span<const std::uint8_t> payload) {
                 MessageDispatcher().OnDataMsgRecd(this, sender, payload);
             }};
    hostPromotion_ = {link.OnHostPromotion, [this](std::string id) { OnHostChanged(id); }};
    joined_ = {link.OnRemotePlayerJoined, [this](const SkiffPresence* p) { OnRemotePlayerJoined(p); }};
    left_ = {link.OnRemotePlayerLeft, [this](const SkiffPresence* p) { OnRemotePlayerLeft(p); }};
    networkLeft_ = {link.OnNetworkLeft, [this](std::int32_t id, DCReason reason) { OnNetworkLeft(id, reason); }};
}

LobbySyncController::~LobbySyncController() { Destroy(); }

// Runs from the destructor too, so after an explicit call it runs a second time and each step must
// tolerate that. alive_ is shared with pending trust callbacks and tells them the controller may
// be gone; destroyed_ stops calls made on an object that still exists.
void LobbySyncController::Destroy() {
    *alive_ = false;
    // The link goes quiet first, so no relay event arrives while the handlers below are being
    // removed.
    data_.Reset();
    hostPromotion_.Reset();
    joined_.Reset();
    left_.Reset();
    networkLeft_.Reset();
    OnSpecMsgRecd.Clear();
    MessageDispatcher().RemoveHandlers();
    SyncController::Destroy();
    destroyed_ = true;
}

// Without the hook the limit is 16; a hook value of 2 gives 4 and one of 40 gives 16.
int LobbySyncController::HostLimit() const {
    const int limit = hooks_.hostPlayerLimit ? hooks_.hostPlayerLimit() : 16;
    return std::clamp(limit, 4, 16);
}

void LobbySyncController::AnswerGameSpecRequest(const SkiffPresence& from) {
    if (!IsHost() || !GameSpec) return;
    SendToPlayer(GameSpec, from.PlayfabUserId);
}

// The clone becomes the current record, while subscribers get the received object itself. Record
// and flag are set before the call, so a subscriber that reads this controller already sees the
// new state.
void LobbySyncController::OnSpecUpdated(const std::shared_ptr<scrivora::GameSpec>& spec) {
    if (!spec) return;
    GameSpec = std::make_shared<scrivora::GameSpec>(spec->Clone());
    GotFirstSpecMsg = true;
    OnSpecMsgRecd.Invoke(spec);
}

// Adds the host's own entry once; a second call finds it and returns. Nothing is sent here: the
// entry goes out with the next DistributeGameSpec.
void LobbySyncController::AddSelfToGameSpec() {
    if (!IsHost() || !GameSpec) return;
    const std::string own = Match().LocalPlayerId();
    if (GameSpec->GetPlayerFromGameSpec(own)) return;
    auto entry = std::make_shared<GameSpecPlayer>(own, hooks_.lastCharacterId ? hooks_.lastCharacterId() : "", false);
    if (hooks_.localPlatformInfo) entry->PlatformInfo = hooks_.localPlatformInfo();
    if (hooks_.selectedBadge) entry->SelectedBadge = hooks_.selectedBadge();
    GameSpec->PlayersAtStartOfGame.push_back(std::move(entry));
}

// The order decides which reason a player is given: a banned player is told so even when the lobby
// is also full. With a limit of 4, three entries still admit and four refuse. Callers must look
// for an existing entry first, or a full lobby would refuse its own members. A missing record
// refuses everyone.
LobbyAdmission LobbySyncController::CheckAdmission(const std::string& playerId) const {
    if (!GameSpec) return LobbyAdmission::Full;
    if (GameSpec->BannedPlayerIds.contains(playerId)) return LobbyAdmission::Banned;
    if (GameSpec->InMatch) return LobbyAdmission::MatchRunning;
    if (static_cast<int>(GameSpec->PlayersAtStartOfGame.size()) >= HostLimit()) return LobbyAdmission::Full;
    return LobbyAdmission::Admitted;
}

// False means either "rank not known yet" or "rank too low". In joinerRanks_ no entry means not
// asked, nullopt means waiting, and a negative rank passes. With a minimum of 3, the first call
// stores nullopt, asks and returns false; after an answer of 2 the next call returns false, after
// 3 it returns true.
bool LobbySyncController::TrustAllowsEntry(const std::string& playerId) {
    // A locked lobby is reached by room code or invitation; the minimum guards public ones.
    if (!hooks_.joinerTrustRank || !GameSpec || GameSpec->IsLobbyLocked || GameSpec->MinTrustScore <= 1) return true;
    // The stored rank is compared with the present minimum on every call, so a changed
    // MinTrustScore takes effect without asking again.
    const auto known = joinerRanks_.find(playerId);
    if (known != joinerRanks_.end()) {
        if (!known->second) return false;  // still waiting for the answer
        return *known->second < 0 || *known->second >= GameSpec->MinTrustScore;
    }
    // Marked as waiting before the hook runs: repeated calls from DistributeGameSpec then do not
    // ask again, and an answer given inside the hook call overwrites the mark instead of being
    // overwritten by it.
    joinerRanks_.emplace(playerId, std::nullopt);
    // alive is a copy of the shared pointer, so it can be read after the controller is destroyed;
    // a member such as destroyed_ could not.
    hooks_.joinerTrustRank(playerId, [this, alive = alive_, playerId](std::optional<int> rank) {
        if (*alive) OnJoinerTrust(playerId, rank);
    });
    // Also false when the hook has answered inside the call: OnJoinerTrust has then already dealt
    // with the player, and true would make the caller add a second entry.
    return false;
}

// The lobby may have changed while the question was open, so host role, entry, presence and
// admission are all tested again. The rank is stored before those tests and stays available to
// later checks when one of them returns early.
void LobbySyncController::OnJoinerTrust(const std::string& playerId, std::optional<int> rank) {
    if (destroyed_) return;
    if (!rank) LogHelper::Warn("The trust service did not answer for a joiner: admitting them");
    // -1 stands for "no answer": admitted.
    joinerRanks_[playerId] = rank.value_or(-1);
    if (!IsHost() || !GameSpec || GameSpec->GetPlayerFromGameSpec(playerId)) return;
    if (!Match().GetPlayerFromUserId(playerId)) return;                // left meanwhile
    if (CheckAdmission(playerId) != LobbyAdmission::Admitted) return;  // the join checks refuse at the next event
    // The rank is stored by now, so this call cannot start another question and false can only
    // mean too low.
    if (!TrustAllowsEntry(playerId)) {
        LogHelper::Warn("Player's trust rank is below the lobby's minimum - removing them!");
        KickFromLobby(playerId, "JoinErrTrustTooLow", false);
        return;
    }
    AddAdmittedPlayer(playerId);
}

void LobbySyncController::KickFromLobby(const std::string& playerId, const std::string& messageKeyName, bool banThem) {
    if (!IsHost()) {
        LogHelper::Warn("Tried to kick but was not host!");
        return;
    }
    // The relay may list the player for a while after the kick. The mark keeps DistributeGameSpec
    // from giving them a new entry in that time; it is cleared when they leave or are admitted
    // again.
    kicked_.insert(playerId);
    // An empty key selects the overload without a message, as CheckAvatars uses it.
    if (messageKeyName.empty()) Kick(playerId, banThem);
    else
        Kick(playerId, messageKeyName, banThem);
}

void LobbySyncController::OnRemotePlayerJoined(const SkiffPresence* presence) {
    if (destroyed_ || !presence) return;
    const std::string& id = presence->PlayfabUserId;
    // Set before the host test, so a client that becomes host later already has the deadlines
    // CheckAvatars needs. Joining again starts a new wait.
    avatarMsgTimeout_[id] = Now() + AvatarMsgWaitTime;
    if (!IsHost() || !GameSpec) return;
    if (GameSpec->GetPlayerFromGameSpec(id)) return;
    LogHelper::Debug("Got notified about new player: " + presence->ToStringShort());
    switch (CheckAdmission(id)) {
        case LobbyAdmission::Banned:
            LogHelper::Warn("Player has been kicked before - removing them!");
            // No new ban is asked for, since this verdict comes from the id already being in
            // BannedPlayerIds.
            KickFromLobby(id, "DCReasonKicked", false);
            return;
        case LobbyAdmission::MatchRunning:
            LogHelper::Warn("Player tried to join during game start - removing them!");
            KickFromLobby(id, "JoinErrMatchInProgress", false);
            return;
        case LobbyAdmission::Full:
            LogHelper::Warn("Player tried to join but lobby is already full - removing them!");
            KickFromLobby(id, "LobbyFull", false);
            return;
        case LobbyAdmission::Admitted: break;
    }
    // While the rank is awaited the player stays connected without an entry, and OnJoinerTrust
    // carries on from here.
    if (!TrustAllowsEntry(id)) return;
    AddAdmittedPlayer(id);
}

// Callers must have checked that GameSpec is set and that the player has no entry.
void LobbySyncController::AddAdmittedPlayer(const std::string& id) {
    const int count = static_cast<int>(GameSpec->PlayersAtStartOfGame.size());
    const int limit = HostLimit();
    LogHelper::Debug("Added player to our user list => " + std::to_string(count + 1) + " / " + std::to_string(limit));
    kicked_.erase(id);
    GameSpec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(id, "", false));
    DistributeGameSpec();
    // count is the size before this player was added: with a limit of 16 the early post starts
    // with the 15th entry (count 14), so a nearly full lobby is announced without waiting for the
    // regular heartbeat.
    if (count >= limit - 2 && hooks_.forceHeartbeat) hooks_.forceHeartbeat();
}

void LobbySyncController::OnRemotePlayerLeft(const SkiffPresence* presence) {
    if (destroyed_ || !presence) return;
    const std::string id = presence->PlayfabUserId;
    LogHelper::Debug("Got notified that player left: " + presence->ToStringShort());
    // The mark lasts only for one stay. If the player comes back, CheckAdmission decides, and
    // there only a recorded ban counts.
    kicked_.erase(id);
    if (!IsHost()) return;
    if (GameSpec) {
        const auto removed =
            std::erase_if(GameSpec->PlayersAtStartOfGame, [&](const auto& p) { return p && p->PlayfabUserId == id; });
        // A player refused at the door never had an entry, so their leaving changes nothing in the
        // record and sends none.
        if (removed > 0) DistributeGameSpec();
    }
    LobbyDrawingPlayerLeft(id);
}

// The host sends the record again each time more than StateSyncPeriod has passed, even if nothing
// changed. Each round also repeats the join checks for connected players without an entry.
void LobbySyncController::Update(double frameSeconds) {
    if (destroyed_ || !IsHost()) return;
    TimeSinceLastStateSync += frameSeconds;
    if (TimeSinceLastStateSync <= StateSyncPeriod) return;
    CheckAvatars();
    TimeSinceLastStateSync = 0.0;
    DistributeGameSpec();
}

void LobbySyncController::CheckAvatars() {
    const double now = Now();
    for (auto it = avatarMsgTimeout_.begin(); it != avatarMsgTimeout_.end();) {
        if (now < it->second) {
            ++it;
            continue;
        }
        // Copied because the erase on the next line destroys the key. Each deadline is used up
        // once, whether or not it leads to a kick.
        const std::string id = it->first;
        it = avatarMsgTimeout_.erase(it);
        const auto entry = GetPlayerFromGameSpec(id);
        // An empty id counts as blank, since all_of is true for an empty range. That is the state
        // in which joiners are added, so an entry still blank at its deadline means no avatar id
        // was recorded for it.
        const bool blank = entry && std::all_of(entry->AvatarId.begin(), entry->AvatarId.end(),
                                                [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
        if (entry && blank) {
            LogHelper::Warn("Player [" + id + "] did not complete login. Removing them from match ...");
            KickFromLobby(id, "", false);
        }
    }
}

void LobbySyncController::DistributeGameSpec() {
    if (!GameSpec) return;
    if (!IsHost()) {
        SyncController::DistributeGameSpec();  // a host-only send: ends quietly
        return;
    }
    // Players the relay lists without an entry pass the join checks again here; the others
    // stay out of the list the validator compares with, so it does not append them.
    std::vector<SkiffPresence> admitted;
    const std::string own = Match().LocalPlayerId();
    for (const SkiffPresence& presence : ConnectedPlayers()) {
        const std::string& id = presence.PlayfabUserId;
        if (id == own || GameSpec->GetPlayerFromGameSpec(id)) {
            admitted.push_back(presence);
            continue;
        }
        // Banned only serves to fail the test below; no ban is recorded for a kicked player.
        const LobbyAdmission verdict = kicked_.contains(id) ? LobbyAdmission::Banned : CheckAdmission(id);
        // The trust check comes last, so no rank is asked for a player who is refused anyway.
        if (verdict != LobbyAdmission::Admitted || !TrustAllowsEntry(id)) continue;
        // Added directly, because AddAdmittedPlayer would call this method again. The new entry
        // counts at once: with a limit of 4, three entries and two unlisted players, the first is
        // added and the second is refused as full.
        GameSpec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(id, "", false));
        admitted.push_back(presence);
    }
    SpecValidator::CheckAndFix(GameSpec.get(), admitted);
    SendToEveryoneIncludingSelf(GameSpec, true);
}

void LobbySyncController::DistributeLocalPlayerInfo(const std::shared_ptr<UserPlatformInfo>& info) {
    auto msg = std::make_shared<cm::PlayerPlatformInfoMsg>();
    msg->Info = info;
    SendToHost(msg);
}

// Sent to all players; AnswerGameSpecRequest returns at once on a machine that is not the host.
void LobbySyncController::RequestGameSpec() {
    SendToEveryoneIncludingSelf(std::make_shared<cm::GameSpecRequest>(), false);
}

// The local record is not touched: the flag shows once the host has written it and sent the record
// back. Avatar and badge changes below work the same way.
void LobbySyncController::SetReady(bool ready) {
    auto msg = std::make_shared<lm::PlayerReadyMsg>();
    msg->Ready = ready;
    SendToHost(msg);
}

void LobbySyncController::NotifyHostOnAvatarChange(const std::string& newlySelectedCharId) {
    auto msg = std::make_shared<cm::SelectedCharacterMsg>();
    msg->CharacterId = newlySelectedCharId;
    SendToHost(msg);
}

void LobbySyncController::NotifyHostOnBadgeChange(BadgeType badge) {
    auto msg = std::make_shared<cm::BadgeChangeMsg>();
    msg->Badge = badge;
    SendToHost(msg);
}

// The sender gets no copy, so the caller has to change its own canvas. This also holds for clear,
// delete and recolour below.
void LobbySyncController::LobbyAddDrawLine(const LineInformation& line) {
    auto msg = std::make_shared<lm::AddLobbyDrawLine>();
    msg->Line = line;
    SendToEveryoneExcludingSelf(msg, false);
}

// The router takes an owner's edits only from that owner, so owner has to be the local player's
// id.
void LobbySyncController::LobbyDrawingClear(const std::string& owner, std::int32_t selectedLayer) {
    auto msg = std::make_shared<lm::CallLobbyClear>();
    msg->Owner = owner;
    msg->Layer = selectedLayer;
    SendToEveryoneExcludingSelf(msg, false);
}

void LobbySyncController::LobbyDrawingDeletePrecise(const std::string& owner, std::int32_t num) {
    auto msg = std::make_shared<lm::CallLobbyDeletePrecise>();
    msg->Owner = owner;
    msg->Num = num;
    SendToEveryoneExcludingSelf(msg, false);
}

void LobbySyncController::LobbyDrawingUpdatePrecise(const std::string& owner, std::int32_t num, std::uint32_t rgb) {
    auto msg = std::make_shared<lm::CallLobbyUpdatePrecise>();
    msg->Owner = owner;
    msg->Num = num;
    // The mask drops an alpha byte, so 0xFF336699 is sent as 0x336699, and the 24-bit result never
    // turns negative in the signed field.
    msg->Color = static_cast<std::int32_t>(rgb & 0xFFFFFFu);
    SendToEveryoneExcludingSelf(msg, false);
}

void LobbySyncController::LobbyDrawingSync(const std::vector<std::string>& receiverIds, const LineInformation& line) {
    auto msg = std::make_shared<lm::CallLobbyDrawingResync>();
    msg->Line = line;
    SendToPlayers(msg, receiverIds);
}

// The router's default limits allow 16 entries in each list and a total of 100000; values beyond
// are cut or refused at the receiver.
void LobbySyncController::LobbyDrawingSyncLineCount(const std::string& receiverId,
                                                    std::vector<std::int32_t> lineCountEachLayer,
                                                    std::vector<std::int32_t> fillCountEachLayer,
                                                    std::int32_t totalLines) {
    auto msg = std::make_shared<lm::CallLobbyDrawingLineCountResync>();
    msg->LineCountEachLayer = std::move(lineCountEachLayer);
    msg->FillCountEachLayer = std::move(fillCountEachLayer);
    msg->TotalLines = totalLines;
    SendToPlayer(msg, receiverId);
}

// Sent to the host as well, so its own canvas learns of the leaver through the same message as the
// clients.
void LobbySyncController::LobbyDrawingPlayerLeft(const std::string& playerIdThatLeft) {
    auto msg = std::make_shared<lm::CallLobbyDrawingPlayerLeft>();
    msg->PlayerIdThatLeft = playerIdThatLeft;
    SendToEveryoneIncludingSelf(msg, true);
}

}  // namespace scrivora
