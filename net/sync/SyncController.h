#pragma once
// The only way lobby and match code sends party messages: addressing to the host, to
// everyone with or without the local player, to one player or to a list, with the
// host-only and loop-back rules. Owns the dispatcher that receives this controller's
// messages and holds the current settings record. Main thread only.
//
// Addressing problems (a non-host calling a host-only send, no host, a missing target, an
// empty list, a payload or relay envelope over the cap) end a send quietly, with a log
// line where one is named below; nothing is thrown. Local delivery is synchronous: the
// handler has run when the send returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequiredHook.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/MessageDispatcher.h"
#include "net/party/PartyMessage.h"
#include "net/sync/ISkiffMatchLink.h"
#include "net/sync/SendControllerConfig.h"
#include "platform/runtime/Event.h"

namespace scrivora {

// What the controller calls outside the match networking.
struct SyncControllerHooks {
    // LeaveLobby of the lobby connection handler with return-to-menu set and the reason.
    // Required: a kick, a rejected reconnect or a cancel would otherwise leave the player
    // in a lobby or match whose network is gone. The lobby fills it; a match's round
    // manager leaves through the match's round hooks.
    RequiredHook<void(DCReason)> leaveLobby{"SyncControllerHooks", "leaveLobby"};
    // The network checker's developer switch that simulates a lost network: while it is on,
    // the dispatcher drops every message, looped-back ones included. Optional: only the
    // developer's disconnect panel turns it on; a player's run never drops messages on purpose.
    OptionalHook<bool()> pingsDisabledTemporarily;
};

class SyncController {
public:
    // Payload cap of a party message (header and body).
    static constexpr std::int32_t MaxMessageSize = 63900;

    explicit SyncController(std::shared_ptr<ISkiffMatchLink> match, SyncControllerHooks hooks = {},
                            SendControllerConfig config = {});
    virtual ~SyncController() = default;
    SyncController(const SyncController&) = delete;
    SyncController& operator=(const SyncController&) = delete;

    scrivora::MessageDispatcher& MessageDispatcher() { return *dispatcher_; }
    ISkiffMatchLink& Match() const { return *match_; }

    // The settings record this controller sends and reads; set by the owner.
    std::shared_ptr<scrivora::GameSpec> GameSpec = std::make_shared<scrivora::GameSpec>();
    // The local player's entry, never sent by this class.
    GameSpecPlayer LocalOnlyState;

    // Raised whenever LocalOnlyStateAvatarId is set, also to the same value.
    platform::Event<std::string> OnLocalAvatarChanged;
    // Raised for each message refused for its size (alone, or in its relay record), with
    // the class name and the refused length, after the warning is logged.
    platform::Event<std::string_view, std::size_t> OnMessageTooLarge;
    platform::Event<std::string> OnHostPromotion;
    // The local player left the relay match for a reason handled elsewhere (reconnection):
    // network id, and a flag that is always false here.
    platform::Event<std::int32_t, bool> OnSelfDisconnected;

    // The per-frame step; nothing in the base.
    virtual void Step() {}

    bool IsHost() const;
    bool IsHost(std::string_view playfabId) const;
    std::optional<SkiffPresence> GetHostPresence() const;

    void SendToHost(const std::shared_ptr<PartyMessage>& msg);
    void SendToEveryone(const std::shared_ptr<PartyMessage>& msg, bool onlyHostCanSend, bool includingSelf);
    void SendToEveryoneIncludingSelf(const std::shared_ptr<PartyMessage>& msg, bool onlyHostCanSend) {
        SendToEveryone(msg, onlyHostCanSend, true);
    }
    void SendToEveryoneExcludingSelf(const std::shared_ptr<PartyMessage>& msg, bool onlyHostCanSend) {
        SendToEveryone(msg, onlyHostCanSend, false);
    }
    void SendToPlayer(const std::shared_ptr<PartyMessage>& msg, std::string_view targetPlayerId);
    void SendToPlayer(const std::shared_ptr<PartyMessage>& msg, const SkiffPresence* targetPlayer);
    void SendToPlayers(const std::shared_ptr<PartyMessage>& msg, const std::vector<std::string>& targetPlayerIds);
    void SendToPlayers(const std::shared_ptr<PartyMessage>& msg, const std::vector<SkiffPresence>& targetPlayers);

    // Host only: optionally bans (BannedPlayerIds of GameSpec, not sent here), then asks the
    // relay to remove the player; with a key name the kicked player sees that text.
    void Kick(const std::string& playerId, bool banThem);
    void Kick(const std::string& playerId, const std::string& messageKeyName, bool banThem);

    void DeleteAllPlayerLines(const std::string& playfabUserId);
    // Fixes the record's player list against the relay presences, then a host-only send to
    // everyone including self. The given record does not replace GameSpec.
    void DistributeGameSpec();
    void DistributeGameSpec(const std::shared_ptr<scrivora::GameSpec>& spec);
    // Tells the relay that a match is running (true) or the lobby is open (false).
    void NotifyRelayAboutGameState(bool isOngoing);

    std::shared_ptr<GameSpecPlayer> GetPlayerFromGameSpec(std::string_view playerId) const;
    std::shared_ptr<GameSpecPlayer> GetSyncdHostPlayerFromGameSpec() const;

    void OnHostChanged(const std::string& newHostId);
    void OnNetworkLeft(std::int32_t networkId, DCReason reason);

    bool LocalOnlyStateReady() const { return LocalOnlyState.Ready; }
    void LocalOnlyStateReady(bool ready) { LocalOnlyState.Ready = ready; }
    const std::string& LocalOnlyStateAvatarId() const { return LocalOnlyState.AvatarId; }
    void LocalOnlyStateAvatarId(std::string avatarId);
    BadgeType LocalOnlyStateBadge() const { return LocalOnlyState.SelectedBadge; }
    void LocalOnlyStateBadge(BadgeType badge) { LocalOnlyState.SelectedBadge = badge; }

    // Removes every subscriber of OnHostPromotion.
    virtual void Destroy();

    // The presences the relay match reports as connected (remote ones not missing, then the
    // local one): what SpecValidator::CheckAndFix compares the player list with.
    std::vector<SkiffPresence> ConnectedPlayers() const;

protected:
    const SendControllerConfig& Config() const { return config_; }

private:
    // Encodes and checks the payload and its relay envelope; false (logged) when too large.
    bool TryEncodeForRelay(const PartyMessage& msg, const std::vector<SkiffPresence>* receivers, Bytes& payload) const;
    bool IsLocalPlayer(const SkiffPresence& presence) const;

    std::shared_ptr<ISkiffMatchLink> match_;
    SyncControllerHooks hooks_;
    SendControllerConfig config_;
    std::unique_ptr<scrivora::MessageDispatcher> dispatcher_;
};

}  // namespace scrivora
