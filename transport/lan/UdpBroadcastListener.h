#pragma once
// Listens on a port for LAN discovery packets and keeps one entry per text and sender
// (the later receive time wins) until the caller collects them with GetPackets.
// Datagrams arrive on the I/O thread; the entry list is guarded by its own lock, which
// GetPackets takes too.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/netio/IoService.h"
#include "platform/netio/IpAddress.h"
#include "platform/netio/UdpSocket.h"
#include "transport/lan/UdpBroadcaster.h"

namespace scrivora {

struct BroadcastPacket {
    std::string Data;
    std::chrono::system_clock::time_point ReceiveTime;
    platform::IpEndpoint Sender;

    std::string GetAddress() const { return Sender.address.ToString(); }
};

class UdpBroadcastListener {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    // Binds to any address on the port with broadcast enabled. A port in use throws
    // std::runtime_error with the socket's error. `now` stamps entries (the system clock
    // when empty).
    UdpBroadcastListener(platform::IoService& io, std::uint16_t port, BroadcastLogger logger = {}, Now now = {});
    ~UdpBroadcastListener();
    UdpBroadcastListener(const UdpBroadcastListener&) = delete;
    UdpBroadcastListener& operator=(const UdpBroadcastListener&) = delete;

    // Starts receiving unless it already does; it goes on until Dispose or a receive error.
    void StartListen();
    // Every entry in arrival order; the list is empty afterwards.
    std::vector<BroadcastPacket> GetPackets();
    void Dispose();

    bool Running() const;
    std::uint16_t Port() const { return port_; }

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::uint16_t port_ = 0;
};

}  // namespace scrivora
