// The connections' shared behaviour: events, disposal, and disconnects that check the writer before
// anything changes.
#include "transport/Connection.h"

#include <arpa/inet.h>

#include <stdexcept>

#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"

namespace scrivora {

void Connection::Dispose() {
    if (disposed_.exchange(true)) return;
    Dispose(true);
}

void Connection::Dispose(bool disposing) {
    if (disposing) {
        DataReceived.Clear();
        Disconnected.Clear();
    }
}

void Connection::InvokeDataReceived(MessageReader* reader, scrivora::SendOption option) {
    // With nobody listening the message goes back to the pool here.
    const DataReceivedEventArgs args{this, reader, option};
    if (DataReceived.Invoke(args) == 0) reader->Recycle();
}

void Connection::InvokeDisconnected(const DisconnectedHandlers& handlers, const std::string& reason,
                                    MessageReader* reader) {
    DisconnectedEventArgs args{reason, reader};
    Disconnected.InvokeOn(handlers, this, args);
}

void NetworkConnection::Disconnect(const std::string& reason, const MessageWriter* writer) {
    // Checked before anything changes: a reliable writer cannot be a disconnect packet. The
    // peer still gets a bare disconnect and the connection is disposed, then the caller
    // learns of its mistake.
    const bool badWriter = writer != nullptr && writer->Length > 0 && writer->SendOption != SendOption::None;
    // Taken before the state changes: once our packet is out, the peer's answer may end the
    // connection on another thread and dispose it, clearing the event, before we raise it.
    const auto handlers = Disconnected.Current();
    if (SendDisconnect(badWriter ? nullptr : writer)) InvokeDisconnected(handlers, reason, nullptr);
    Dispose();
    if (badWriter) throw std::invalid_argument("Disconnect messages can only be unreliable.");
}

void NetworkConnection::DisconnectRemote(const std::string& reason, MessageReader* reader) {
    const auto handlers = Disconnected.Current();
    if (SendDisconnect(nullptr)) InvokeDisconnected(handlers, reason, reader);
    Dispose();
}

void NetworkConnection::DisconnectInternal(SkiffInternalErrors error, const std::string& reason) {
    MessageWriter* writer = nullptr;
    if (OnInternalDisconnect) {
        try {
            writer = OnInternalDisconnect(error);
        } catch (...) {
            writer = nullptr;
        }
    }
    try {
        Disconnect(reason, writer);
    } catch (...) {
        // A bad writer from the hook still disconnected and disposed the connection.
    }
    if (writer) writer->Recycle();
}

std::uint64_t NetworkConnection::GetIP4Address() const {
    if (IPMode == scrivora::IPMode::IPv4) {
        in_addr address{};
        if (inet_pton(AF_INET, RemoteEndPoint.Address.c_str(), &address) != 1) return 0;
        const auto* b = reinterpret_cast<const std::uint8_t*>(&address.s_addr);
        // The address bytes in network order, read as a little-endian number.
        return static_cast<std::uint64_t>(b[0]) | (static_cast<std::uint64_t>(b[1]) << 8) |
               (static_cast<std::uint64_t>(b[2]) << 16) | (static_cast<std::uint64_t>(b[3]) << 24);
    }
    in6_addr address{};
    if (inet_pton(AF_INET6, RemoteEndPoint.Address.c_str(), &address) != 1) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(address.s6_addr[8 + i]) << (8 * i);
    return value;
}

}  // namespace scrivora
