// Port order and the persisted port history.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/client/ConnectionSpecRecord.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora {
namespace {

using ::testing::ElementsAre;
using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

constexpr const char* kHost = "203.0.113.7";

class PortChoiceTest : public ::testing::Test {
protected:
    // Replaces the two sources of chance. The clock callback reads the fixture's now whenever it
    // is called, so a test can move time under a living handler, and the random draw returns the
    // given start whatever bounds it is asked for.
    std::unique_ptr<SkiffRelayServerHandler> Make(std::int32_t randomStart = 7) {
        auto handler = std::make_unique<SkiffRelayServerHandler>(
            store, RelayPortChoiceConfig{}, [this] { return now; },
            [randomStart](std::int32_t, std::int32_t) { return randomStart; });
        handler->SetPreferredRelayForNewGame(LobbyRelayServer{"eu", kHost, 30000, 30010});
        return handler;
    }
    std::vector<std::int32_t> Ports(SkiffRelayServerHandler& handler, int count) {
        std::vector<std::int32_t> ports;
        // The end of the sequence shows up as -1, which can't be mistaken for a port.
        for (int i = 0; i < count; ++i) ports.push_back(handler.NextPort(kHost).value_or(-1));
        return ports;
    }

    // Belongs to the fixture and not to a handler, so a second handler made in the same test loads
    // what the first one stored.
    platform::MemoryKeyValueStore store;
    TimePoint now = TimePoint(std::chrono::seconds(1798300000));  // December 2026
};

TEST_F(PortChoiceTest, DefaultPortsThenTheRangeFromARandomStartWrapping) {
    auto handler = Make(7);
    // Drawn start 7, so the range runs 30008, 30009, then wraps to 30000.
    EXPECT_THAT(Ports(*handler, 9), ElementsAre(27002, 27022, 27041, 27059, 27085, 30008, 30009, 30000, 30001));
}

TEST_F(PortChoiceTest, RecentSuccessesComeFirstBestFirst) {
    auto handler = Make();
    // Port 27041 ends with four successes and 27022 with two. Both are renewed at the same moment
    // after the 25 h, so the count decides their order. They are then skipped among the default
    // ports, so neither is offered twice.
    for (int i = 0; i < 3; ++i) handler->RegisterSuccessfulConnection(kHost, 27041);
    handler->RegisterSuccessfulConnection(kHost, 27022);
    handler->RegisterSuccessfulConnection(kHost, 27085);
    now += 25h;  // 27085 is stale by then...
    handler->RegisterSuccessfulConnection(kHost, 27041);
    handler->RegisterSuccessfulConnection(kHost, 27022);
    // ...but is still tried as a default port.
    EXPECT_THAT(Ports(*handler, 6), ElementsAre(27041, 27022, 27002, 27059, 27085, 30008));
}

TEST_F(PortChoiceTest, RangeEndsForARelayWithoutAValidRangeOrAnUnknownAddress) {
    auto handler = Make();
    // Start and end are equal, which leaves no port in the range: the five defaults are followed
    // by nothing.
    handler->SetPreferredRelayForNewGame(LobbyRelayServer{"empty", kHost, 30000, 30000});
    auto ports = Ports(*handler, 6);
    EXPECT_EQ(ports.back(), -1);
    handler->ResetLastUsedPortIndices();
    // Uses up the default ports. The position is shared between addresses, so the call for the
    // other address below continues after them and does not begin again at 27002.
    Ports(*handler, 5);
    EXPECT_EQ(handler->NextPort("198.51.100.1"), std::nullopt);  // a relay whose range we never learnt

    // The connect race's sequence stops there instead of asking a hundred times.
    handler->ResetLastUsedPortIndices();
    // The spec draws its ports from the same handler, hence the reset above; without it the
    // sequence would begin behind the defaults.
    ConnectionSpec spec(kHost, [&](const std::string& host) { return handler->NextPort(host); });
    auto unique = spec.GetUniquePort();
    int count = 0;
    while (unique.Next()) ++count;
    EXPECT_EQ(count, 5);
}

TEST_F(PortChoiceTest, HistoryIsStoredAsJsonAndPrunedAtLoad) {
    {
        auto handler = Make();
        handler->RegisterSuccessfulConnection(kHost, 27041);
        handler->RegisterSuccessfulConnection(kHost, 27041);
    }
    // The second success raised the count to 2 and left one date per port. That date is the
    // fixture's now, written in UTC with milliseconds.
    EXPECT_EQ(
        store.GetString(SkiffRelayServerHandler::HOST_PORT_SUCCESS_DICT_KEY).value_or(""),
        R"({"203.0.113.7":{"PortToSuccessDate":{"27041":"2026-12-26T15:46:40.000Z"},"PortsToSuccessCount":{"27041":2}}})");

    store.SetString(
        SkiffRelayServerHandler::HOST_PORT_SUCCESS_DICT_KEY,
        R"({"203.0.113.7":{"PortToSuccessDate":{"27002":"2026-12-18T15:46:40Z","27022":"2026-12-20T15:46:40.500Z"},)"
        R"("PortsToSuccessCount":{"27002":9,"27022":1}}})");
    auto handler = Make();  // 27002 is 8 days old, 27022 six
    const auto& history = handler->HostPortTrackers().at(kHost);
    // The nine successes do not save 27002: age alone decides, and the port goes from the counts
    // and the dates alike. The stored dates are read with or without a fraction of a second.
    EXPECT_THAT(history.PortsToSuccessCount, ElementsAre(std::pair<std::int32_t, std::int32_t>{27022, 1}));
    ASSERT_EQ(history.PortToSuccessDate.size(), 1u);
}

TEST_F(PortChoiceTest, DamagedHistoryIsDiscarded) {
    // The cases go from text that is not JSON, through wrong types and a port above 65535, to
    // dates that can't be read or lie thousands of years ahead. One bad entry costs the whole
    // history.
    for (const char* text : {"not json", "[]", R"({"h":{"PortsToSuccessCount":{"27002":"x"}}})",
                             R"({"h":{"PortToSuccessDate":{"99999":"2026-12-20T19:06:40Z"}}})",
                             R"({"h":{"PortToSuccessDate":{"27002":"yesterday"}}})",
                             R"({"h":{"PortToSuccessDate":{"27002":"6220-12-01T10:00:00.000Z"}}})"}) {
        SCOPED_TRACE(text);
        store.SetString(SkiffRelayServerHandler::HOST_PORT_SUCCESS_DICT_KEY, text);
        auto handler = Make();
        EXPECT_TRUE(handler->HostPortTrackers().empty());
        // The stored text is removed as well, so the next start does not meet the same damage
        // again.
        EXPECT_FALSE(store.HasKey(SkiffRelayServerHandler::HOST_PORT_SUCCESS_DICT_KEY));
    }
}

TEST_F(PortChoiceTest, RelayIpForNewGameIsEmptyUntilChosen) {
    SkiffRelayServerHandler handler(store);
    EXPECT_EQ(handler.RelayIpForNewGame(), "");
    // Uses the handler's own clock and random source, which is fine here: with an empty history
    // the first port is the first default, whatever the time or the draw. No relay has to be
    // chosen for that.
    EXPECT_EQ(handler.NextPort(kHost), 27002);
}

}  // namespace
}  // namespace scrivora
