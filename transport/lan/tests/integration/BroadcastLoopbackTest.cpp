// Broadcaster and listener over the loopback broadcast address 127.255.255.255 (the only
// broadcast this machine may send): entries per text and sender, and draining them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/BoundedWait.h"
#include "transport/lan/UdpBroadcastListener.h"
#include "transport/lan/UdpBroadcaster.h"

namespace scrivora {
namespace {

using Time = std::chrono::system_clock::time_point;

class BroadcastLoopbackTest : public ::testing::Test {
protected:
    std::unique_ptr<UdpBroadcaster> Broadcaster() {
        return std::make_unique<UdpBroadcaster>(
            io, listener.Port(), [this](const std::string& line) { logs.push_back(line); },
            NetUtility(NetUtility::LoopbackOnlySource()));
    }
    // The listener asks for the time once per packet it keeps: that counts them.
    bool WaitForStored(int count) {
        return testsupport::PumpUntil([&] { return stored.load() >= count; }, [] { std::this_thread::yield(); });
    }

    platform::IoService io;
    std::atomic<int> stored{0};
    UdpBroadcastListener listener{io, 0, {}, [this] { return Time(std::chrono::seconds(++stored)); }};
    std::vector<std::string> logs;
};

TEST_F(BroadcastLoopbackTest, OneEntryPerTextAndSenderWithTheLaterTime) {
    listener.StartListen();
    EXPECT_TRUE(listener.Running());
    auto first = Broadcaster();
    auto second = Broadcaster();
    ASSERT_EQ(first->Sockets().size(), 1u);
    EXPECT_EQ(first->Sockets()[0].Broadcast.ToString(), "127.255.255.255:" + std::to_string(listener.Port()));

    first->Broadcast();  // nothing set yet: nothing sent
    first->SetData("");  // [4][2] only: ignored by the listener
    first->Broadcast();
    first->SetData("lobby ABCD");
    first->Broadcast();  // stamped 1
    first->Broadcast();  // the same entry, stamped 2
    second->SetData("lobby ABCD");
    second->Broadcast();  // another sender: a second entry, stamped 3
    ASSERT_TRUE(WaitForStored(3));

    const auto packets = listener.GetPackets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].Data, "lobby ABCD");
    EXPECT_EQ(packets[0].Sender, first->Sockets()[0].Socket->LocalEndpoint());
    EXPECT_EQ(packets[0].ReceiveTime, Time(std::chrono::seconds(2)));
    EXPECT_EQ(packets[1].Sender, second->Sockets()[0].Socket->LocalEndpoint());
    EXPECT_EQ(packets[1].ReceiveTime, Time(std::chrono::seconds(3)));
    EXPECT_EQ(packets[1].GetAddress(), "127.0.0.1");
    EXPECT_TRUE(listener.GetPackets().empty());  // drained: the second call is empty

    // After a drain the same text and sender make a new entry.
    first->Broadcast();
    ASSERT_TRUE(WaitForStored(4));
    EXPECT_EQ(listener.GetPackets().size(), 1u);
    EXPECT_TRUE(logs.empty());
}

TEST_F(BroadcastLoopbackTest, APortInUseFailsTheConstructor) {
    EXPECT_THROW(UdpBroadcastListener(io, listener.Port()), std::runtime_error);
}

TEST_F(BroadcastLoopbackTest, DisposeStopsListening) {
    listener.StartListen();
    listener.Dispose();
    EXPECT_FALSE(listener.Running());
    listener.StartListen();  // a disposed listener stays quiet
    EXPECT_FALSE(listener.Running());
}

}  // namespace
}  // namespace scrivora
