#pragma once
// Small helpers for the transport tests: a connection that records what it puts on the
// wire, and a collector of delivered messages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "transport/MessageReader.h"
#include "transport/sim/InMemoryConnection.h"

namespace scrivora::testing {

using Bytes = std::vector<std::uint8_t>;

struct Recorder {
    std::shared_ptr<sim::SimulatedRuntime> runtime = sim::SimulatedRuntime::Create(1234);
    std::shared_ptr<std::vector<Bytes>> sent = std::make_shared<std::vector<Bytes>>();
    std::shared_ptr<sim::InMemoryConnection> connection = sim::InMemoryConnection::Create(
        nullptr, runtime, [sent = sent](Bytes datagram) { sent->push_back(std::move(datagram)); });

    // Packet bytes (prefix stripped) of the datagrams sent so far.
    std::vector<Bytes> Packets() const {
        std::vector<Bytes> packets;
        for (const Bytes& datagram : *sent) packets.emplace_back(datagram.begin() + 8, datagram.end());
        return packets;
    }
    void Feed(const Bytes& packet) {
        Bytes datagram(8, 0);
        datagram.insert(datagram.end(), packet.begin(), packet.end());
        connection->Receive(datagram);
    }
};

// Records delivered payloads (bytes after the packet header) and recycles the readers.
struct Delivered {
    std::vector<Bytes> payloads;
    std::vector<SendOption> options;
    void Attach(Connection& connection) {
        connection.DataReceived.Subscribe([this](const DataReceivedEventArgs& args) {
            const auto content = args.Message->Content();
            payloads.emplace_back(content.begin(), content.end());
            options.push_back(args.SendOption);
            args.Message->Recycle();
        });
    }
};

}  // namespace scrivora::testing
