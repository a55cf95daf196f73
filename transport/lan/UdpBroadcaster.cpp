// Frames and sends a discovery text to every usable interface's broadcast address.
#include "transport/lan/UdpBroadcaster.h"

#include <stdexcept>

#include "platform/text/Utf.h"

namespace scrivora {

using platform::AddressFamily;
using platform::IpAddress;
using platform::IpEndpoint;
using platform::UdpSocket;

// Frames a text once and sends the same bytes through a set of sockets fixed at construction. The
// constructor pairs each socket with its target, SetData replaces the stored packet, and Broadcast
// sends it to each pair. Dispose empties the list, so a later Broadcast sends nothing.
std::vector<std::uint8_t> BroadcastPacketFormat::Build(std::string_view text) {
    std::vector<std::uint8_t> packet{kFirstByte, kSecondByte};
    packet.insert(packet.end(), text.begin(), text.end());
    return packet;
}

std::optional<std::string> BroadcastPacketFormat::Read(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || data[0] != kFirstByte || data[1] != kSecondByte) return std::nullopt;
    const std::string_view raw(reinterpret_cast<const char*>(data + 2), size - 2);
    // The round trip through UTF-16 is what replaces malformed bytes: 4, 2, 0xFF, 'b' comes back
    // as U+FFFD followed by b.
    return platform::Utf16ToUtf8(platform::Utf8ToUtf16(raw));
}

UdpBroadcaster::UdpBroadcaster(platform::IoService& io, std::uint16_t port, BroadcastLogger logger,
                               const NetUtility& interfaces)
    : logger_(std::move(logger)) {
    auto open = [&](const IpEndpoint& local, const IpEndpoint& target) {
        auto socket = std::make_unique<UdpSocket>(io);
        platform::NetStatus status = socket->Open(AddressFamily::V4, false);
        if (status) status = socket->SetBroadcast(true);
        if (status) status = socket->Bind(local);
        if (!status) {
            Log(status.Error());
            return;
        }
        socketBroadcasts_.push_back({std::move(socket), target});
    };
    const auto entries = interfaces.GetAddressesFromNetworkInterfaces(AddressFamily::V4);
    for (const UnicastAddressEntry& entry : entries) {
        std::optional<IpAddress> broadcast;
        try {
            broadcast = NetUtility::GetBroadcastAddress(entry);
        } catch (const std::invalid_argument& error) {
            // A mismatched mask costs only this entry: broadcast stays empty and the loop goes on.
            Log(error.what());
        }
        // Local port 0 lets the system pick a free port; the caller's port is only the
        // destination.
        if (broadcast) open({*entry.address, 0}, {*broadcast, port});
    }
    // The test is on the addresses found, not on the sockets opened: when addresses exist but
    // their sockets fail, this fallback is not tried.
    if (entries.empty()) open({IpAddress::Any(AddressFamily::V4), 0}, {IpAddress::LimitedBroadcast(), port});
}

UdpBroadcaster::~UdpBroadcaster() { Dispose(); }

void UdpBroadcaster::SetData(std::string_view text) { data_ = BroadcastPacketFormat::Build(text); }

void UdpBroadcaster::Broadcast() {
    if (!data_) return;
    for (const SocketBroadcast& pair : socketBroadcasts_) {
        const platform::NetStatus sent = pair.Socket->SendTo(*data_, pair.Broadcast);
        if (!sent) Log(sent.Error());
    }
}

void UdpBroadcaster::Dispose() {
    for (SocketBroadcast& pair : socketBroadcasts_) pair.Socket->Close();
    socketBroadcasts_.clear();
}

void UdpBroadcaster::Log(const std::string& error) const {
    if (logger_) logger_("BroadcastListener: " + error);
}

}  // namespace scrivora
