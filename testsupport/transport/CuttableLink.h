#pragma once
// Network conditions for loopback tests: a forwarder whose link can be cut silently, and
// port numbers on which nothing listens.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/netio/IoService.h"
#include "platform/netio/UdpSocket.h"

namespace scrivora::testsupport {

// A UDP forwarder between one client and a server on 127.0.0.1 whose link can be cut
// silently: while cut, datagrams in both directions are dropped without a trace, as on a
// dead network. The client talks to Port().
class CuttableLink {
public:
    CuttableLink(platform::IoService& io, std::uint16_t serverPort) : front_(io), back_(io) {
        server_.address = platform::IpAddress::Loopback(platform::AddressFamily::V4);
        server_.port = serverPort;
        front_.Open(platform::AddressFamily::V4, false);
        front_.Bind(0);
        back_.Open(platform::AddressFamily::V4, false);
        back_.Bind(0);
        front_.StartReceiving([this](const platform::IpEndpoint& from, std::span<const std::uint8_t> data) {
            {
                std::lock_guard lock(mutex_);
                client_ = from;
            }
            if (!cut_) back_.SendTo(data, server_);
        });
        back_.StartReceiving([this](const platform::IpEndpoint&, std::span<const std::uint8_t> data) {
            std::optional<platform::IpEndpoint> client;
            {
                std::lock_guard lock(mutex_);
                client = client_;
            }
            if (!cut_ && client) front_.SendTo(data, *client);
        });
    }
    ~CuttableLink() {
        front_.Close();
        back_.Close();
    }
    CuttableLink(const CuttableLink&) = delete;
    CuttableLink& operator=(const CuttableLink&) = delete;

    std::uint16_t Port() const { return front_.LocalPort(); }
    void Cut() { cut_ = true; }
    void Restore() { cut_ = false; }

private:
    platform::UdpSocket front_;
    platform::UdpSocket back_;
    platform::IpEndpoint server_;
    std::mutex mutex_;
    std::optional<platform::IpEndpoint> client_;
    std::atomic<bool> cut_{false};
};

// Port numbers on which nothing listens: bound once by the system, then released.
inline std::vector<std::int32_t> ClosedPorts(platform::IoService& io, int count) {
    std::vector<std::unique_ptr<platform::UdpSocket>> sockets;
    std::vector<std::int32_t> ports;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<platform::UdpSocket>(io);
        socket->Open(platform::AddressFamily::V4, false);
        socket->Bind(0);
        ports.push_back(socket->LocalPort());
        sockets.push_back(std::move(socket));
    }
    for (auto& socket : sockets) socket->Close();
    return ports;
}

}  // namespace scrivora::testsupport
