/*
 * Connects one player to a relay, turns the link interface's calls into tagged records, and turns
 * incoming records back into player-list changes and events. The transport callbacks only copy
 * records into inbox_ under mutex_ and wake the waiter; Pump empties that queue and Handle applies
 * each record on the calling thread. Match id, host and players therefore change only while
 * someone pumps, either directly or inside WaitUntil. Connect comes first, then CreateGame or
 * JoinGame, and after that payloads can be exchanged.
 */
#pragma once
// A headless relay client for the send-controller benchmark: a
// stand-in for the relay client's SkiffMatch (it speaks the relay records itself over a
// real transport client connection; the relay and the sockets are real). Records arrive on
// transport threads and are queued; Pump() raises them on the calling (main) thread, as
// the relay client's per-frame queue would.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/relay/RelayRecords.h"
#include "net/sync/ISkiffMatchLink.h"
#include "testsupport/transport/Loopback.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"
#include "transport/PolledUdpClientConnection.h"

namespace scrivora::sync_test {

class RelayLinkClient final : public ISkiffMatchLink {
public:
    RelayLinkClient(std::shared_ptr<SystemTransportRuntime> runtime, testsupport::Events& events, std::uint16_t port,
                    std::string titleUserId)
        : events_(events), id_(std::move(titleUserId)) {
        connection_ = PolledUdpClientConnection::Create(nullptr, {"127.0.0.1", port}, IPMode::IPv4, runtime);
        stepper_ = std::make_unique<testsupport::PeriodicStepper>(*runtime, connection_, events);
        connection_->DataReceived.Subscribe([this](const DataReceivedEventArgs& args) {
            // Runs on a transport thread, so it touches only inbox_ and events_, never the match
            // state.
            PooledReader packet(args.Message);
            {
                std::lock_guard lock(mutex_);
                // One packet may carry several records; each is queued under its own tag, in
                // packet order.
                while (packet->BytesRemaining() > 0) {
                    MessageReader message = packet->ParseNextMessageSharedBuffer();
                    const auto content = message.Content();
                    // The content is copied because the packet's reader goes out of scope when
                    // this callback returns, while the record waits for a later Pump.
                    inbox_.push_back({message.Tag, Bytes(content.begin(), content.end())});
                }
            }
            // Notified after the lock is released, since the woken thread takes the same mutex in
            // Pump.
            events_.Notify();
        });
        connection_->Disconnected.Subscribe([this](scrivora::Connection*, const DisconnectedEventArgs&) {
            {
                std::lock_guard lock(mutex_);
                disconnected_ = true;
            }
            events_.Notify();
        });
    }
    ~RelayLinkClient() override {
        // The stepper was given the connection, so it goes first. Disposal happens here and not
        // through member destruction, because the callbacks use mutex_ and inbox_, which are
        // declared after connection_ and so would be destroyed before it.
        stepper_.reset();
        connection_->Dispose();
    }

    bool Connect() {
        HandshakeMsg hello;
        hello.PlayfabSessionTicket = "ticket-" + id_;
        hello.PlayfabTitleUserId = id_;
        hello.PlayerNickname = "Nick-" + id_;
        hello.ClientVersionMajor = 2;
        hello.ClientVersionMinor = 1022;
        connection_->ConnectAsync(hello.ToHandshakeBytes());
        // Waits on the connection state without pumping; records that arrive meanwhile stay queued
        // for the first Pump.
        return events_.WaitUntil([&] { return connection_->State() == ConnectionState::Connected; });
    }
    // Creates a match and returns its id, or -1.
    std::int32_t CreateGame() {
        SendRecord(PlayerMessageTags::CreateGame, nullptr);
        std::int32_t matchId = -1;
        // A refused request leaves matchId_ unchanged, so the wait then runs to its timeout and
        // the initial -1 is returned.
        WaitUntil([&] { return matchId_ >= 0; });
        matchId = matchId_;
        return matchId;
    }
    bool JoinGame(std::int32_t matchId) {
        PooledWriter writer = GetPooledWriter(SendOption::Reliable);
        writer->StartMessage(static_cast<std::uint8_t>(PlayerMessageTags::JoinGame));
        // The request carries just the match id, whereas the relay's answer under the same tag is
        // a full JoinGameMsg, so this does not go through SendRecord.
        writer->Write(matchId);
        writer->EndMessage();
        connection_->Send(*writer);
        // Compares with the requested id, as matchId_ is set only by a successful answer. A
        // refusal shows up as false after the timeout.
        return WaitUntil([&] { return matchId_ == matchId; });
    }
    // Tests: the sender id this client writes into its game-data records (the relay must
    // replace a forged one with the connection's own id).
    std::string writtenSenderId;
    // Cuts the link locally; later sends are dropped, as the relay client does while down.
    void GoOffline() { offline_ = true; }

    // Raises the queued records on this thread; true when any was handled.
    bool Pump() {
        std::vector<std::pair<std::uint8_t, Bytes>> batch;
        {
            std::lock_guard lock(mutex_);
            // Swapping takes the whole queue at once and keeps the lock short. Handlers then run
            // unlocked, so they may send or pump again, and records arriving meanwhile wait for
            // the next Pump.
            batch.swap(inbox_);
        }
        for (auto& [tag, bytes] : batch) Handle(tag, bytes);
        return !batch.empty();
    }
    // Pumps until done() holds; false after timeoutMs.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        return events_.WaitUntil(
            [&] {
                // Pumps before testing, so the condition sees everything queued up to this
                // wake-up.
                Pump();
                return done();
            },
            timeoutMs);
    }

    // ISkiffMatchLink.
    std::string HostPlayerId() const override { return hostId_; }
    std::string LocalPlayerId() const override { return id_; }
    SkiffPresence LocalPresence() const override { return SkiffPresence(id_, "Nick-" + id_); }
    // Needs both: GoOffline not called, and the transport still connected.
    bool IsConnected() const override { return !offline_ && connection_->State() == ConnectionState::Connected; }
    std::vector<SkiffPresence> KnownPlayers() const override { return players_; }
    std::optional<SkiffPresence> GetPlayerFromUserId(std::string_view id) const override {
        for (const SkiffPresence& p : players_)
            if (p.PlayfabUserId == id) return p;
        return std::nullopt;
    }
    void SendToAll(std::span<const std::uint8_t> payload) override {
        if (!IsConnected()) return;
        GameDataMsg record;
        record.SenderID = writtenSenderId.empty() ? id_ : writtenSenderId;
        record.Bytes.assign(payload.begin(), payload.end());
        SendRecord(PlayerMessageTags::GameDataBroadcast, &record);
    }
    void SendToPlayers(std::span<const std::uint8_t> payload, const std::vector<SkiffPresence>& targets) override {
        if (!IsConnected()) return;
        SelectiveGameDataMsg record;
        record.SenderID = writtenSenderId.empty() ? id_ : writtenSenderId;
        // The relay gets the target ids in the caller's order, with duplicates kept.
        for (const SkiffPresence& p : targets) record.ToPlayerIds.push_back(p.PlayfabUserId);
        record.Bytes.assign(payload.begin(), payload.end());
        SendRecord(PlayerMessageTags::GameDataSelective, &record);
    }
    void KickUser(const std::string& playerId, std::optional<std::string> key) override {
        KickRequest record;
        record.TargetPlayerId = playerId;
        record.TranslateKeyName = std::move(key);
        SendRecord(PlayerMessageTags::KickRequest, &record);
    }
    void SetGameRunning(bool isOngoing) override {
        SetMatchStateMsg record;
        record.State = isOngoing ? MatchState::InGame : MatchState::InLobby;
        SendRecord(PlayerMessageTags::SetMatchState, &record);
    }
    void TryLeaveNetwork(DCReason reason) override { leaves.push_back(reason); }

    std::vector<DCReason> leaves;

private:
    void SendRecord(PlayerMessageTags tag, const MsgRW* record) {
        PooledWriter writer = GetPooledWriter(SendOption::Reliable);
        writer->StartMessage(static_cast<std::uint8_t>(tag));
        // A null record sends the tag with an empty body, as CreateGame does.
        if (record) record->WriteTo(*writer);
        writer->EndMessage();
        connection_->Send(*writer);
    }

    void SetPlayers(const std::vector<UserPresence>& current, const std::vector<UserPresence>& missing,
                    const std::string& hostId) {
        // Rebuilds the list from scratch, so a player in neither input disappears. Connected
        // players come first, then the missing ones, which stay listed with IsMissing set.
        players_.clear();
        for (const UserPresence& p : current) players_.emplace_back(p.PlayfabTitleUserId, p.PlayerNickname);
        for (const UserPresence& p : missing) {
            players_.emplace_back(p.PlayfabTitleUserId, p.PlayerNickname);
            players_.back().IsMissing = true;
        }
        // Raised only on a change, so repeated presence records naming the same host stay silent.
        // hostId_ starts empty, which makes the first host count as a change too. The list and
        // hostId_ are already updated when listeners run.
        if (hostId != hostId_) {
            hostId_ = hostId;
            OnHostPromotion.Invoke(hostId);
        }
    }

    void Handle(std::uint8_t tag, const Bytes& bytes) {
        PooledReader reader(MessageReader::Get(bytes));
        switch (static_cast<PlayerMessageTags>(tag)) {
            case PlayerMessageTags::CreateGame: {
                GameCreatedMsg answer;
                answer.ReadFrom(*reader);
                // An error answer changes nothing; the waiting caller learns of it by timing out.
                if (answer.Error != CreateOrJoinErrorCode::None) return;
                std::vector<UserPresence> self;
                if (answer.MyPresence) self.push_back(*answer.MyPresence);
                // The creator starts as the only player and as its own host.
                SetPlayers(self, {}, id_);
                matchId_ = answer.GameId;
                return;
            }
            case PlayerMessageTags::JoinGame: {
                JoinGameMsg answer;
                answer.ReadFrom(*reader);
                if (answer.Error != CreateOrJoinErrorCode::None) return;
                std::vector<UserPresence> current = answer.OtherConnectedPresences;
                // The answer lists the others apart from the joiner, so it is appended here. If B
                // joins a match holding only A, players_ becomes A, B.
                if (answer.MyPresence) current.push_back(*answer.MyPresence);
                SetPlayers(current, answer.MissingPresences, answer.HostId);
                matchId_ = answer.GameId;
                return;
            }
            case PlayerMessageTags::PresenceChanged: {
                MatchPresenceMsg presence;
                presence.ReadFrom(*reader);
                // Replaces list and host together, which is how members learn of later joins,
                // departures and host changes.
                SetPlayers(presence.Current, presence.Missing, presence.HostId);
                return;
            }
            case PlayerMessageTags::GameDataBroadcast: {
                GameDataMsg record;
                record.ReadFrom(*reader);
                // Broadcast and selective payloads end in the same event; a listener cannot tell
                // which form was used.
                Deliver(record.SenderID, record.Bytes);
                return;
            }
            case PlayerMessageTags::GameDataSelective: {
                SelectiveGameDataMsg record;
                record.ReadFrom(*reader);
                Deliver(record.SenderID, record.Bytes);
                return;
            }
            default:
                return;
        }
    }
    void Deliver(const std::string& senderId, const Bytes& payload) {
        // Looked up by the sender id in the received record, against the list as it stands now. An
        // id not listed is raised as Unknown, so the payload still reaches listeners.
        const auto sender = GetPlayerFromUserId(senderId);
        OnDataMessageRecd.Invoke(sender ? *sender : SkiffPresence::Unknown(), payload);
    }

    // Held by reference, so the events object must outlive this client.
    testsupport::Events& events_;
    std::string id_;
    std::shared_ptr<PolledUdpClientConnection> connection_;
    std::unique_ptr<testsupport::PeriodicStepper> stepper_;
    // Guards inbox_, which transport threads fill and Pump drains.
    std::mutex mutex_;
    std::vector<std::pair<std::uint8_t, Bytes>> inbox_;
    bool disconnected_ = false;
    bool offline_ = false;

    // Main thread.
    std::int32_t matchId_ = -1;
    std::string hostId_;
    std::vector<SkiffPresence> players_;
};

}  // namespace scrivora::sync_test
