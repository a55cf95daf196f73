#pragma once
// Helpers for tests on real UDP sockets over 127.0.0.1: an inbox of what a connection
// delivers, a periodic step for polled clients on the I/O thread, the tagged messages of a
// packet, and a listener rig (a listening server that keeps every connection it accepts).
// Every wait goes through Events, so it wakes on each transport event and is bounded.
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/netio/IoService.h"
#include "testsupport/BoundedWait.h"
#include "transport/MessageReader.h"
#include "transport/PolledUdpClientConnection.h"
#include "transport/SystemTransportRuntime.h"
#include "transport/UdpConnection.h"
#include "transport/UdpConnectionListener.h"

namespace scrivora::testsupport {

using Bytes = std::vector<std::uint8_t>;

// What one connection delivered and how it ended; filled on transport threads.
struct Inbox {
    explicit Inbox(Events& events) : events(events) {}
    Events& events;
    std::mutex mutex;
    std::vector<Bytes> payloads;
    std::vector<SendOption> options;
    std::string disconnectReason;
    Bytes disconnectBytes;
    bool disconnected = false;

    void Attach(Connection& connection) {
        connection.DataReceived.Subscribe([this](const DataReceivedEventArgs& args) {
            const auto content = args.Message->Content();
            {
                std::lock_guard lock(mutex);
                payloads.emplace_back(content.begin(), content.end());
                options.push_back(args.SendOption);
            }
            args.Message->Recycle();
            events.Notify();
        });
        connection.Disconnected.Subscribe([this](Connection*, const DisconnectedEventArgs& args) {
            {
                std::lock_guard lock(mutex);
                disconnected = true;
                disconnectReason = args.Reason;
                if (args.Message) {
                    const auto content = args.Message->Content();
                    disconnectBytes.assign(content.begin(), content.end());
                }
            }
            events.Notify();
        });
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return payloads.size();
    }
    bool Disconnected() {
        std::lock_guard lock(mutex);
        return disconnected;
    }
};

// One tagged message of a packet: its tag and its content bytes.
struct TaggedMessage {
    std::uint8_t tag = 0;
    Bytes payload;

    // The content read as a record with ReadFrom.
    template <typename Record>
    Record As() const {
        PooledReader reader(MessageReader::Get(payload));
        Record record;
        record.ReadFrom(*reader);
        return record;
    }
};

// Every tagged message of a received packet, in order.
inline std::vector<TaggedMessage> SplitMessages(MessageReader& packet) {
    std::vector<TaggedMessage> messages;
    while (packet.BytesRemaining() > 0) {
        MessageReader message = packet.ParseNextMessageSharedBuffer();
        const auto content = message.Content();
        messages.push_back({message.Tag, Bytes(content.begin(), content.end())});
    }
    return messages;
}

// Runs RunPeriodicStep of a polled client every intervalMs on the I/O thread.
class PeriodicStepper {
public:
    PeriodicStepper(TransportRuntime& runtime, std::weak_ptr<PolledUdpClientConnection> connection, Events& events,
                    int intervalMs = 10)
        : timer_(runtime.CreateTimer(intervalMs, intervalMs, [connection, &events] {
              if (auto c = connection.lock()) c->RunPeriodicStep();
              events.Notify();
          })) {}
    ~PeriodicStepper() { timer_->Cancel(); }

private:
    std::unique_ptr<TransportTimer> timer_;
};

// A listener on 127.0.0.1 (port chosen by the system) and polled clients to reach it.
// Every accepted connection's handshake is kept; with keepServers, also the server side of
// the connection and an inbox attached to it. Set `config` before Start().
struct ListenerRig {
    void Start() {
        listener = UdpConnectionListener::Create({"127.0.0.1", 0}, IPMode::IPv4, nullptr, runtime, config);
        listener->NewConnection.Subscribe([this](const NewConnectionEventArgs& args) {
            const auto handshake = args.HandshakeData->Content();
            {
                std::lock_guard lock(mutex);
                handshakes.emplace_back(handshake.begin(), handshake.end());
                if (keepServers) {
                    auto server = std::static_pointer_cast<UdpConnection>(args.Connection);
                    serverInboxes.emplace_back(events);
                    serverInboxes.back().Attach(*server);
                    servers.push_back(server);
                }
            }
            events.Notify();
        });
        listener->Start();
        port = listener->LocalPort();
    }
    void Stop() {
        if (listener) listener->Dispose();
        io.Stop();
    }

    // A polled client to the listener (or to toPort), stepped on the I/O thread.
    std::shared_ptr<PolledUdpClientConnection> NewClient(std::uint16_t toPort = 0,
                                                         ClientConnectionConfig clientConfig = {}) {
        auto client = PolledUdpClientConnection::Create(nullptr, {"127.0.0.1", toPort ? toPort : port}, IPMode::IPv4,
                                                        runtime, clientConfig);
        steppers.emplace_back(std::make_unique<PeriodicStepper>(*runtime, client, events));
        return client;
    }
    bool ConnectClient(const std::shared_ptr<PolledUdpClientConnection>& client, const Bytes& handshake = {1, 2}) {
        client->ConnectAsync(handshake);
        return events.WaitUntil([&] { return client->State() == ConnectionState::Connected; });
    }
    std::size_t NewConnections() {
        std::lock_guard lock(mutex);
        return handshakes.size();
    }
    std::size_t ServerCount() {
        std::lock_guard lock(mutex);
        return servers.size();
    }

    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> runtime = std::make_shared<SystemTransportRuntime>(io);
    ListenerConfig config;
    bool keepServers = true;
    std::shared_ptr<UdpConnectionListener> listener;
    std::uint16_t port = 0;
    Events events;
    std::mutex mutex;  // the four below
    std::vector<Bytes> handshakes;
    std::list<Inbox> serverInboxes;
    std::vector<std::shared_ptr<UdpConnection>> servers;
    std::vector<std::unique_ptr<PeriodicStepper>> steppers;
};

}  // namespace scrivora::testsupport
