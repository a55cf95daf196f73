// The services' command line: port and database from arguments, secrets only from the
// environment.
#include <gtest/gtest.h>

#include <map>

#include "tools/services/ServiceRoutes.h"
#include "tools/services/ServicesCommandLine.h"

namespace scrivora {
namespace {

TEST(ServicesCommandLineTest, ArgumentsAndEnvironment) {
    const std::map<std::string, std::string> env{{"SCRIVORA_TRACKER_CREDENTIAL", "Y3JlZA=="},
                                                 {"SCRIVORA_TRANSLATE_KEY", "k-1:fx"}};
    const EnvironmentLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    std::string error;
    const auto line = ParseServicesCommandLine({"--port", "0", "--db", "/tmp/s.sqlite"}, lookup, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->config.port, 0);
    EXPECT_EQ(line->config.databasePath, "/tmp/s.sqlite");
    EXPECT_EQ(line->config.trackerCredential, "Y3JlZA==");
    EXPECT_EQ(line->config.translateKey, "k-1:fx");

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--port", "65536"}, {"--port", "x"}, {"--port"}, {"--credential", "c"}}) {
        EXPECT_FALSE(ParseServicesCommandLine(bad, lookup, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
    const auto relays =
        ParseServicesCommandLine({"--relay", "127.0.0.1:27000-27100", "--relay", "10.0.0.2:5-5"}, {}, error);
    ASSERT_TRUE(relays) << error;
    ASSERT_EQ(relays->config.relays.size(), 2u);
    EXPECT_EQ(relays->config.relays[0].ip, "127.0.0.1");
    EXPECT_EQ(relays->config.relays[0].portMin, 27000);
    EXPECT_EQ(relays->config.relays[0].portMax, 27100);
    EXPECT_EQ(relays->config.relays[1].portMin, 5);
    for (const std::string bad : {"127.0.0.1:27100-27000", "127.0.0.1:0-5", "127.0.0.1:1-70000", "host:1-2",
                                  "127.0.0.1:27000", "127.0.0.1", "127.0.0.1:a-b", "::1:1-2"})
        EXPECT_FALSE(ParseServicesCommandLine({"--relay", bad}, {}, error)) << bad;
    const auto defaults = ParseServicesCommandLine({}, {}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->config.databasePath, ":memory:");
    EXPECT_TRUE(defaults->config.trackerCredential.empty());
    EXPECT_TRUE(defaults->config.minClientVersion.empty()) << "the client's own version";

    const auto minimum = ParseServicesCommandLine({"--min-version", "3.0"}, {}, error);
    ASSERT_TRUE(minimum) << error;
    EXPECT_EQ(minimum->config.minClientVersion, "3.0");
    for (const std::string bad : {"3", "3.x", "", "\"3.0\""})
        EXPECT_FALSE(ParseServicesCommandLine({"--min-version", bad}, {}, error)) << bad;

    const auto grants =
        ParseServicesCommandLine({"--event-character", "e-1", "--badge-grant", "106:1800000000000"}, {}, error);
    ASSERT_TRUE(grants) << error;
    EXPECT_EQ(grants->config.eventCharacterIds, std::vector<std::string>{"e-1"});
    EXPECT_EQ(grants->config.badgeGrantsUntilMs.at(106), 1800000000000);
    for (const std::string bad : {"106", ":5", "106:", "x:5", "106:5x"})
        EXPECT_FALSE(ParseServicesCommandLine({"--badge-grant", bad}, {}, error)) << bad;

    const auto ranks = ParseServicesCommandLine({"--trust-rank", "ABC123:2", "--trust-rank", "DEF:200"}, {}, error);
    ASSERT_TRUE(ranks) << error;
    EXPECT_EQ(ranks->config.trustRanks, (std::map<std::string, int>{{"ABC123", 2}, {"DEF", 200}}));
    for (const std::string bad : {"ABC", ":2", "ABC:", "ABC:x", "ABC:256", "ABC:-1"})
        EXPECT_FALSE(ParseServicesCommandLine({"--trust-rank", bad}, {}, error)) << bad;
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST(ServicesCommandLineTest, BattleRoyaleSettings) {
    std::string error;
    const auto line = ParseServicesCommandLine(
        {"--bots", "5", "--br-lobby-wait", "30", "--br-min-players", "2", "--br-seats-per-ship", "4",
         "--br-reward-character", "robo", "--br-round-seconds", "8"},
        {}, error);
    ASSERT_TRUE(line) << error;
    const BattleRoyaleSettings& br = line->config.battleRoyale;
    EXPECT_EQ(br.bots, 5);
    EXPECT_EQ(br.lobbyWaitSeconds, 30);
    EXPECT_EQ(br.minPlayers, 2);
    EXPECT_EQ(br.seatsPerShip, 4);
    EXPECT_EQ(br.roundSeconds, 8);
    EXPECT_EQ(br.rewardCharacterId, "robo");
    EXPECT_TRUE(line->config.Validate());
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--bots", "-1"},
                                                                                     {"--bots", "63"},
                                                                                     {"--br-lobby-wait", "0"},
                                                                                     {"--br-seats-per-ship", "256"},
                                                                                     {"--br-round-seconds", "0"},
                                                                                     {"--br-min-players", "2x"}}) {
        EXPECT_FALSE(ParseServicesCommandLine(bad, {}, error)) << bad[0] << " " << bad[1];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ServicesCommandLineTest, CouponsCreatorsAndThePartnerKey) {
    const EnvironmentLookup lookup = [](const std::string& name) -> std::optional<std::string> {
        if (name == "SCRIVORA_PARTNER_KEY") return "pk_partner_0123456789abcdef0123456789abcdef";
        return std::nullopt;
    };
    std::string error;
    const auto line = ParseServicesCommandLine(
        {"--coupon", "SPRING 26=a,b", "--creator", "ADA=Ada Draws=http://x/l.png?s=1", "--creator", "BOB=Bob"}, lookup,
        error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->config.couponGrants.at("SPRING 26"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(line->config.partnerMembers.at("ADA").name, "Ada Draws");
    EXPECT_EQ(line->config.partnerMembers.at("ADA").logoImage, "http://x/l.png?s=1");
    EXPECT_EQ(line->config.partnerMembers.at("BOB").logoImage, "");
    EXPECT_EQ(line->config.partnerSharedKey, "pk_partner_0123456789abcdef0123456789abcdef");
    for (const char* bad : {"=a", "CODE", "CODE="})
        EXPECT_FALSE(ParseServicesCommandLine({"--coupon", bad}, lookup, error)) << bad;
}

}  // namespace
}  // namespace scrivora
