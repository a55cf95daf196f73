// Counts a connection's traffic with atomic updates, readable from any thread.
#include "transport/ConnectionStatistics.h"

namespace scrivora {

// Adds five counters loaded one after another, so a send logged meanwhile may or may not be
// included. Resends are counted apart and do not enter this sum.
int ConnectionStatistics::MessagesSent() const {
    return UnreliableMessagesSent() + ReliableMessagesSent() + FragmentedMessagesSent() +
           AcknowledgementMessagesSent() + HelloMessagesSent();
}

int ConnectionStatistics::MessagesReceived() const {
    return UnreliableMessagesReceived() + ReliableMessagesReceived() + FragmentedMessagesReceived() +
           AcknowledgementMessagesReceived() + HelloMessagesReceived();
}

// Only the data length is added here. The total bytes of a send come from LogPacketSend, so a
// message is fully accounted for only when both are called.
void ConnectionStatistics::LogUnreliableSend(int dataLength) {
    ++unreliableMessagesSent_;
    dataBytesSent_ += dataLength;
}

void ConnectionStatistics::LogPacketSend(int totalLength) {
    ++packetsSent_;
    totalBytesSent_ += totalLength;
    // The limit itself does not count: a packet of 1200 bytes leaves this counter alone, one of
    // 1201 raises it.
    if (totalLength > ExpectedMTU) ++fragmentableMessagesSent_;
}

void ConnectionStatistics::LogReliableSend(int dataLength) {
    ++reliableMessagesSent_;
    dataBytesSent_ += dataLength;
}

// This counts sends logged as fragmented, independently of the size test in LogPacketSend.
void ConnectionStatistics::LogFragmentedSend(int dataLength) {
    ++fragmentedMessagesSent_;
    dataBytesSent_ += dataLength;
}

// Takes no length: acknowledgements and hellos add nothing to the data bytes, and their size
// reaches the total through LogPacketSend.
void ConnectionStatistics::LogAcknowledgementSend() { ++acknowledgementMessagesSent_; }
void ConnectionStatistics::LogHelloSend() { ++helloMessagesSent_; }

// Receives have no separate packet call, so both lengths are added here. With 100 data bytes in a
// 103-byte packet, the data count grows by 100 and the total by 103.
void ConnectionStatistics::LogUnreliableReceive(int dataLength, int totalLength) {
    ++unreliableMessagesReceived_;
    dataBytesReceived_ += dataLength;
    totalBytesReceived_ += totalLength;
}

void ConnectionStatistics::LogReliableReceive(int dataLength, int totalLength) {
    ++reliableMessagesReceived_;
    dataBytesReceived_ += dataLength;
    totalBytesReceived_ += totalLength;
}

void ConnectionStatistics::LogFragmentedReceive(int dataLength, int totalLength) {
    ++fragmentedMessagesReceived_;
    dataBytesReceived_ += dataLength;
    totalBytesReceived_ += totalLength;
}

// The whole packet counts towards the total bytes but none of it as data, and the same holds for
// pings and hellos.
void ConnectionStatistics::LogAcknowledgementReceive(int totalLength) {
    ++acknowledgementMessagesReceived_;
    totalBytesReceived_ += totalLength;
}

// Kept apart from LogAcknowledgementReceive, which counts the acknowledgement messages that
// arrive; this one touches neither messages nor bytes.
void ConnectionStatistics::LogReliablePacketAcknowledged() { ++reliablePacketsAcknowledged_; }

void ConnectionStatistics::LogPingReceive(int totalLength) {
    ++pingMessagesReceived_;
    totalBytesReceived_ += totalLength;
}

void ConnectionStatistics::LogHelloReceive(int totalLength) {
    ++helloMessagesReceived_;
    totalBytesReceived_ += totalLength;
}

// Raises this one counter only; the bytes of a resend are counted if LogPacketSend is called for
// it.
void ConnectionStatistics::LogMessageResent() { ++messagesResent_; }

// Each value is loaded on its own, so lines may disagree slightly while traffic is being logged.
// Duplicate and invalid drops are not part of the text.
std::string ConnectionStatistics::ToString() const {
    std::string text = "ConnectionStatistics [";
    // The value is 64 bits wide so that the int counters and the byte counters can share this
    // helper.
    auto line = [&text](const char* label, std::int64_t value) {
        text += "\n\t";
        text += label;
        text += std::to_string(value);
    };
    line("Total Messages Sent: ", MessagesSent());
    line("Messages Resent: ", MessagesResent());
    line("Packets Sent: ", PacketsSent());
    line("Reliable Packets Acked: ", ReliablePacketsAcknowledged());
    line("Fragmentable Messages Sent: ", FragmentableMessagesSent());
    line("Fragmentable Messages Received: ", FragmentedMessagesReceived());
    line("Unreliable Messages Sent: ", UnreliableMessagesSent());
    line("Unreliable Messages Received: ", UnreliableMessagesReceived());
    line("Reliable Messages Sent: ", ReliableMessagesSent());
    line("Reliable Messages Received: ", ReliableMessagesReceived());
    line("ACK Messages Sent: ", AcknowledgementMessagesSent());
    line("ACK Messages Received: ", AcknowledgementMessagesReceived());
    line("PING Messages Received: ", PingMessagesReceived());
    line("HELLO Messages Sent: ", HelloMessagesSent());
    line("HELLO Messages Received: ", HelloMessagesReceived());
    line("Data Bytes Sent: ", DataBytesSent());
    line("Data Bytes Received: ", DataBytesReceived());
    line("Total Bytes Sent: ", TotalBytesSent());
    line("Total Bytes Received: ", TotalBytesReceived());
    text += "\n]";
    return text;
}

}  // namespace scrivora
