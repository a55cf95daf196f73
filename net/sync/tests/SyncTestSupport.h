/*
 * Gives tests a match link with no network behind it. Outgoing calls become entries in public
 * vectors that a test inspects, while Receive works the other way: it serializes a message and
 * raises OnDataMessageRecd, so listeners get bytes and not the message object. Identity,
 * connection state and the player list are plain public fields, which a test may change between
 * calls to set up the next case.
 */
#pragma once
// Shared pieces of the send-controller and router tests: the message tables, and an
// in-memory stand-in of the relay match (a fake: it records the network sends instead of
// reaching a relay, and lets a test deliver payloads as if they came from a player).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/party/PartyMessageCatalog.h"
#include "net/party/PartyPayload.h"
#include "net/party/tests/PartyTestSupport.h"
#include "net/sync/ISkiffMatchLink.h"
#include "net/sync/SyncMessageCatalog.h"

namespace scrivora::sync_test {

using party_test::LogCapture;

inline void DeclareMessagesForTests() {
    DeclareNetPartyMessages();
    DeclareSyncPartyMessages();
    // Comes last, once both catalogs have declared their messages.
    MessageDispatcher::InitTypes();
}

inline Bytes PayloadOf(const PartyMessage& message) {
    Bytes payload;
    PartyPayload::TryGetMsgAsBytes(message, payload);
    return payload;
}

class FakeMatchLink final : public ISkiffMatchLink {
public:
    struct Sent {
        Bytes payload;
        bool broadcast = false;
        std::vector<std::string> to;  // selective receivers
    };

    std::string hostId;
    std::string localId;
    bool connected = true;
    std::vector<SkiffPresence> players;  // the local one included
    std::vector<Sent> sent;
    std::vector<std::pair<std::string, std::optional<std::string>>> kicks;
    std::vector<bool> gameRunning;
    std::vector<DCReason> leaves;

    // Neither local nor host is added to players by itself, so both belong in ids too. With local
    // "B", host "A" and ids {"A", "B"}, the players are A and B, nicknamed Nick-A and Nick-B.
    FakeMatchLink(std::string local, std::string host, std::vector<std::string> ids)
        : hostId(std::move(host)), localId(std::move(local)) {
        for (const std::string& id : ids) players.emplace_back(id, "Nick-" + id);
    }

    std::string HostPlayerId() const override { return hostId; }
    std::string LocalPlayerId() const override { return localId; }
    SkiffPresence LocalPresence() const override {
        auto found = GetPlayerFromUserId(localId);
        // A local id missing from players still yields a presence, with an empty nickname.
        return found ? *found : SkiffPresence(localId, "");
    }
    bool IsConnected() const override { return connected; }
    std::vector<SkiffPresence> KnownPlayers() const override { return players; }
    std::optional<SkiffPresence> GetPlayerFromUserId(std::string_view id) const override {
        for (const SkiffPresence& p : players)
            if (p.PlayfabUserId == id) return p;
        return std::nullopt;
    }
    // Returns a pointer into players so a test can edit the entry in place; adding or removing
    // players may invalidate it.
    SkiffPresence* Find(const std::string& id) {
        for (SkiffPresence& p : players)
            if (p.PlayfabUserId == id) return &p;
        return nullptr;
    }
    void SendToAll(std::span<const std::uint8_t> payload) override {
        if (connected) sent.push_back({Bytes(payload.begin(), payload.end()), true, {}});
    }
    void SendToPlayers(std::span<const std::uint8_t> payload, const std::vector<SkiffPresence>& targets) override {
        // While disconnected nothing is recorded, so an empty sent list also covers dropped sends.
        if (!connected) return;
        Sent s{Bytes(payload.begin(), payload.end()), false, {}};
        for (const SkiffPresence& p : targets) s.to.push_back(p.PlayfabUserId);
        sent.push_back(std::move(s));
    }
    // Recorded whatever connected says, unlike the two payload sends.
    void KickUser(const std::string& id, std::optional<std::string> key) override {
        kicks.emplace_back(id, std::move(key));
    }
    void SetGameRunning(bool isOngoing) override { gameRunning.push_back(isOngoing); }
    void TryLeaveNetwork(DCReason reason) override { leaves.push_back(reason); }

    // Delivers a message as the relay would from that player.
    void Receive(const std::string& fromId, const PartyMessage& message) {
        const auto from = GetPlayerFromUserId(fromId);
        const Bytes payload = PayloadOf(message);
        // An id that is not in players is delivered as the Unknown presence, not dropped.
        OnDataMessageRecd.Invoke(from ? *from : SkiffPresence::Unknown(), payload);
    }
};

}  // namespace scrivora::sync_test
