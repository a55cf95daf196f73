#pragma once
// What the send controllers and the common router need of the relay match: who is host,
// who the local player is, the known presences, the two network sends, kick and match
// state requests, leaving, and the match's events. The relay client's SkiffMatch
// provides it through an adapter; tests use an in-memory stand-in.
//
// Main thread only; the events are raised on the main thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/party/SkiffPresence.h"
#include "net/relay/RelayEnums.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class ISkiffMatchLink {
public:
    virtual ~ISkiffMatchLink() = default;

    // HostPlayerId of the relay match; empty while unknown.
    virtual std::string HostPlayerId() const = 0;
    // PlayfabTitleUserId of the logged-in player; empty before login.
    virtual std::string LocalPlayerId() const = 0;
    // The local player's presence: the sender of looped-back messages.
    virtual SkiffPresence LocalPresence() const = 0;
    // IsConnected of the relay connection handler.
    virtual bool IsConnected() const = 0;
    // Every presence the match knows, the local player's included, missing ones included.
    virtual std::vector<SkiffPresence> KnownPlayers() const = 0;
    virtual std::optional<SkiffPresence> GetPlayerFromUserId(std::string_view playerId) const = 0;
    // The relay id of the local connection as it stamps it on every forwarded record.
    virtual std::string SenderIdOnRelay() const { return LocalPlayerId(); }

    // Relay broadcast to every other player; dropped while the connection is down.
    virtual void SendToAll(std::span<const std::uint8_t> payload) = 0;
    // Relay selective send to the listed players; an empty list reaches nobody.
    virtual void SendToPlayers(std::span<const std::uint8_t> payload, const std::vector<SkiffPresence>& targets) = 0;
    // Relay kick request; the key (a UI text key name) is shown to the kicked player.
    virtual void KickUser(const std::string& playerId, std::optional<std::string> translateKeyName) = 0;
    virtual void SetGameRunning(bool isOngoing) = 0;
    // Leaves the relay match with the reason.
    virtual void TryLeaveNetwork(DCReason reason) = 0;

    // The relay match was left: network id, reason.
    platform::Event<std::int32_t, DCReason> OnNetworkLeft;
    // The relay named a new host: its user id.
    platform::Event<std::string> OnHostPromotion;
    // Game data from a player: sender presence, payload.
    platform::Event<const SkiffPresence&, std::span<const std::uint8_t>> OnDataMessageRecd;
    // A remote player joined, left, or has stayed away longer than the buffer time; null
    // when the match has no presence for the event.
    platform::Event<const SkiffPresence*> OnRemotePlayerJoined;
    platform::Event<const SkiffPresence*> OnRemotePlayerLeft;
    platform::Event<const SkiffPresence*> OnRemotePlayerLeftBuffered;
};

}  // namespace scrivora
