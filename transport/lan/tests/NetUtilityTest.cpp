// Interface choice, broadcast addresses and the discovery packet form, on interface lists
// made up for the test (nothing is sent).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "transport/lan/NetUtility.h"
#include "transport/lan/UdpBroadcaster.h"

namespace scrivora {
namespace {

using platform::InterfaceKind;
using platform::IpAddress;
using platform::NetworkInterfaceInfo;

// Builds interface lists by hand and checks which interfaces survive the filter, which addresses
// follow from them, and how discovery packets are framed and read. Interface makes one list entry
// and Names reduces a result to names, so that an expected choice and its order can be compared in
// one line. The lists reach NetUtility through its source, which keeps the results independent of
// the machine's own network.
NetworkInterfaceInfo Interface(std::string name, InterfaceKind kind, bool up, std::vector<std::string> addresses) {
    NetworkInterfaceInfo info;
    info.name = std::move(name);
    info.kind = kind;
    info.isUp = up;
    info.isLoopback = kind == InterfaceKind::Loopback;
    for (const std::string& text : addresses) {
        platform::InterfaceAddress address;
        // Parse's result is dereferenced unchecked, so the texts passed in must be valid
        // addresses.
        address.address = *IpAddress::Parse(text);
        address.netmask =
            address.address.IsV4() ? IpAddress::FromV4(255, 255, 255, 0) : IpAddress::Any(platform::AddressFamily::V6);
        info.addresses.push_back(address);
    }
    return info;
}

std::vector<std::string> Names(const std::vector<NetworkInterfaceInfo>& interfaces) {
    std::vector<std::string> names;
    for (const auto& info : interfaces) names.push_back(info.name);
    return names;
}

TEST(NetUtilityTest, ValidInterfaces) {
    const std::vector<NetworkInterfaceInfo> all = {
        Interface("lo", InterfaceKind::Loopback, true, {"127.0.0.1"}),
        Interface("odd", InterfaceKind::Unknown, true, {"10.9.9.9"}),
        Interface("bare", InterfaceKind::Ethernet, true, {}),
        Interface("eth-down", InterfaceKind::Ethernet, false, {"10.0.0.5"}),
        Interface("wlan", InterfaceKind::Wireless, true, {"fe80::1", "192.168.7.20"}),
        Interface("eth", InterfaceKind::Ethernet, true, {"192.168.1.77"}),
    };
    // The lambda refers to the list instead of copying it, so the list must outlive net.
    const NetUtility net([&] { return all; });
    // lo and odd fall out by kind, bare has no address and eth-down is not up; the other two keep
    // their source order.
    EXPECT_EQ(Names(net.GetValidNetworkInterfaces()), (std::vector<std::string>{"wlan", "eth"}));
    // One address per interface, the first of the family.
    const auto v4 = net.GetAddressesFromNetworkInterfaces(platform::AddressFamily::V4);
    ASSERT_EQ(v4.size(), 2u);
    EXPECT_EQ(v4[0].address->ToString(), "192.168.7.20");
    EXPECT_EQ(v4[1].address->ToString(), "192.168.1.77");
    std::optional<IpAddress> mask;
    EXPECT_EQ(net.GetMyAddress(mask)->ToString(), "192.168.7.20");
    EXPECT_EQ(mask->ToString(), "255.255.255.0");
    // wlan lists fe80::1 first, so this also checks that the search goes on past an IPv6 address.
    EXPECT_EQ(net.GetBroadcastAddress().ToString(), "192.168.7.255");

    // Nothing up: the first interface that is not skipped stands alone, whatever its state.
    const NetUtility down([&] { return std::vector<NetworkInterfaceInfo>(all.begin(), all.begin() + 4); });
    // bare comes earlier and is up, yet eth-down is expected: without addresses bare counts as
    // supporting neither IP version and cannot become the fallback.
    EXPECT_EQ(Names(down.GetValidNetworkInterfaces()), (std::vector<std::string>{"eth-down"}));
    const NetUtility none([] { return std::vector<NetworkInterfaceInfo>{}; });
    EXPECT_TRUE(none.GetValidNetworkInterfaces().empty());
    EXPECT_FALSE(none.GetMyAddress(mask).has_value());
    EXPECT_FALSE(mask.has_value());
    EXPECT_EQ(none.GetBroadcastAddress(), IpAddress::LimitedBroadcast());
}

TEST(NetUtilityTest, BroadcastAddressOfAnEntry) {
    UnicastAddressEntry entry{IpAddress::FromV4(192, 168, 1, 77), IpAddress::FromV4(255, 255, 255, 0)};
    EXPECT_EQ(NetUtility::GetBroadcastAddress(entry)->ToString(), "192.168.1.255");
    // A mask that ends inside a byte: 240 inverts to 15, and 1 | 15 gives the 15 in the third
    // place.
    entry.mask = IpAddress::FromV4(255, 255, 240, 0);
    EXPECT_EQ(NetUtility::GetBroadcastAddress(entry)->ToString(), "192.168.15.255");
    EXPECT_FALSE(NetUtility::GetBroadcastAddress({}).has_value());
    // The family is tested before the mask, so an IPv6 entry without a mask gives no result
    // instead of throwing.
    EXPECT_FALSE(NetUtility::GetBroadcastAddress({*IpAddress::Parse("2001:db8::1"), std::nullopt}).has_value());
    try {
        NetUtility::GetBroadcastAddress({IpAddress::FromV4(10, 0, 0, 1), *IpAddress::Parse("ffff::")});
        // Reached only when the call did not throw; the explicit try block also lets the message
        // be compared.
        ADD_FAILURE() << "a mask of another length was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Lengths of IP address and subnet mask do not match.");
    }
    EXPECT_EQ(NetUtility(NetUtility::LoopbackOnlySource()).GetBroadcastAddress().ToString(), "127.255.255.255");
}

TEST(NetUtilityTest, PacketForm) {
    // é takes two bytes in UTF-8, and neither a length nor a terminator follows the text.
    EXPECT_EQ(BroadcastPacketFormat::Build("hé"), (std::vector<std::uint8_t>{4, 2, 'h', 0xC3, 0xA9}));
    EXPECT_EQ(BroadcastPacketFormat::Build(""), (std::vector<std::uint8_t>{4, 2}));
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {{4, 2, 'a'}, "a"},
        {{4, 2}, std::nullopt},  // the empty text is shorter than 3 bytes
        {{4, 3, 'a'}, std::nullopt},
        {{2, 4, 'a'}, std::nullopt},
        {{}, std::nullopt},
        {{4, 2, 0xFF, 'b'},
         "\xEF\xBF\xBD"
         "b"},  // invalid UTF-8 becomes U+FFFD
    };
    // The empty case may pass a null pointer, which Read tolerates because it tests the size
    // before touching the data.
    for (const Case& c : cases) EXPECT_EQ(BroadcastPacketFormat::Read(c.bytes.data(), c.bytes.size()), c.text);
}

}  // namespace
}  // namespace scrivora
