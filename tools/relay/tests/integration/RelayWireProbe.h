#pragma once
// A wire probe for the relay's own loopback tests: a real transport client connection that
// says hello with a handshake, sends any tagged relay message (also ones a game client never
// sends: forged sender ids, broken payloads, requests after an error) and keeps every relay
// message it receives (tag and payload) and how its connection ended. It is not a game
// client; tests of the client against the relay use testsupport/net/HeadlessClient.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/relay/RelayRecords.h"
#include "testsupport/transport/Loopback.h"
#include "transport/PolledUdpClientConnection.h"

namespace scrivora::relay_test {

using testsupport::Bytes;
using testsupport::Events;
using testsupport::PeriodicStepper;

using RelayMessage = testsupport::TaggedMessage;

class RelayWireProbe {
public:
    RelayWireProbe(std::shared_ptr<SystemTransportRuntime> runtime, Events& events, std::uint16_t port,
                   std::string titleUserId, std::string nickname = {})
        : events_(events), titleUserId_(std::move(titleUserId)) {
        connection_ = PolledUdpClientConnection::Create(nullptr, {"127.0.0.1", port}, IPMode::IPv4, runtime);
        stepper_ = std::make_unique<PeriodicStepper>(*runtime, connection_, events);
        connection_->DataReceived.Subscribe([this](const DataReceivedEventArgs& args) {
            PooledReader packet(args.Message);
            auto messages = testsupport::SplitMessages(*packet);
            {
                std::lock_guard lock(mutex_);
                messages_.insert(messages_.end(), messages.begin(), messages.end());
            }
            events_.Notify();
        });
        connection_->Disconnected.Subscribe([this](scrivora::Connection*, const DisconnectedEventArgs& args) {
            {
                std::lock_guard lock(mutex_);
                disconnected_ = true;
                if (args.Message) {
                    const auto content = args.Message->Content();
                    disconnectBytes_.assign(content.begin(), content.end());
                }
            }
            events_.Notify();
        });
        hello_.PlayfabSessionTicket = "ticket-" + titleUserId_;
        hello_.PlayfabTitleUserId = titleUserId_;
        hello_.PlayerNickname = nickname.empty() ? "Nick" + titleUserId_ : nickname;
        hello_.ClientVersionMajor = 2;
        hello_.ClientVersionMinor = 1022;
    }
    ~RelayWireProbe() {
        stepper_.reset();
        connection_->Dispose();
    }

    HandshakeMsg& Hello() { return hello_; }
    const std::string& Id() const { return titleUserId_; }
    PolledUdpClientConnection& Connection() { return *connection_; }

    bool Connect() {
        connection_->ConnectAsync(hello_.ToHandshakeBytes());
        return events_.WaitUntil([&] { return connection_->State() == ConnectionState::Connected || Disconnected(); });
    }

    void Send(PlayerMessageTags tag, const Bytes& payload) {
        PooledWriter writer = GetPooledWriter(SendOption::Reliable);
        writer->StartMessage(static_cast<std::uint8_t>(tag));
        writer->Write(std::span<const std::uint8_t>(payload));
        writer->EndMessage();
        ASSERT_EQ(connection_->Send(*writer), SendErrors::None);
    }
    void Send(PlayerMessageTags tag, const MsgRW& record) { Send(tag, Payload(record)); }
    void CreateGame() { Send(PlayerMessageTags::CreateGame, Bytes{}); }
    void JoinGame(std::int32_t matchId) {
        PooledWriter writer = GetPooledWriter(SendOption::None);
        writer->Write(matchId);
        Send(PlayerMessageTags::JoinGame, writer->ToByteArray(false));
    }
    // Leaves as the client does: a disconnect packet with the reason's member name.
    void Leave(DCReason reason = DCReason::UserCancelled) {
        PooledWriter writer = GetPooledWriter(SendOption::None);
        writer->Write(DCReasonName(reason));
        connection_->Disconnect(DCReasonName(reason), writer.get());
    }

    // Waits for the next message with this tag not yet taken, and takes it.
    std::optional<RelayMessage> Next(PlayerMessageTags tag, int timeoutMs = 5000) {
        std::optional<RelayMessage> found;
        events_.WaitUntil(
            [&] {
                std::lock_guard lock(mutex_);
                for (std::size_t i = 0; i < messages_.size(); ++i) {
                    if (messages_[i].tag == static_cast<std::uint8_t>(tag)) {
                        found = messages_[i];
                        messages_.erase(messages_.begin() + static_cast<std::ptrdiff_t>(i));
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }
    // Messages received and not taken.
    std::vector<RelayMessage> Pending() {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    bool Disconnected() {
        std::lock_guard lock(mutex_);
        return disconnected_;
    }
    bool WaitDisconnected(int timeoutMs = 5000) {
        return events_.WaitUntil([&] { return Disconnected(); }, timeoutMs);
    }
    Bytes DisconnectBytes() {
        std::lock_guard lock(mutex_);
        return disconnectBytes_;
    }

    static Bytes Payload(const MsgRW& record) {
        PooledWriter writer = GetPooledWriter(SendOption::None);
        record.WriteTo(*writer);
        return writer->ToByteArray(false);
    }

private:
    Events& events_;
    std::string titleUserId_;
    HandshakeMsg hello_;
    std::shared_ptr<PolledUdpClientConnection> connection_;
    std::unique_ptr<PeriodicStepper> stepper_;
    std::mutex mutex_;
    std::vector<RelayMessage> messages_;
    bool disconnected_ = false;
    Bytes disconnectBytes_;
};

// The reason name and optional key of a disconnect packet's bytes.
inline std::vector<std::string> DisconnectStrings(const Bytes& bytes) {
    std::vector<std::string> strings;
    PooledReader reader(MessageReader::Get(bytes));
    while (reader->BytesRemaining() > 0) strings.push_back(reader->ReadString());
    return strings;
}

}  // namespace scrivora::relay_test
