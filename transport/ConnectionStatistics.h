/*
 * Keeps running totals of one connection's traffic: messages by kind, packets, bytes, resends and
 * drops. The Log methods are the only writers and each adds to one or more independent atomics,
 * while the getters load a single one without a lock. Sending is logged in two steps, the message
 * kind with its data length and the packet with its full length, whereas one receive call covers
 * both. Nothing is ever reset or decreased. Because the counters are not updated as a group, a
 * reader can see a message counted before its bytes are.
 */
#pragma once
// Per-connection counters; every update is atomic, so any thread may read them at any time.
#include <atomic>
#include <cstdint>
#include <string>

namespace scrivora {

// The atomic members make the class neither copyable nor assignable, so it has to be used in place
// or by reference.
class ConnectionStatistics {
public:
    // A threshold for counting only: LogPacketSend compares packet lengths with it, and nothing in
    // this class splits or refuses a packet.
    static constexpr int ExpectedMTU = 1200;

    int PacketsSent() const { return packetsSent_.load(); }
    int ReliablePacketsAcknowledged() const { return reliablePacketsAcknowledged_.load(); }
    int FragmentableMessagesSent() const { return fragmentableMessagesSent_.load(); }
    int UnreliableMessagesSent() const { return unreliableMessagesSent_.load(); }
    int ReliableMessagesSent() const { return reliableMessagesSent_.load(); }
    int FragmentedMessagesSent() const { return fragmentedMessagesSent_.load(); }
    int AcknowledgementMessagesSent() const { return acknowledgementMessagesSent_.load(); }
    int HelloMessagesSent() const { return helloMessagesSent_.load(); }
    // Data bytes sum the data lengths of unreliable, reliable and fragmented messages; total bytes
    // sum whole packet lengths, including those of acknowledgements and hellos.
    std::int64_t DataBytesSent() const { return dataBytesSent_.load(); }
    std::int64_t TotalBytesSent() const { return totalBytesSent_.load(); }
    int UnreliableMessagesReceived() const { return unreliableMessagesReceived_.load(); }
    int ReliableMessagesReceived() const { return reliableMessagesReceived_.load(); }
    int FragmentedMessagesReceived() const { return fragmentedMessagesReceived_.load(); }
    int AcknowledgementMessagesReceived() const { return acknowledgementMessagesReceived_.load(); }
    int PingMessagesReceived() const { return pingMessagesReceived_.load(); }
    int HelloMessagesReceived() const { return helloMessagesReceived_.load(); }
    std::int64_t DataBytesReceived() const { return dataBytesReceived_.load(); }
    std::int64_t TotalBytesReceived() const { return totalBytesReceived_.load(); }
    int MessagesResent() const { return messagesResent_.load(); }

    // Computed from the per-kind counters on each call, so a new message kind needs its own term
    // in the sum to be included.
    int MessagesSent() const;
    int MessagesReceived() const;  // pings are not included

    // Drops from the wire, kept apart by reason so that soak tests can assert on them.
    int DuplicatesReceived() const { return duplicatesReceived_.load(); }
    int InvalidPacketsReceived() const { return invalidPacketsReceived_.load(); }
    // Neither drop counter changes the message or byte counts, so a dropped packet appears in
    // those only if a receive method is called for it as well.
    void LogDuplicateReceive() { ++duplicatesReceived_; }
    void LogInvalidReceive() { ++invalidPacketsReceived_; }

    void LogUnreliableSend(int dataLength);
    // Call it for each packet that goes out, next to the method for the message's kind; it alone
    // feeds the packet count and the total bytes sent.
    void LogPacketSend(int totalLength);
    void LogReliableSend(int dataLength);
    void LogFragmentedSend(int dataLength);
    void LogAcknowledgementSend();
    void LogHelloSend();
    void LogUnreliableReceive(int dataLength, int totalLength);
    void LogReliableReceive(int dataLength, int totalLength);
    void LogFragmentedReceive(int dataLength, int totalLength);
    void LogAcknowledgementReceive(int totalLength);
    void LogReliablePacketAcknowledged();
    void LogPingReceive(int totalLength);
    void LogHelloReceive(int totalLength);
    void LogMessageResent();

    std::string ToString() const;

private:
    // The increments are atomic read-modify-write operations, so threads logging at the same time
    // lose no counts.
    std::atomic<int> packetsSent_{0};
    std::atomic<int> reliablePacketsAcknowledged_{0};
    std::atomic<int> fragmentableMessagesSent_{0};
    std::atomic<int> unreliableMessagesSent_{0};
    std::atomic<int> reliableMessagesSent_{0};
    std::atomic<int> fragmentedMessagesSent_{0};
    std::atomic<int> acknowledgementMessagesSent_{0};
    std::atomic<int> helloMessagesSent_{0};
    // Byte sums are 64 bits wide because an int would run out at 2147483647, about 2 GiB of
    // traffic.
    std::atomic<std::int64_t> dataBytesSent_{0};
    std::atomic<std::int64_t> totalBytesSent_{0};
    std::atomic<int> unreliableMessagesReceived_{0};
    std::atomic<int> reliableMessagesReceived_{0};
    std::atomic<int> fragmentedMessagesReceived_{0};
    std::atomic<int> acknowledgementMessagesReceived_{0};
    std::atomic<int> pingMessagesReceived_{0};
    std::atomic<int> helloMessagesReceived_{0};
    std::atomic<std::int64_t> dataBytesReceived_{0};
    std::atomic<std::int64_t> totalBytesReceived_{0};
    std::atomic<int> messagesResent_{0};
    std::atomic<int> duplicatesReceived_{0};
    std::atomic<int> invalidPacketsReceived_{0};
};

}  // namespace scrivora
