// Tests the UDP socket over loopback against an echo peer: delivery on the main thread, bursts and
// batched sends.
#include "platform/netio/UdpSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "testsupport/platform/MainQueuePump.h"

namespace scrivora::platform {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

const IpAddress kLoopback4 = IpAddress::Loopback(AddressFamily::V4);

// An echo peer: sends every datagram back to its sender from the I/O thread.
struct EchoPeer {
    explicit EchoPeer(IoService& io) : socket(io) {
        EXPECT_TRUE(socket.Open(AddressFamily::V4));
        EXPECT_TRUE(socket.Bind(IpEndpoint{kLoopback4, 0}));
        EXPECT_TRUE(socket.StartReceiving(
            [this](const IpEndpoint& from, std::span<const std::uint8_t> data) { socket.SendTo(data, from); }));
    }
    IpEndpoint Endpoint() const { return {kLoopback4, socket.LocalPort()}; }
    UdpSocket socket;
};

TEST(UdpSocketTest, EchoOverLoopbackArrivesOnTheMainThread) {
    IoService io;
    EchoPeer echo(io);
    testsupport::MainQueuePump pump;
    UdpSocket client(io);
    ASSERT_TRUE(client.Open(AddressFamily::V4));
    ASSERT_TRUE(client.Bind());
    ASSERT_NE(client.LocalPort(), 0);

    const auto mainThread = std::this_thread::get_id();
    std::vector<Bytes> received;
    std::vector<IpEndpoint> senders;
    std::atomic<bool> callbackOnIoThread{true};
    ASSERT_TRUE(client.StartReceiving([&](const IpEndpoint& from, std::span<const std::uint8_t> data) {
        if (!io.IsIoThread()) callbackOnIoThread = false;
        Bytes copy(data.begin(), data.end());
        pump.Post([&, from, copy] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            received.push_back(copy);
            senders.push_back(from);
        });
    }));

    const Bytes empty;
    const Bytes small{1, 2, 3};
    const Bytes large(60000, 0xab);  // near the largest datagram
    for (const auto* packet : {&small, &empty, &large}) ASSERT_TRUE(client.SendTo(*packet, echo.Endpoint()));

    ASSERT_TRUE(pump.DrainUntil([&] { return received.size() == 3; }));
    EXPECT_TRUE(callbackOnIoThread);
    EXPECT_EQ(received[0], small);
    EXPECT_EQ(received[1], empty);
    EXPECT_EQ(received[2], large);
    EXPECT_EQ(senders[0], echo.Endpoint());
}

// A burst queued before the receiver looks is drained in order (a wake-up takes every
// queued datagram); gathered sends arrive as one datagram; ReceiveNow takes datagrams on
// the calling thread and is refused while the I/O thread receives.
TEST(UdpSocketTest, BurstsGatheredSendsAndCallerThreadReceives) {
    IoService io;
    UdpSocket polled(io);
    ASSERT_TRUE(polled.Open(AddressFamily::V4));
    ASSERT_TRUE(polled.Bind(IpEndpoint{kLoopback4, 0}));
    UdpSocket sender(io);
    ASSERT_TRUE(sender.Open(AddressFamily::V4));
    ASSERT_TRUE(sender.Bind(IpEndpoint{kLoopback4, 0}));
    const IpEndpoint to{kLoopback4, polled.LocalPort()};
    for (std::uint8_t i = 0; i < 40; ++i) ASSERT_TRUE(sender.SendTo(Bytes{1, 2}, Bytes{i, 9}, to));

    std::vector<Bytes> got;
    const auto keep = [&](const IpEndpoint& from, std::span<const std::uint8_t> data) {
        EXPECT_EQ(from.port, sender.LocalPort());
        got.emplace_back(data.begin(), data.end());
    };
    int received = 0;
    for (int wait = 0; wait < 200 && got.size() < 40; ++wait) {
        ASSERT_TRUE(polled.ReceiveNow(50, keep, 16, &received));
        EXPECT_LE(received, 16);
    }
    ASSERT_EQ(got.size(), 40u);
    for (std::uint8_t i = 0; i < 40; ++i) EXPECT_EQ(got[i], (Bytes{1, 2, i, 9}));
    ASSERT_TRUE(polled.ReceiveNow(0, keep, 16, &received));  // nothing waiting: returns at once
    EXPECT_EQ(received, 0);

    // The same burst into a socket receiving on the I/O thread.
    std::atomic<int> count{0};
    std::promise<void> all;
    std::vector<int> order;
    ASSERT_TRUE(polled.StartReceiving([&](const IpEndpoint&, std::span<const std::uint8_t> data) {
        order.push_back(data[2]);
        if (++count == 40) all.set_value();
    }));
    EXPECT_FALSE(polled.ReceiveNow(0, keep));
    for (std::uint8_t i = 0; i < 40; ++i) ASSERT_TRUE(sender.SendTo(Bytes{1, 2}, Bytes{i, 9}, to));
    ASSERT_EQ(all.get_future().wait_for(5s), std::future_status::ready);
    polled.Close();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(order[i], i);
    EXPECT_FALSE(polled.ReceiveNow(0, keep));
}

// More datagrams queued before receiving starts than one wake-up handles (and a datagram
// longer than the receive buffer, cut to it): the rest still arrive without new traffic,
// in order.
TEST(UdpSocketTest, BacklogLongerThanOneWakeUpIsDrained) {
    IoService io;
    UdpSocket receiver(io, UdpSocketConfig{.receiveBufferBytes = 8});
    ASSERT_TRUE(receiver.Open(AddressFamily::V4));
    ASSERT_TRUE(receiver.SetReceiveBufferSize(1 << 20));
    ASSERT_TRUE(receiver.Bind(IpEndpoint{kLoopback4, 0}));
    UdpSocket sender(io);
    ASSERT_TRUE(sender.Open(AddressFamily::V4));
    const IpEndpoint to{kLoopback4, receiver.LocalPort()};
    constexpr int kBacklog = 150;
    for (int i = 0; i < kBacklog; ++i) ASSERT_TRUE(sender.SendTo(Bytes{static_cast<std::uint8_t>(i), 7}, to));
    ASSERT_TRUE(sender.SendTo(Bytes(20, 5), to));

    std::mutex mutex;
    std::vector<Bytes> got;
    std::promise<void> all;
    ASSERT_TRUE(receiver.StartReceiving([&](const IpEndpoint&, std::span<const std::uint8_t> data) {
        std::lock_guard lock(mutex);
        got.emplace_back(data.begin(), data.end());
        if (got.size() == kBacklog + 1) all.set_value();
    }));
    ASSERT_EQ(all.get_future().wait_for(5s), std::future_status::ready);
    receiver.Close();
    for (int i = 0; i < kBacklog; ++i) EXPECT_EQ(got[i], (Bytes{static_cast<std::uint8_t>(i), 7})) << i;
    EXPECT_EQ(got[kBacklog], Bytes(8, 5));
}

int OpenDescriptors() {
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{}));
}

// A handler of ReceiveNow closes its socket: the call ends cleanly, the socket's duplicate
// goes once the call is over (no descriptor left behind), and a reopened socket is read
// through a fresh one.
TEST(UdpSocketTest, CallerThreadReceiveSurvivesCloseAndReopen) {
    IoService io;
    UdpSocket sender(io);
    ASSERT_TRUE(sender.Open(AddressFamily::V4));
    const int before = OpenDescriptors();
    {
        UdpSocket polled(io);
        ASSERT_TRUE(polled.Open(AddressFamily::V4));
        ASSERT_TRUE(polled.Bind(IpEndpoint{kLoopback4, 0}));
        for (std::uint8_t i = 0; i < 3; ++i)
            ASSERT_TRUE(sender.SendTo(Bytes{i}, IpEndpoint{kLoopback4, polled.LocalPort()}));
        std::vector<Bytes> got;
        int received = 0;
        for (int wait = 0; wait < 100 && got.empty(); ++wait) {
            ASSERT_TRUE(polled.ReceiveNow(
                50,
                [&](const IpEndpoint&, std::span<const std::uint8_t> data) {
                    got.emplace_back(data.begin(), data.end());
                    polled.Close();
                },
                16, &received));
        }
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[0], Bytes{0});
        EXPECT_FALSE(polled.ReceiveNow(0, {}));
        EXPECT_EQ(OpenDescriptors(), before);

        ASSERT_TRUE(polled.Open(AddressFamily::V4));
        ASSERT_TRUE(polled.Bind(IpEndpoint{kLoopback4, 0}));
        ASSERT_TRUE(sender.SendTo(Bytes{9}, IpEndpoint{kLoopback4, polled.LocalPort()}));
        got.clear();
        for (int wait = 0; wait < 100 && got.empty(); ++wait) {
            ASSERT_TRUE(polled.ReceiveNow(50, [&](const IpEndpoint&, std::span<const std::uint8_t> data) {
                got.emplace_back(data.begin(), data.end());
            }));
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], Bytes{9});
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(UdpSocketTest, DualStackSocketTalksToIpv4Peers) {
    IoService io;
    EchoPeer echo(io);
    testsupport::MainQueuePump pump;
    UdpSocket client(io);
    if (!client.Open(AddressFamily::V6, true)) GTEST_SKIP() << "no IPv6 on this machine";
    ASSERT_TRUE(client.Bind());
    std::optional<IpEndpoint> sender;
    ASSERT_TRUE(client.StartReceiving(
        [&](const IpEndpoint& from, std::span<const std::uint8_t>) { pump.Post([&, from] { sender = from; }); }));
    const Bytes ping{42};
    ASSERT_TRUE(client.SendTo(ping, echo.Endpoint()));  // IPv4 target, mapped by the socket
    ASSERT_TRUE(pump.DrainUntil([&] { return sender.has_value(); }));
    EXPECT_TRUE(sender->address.IsV4Mapped());
    EXPECT_EQ(sender->address.Unmapped(), kLoopback4);
    EXPECT_EQ(sender->port, echo.Endpoint().port);
}

TEST(UdpSocketTest, ClosedSocketDeliversNothingMoreAndRefusesSends) {
    IoService io;
    UdpSocket receiver(io);
    ASSERT_TRUE(receiver.Open(AddressFamily::V4));
    ASSERT_TRUE(receiver.Bind(IpEndpoint{kLoopback4, 0}));
    const IpEndpoint target{kLoopback4, receiver.LocalPort()};
    std::atomic<int> calls{0};
    ASSERT_TRUE(receiver.StartReceiving([&](const IpEndpoint&, std::span<const std::uint8_t>) { ++calls; }));
    EXPECT_FALSE(receiver.StartReceiving({}));  // one receive loop per socket
    receiver.Close();
    EXPECT_FALSE(receiver.IsOpen());
    EXPECT_FALSE(receiver.SendTo(Bytes{1}, target));
    EXPECT_FALSE(receiver.Bind());

    // The port is free again and a fresh socket on it receives normally.
    UdpSocket again(io);
    ASSERT_TRUE(again.Open(AddressFamily::V4));
    ASSERT_TRUE(again.SetReuseAddress(true));
    ASSERT_TRUE(again.Bind(target));
    std::promise<void> got;
    ASSERT_TRUE(again.StartReceiving([&](const IpEndpoint&, std::span<const std::uint8_t>) { got.set_value(); }));
    UdpSocket sender(io);
    ASSERT_TRUE(sender.Open(AddressFamily::V4));
    ASSERT_TRUE(sender.SendTo(Bytes{7}, target));
    EXPECT_EQ(got.get_future().wait_for(5s), std::future_status::ready);
    EXPECT_EQ(calls.load(), 0);
}

// A socket on an ephemeral port of 127.0.0.1, and a sender to it.
struct LoopbackPair {
    explicit LoopbackPair(IoService& io) : receiver(io), sender(io) {
        EXPECT_TRUE(receiver.Open(AddressFamily::V4));
        EXPECT_TRUE(receiver.Bind(IpEndpoint{kLoopback4, 0}));
        EXPECT_TRUE(sender.Open(AddressFamily::V4));
    }
    NetStatus Send(std::uint8_t byte) {
        return sender.SendTo(Bytes{byte}, IpEndpoint{kLoopback4, receiver.LocalPort()});
    }
    UdpSocket receiver;
    UdpSocket sender;
};

TEST(UdpSocketTest, CallbackMayCloseItsOwnSocket) {
    IoService io;
    LoopbackPair pair(io);
    // Three datagrams wait before the receive starts, so one read takes them together and the
    // two behind the closing one are already in hand when the socket closes.
    for (std::uint8_t i = 1; i <= 3; ++i) ASSERT_TRUE(pair.Send(i));
    std::promise<void> closed;
    std::atomic<int> calls{0};
    ASSERT_TRUE(pair.receiver.StartReceiving([&](const IpEndpoint&, std::span<const std::uint8_t>) {
        if (++calls == 1) {
            pair.receiver.Close();
            closed.set_value();
        }
    }));
    ASSERT_EQ(closed.get_future().wait_for(5s), std::future_status::ready);
    // The I/O thread ends the read that closed the socket before it runs this.
    std::promise<void> drained;
    io.Post([&] { drained.set_value(); });
    ASSERT_EQ(drained.get_future().wait_for(5s), std::future_status::ready);
    EXPECT_EQ(calls.load(), 1);
}

TEST(UdpSocketTest, CloseFromAnotherThreadWaitsForARunningCallback) {
    IoService io;
    LoopbackPair pair(io);
    std::promise<void> entered;
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    ASSERT_TRUE(pair.receiver.StartReceiving([&](const IpEndpoint&, std::span<const std::uint8_t>) {
        entered.set_value();
        while (!release) std::this_thread::yield();
        finished = true;
    }));
    ASSERT_TRUE(pair.Send(1));
    ASSERT_EQ(entered.get_future().wait_for(5s), std::future_status::ready);
    std::thread releaser([&] { release = true; });
    pair.receiver.Close();
    EXPECT_TRUE(finished);  // Close returned only after the callback ended
    releaser.join();
}

TEST(UdpSocketTest, BroadcastNeedsTheBroadcastOption) {
    IoService io;
    UdpSocket receiver(io);
    ASSERT_TRUE(receiver.Open(AddressFamily::V4));
    ASSERT_TRUE(receiver.Bind());  // the wildcard address, as a LAN listener binds
    std::promise<Bytes> got;
    ASSERT_TRUE(receiver.StartReceiving([&](const IpEndpoint&, std::span<const std::uint8_t> data) {
        got.set_value(Bytes(data.begin(), data.end()));
    }));
    // The loopback interface's broadcast address: a broadcast that never leaves the machine.
    const IpEndpoint broadcast{IpAddress::FromV4(127, 255, 255, 255), receiver.LocalPort()};
    UdpSocket sender(io);
    ASSERT_TRUE(sender.Open(AddressFamily::V4));
    EXPECT_FALSE(sender.SendTo(Bytes{1}, broadcast));
    ASSERT_TRUE(sender.SetBroadcast(true));
    if (!sender.SendTo(Bytes{2}, broadcast)) GTEST_SKIP() << "no loopback broadcast route here";
    auto future = got.get_future();
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(future.get(), Bytes{2});
}

TEST(UdpSocketTest, RefusesMismatchedFamilies) {
    IoService io;
    UdpSocket v4(io);
    EXPECT_FALSE(v4.SendTo(Bytes{1}, IpEndpoint{kLoopback4, 9}));  // not open yet
    ASSERT_TRUE(v4.Open(AddressFamily::V4));
    EXPECT_FALSE(v4.Open(AddressFamily::V4));
    EXPECT_TRUE(v4.SetBroadcast(true));
    EXPECT_TRUE(v4.SetDontFragment(false));
    const auto status = v4.SendTo(Bytes{1}, IpEndpoint{IpAddress::Loopback(AddressFamily::V6), 9});
    EXPECT_FALSE(status);
    EXPECT_NE(status.Error().find("IPv6 target"), std::string::npos);
}

}  // namespace
}  // namespace scrivora::platform
