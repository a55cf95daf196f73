#pragma once
// Sends one short text, framed by the two identification bytes 4 and 2, to the IPv4
// broadcast address of every usable interface on a port, for finding peers on the local
// network without a server. What the text says, the port and how often it is sent are
// the caller's. Nothing in the game client creates one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/netio/IoService.h"
#include "platform/netio/IpAddress.h"
#include "platform/netio/UdpSocket.h"
#include "platform/runtime/Callback.h"
#include "transport/lan/NetUtility.h"

namespace scrivora {

// The datagram of LAN discovery: [4][2] then the text's UTF-8 bytes, no length field.
struct BroadcastPacketFormat {
    static constexpr std::uint8_t kFirstByte = 4;
    static constexpr std::uint8_t kSecondByte = 2;
    static constexpr std::size_t kReceiveBufferBytes = 1024;
    static std::vector<std::uint8_t> Build(std::string_view text);
    // The text of an accepted datagram: at least 3 bytes, the two identification bytes
    // first; invalid UTF-8 becomes U+FFFD. None for every other datagram.
    static std::optional<std::string> Read(const std::uint8_t* data, std::size_t size);
};

using BroadcastLogger = Callback<void(const std::string& line)>;

class UdpBroadcaster {
public:
    struct SocketBroadcast {
        std::unique_ptr<platform::UdpSocket> Socket;
        platform::IpEndpoint Broadcast;
    };

    // Binds one socket per usable IPv4 address (or one on any address towards
    // 255.255.255.255 when there is none). A socket that cannot be set up is logged and
    // left out.
    UdpBroadcaster(platform::IoService& io, std::uint16_t port, BroadcastLogger logger = {},
                   const NetUtility& interfaces = NetUtility());
    ~UdpBroadcaster();
    UdpBroadcaster(const UdpBroadcaster&) = delete;
    UdpBroadcaster& operator=(const UdpBroadcaster&) = delete;

    void SetData(std::string_view text);
    // Sends the packet once through every socket; nothing before SetData. A send error is
    // logged and the other sockets still send.
    void Broadcast();
    void Dispose();

    const std::vector<SocketBroadcast>& Sockets() const { return socketBroadcasts_; }

private:
    void Log(const std::string& error) const;

    std::vector<SocketBroadcast> socketBroadcasts_;
    std::optional<std::vector<std::uint8_t>> data_;
    BroadcastLogger logger_;
};

}  // namespace scrivora
