// Per-match transport statistics and their summary text, and the connection log prefix.
#include <gtest/gtest.h>

#include "net/relay/SkiffLogger.h"
#include "net/relay/SkiffStatLogger.h"
#include "testsupport/core/LogCapture.h"
#include "transport/ConnectionStatistics.h"

namespace scrivora {
namespace {

TEST(SkiffStatLoggerTest, EmptyHistory) {
    // With no match recorded, the text keeps its header line and then says so. The space before
    // the header's newline is part of the expected text.
    EXPECT_EQ(SkiffStatLogger().GetSummary(), "Skiff Connection Stats: \nMatch history empty.\n");
}

TEST(SkiffStatLoggerTest, DisconnectsOfOneMatchAddUpInFirstAddedOrder) {
    SkiffStatLogger stats;
    // Match 12 is added three times: 100 + 50, 80 + 20 and 3 + 1 give 150, 100 and 4, and the
    // nullopt adds nothing. Match 5 stays second, so the lines follow the first add and are not
    // sorted by id.
    stats.AddStats(12, SkiffStatLogger::Stats(100, 80, 3));
    stats.AddStats(5, SkiffStatLogger::Stats(1, 2, 0));
    stats.AddStats(12, SkiffStatLogger::Stats(50, 20, 1));
    stats.AddStats(12, std::nullopt);  // a disconnect found on resume
    EXPECT_EQ(stats.GetSummary(),
              "Skiff Connection Stats: \n"
              "MatchId: 12 [Total Received: 150, Total Sent: 100, Had to resend: 4]\n"
              "MatchId: 5 [Total Received: 1, Total Sent: 2, Had to resend: 0]\n");
}

TEST(SkiffStatLoggerTest, StatsOfAConnection) {
    ConnectionStatistics statistics;
    statistics.LogReliableReceive(10, 13);
    statistics.LogUnreliableReceive(4, 5);
    statistics.LogPingReceive(3);  // pings are not messages
    statistics.LogPacketSend(20);
    statistics.LogMessageResent();
    // Messages are counted, not bytes: one reliable and one unreliable receive make 2, whatever
    // their sizes.
    EXPECT_EQ(SkiffStatLogger::Stats::FromConnection(statistics), SkiffStatLogger::Stats(2, 1, 1));
}

TEST(SkiffLoggerTest, PrefixesAndLevels) {
    testsupport::ScopedLogCapture capture;
    SkiffLogger logger;
    logger.WriteInfo("info");
    logger.WriteWarning("warn");
    logger.WriteError("error");
    logger.WriteTrace("trace");
    logger.WriteVerbose("verbose");
    std::lock_guard lock(capture.recorder->mutex);
    // Five writes leave three lines, as trace and verbose are not captured. The ASSERT ends the
    // test on a wrong size, before the indexes below could run past the end.
    ASSERT_EQ(capture.recorder->lines.size(), 3u);
    EXPECT_NE(capture.recorder->lines[0].find("[Connection] info"), std::string::npos);
    // WriteInfo is captured at Debug level.
    EXPECT_EQ(capture.recorder->levels[0], LogLevel::Debug);
    EXPECT_EQ(capture.recorder->levels[1], LogLevel::Warning);
    EXPECT_EQ(capture.recorder->levels[2], LogLevel::Error);
}

TEST(SkiffLoggerTest, AClientsLoggerCarriesItsName) {
    testsupport::ScopedLogCapture capture;
    SkiffLogger("bot1").WriteWarning("lost");
    std::lock_guard lock(capture.recorder->mutex);
    ASSERT_EQ(capture.recorder->lines.size(), 1u);
    EXPECT_NE(capture.recorder->lines[0].find("[Connection] [bot1] lost"), std::string::npos);
}

}  // namespace
}  // namespace scrivora
