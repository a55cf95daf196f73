#pragma once
// The UDP reliability protocol, the same on both ends of a connection.
//
// Datagram = 8-byte prefix (BytePrepender) + one packet; packet = option byte, then
//   None 0              payload
//   Reliable 1          id BE16, payload
//   ReliableFragment 2  id BE16, fragment header and piece (MessageFragment)
//   Hello 8             id BE16, 0, handshake bytes
//   Disconnect 9        nothing, or the bytes of a None writer after its header
//   Acknowledgement 10  id BE16, mask of the 8 previous ids (bit i: id-(i+1) not missing)
//   Ping 12             id BE16
// Reliable packets, hellos and pings share one 16-bit id counter. Unacknowledged packets
// are resent with growing delays by ManageReliablePackets (the owner calls it) and end the
// connection after DisconnectTimeoutMs; an idle connection pings every KeepAliveInterval
// and gives up after MissingPingsUntilDisconnect unanswered pings.
//
// Sections: sending (Send, HandleSend, ids), resends, receiving (HandleReceive, window,
// acknowledgements), keep-alive, disposal.
//
// Locks: the window lock, the pending-packet lock and the ping lock are never held while
// bytes are written or user callbacks run, so a write that loops straight back into the
// peer, or a handler that sends, cannot deadlock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Callback.h"
#include "transport/Connection.h"
#include "transport/ILogger.h"
#include "transport/MessageFragment.h"
#include "transport/ReceiveWindow.h"
#include "transport/TransportRuntime.h"

namespace scrivora {

class UdpConnection : public NetworkConnection {
public:
    static constexpr int MinResendDelayMs = 50;
    static constexpr int MaxInitialResendDelayMs = 300;
    static constexpr int MaxAdditionalResendDelayMs = 1000;
    static constexpr float ResendPingScalarMin = 2.0f;
    static constexpr float ResendPingScalarMax = 4.0f;
    static constexpr int ResendBytesMax = 5000;
    static constexpr int FragmentThreshold = 1200;
    static constexpr int HelloAckRepeats = 10;

    ~UdpConnection() override;
    using NetworkConnection::Dispose;

    std::shared_ptr<ILogger> Logger;
    MessageFragment FragmentReceiver;

    // Defaults of the tunables below, for the configs of the layers above.
    static constexpr int DefaultKeepAliveIntervalMs = 1500;
    static constexpr int DefaultMissingPingsUntilDisconnect = 6;
    static constexpr int DefaultDisconnectTimeoutMs = 9000;

    // Tunables, set before connecting.
    int MissingPingsUntilDisconnect = DefaultMissingPingsUntilDisconnect;
    int ResendTimeoutMs = 0;  // fixed first resend delay when above 0
    int ResendLimit = 0;      // resends allowed per packet; 0 = no limit
    int DisconnectTimeoutMs = DefaultDisconnectTimeoutMs;
    int KeepAliveInterval() const { return keepAliveIntervalMs_.load(); }
    void SetKeepAliveInterval(int intervalMs);  // restarts a running timer with the new period
    float ResendPingMultiplier() const { return resendPingMultiplier_.load(); }

    SendErrors Send(const MessageWriter& writer) override;
    float AveragePingMs() const override { return pingMs_.load(); }

    // One resend pass over the pending reliable packets; returns how many were resent.
    int ManageReliablePackets();
    // Dispatches one packet; message starts with the option byte and is always consumed.
    void HandleReceive(MessageReader* message, int bytesReceived);
    // Strips the datagram prefix and hands the packet to HandleReceive, ignoring short and
    // all-zero datagrams.
    void ReceiveDatagram(std::span<const std::uint8_t> datagram);

    static std::uint16_t GetIdFromBuffer(std::span<const std::uint8_t> bytes, int offset);

    // Diagnostics for tests and statistics.
    int PendingReliableCount() const;
    int PendingPingCount() const;
    int MissingIdCount() const;
    int PingsSinceAck() const { return pingsSinceAck_.load(); }
    std::shared_ptr<TransportRuntime> Runtime() const { return runtime_; }
    // Moves the id counters, so that tests can cross the wrap without 65536 sends.
    void SetNextReliableIdForTesting(std::uint16_t next) { lastIDAllocated_.store(static_cast<int>(next) - 1); }
    void SetReceiveWindowLastForTesting(std::uint16_t last);

protected:
    UdpConnection(std::shared_ptr<ILogger> logger, std::shared_ptr<TransportRuntime> runtime,
                  FragmentReceiverConfig fragmentConfig = {});

    // Puts one packet on the wire, prefix added by the implementation.
    virtual void WriteBytesToConnection(std::span<const std::uint8_t> bytes) = 0;
    // The synchronous variant used for the disconnect packet; defaults to the asynchronous one.
    virtual void WriteBytesToConnectionSync(std::span<const std::uint8_t> bytes) { WriteBytesToConnection(bytes); }
    // Called after each reliable id is taken (the client connections pace their ids there).
    virtual void OnReliableIdTaken() {}
    // Puts what was written so far on the wire at once (a socket may hold the sends of a
    // receive handler back to batch them). Called once a received packet is dealt with, so
    // nothing it caused waits for another packet, and for a reliable one also before its
    // delivery when AcknowledgesBeforeDelivery says so.
    virtual void FlushWrites() {}
    // Whether a received reliable packet's acknowledgement is put on the wire before the
    // packet is delivered: the peer hears of it while the handler still runs (a slow
    // handler never delays it) and a reply follows in a system call of its own. Otherwise
    // it leaves after the delivery, together with what the handler sent at once.
    virtual bool AcknowledgesBeforeDelivery() const { return true; }

    void HandleSend(std::span<const std::uint8_t> data, std::uint8_t sendOption,
                    std::function<void()> ackCallback = nullptr);
    void SendHello(std::span<const std::uint8_t> handshakeBytes, std::function<void()> ackCallback);
    void UnreliableSend(std::uint8_t sendOption, std::span<const std::uint8_t> data);

    // Marks NotConnected and writes [9] or the None writer's bytes with 9 in front; returns
    // false when already NotConnected (or, with requireConnected, when not Connected).
    bool SendDisconnectPacket(const MessageWriter* writer, bool requireConnected);

    void InitializeKeepAliveTimer();
    void ResetKeepAliveTimer();
    void DisposeKeepAliveTimer();

    void Dispose(bool disposing) override;
    std::string EndPointText() const;
    // Builds and writes the trace line only when tracing is on (called for every packet).
    template <typename MakeText>
    void Trace(const MakeText& text) const {
        if (TraceEnabled()) Logger->WriteTrace(text());
    }
    bool TraceEnabled() const;

    std::shared_ptr<TransportRuntime> runtime_;

private:
    struct Packet {
        std::uint16_t Id = 0;
        std::shared_ptr<const std::uint8_t[]> Data;  // the Length bytes sent, kept for resends
        int Length = 0;
        int NextTimeoutMs = 0;
        Callback<void()> AckCallback;
        int Retransmissions = 0;
        std::int64_t sentAtMs = 0;
    };

    std::uint16_t TakeReliableId();
    // Copies `bytes` into the packet kept for resends and writes its id at `offset`. The
    // caller sends the returned copy: its own reference, which an acknowledgement or a
    // Dispose on another thread cannot free under it.
    std::shared_ptr<const std::uint8_t[]> AttachReliableID(std::span<const std::uint8_t> bytes, int offset,
                                                           std::function<void()> ackCallback);
    SendErrors SendFragments(const MessageWriter& writer);
    // Takes the id into the window and acknowledges it (ackCopies times); false for a duplicate.
    bool ProcessReliableReceive(std::uint16_t id, int ackCopies = 1);
    void SendAck(std::uint16_t id, std::uint8_t mask, int copies);
    void ProcessAcknowledgement(const MessageReader& reader, int length);
    // Acknowledges `id` and the ids `mask` names below it (bit i: id - i - 1).
    void AcknowledgeMessageIds(std::uint16_t id, std::uint8_t mask);
    void UpdatePing(std::int64_t elapsedMs);
    void SendPing();
    void KeepAliveTick();
    void Deliver(MessageReader* reader, int dataOffset, int length, SendOption option);

    mutable std::mutex sentMutex_;  // reliableDataPacketsSent, spareNodes_ and activePingPackets
    std::unordered_map<std::uint16_t, Packet> reliableDataPacketsSent;
    // Map nodes of acknowledged packets, taken again by the next reliable sends, so that a
    // send and its acknowledgement do not each allocate and free one.
    static constexpr std::size_t kSpareNodes = 16;
    std::vector<std::unordered_map<std::uint16_t, Packet>::node_type> spareNodes_;
    std::unordered_map<std::uint16_t, std::int64_t> activePingPackets;

    mutable std::mutex windowMutex_;  // the receive window
    ReceiveWindow window_;

    std::mutex PingLock;
    std::atomic<float> pingMs_{500.0f};
    std::atomic<float> resendPingMultiplier_{2.0f};
    std::atomic<int> lastIDAllocated_{-1};
    std::atomic<int> pingsSinceAck_{0};
    std::atomic<int> keepAliveIntervalMs_{DefaultKeepAliveIntervalMs};
    // When the last reliable packet went out; the keep-alive tick counts from it.
    std::atomic<std::int64_t> lastReliableSendMs_{INT64_MIN / 2};

    std::mutex timerMutex_;
    std::unique_ptr<TransportTimer> keepAliveTimer_;
};

}  // namespace scrivora
