// Reading traceroute output: canned Windows, macOS and Linux runs, the final hop found
// from the last line, the average of the probe times, and the summaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/diagnostics/TraceRouteLog.h"

namespace scrivora {
namespace {

// Checks the parser on literal input, without running a command. The first test feeds whole
// outputs through ParseLog and compares every field of the result; the others pin GetAvgTime's
// handling of odd texts, the two summary texts and the length limit on hop lines. The tests share
// no state, so each one can run alone.
TEST(TraceRouteLogTest, CannedOutputsOfEachPlatform) {
    struct Case {
        const char* name;
        std::string ip;
        std::vector<std::string> lines;
        bool success;
        int hops;
        int avg;
    };
    // Averages come from whole milliseconds and drop the remainder. Windows: 12 and 15 give 27 / 2
    // = 13. macOS: 20.456 and 22.789 count as 20 and 22, so 42 / 2 = 21. Linux hop 10: 12 + 15 +
    // 14 = 41, and 41 / 3 = 13. Loopback: three times 0. In the failing cases hops and average
    // keep their default 0.
    const Case cases[] = {
        {"windows",
         "192.0.2.1",
         {"", "Tracing route to 192.0.2.1 over a maximum of 30 hops", "", "  1     1 ms     1 ms     2 ms  10.0.0.1",
          "  2     *        *        *     Request timed out.", "  3    12 ms    15 ms     *     192.0.2.1", "",
          "Trace complete."},
         true,
         3,
         13},
        {"macos",
         "192.0.2.1",
         {"traceroute to 192.0.2.1 (192.0.2.1), 64 hops max, 52 byte packets",
          " 1  router.lan (10.0.0.1)  1.234 ms  1.101 ms  1.050 ms", " 2  * * *",
          " 3  gw.example (192.0.2.1)  20.456 ms  22.789 ms *"},
         true,
         3,
         21},
        {"linux, hop number two wide",
         "192.0.2.1",
         {"traceroute to 192.0.2.1 (192.0.2.1), 30 hops max, 60 byte packets",
          " 9  edge.example (198.51.100.9)  9.100 ms  9.200 ms  9.300 ms",
          "10  gw.example (192.0.2.1)  12.100 ms  15.900 ms  14.000 ms"},
         true,
         10,
         13},
        {"linux, loopback",
         "127.0.0.1",
         {"traceroute to 127.0.0.1 (127.0.0.1), 30 hops max, 60 byte packets",
          " 1  localhost (127.0.0.1)  0.018 ms  0.006 ms  0.005 ms"},
         true,
         1,
         0},
        {"target never reached: the last line naming it is the header",
         "192.0.2.1",
         {"traceroute to 192.0.2.1 (192.0.2.1), 30 hops max, 60 byte packets",
          " 1  router.lan (10.0.0.1)  1.234 ms  1.101 ms  1.050 ms", " 2  * * *", " 3  * * *"},
         false,
         0,
         0},
        {"the address only inside a longer one",
         "10.0.0.1",
         {" 1  h (10.0.0.12)  1.000 ms  1.000 ms  1.000 ms"},
         false,
         0,
         0},
        {"no output", "192.0.2.1", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteResult result = TraceRouteLog::ParseLog(c.ip, c.lines);
        EXPECT_EQ(result.IP, c.ip);
        EXPECT_EQ(result.Success, c.success);
        EXPECT_EQ(result.NrOfHops, c.hops);
        EXPECT_EQ(result.AvgTimeMs, c.avg);
        // The whole output is kept on failure too, and an empty first line still adds its line
        // break.
        std::string joined;
        for (std::size_t i = 0; i < c.lines.size(); ++i) joined += (i ? "\n" : "") + c.lines[i];
        EXPECT_EQ(result.LogText, joined);
    }
}

TEST(TraceRouteLogTest, AverageOfTheProbeTimes) {
    struct Case {
        std::vector<std::string> pings;
        int avg;
    };
    // Only texts that read as whole numbers count: " 7 " is trimmed to 7, while "x7" and "7x" are
    // left out. "+5" and "-5" make 0 / 2, as "+-5" does not count. 2147483647 + 1 wraps to
    // -2147483648, halved to -1073741824.
    const Case cases[] = {
        {{"12", "15", "*"}, 13},
        {{"*", "*", "*"}, TraceRouteLog::NO_AVG_PING_VALUE},
        {{}, 99999},
        {{" 7 ", "x7", "7x", ""}, 7},
        {{"+5", "-5", "+-5"}, 0},
        {{"2147483647", "1"}, -1073741824},  // the sum wraps at 32 bits
        {{"2147483648"}, 99999},             // not a 32-bit integer
    };
    for (const Case& c : cases)
        EXPECT_EQ(TraceRouteLog::GetAvgTime(c.pings), c.avg) << ::testing::PrintToString(c.pings);
}

TEST(TraceRouteLogTest, Summaries) {
    RouteResult result{"192.0.2.1", true, 3, 13, "line 1\nline 2"};
    EXPECT_EQ(result.GetRouteSummary(), "[192.0.2.1] Success: true! NrOfHops: 3, AvgTime: 13ms");
    EXPECT_EQ(result.ToString(), "[192.0.2.1] Success: true! NrOfHops: 3, AvgTime: 13ms\n\nline 1\nline 2");
    // The hop count and average are still set, yet the failure text leaves them out.
    result.Success = false;
    EXPECT_EQ(result.GetRouteSummary(), "[192.0.2.1] Success: false!");
}

TEST(TraceRouteLogTest, OverlongLinesAreNotMatched) {
    // The line has the macOS form and names the address, so only its length, over 4000 bytes
    // against a limit of 512, makes it fail.
    const std::string line = " 1  h (192.0.2.1)  1.000 ms" + std::string(4000, ' ') + " 1.000 ms";
    EXPECT_FALSE(TraceRouteLog::ParseLog("192.0.2.1", {line}).Success);
}

}  // namespace
}  // namespace scrivora
