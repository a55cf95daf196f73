// Tests the relay choice with scripted pings and fixed draws.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "app/services/RuntimeGameClock.h"
#include "lobby/LobbyServiceClient.h"
#include "lobby/ZoLobbyRelaysHandler.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora {
namespace {

// Drives the relay handler from a received list to the relay it hands on for new games, with pings
// and random draws replaced by fixed values. A list is cached, its enabled addresses go to the
// ping hook, and the completion callback leads to a choice by region, use rate and latency. The
// hooks read fixture members when called, so a test can change the region, pings or draw between
// two questions. Lists are passed straight to the handler instead of being fetched through the
// service client.
struct ScriptedPings final : RelayPingHook {
    std::map<std::string, int> latest;
    std::vector<std::set<std::string>> asked;
    // Reports completion before returning, so the choice that follows a ping round is already made
    // when OnRelayListReceived comes back.
    void PingAll(const std::set<std::string>& ips, bool, double, double, std::function<void()> done) override {
        asked.push_back(ips);
        if (done) done();
    }
    // No value means that the address was not pinged, which differs from a stored 0, the mark for
    // a ping without a reply. The two get different weights.
    std::optional<int> LatestPingMs(const std::string& ip) const override {
        const auto it = latest.find(ip);
        return it == latest.end() ? std::nullopt : std::optional<int>(it->second);
    }
};

struct FixedIdentity final : SessionTicketSource {
    bool china = false;
    std::string SessionTicket() const override { return "ticket-abcdef"; }
    bool LoginLocationIsChina() const override { return china; }
};

// The defaults describe a usable relay, so a test spells out just the property that makes one
// unusable. Name and address are the same text.
RelayServer Relay(std::string ip, ServerRegion region, float useRate = 1.0f, std::string minVersion = "2.1000") {
    RelayServer r;
    // The name must be copied before the address is moved out of the parameter on the next line.
    r.Name = ip;
    r.Ip = std::move(ip);
    r.SupportedRegion = region;
    r.UseRate = useRate;
    r.MinVersion = std::move(minVersion);
    r.PortMin = 27000;
    r.PortMax = 27100;
    return r;
}

// Members are built in the order they are declared, and the handler takes references to several
// earlier ones, so it has to stay below them.
class RelayChoiceTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    platform::MemoryKeyValueStore store;
    platform::HttpClient http{runtime.Queue()};
    LobbyServiceAddresses addresses{LobbyServiceSettings::Single("http://127.0.0.1:9"), store};
    FixedIdentity identity;
    LobbyServiceClient service{http, addresses, identity, *runner};
    ScriptedPings pings;
    float draw = 0.0f;
    ServerRegion region = ServerRegion::EMEA;
    std::vector<RelayServer> handed;
    RuntimeGameClock gameClock{runtime};
    // Runs while the handler is being initialised. The region is captured through the fixture and
    // not copied, so later changes to it take effect.
    ZoLobbyRelaysHandler::Hooks RelayHooks() {
        ZoLobbyRelaysHandler::Hooks hooks;
        hooks.clock = &gameClock;
        hooks.serverRegion = [this] { return region; };
        hooks.setPreferredRelay = [this](const RelayServer& r) { handed.push_back(r); };
        return hooks;
    }
    // The last argument supplies the random draw, which makes a weighted choice repeatable.
    ZoLobbyRelaysHandler handler{service, pings, identity, RelayHooks(), {}, [this] { return draw; }};

    // Keeps the order of the relays, so comparing the result also checks that filtering does not
    // reorder them.
    std::vector<std::string> Ips(const std::vector<RelayServer>& relays) {
        std::vector<std::string> out;
        for (const auto& r : relays) out.push_back(r.Ip);
        return out;
    }
};

TEST_F(RelayChoiceTest, RegionFallbacks) {
    struct Case {
        const char* what;
        std::vector<RelayServer> cached;
        ServerRegion region;
        bool china;
        std::vector<std::string> expected;
    };
    // The order of fallback is own region, then Global, then every usable relay, then the whole
    // cached list. In the third case e0 is in the right region but has rate 0, so n1 and o1 are
    // taken. In the last case e1 has rate 0 and n1 demands version 9.0, so with nothing usable
    // both come back. For a login from China, CNMAIN goes before ASIA.
    const std::vector<Case> cases{
        {"own region",
         {Relay("e1", ServerRegion::EMEA), Relay("g1", ServerRegion::Global), Relay("e2", ServerRegion::EMEA)},
         ServerRegion::EMEA,
         false,
         {"e1", "e2"}},
        {"EMEA falls back to Global",
         {Relay("n1", ServerRegion::NA), Relay("g1", ServerRegion::Global)},
         ServerRegion::EMEA,
         false,
         {"g1"}},
        {"then to every usable relay",
         {Relay("n1", ServerRegion::NA), Relay("o1", ServerRegion::OCE), Relay("e0", ServerRegion::EMEA, 0.0f)},
         ServerRegion::EMEA,
         false,
         {"n1", "o1"}},
        {"China takes CNMAIN",
         {Relay("a1", ServerRegion::ASIA), Relay("c1", ServerRegion::CNMAIN)},
         ServerRegion::ASIA,
         true,
         {"c1"}},
        {"China without CNMAIN takes ASIA",
         {Relay("a1", ServerRegion::ASIA), Relay("g1", ServerRegion::Global)},
         ServerRegion::ASIA,
         true,
         {"a1"}},
        {"ASIA outside China",
         {Relay("a1", ServerRegion::ASIA), Relay("c1", ServerRegion::CNMAIN)},
         ServerRegion::ASIA,
         false,
         {"a1"}},
        {"too new never a candidate",
         {Relay("e1", ServerRegion::EMEA, 1.0f, "3.0"), Relay("e2", ServerRegion::EMEA, 1.0f, "2.1022")},
         ServerRegion::EMEA,
         false,
         {"e2"}},
        {"unreadable version unusable",
         {Relay("e1", ServerRegion::EMEA, 1.0f, "x"), Relay("g1", ServerRegion::Global)},
         ServerRegion::EMEA,
         false,
         {"g1"}},
        {"nothing usable: everything",
         {Relay("e1", ServerRegion::EMEA, 0.0f), Relay("n1", ServerRegion::NA, 1.0f, "9.0")},
         ServerRegion::EMEA,
         false,
         {"e1", "n1"}},
    };
    for (const auto& c : cases) {
        // Replaces the cache completely, so no relay of an earlier case is left over.
        handler.OnRelayListReceived(c.cached);
        // Set after the list has arrived, which works because the location is looked up when the
        // relays are requested.
        identity.china = c.china;
        EXPECT_EQ(Ips(handler.GetRelaysFromRegion(c.region)), c.expected) << c.what;
    }
}

TEST_F(RelayChoiceTest, PingsWeighTheUseRates) {
    handler.OnRelayListReceived(
        std::vector<RelayServer>{Relay("fast", ServerRegion::EMEA), Relay("slow", ServerRegion::EMEA)});
    pings.latest = {{"fast", 50}, {"slow", 400}};
    // Weights 1.3 and 0.7 of a total 2.0: draws below 0.65 take the first relay.
    struct Case {
        float draw;
        std::string expected;
    };
    // Scaled by the total of 2.0, a draw of 0.64 becomes 1.28 and falls within the first 1.3,
    // while 0.66 becomes 1.32 and passes on to the second relay.
    for (const auto& c : std::vector<Case>{{0.0f, "fast"}, {0.64f, "fast"}, {0.66f, "slow"}, {0.99f, "slow"}}) {
        draw = c.draw;
        EXPECT_EQ(handler.GetRelayServerFromRegion(ServerRegion::EMEA)->Ip, c.expected) << c.draw;
    }
    // Assigning a new map also drops the entry for the slow relay. The total is now 1.5 and the
    // border lies at one third: 0.32 gives 0.48, below 0.5, and 0.34 gives 0.51, above it.
    pings.latest = {{"fast", 0}};  // no reply: 0.5 against the unpinged relay's 1.0
    draw = 0.32f;
    EXPECT_EQ(handler.GetRelayServerFromRegion(ServerRegion::EMEA)->Ip, "fast");
    draw = 0.34f;
    EXPECT_EQ(handler.GetRelayServerFromRegion(ServerRegion::EMEA)->Ip, "slow");
    // These four values pin the edges of the bands: 99 is still fast, 100 is already neutral, 5000
    // still gets 0.7 and 5001 drops to 0.5.
    EXPECT_FLOAT_EQ(LatencyWeightFactor(99), 1.3f);
    EXPECT_FLOAT_EQ(LatencyWeightFactor(100), 1.0f);
    EXPECT_FLOAT_EQ(LatencyWeightFactor(5000), 0.7f);
    EXPECT_FLOAT_EQ(LatencyWeightFactor(5001), 0.5f);
}

TEST_F(RelayChoiceTest, OneCandidateAllZeroAndNothingCached) {
    testsupport::ScopedLogCapture log;
    EXPECT_FALSE(handler.GetRelayServerFromRegion(ServerRegion::EMEA)) << "nothing cached";
    // With an empty cache the update must leave the preferred relay alone instead of handing on an
    // empty record.
    handler.UpdateRelayForNewGames();
    EXPECT_TRUE(handed.empty());

    // Rate 0 makes the relay unusable, so it is reached through the last fallback to the whole
    // list.
    handler.OnRelayListReceived(std::vector<RelayServer>{Relay("only", ServerRegion::EMEA, 0.0f)});
    EXPECT_EQ(handler.GetRelayServerFromRegion(ServerRegion::EMEA)->Ip, "only") << "one candidate even at rate 0";

    handler.OnRelayListReceived(
        std::vector<RelayServer>{Relay("z1", ServerRegion::EMEA, 0.0f), Relay("z2", ServerRegion::EMEA, -1.0f)});
    // With two equal weights a draw of 0.9 would pick the second relay, so the answer z1 shows
    // that the draw does not decide when no rate is above zero.
    draw = 0.9f;
    EXPECT_EQ(handler.GetRelayServerFromRegion(ServerRegion::EMEA)->Ip, "z1") << "all disabled: the first";
    ASSERT_FALSE(handed.empty()) << "a received list leads to a choice";
    EXPECT_EQ(handed.back().Ip, "z1");
}

TEST_F(RelayChoiceTest, AReceivedListIsPingedAndChosenFromAndAnEmptyOneKeepsTheOld) {
    testsupport::ScopedLogCapture log;
    int changed = 0;
    handler.OnRelaysChanged.Subscribe([&] { ++changed; });
    handler.OnRelayListReceived(
        std::vector<RelayServer>{Relay("e1", ServerRegion::EMEA), Relay("d1", ServerRegion::EMEA, 0.0f)});
    ASSERT_EQ(pings.asked.size(), 1u);
    // The disabled relay d1 is cached but not pinged.
    EXPECT_EQ(pings.asked[0], (std::set<std::string>{"e1"}));
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].Ip, "e1");
    handler.OnRelayListReceived(std::nullopt);
    handler.OnRelayListReceived(std::vector<RelayServer>{});
    // The event fires for the missing and the empty list as well, so a subscriber cannot take it
    // as proof that the cache has changed.
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(handler.CachedRelays().size(), 2u);
    // Neither of the two later calls led to another choice being handed on.
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(handler.RelayForNewGames()->Ip, "e1");
}

TEST_F(RelayChoiceTest, RegionAddressesAndAveragePing) {
    handler.OnRelayListReceived(std::vector<RelayServer>{
        Relay("a1", ServerRegion::ASIA), Relay("c1", ServerRegion::CNMAIN), Relay("a0", ServerRegion::ASIA, 0.0f),
        Relay("a2", ServerRegion::ASIA, 1.0f, "9.0"), Relay("a3", ServerRegion::ASIA)});
    // Asking for ASIA also brings in the CNMAIN relay. The disabled a0 is left out, but a2 stays
    // in although its version is too new, so the version does not matter for this set.
    EXPECT_EQ(handler.GetAllRelayIPsForRegion(ServerRegion::ASIA), (std::set<std::string>{"a1", "a2", "a3", "c1"}));
    EXPECT_EQ(handler.GetAllRelayIPs(), (std::set<std::string>{"a1", "a2", "a3", "c1"}));
    EXPECT_EQ(handler.TryGetRelayByIp("c1")->SupportedRegion, ServerRegion::CNMAIN);
    EXPECT_FALSE(handler.TryGetRelayByIp("x"));
    // The average takes a1 and a0, so (100 + 200) / 2 is 150. The CNMAIN relay c1 is not counted
    // here, unlike in the address set; with its 1 ms the result would be about 100.
    pings.latest = {{"a1", 100}, {"a0", 200}, {"a2", 2500}, {"c1", 1}};
    float average = 0.0f;
    EXPECT_TRUE(handler.TryGetLastAvgPingForRegion(ServerRegion::ASIA, -1.0f, average));
    EXPECT_FLOAT_EQ(average, 150.0f) << "a2 above 2000 ms and a3 never pinged are left out; disabled a0 counts";
    // A region without measurements returns false and still writes the given default, replacing
    // the 150 left from the previous call.
    EXPECT_FALSE(handler.TryGetLastAvgPingForRegion(ServerRegion::OCE, -1.0f, average));
    EXPECT_FLOAT_EQ(average, -1.0f);
}

// Builds its own handler because the override settings go in through the constructor, and the
// fixture's handler is made with default ones.
TEST(RelayOverride, TheDeveloperRelayIsAppendedOnceInDevelopmentBuilds) {
    testsupport::SteppedRuntime rig;
    platform::MemoryKeyValueStore store;
    platform::HttpClient http{rig.runtime.Queue()};
    LobbyServiceAddresses addresses{LobbyServiceSettings::Single("http://127.0.0.1:9"), store};
    FixedIdentity identity;
    LobbyServiceClient service{http, addresses, identity, *rig.runner};
    ScriptedPings pings;
    std::vector<RelayServer> handed;
    ZoLobbyRelaysHandler::Hooks hooks;  // no clock: the cache never ages
    hooks.serverRegion = [] { return ServerRegion::EMEA; };
    hooks.setPreferredRelay = [&](const RelayServer& r) { handed.push_back(r); };
    RelayHandlerSettings settings;
    settings.overrideSkiffRelay = true;
    settings.chosenSkiffRelay = SkiffRelay::Custom;
    settings.SkiffHost = "198.51.100.7";
    settings.SkiffPorts = {28000, 28010};
    ZoLobbyRelaysHandler handler{service, pings, identity, hooks, settings};
    handler.OnRelayListReceived(std::vector<RelayServer>{Relay("e1", ServerRegion::EMEA)});
    // Updating twice more checks that the extra relay is not appended again. Together with the
    // choice made when the list arrived, this gives three handed relays but two cached ones.
    handler.UpdateRelayForNewGames();
    handler.UpdateRelayForNewGames();
    // The expectations after this block hold for development builds, so other builds stop here.
    if (!LogHelper::kDeveloperBuild) {
        EXPECT_EQ(handed.back().Ip, "e1") << "release builds ignore the override";
        return;
    }
    EXPECT_EQ(handler.CachedRelays().size(), 2u);
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed.back().Ip, "198.51.100.7");
    EXPECT_EQ(handed.back().Name, "LocallyConfigured");
    EXPECT_EQ(LobbyModelsExtensions::GetPorts(handed.back()), (std::pair<std::int32_t, std::int32_t>{28000, 28010}));
}

TEST_F(RelayChoiceTest, RelayRecordsCompareByAddress) {
    auto a = Relay("1.2.3.4", ServerRegion::EMEA);
    // Renaming the clone must not touch the original, whose text below still shows the old name.
    auto b = a.Clone();
    b.Name = "other";
    EXPECT_EQ(a, b);
    EXPECT_EQ(
        a.ToString(),
        "[RelayName:1.2.3.4, MinVersion:2.1000, Region:EMEA, IP:1.2.3.4, PortMin:27000, PortMax:27100, UseRate:1]");
    RelayWrapper none, empty{std::vector<RelayServer>{}}, one{std::vector<RelayServer>{a}},
        other{std::vector<RelayServer>{b}};
    // A wrapper without a list equals another one without a list, but differs from one holding an
    // empty list.
    EXPECT_EQ(none, RelayWrapper{});
    EXPECT_FALSE(none == empty);
    // The lists are compared element by element, so relays that differ just in name still make
    // equal wrappers.
    EXPECT_EQ(one, other);
    EXPECT_EQ(LobbyModelsExtensions::GetPorts(a), (std::pair<std::int32_t, std::int32_t>{27000, 27100}));
}

}  // namespace
}  // namespace scrivora
