// Tests address parsing, mapping, classification and endpoint text.
#include "platform/netio/IpAddress.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/netio/NetworkInterfaces.h"

namespace scrivora::platform {
namespace {

TEST(IpAddressTest, ParsesOnlyNumericLiterals) {
    struct Case {
        const char* text;
        bool valid;
        const char* canonical;
    };
    const Case cases[] = {
        {"127.0.0.1", true, "127.0.0.1"},
        {"255.255.255.255", true, "255.255.255.255"},
        {"0.0.0.0", true, "0.0.0.0"},
        {"10.0.99.100", true, "10.0.99.100"},
        {"192.168.1.9", true, "192.168.1.9"},
        {"::1", true, "::1"},
        {"2001:DB8:0:0::1", true, "2001:db8::1"},
        {"::ffff:192.0.2.7", true, "::ffff:192.0.2.7"},
        {"fe80::1%3", true, "fe80::1%3"},
        {"127.1", false, ""},
        {"01.2.3.4", false, ""},
        {"256.0.0.1", false, ""},
        {"1.2.3.4 ", false, ""},
        {"localhost", false, ""},
        {"1.2.3.4; rm -rf /", false, ""},
        {"-n", false, ""},
        {"", false, ""},
        {"fe80::1%", false, ""},
        {"fe80::1%no-such-interface-x", false, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = IpAddress::Parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        // A refused text that parses by mistake has already failed the check above; it has no
        // canonical text to compare with.
        if (parsed && c.valid) {
            EXPECT_EQ(parsed->ToString(), c.canonical) << c.text;
        }
    }
    EXPECT_FALSE(IpAddress::Parse(std::string("1.2.3.4\0", 8)));
    EXPECT_FALSE(IpAddress::Parse(std::string(300, '1')));
}

TEST(IpAddressTest, MappingAndClassification) {
    const auto v4 = IpAddress::FromV4(192, 0, 2, 7);
    const auto mapped = v4.MappedToV6();
    EXPECT_TRUE(mapped.IsV4Mapped());
    EXPECT_EQ(mapped.Unmapped(), v4);
    EXPECT_NE(mapped, v4);
    EXPECT_TRUE(IpAddress::Loopback(AddressFamily::V4).IsLoopback());
    EXPECT_TRUE(IpAddress::Loopback(AddressFamily::V4).MappedToV6().IsLoopback());
    EXPECT_TRUE(IpAddress::Loopback(AddressFamily::V6).IsLoopback());
    EXPECT_TRUE(IpAddress::Any(AddressFamily::V6).IsAny());
    EXPECT_FALSE(v4.IsAny());
}

TEST(IpEndpointTest, ParsesAndPrintsWithBracketsForV6) {
    EXPECT_EQ(IpEndpoint::Parse("127.0.0.1:27002")->ToString(), "127.0.0.1:27002");
    EXPECT_EQ(IpEndpoint::Parse("[::1]:65535")->ToString(), "[::1]:65535");
    // The port must be 1 to 65535 in plain digits, and brackets go with IPv6 only. Without them
    // ::1:80 is ambiguous, since it is also a complete IPv6 address.
    for (const char* bad : {"127.0.0.1", "127.0.0.1:0", "127.0.0.1:65536", "::1:80", "[127.0.0.1]:80", "[::1]80",
                            "127.0.0.1:+80", "127.0.0.1:80x", ":80", "[::1]:"}) {
        EXPECT_FALSE(IpEndpoint::Parse(bad)) << bad;
    }
}

TEST(IpEndpointTest, WorksAsHashKey) {
    std::unordered_set<IpEndpoint> set;
    set.insert({IpAddress::FromV4(10, 0, 0, 1), 5});
    // Equal address and port must hash alike and compare equal, so this insert adds nothing; the
    // next differs in port alone and counts as a second entry.
    set.insert({IpAddress::FromV4(10, 0, 0, 1), 5});
    set.insert({IpAddress::FromV4(10, 0, 0, 1), 6});
    EXPECT_EQ(set.size(), 2u);
}

TEST(NetworkInterfacesTest, BroadcastAddressOrsTheInvertedMask) {
    EXPECT_EQ(BroadcastAddressOf(IpAddress::FromV4(192, 168, 4, 17), IpAddress::FromV4(255, 255, 255, 0))->ToString(),
              "192.168.4.255");
    EXPECT_EQ(BroadcastAddressOf(IpAddress::FromV4(10, 1, 2, 3), IpAddress::FromV4(255, 0, 0, 0))->ToString(),
              "10.255.255.255");
    // IPv6 has no broadcast, so the result is empty.
    EXPECT_FALSE(BroadcastAddressOf(IpAddress::Loopback(AddressFamily::V6), IpAddress::FromV4(255, 0, 0, 0)));
}

TEST(NetworkInterfacesTest, ListsTheLoopbackInterface) {
    const auto interfaces = ListNetworkInterfaces();
    bool foundLoopback = false;
    for (const auto& info : interfaces) {
        if (!info.isLoopback) continue;
        EXPECT_EQ(info.kind, InterfaceKind::Loopback);
        EXPECT_GT(info.mtu, 0);
        for (const auto& a : info.addresses) {
            if (a.address == IpAddress::Loopback(AddressFamily::V4)) {
                foundLoopback = true;
                EXPECT_EQ(a.prefixLength, 8);
            }
        }
    }
    EXPECT_TRUE(foundLoopback);
}

}  // namespace
}  // namespace scrivora::platform
