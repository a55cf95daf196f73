// Tests the address rotation with and without stored history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/LobbyServiceAddresses.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora {
namespace {

// Checks the order in which service addresses are handed out, first from the built-in table and
// then from success counts kept in a key-value store. Repeated TargetHost calls step through that
// order, and a recorded success pins the target for the life of the object. Each test has its own
// store, so history passes only between objects built on the same one.
const std::string A = "http://a.example";
const std::string B = "http://b.example";

// Each TargetHost call may advance the rotation, so calling this changes what the object returns
// next.
std::vector<std::string> Next(LobbyServiceAddresses& addresses, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(addresses.TargetHost());
    return out;
}

TEST(LobbyServiceAddresses, WithoutHistoryTheTableOrderWraps) {
    platform::MemoryKeyValueStore store;
    LobbyServiceAddresses addresses(LobbyServiceSettings::FromHosts(A, B), store);
    EXPECT_EQ(addresses.AddressOptions(), 6);
    // Two hosts with three ports each make six addresses, so the seventh call is back at the
    // first. The port order differs between the hosts.
    EXPECT_EQ(Next(addresses, 7), (std::vector<std::string>{A + ":27002", A + ":5555", A + ":8080", B + ":5555",
                                                            B + ":27002", B + ":8080", A + ":27002"}));
}

TEST(LobbyServiceAddresses, HistoryRanksTheKnownAddressesAndIgnoresOthers) {
    platform::MemoryKeyValueStore store;
    store.SetString(LobbyServiceAddresses::kHistoryKey,
                    R"({")" + B + R"(:27002":3,")" + A + R"(:5555":7,"http://gone.example:1":50})");
    LobbyServiceAddresses addresses(LobbyServiceSettings::FromHosts(A, B), store);
    EXPECT_EQ(addresses.OrderedAddresses(), (std::vector<std::string>{A + ":5555", B + ":27002", A + ":27002",
                                                                      A + ":8080", B + ":5555", B + ":8080"}));
    EXPECT_EQ(addresses.TargetHost(), A + ":5555");
}

TEST(LobbyServiceAddresses, EqualCountsKeepTheStoredOrder) {
    platform::MemoryKeyValueStore store;
    // Both counts are 2. B was stored first and stays first, although the table lists A's address
    // earlier.
    store.SetString(LobbyServiceAddresses::kHistoryKey, R"({")" + B + R"(:8080":2,")" + A + R"(:8080":2})");
    LobbyServiceAddresses addresses(LobbyServiceSettings::FromHosts(A, B), store);
    EXPECT_EQ(Next(addresses, 2), (std::vector<std::string>{B + ":8080", A + ":8080"}));
}

TEST(LobbyServiceAddresses, ASuccessSticksForTheRunAndRanksAfterARestart) {
    platform::MemoryKeyValueStore store;
    {
        LobbyServiceAddresses addresses(LobbyServiceSettings::FromHosts(A, B), store);
        // Moves the rotation past A's port 5555, so the repeated target below can only come from
        // the recorded success.
        Next(addresses, 3);
        addresses.RecordSuccessfulRequest(A + ":5555");
        EXPECT_TRUE(addresses.LastRequestWasSuccess());
        EXPECT_EQ(Next(addresses, 4), std::vector<std::string>(4, A + ":5555"));
        addresses.RecordSuccessfulRequest(A + ":5555");
    }
    // A new object on the same store stands for a restart. The count of 2 survives, but the
    // pinning does not: the second call already moves on to the next address.
    LobbyServiceAddresses restarted(LobbyServiceSettings::FromHosts(A, B), store);
    EXPECT_FALSE(restarted.LastRequestWasSuccess());
    EXPECT_EQ(restarted.SuccessCounts(), (std::vector<std::pair<std::string, std::uint64_t>>{{A + ":5555", 2}}));
    EXPECT_EQ(Next(restarted, 2), (std::vector<std::string>{A + ":5555", A + ":27002"}));
}

TEST(LobbyServiceAddresses, UnreadableHistoryReadsAsEmpty) {
    // The last text is valid JSON with a negative count, and it too must lead back to the table's
    // first address.
    for (const std::string text : {"not json", "[1,2]", R"({"x":-1})"}) {
        platform::MemoryKeyValueStore store;
        store.SetString(LobbyServiceAddresses::kHistoryKey, text);
        LobbyServiceAddresses addresses(LobbyServiceSettings::FromHosts(A, B), store);
        EXPECT_EQ(addresses.TargetHost(), A + ":27002") << text;
    }
}

TEST(LobbyServiceAddresses, OneLocalAddressIsAlwaysTheTarget) {
    platform::MemoryKeyValueStore store;
    LobbyServiceAddresses addresses(LobbyServiceSettings::Single("http://127.0.0.1:4100"), store);
    EXPECT_EQ(addresses.AddressOptions(), 1);
    EXPECT_EQ(Next(addresses, 3), std::vector<std::string>(3, "http://127.0.0.1:4100"));
}

}  // namespace
}  // namespace scrivora
