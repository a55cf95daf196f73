#pragma once
// An in-memory relay for peers in one test process: every peer's ISkiffMatchLink is a
// MemoryMatchLink on one MemoryRelay. Payloads pass as bytes (the real codec runs on both
// sides), and everything a peer hears (data, joins, leaves, missing players, host
// changes, its own leaving) waits in that peer's inbox until its next frame, where it is
// raised with the peer's client bound. The test scripts joins, missing players, leaves,
// host changes and an optional delivery delay. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/sync/ISkiffMatchLink.h"

namespace scrivora::testsupport {

class MemoryRelay;

class MemoryMatchLink final : public ISkiffMatchLink {
public:
    MemoryMatchLink(MemoryRelay& relay, std::string localId);

    std::string HostPlayerId() const override;
    std::string LocalPlayerId() const override { return localId_; }
    SkiffPresence LocalPresence() const override;
    bool IsConnected() const override;
    std::vector<SkiffPresence> KnownPlayers() const override;
    std::optional<SkiffPresence> GetPlayerFromUserId(std::string_view playerId) const override;
    void SendToAll(std::span<const std::uint8_t> payload) override;
    void SendToPlayers(std::span<const std::uint8_t> payload, const std::vector<SkiffPresence>& targets) override;
    void KickUser(const std::string& playerId, std::optional<std::string> translateKeyName) override;
    void SetGameRunning(bool isOngoing) override { gameRunning.push_back(isOngoing); }
    void TryLeaveNetwork(DCReason reason) override;

    // Raises what is due by relay time `now`, in arrival order.
    void DeliverDue(double now);
    std::size_t Pending() const { return inbox_.size(); }

    std::vector<bool> gameRunning;
    std::vector<DCReason> leaves;  // every TryLeaveNetwork, in order

private:
    friend class MemoryRelay;
    struct Arrival {
        double due = 0.0;
        std::function<void()> raise;
    };
    void Enqueue(double due, std::function<void()> raise) { inbox_.push_back({due, std::move(raise)}); }

    MemoryRelay& relay_;
    std::string localId_;
    std::deque<Arrival> inbox_;
};

class MemoryRelay {
public:
    struct Member {
        SkiffPresence presence;
        MemoryMatchLink* link = nullptr;
        bool connected = true;
    };

    // Relay time: the test's fleet advances it with its frames.
    double now = 0.0;
    // Added to every data message's delivery time.
    double delaySeconds = 0.0;
    std::string hostId;
    std::int32_t matchId = 4711;
    // Every payload sent, for tests that read the traffic: sender, receivers, bytes.
    struct Sent {
        std::string from;
        std::vector<std::string> to;
        std::vector<std::uint8_t> payload;
    };
    std::vector<Sent> traffic;
    // The payloads with this header the member sent since traffic index `since`.
    std::size_t CountSent(const std::string& from, std::uint8_t header, std::size_t since = 0) const {
        std::size_t n = 0;
        for (std::size_t i = since; i < traffic.size(); ++i)
            if (traffic[i].from == from && !traffic[i].payload.empty() && traffic[i].payload[0] == header) ++n;
        return n;
    }

    // A new member; the first becomes host. The others hear the join.
    std::shared_ptr<MemoryMatchLink> Join(const std::string& playerId, const std::string& nick);
    // The player's connection is lost for now (missing) or back; the others hear it.
    void SetMissing(const std::string& playerId, bool missing);
    // The player's buffered leave ran out (it has been missing longer than the relay's
    // grace time): the others hear it gone for a while.
    void GoneForAWhile(const std::string& playerId);
    // The player is gone; the others hear the leave, it hears its own network leave.
    void Leave(const std::string& playerId, DCReason reason);
    // The relay names a new host; every member hears it.
    void SetHost(const std::string& playerId);

    const Member* Find(const std::string& playerId) const;
    std::vector<SkiffPresence> Presences() const;
    void Send(const std::string& from, std::span<const std::uint8_t> payload, const std::vector<std::string>& to);

private:
    Member* FindMutable(const std::string& playerId);
    std::vector<Member> members_;
};

}  // namespace scrivora::testsupport
