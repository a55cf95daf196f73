// Collects LAN discovery texts per sender, the state shared with socket callbacks so it outlives
// its owner.
#include "transport/lan/UdpBroadcastListener.h"

#include <stdexcept>

namespace scrivora {

using platform::AddressFamily;
using platform::IpEndpoint;

// What the socket's callbacks share with the owner; they hold it, so a callback that
// runs while the owner goes away still finds valid state.
struct UdpBroadcastListener::Shared {
    std::mutex mutex;  // guards packets, running and disposed
    std::vector<BroadcastPacket> packets;
    bool running = false;
    bool disposed = false;
    std::unique_ptr<platform::UdpSocket> socket;
    BroadcastLogger logger;
    Now now;

    void Log(const std::string& error) {
        if (logger) logger("BroadcastListener: " + error);
    }

    void Store(std::string text, const IpEndpoint& sender) {
        std::lock_guard lock(mutex);
        if (disposed) return;
        std::erase_if(packets, [](const BroadcastPacket& p) { return p.Data.empty(); });
        for (BroadcastPacket& packet : packets) {
            // Same text (compared in full, so two texts whose hashes collide stay apart)
            // from the same endpoint: only the time moves on.
            if (packet.Data == text && packet.Sender == sender) {
                packet.ReceiveTime = now();
                return;
            }
        }
        packets.push_back({std::move(text), now(), sender});
    }
};

UdpBroadcastListener::UdpBroadcastListener(platform::IoService& io, std::uint16_t port, BroadcastLogger logger, Now now)
    : shared_(std::make_shared<Shared>()), port_(port) {
    shared_->logger = std::move(logger);
    shared_->now = now ? std::move(now) : Now([] { return std::chrono::system_clock::now(); });
    platform::UdpSocketConfig config;
    config.receiveBufferBytes = BroadcastPacketFormat::kReceiveBufferBytes;
    shared_->socket = std::make_unique<platform::UdpSocket>(io, config);
    platform::NetStatus status = shared_->socket->Open(AddressFamily::V4, false);
    if (status) status = shared_->socket->SetBroadcast(true);
    if (status) status = shared_->socket->Bind(IpEndpoint{platform::IpAddress::Any(AddressFamily::V4), port});
    if (!status) throw std::runtime_error(status.Error());
    port_ = shared_->socket->LocalPort();
}

UdpBroadcastListener::~UdpBroadcastListener() { Dispose(); }

void UdpBroadcastListener::StartListen() {
    std::unique_lock lock(shared_->mutex);
    if (shared_->running || shared_->disposed) return;
    shared_->running = true;
    lock.unlock();
    std::weak_ptr<Shared> weak = shared_;
    const platform::NetStatus started = shared_->socket->StartReceiving(
        [weak](const IpEndpoint& from, std::span<const std::uint8_t> data) {
            const auto shared = weak.lock();
            if (!shared) return;
            if (auto text = BroadcastPacketFormat::Read(data.data(), data.size()))
                shared->Store(std::move(*text), from);
        },
        [weak](const std::string& error) {
            const auto shared = weak.lock();
            if (!shared) return;
            {
                std::lock_guard guard(shared->mutex);
                if (shared->disposed) return;
                shared->running = false;
                shared->disposed = true;
            }
            shared->Log(error);
            // Closing from inside the socket's own callback is allowed and does not wait.
            shared->socket->Close();
        });
    if (!started) {
        {
            std::lock_guard guard(shared_->mutex);
            shared_->running = false;
        }
        shared_->Log(started.Error());
        Dispose();
    }
}

std::vector<BroadcastPacket> UdpBroadcastListener::GetPackets() {
    std::lock_guard lock(shared_->mutex);
    std::vector<BroadcastPacket> taken;
    taken.swap(shared_->packets);
    return taken;
}

void UdpBroadcastListener::Dispose() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->disposed = true;
        shared_->running = false;
    }
    if (shared_->socket) shared_->socket->Close();
}

bool UdpBroadcastListener::Running() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->running;
}

}  // namespace scrivora
