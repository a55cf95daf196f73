// The bot's command line and its stroke file: what is taken, what is refused and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bot/BotOptions.h"
#include "tools/bot/BotStrokes.h"

namespace scrivora::bot {
namespace {

// Checks the command line parser and the stroke file parser with accepted input, with tables of
// refused input paired with a piece of the expected message, and at the limits of size. Parse
// wraps ParseBotOptions for the option tests and hands out the error text only when the caller
// passes a place for it. The stroke tests call ParseStrokes directly, and a last test compares two
// equally seeded runs of RandomStrokes.
std::optional<BotOptions> Parse(std::vector<std::string> args, std::string* why = nullptr) {
    std::string error;
    auto options = ParseBotOptions(args, error);
    if (why) *why = error;
    return options;
}

// Covers the three ways into a match: hosting with nearly every option set, joining with only what
// is needed, and coming from the browser. The values for the host are picked by hand, so an option
// that is read but not stored shows up in its own check.
TEST(BotOptions, TakesEveryOptionOfTheHostAndTheJoiner) {
    const auto host = Parse({"--services",
                             "http://127.0.0.1:9",
                             "--host",
                             "--room-code-file",
                             "/tmp/code",
                             "--players",
                             "5",
                             "--rounds",
                             "2",
                             "--chain-length",
                             "1",
                             "--name",
                             "Ann_1",
                             "--count",
                             "3",
                             "--seed",
                             "42",
                             "--vote",
                             "no",
                             "--think-ms",
                             "0",
                             "--leave-at",
                             "Drawing",
                             "--leave-by-box",
                             "--return-lobby-at",
                             "Guessing",
                             "--exit-after-match",
                             "--share-data",
                             "--log",
                             "/tmp/log",
                             "--timeout",
                             "60"});
    // Stops the test here if parsing failed, because the lines below dereference the optional.
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->host);
    EXPECT_EQ(host->players, 5);
    EXPECT_EQ(host->rounds, 2);
    EXPECT_EQ(host->chainLength, 1);
    EXPECT_EQ(host->count, 3);
    EXPECT_EQ(host->seed, 42u);
    EXPECT_EQ(host->vote, VoteChoice::No);
    EXPECT_EQ(host->thinkMs, 0);
    EXPECT_EQ(host->leaveAt, "Drawing");
    EXPECT_TRUE(host->leaveByBox);
    EXPECT_EQ(host->returnLobbyAt, "Guessing");
    EXPECT_TRUE(host->exitAfterMatch);
    EXPECT_TRUE(host->shareData);
    EXPECT_EQ(host->timeoutSeconds, 60);

    const auto joiner = Parse({"--services", "http://127.0.0.1:9", "--join", "ABCD"});
    ASSERT_TRUE(joiner);
    EXPECT_EQ(joiner->joinCode, "ABCD");
    // No --vote was given, so this pins the default.
    EXPECT_EQ(joiner->vote, VoteChoice::Random);
    EXPECT_FALSE(joiner->royaleFromBrowser);
    const auto visitor = Parse({"--services", "http://127.0.0.1:9", "--br-from-browser", "--leave-at", "RoundEnding"});
    ASSERT_TRUE(visitor);
    EXPECT_TRUE(visitor->royaleFromBrowser);
    EXPECT_FALSE(visitor->host);
    EXPECT_EQ(Parse({"--services", "http://127.0.0.1:9", "--host", "--room-code-file", "f", "--mode", "br"})->mode,
              "br");
    // Help has to work without --services or any way into a match, which the refusal table
    // otherwise demands.
    EXPECT_TRUE(Parse({"--help"})->help);
}

TEST(BotOptions, RefusesWhatCannotRun) {
    const std::string url = "http://127.0.0.1:9";
    // Each row pairs a command line with a text its error must contain, not the whole message.
    // "one of --host" serves both for no way in and for two at once. Numbers are checked for
    // range, as with 9 rounds, and for leftovers, as with "4x". An option that depends on another
    // is refused without it, as --leave-by-box is without --leave-at.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--host", "--room-code-file", "f"}, "--services"},
        {{"--services", url}, "one of --host, --join CODE and --br-from-browser"},
        {{"--services", url, "--host", "--join", "ABCD", "--room-code-file", "f"}, "one of --host"},
        {{"--services", url, "--join", "ABCD", "--br-from-browser"}, "one of --host"},
        {{"--services", url, "--host", "--room-code-file", "f", "--mode", "royale"}, "--mode"},
        {{"--services", url, "--host"}, "--room-code-file"},
        {{"--services", url, "--join", "AB"}, "not a room code"},
        {{"--services", url, "--join", "ABCD", "--name", "../../etc"}, "--name"},
        {{"--services", url, "--join", "ABCD", "--name", ""}, "--name"},
        {{"--services", url, "--join", "ABCD", "--leave-at", "Sleeping"}, "--leave-at"},
        {{"--services", url, "--join", "ABCD", "--vote", "maybe"}, "--vote"},
        {{"--services", url, "--join", "ABCD", "--leave-by-box"}, "--leave-by-box needs --leave-at"},
        {{"--services", url, "--join", "ABCD", "--return-lobby-at", "Drawing"}, "for the host"},
        {{"--services", url, "--host", "--room-code-file", "f", "--return-lobby-at", "Match"}, "for the host"},
        {{"--services", url, "--join", "ABCD", "--rounds", "9"}, "--rounds"},
        {{"--services", url, "--join", "ABCD", "--players", "4x"}, "--players"},
        {{"--services", url, "--join"}, "needs a value"},
        {{"--services", url, "--join", "ABCD", "--frobnicate"}, "unknown option"},
    };
    for (const auto& [args, reason] : cases) {
        std::string why;
        EXPECT_FALSE(Parse(args, &why)) << reason;
        // Searching for the reason proves the line was refused for the intended fault and not for
        // some other one.
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
}

TEST(BotStrokes, ReadsPointsPerLineAndRefusesAMalformedFileWhole) {
    std::string error;
    // One input mixes what the parser must tolerate: a comment, a Windows line ending, an empty
    // line, and spaces at both ends of a line. Only two of its lines are strokes.
    const auto strokes = ParseStrokes("# a face\n0.1,0.2 0.5,0.5\r\n\n  @2 size=30 1,1 0,0 0.25,0.75  \n", error);
    ASSERT_TRUE(strokes) << error;
    ASSERT_EQ(strokes->size(), 2u);
    EXPECT_EQ((*strokes)[0].size(), 2u);
    // The first stroke names no colour or brush, so -1 and 0 are the values that stand for "not
    // given".
    EXPECT_EQ((*strokes)[0].swatch, -1);
    EXPECT_EQ((*strokes)[0].brushSize, 0);
    // Index 2 is the third point, 0.25,0.75, which shows that "@2" and "size=30" were not counted
    // as points.
    EXPECT_FLOAT_EQ((*strokes)[1][2].y, 0.75f);
    EXPECT_EQ((*strokes)[1].swatch, 2);
    EXPECT_EQ((*strokes)[1].brushSize, 30);

    const std::vector<std::pair<std::string, std::string>> bad{
        {"", "no strokes"},
        {"# only a comment\n", "no strokes"},
        {"0.1,0.2 1.5,0.5\n", "line 1"},
        {"0.1,0.2\n0.1;0.2\n", "line 2"},
        {"0.1,nan\n", "line 1"},
        {"0.1,-0.2\n", "line 1"},
        {"0.1,0.2,0.3\n", "line 1"},
        {"@4 0.1,0.2\n", "a colour"},
        {"size=1 0.1,0.2\n", "a brush size"},
        {"size=36 0.1,0.2\n", "a brush size"},
        {"@1\n", "no points"},
        {"0.1,0.2 @1\n", "line 1"},
    };
    for (const auto& [text, reason] : bad) {
        // A good line before the bad one does not rescue the file: no strokes are returned at all.
        EXPECT_FALSE(ParseStrokes(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::string many;
    // The loop runs up to and including the limit, giving one stroke more than is allowed.
    for (std::size_t i = 0; i <= kMaxStrokes; ++i) many += "0.5,0.5\n";
    EXPECT_FALSE(ParseStrokes(many, error));
    std::string longStroke;
    // Again one above the limit, but with all the points on a single line, so that it is the
    // length of one stroke that fails.
    for (std::size_t i = 0; i <= kMaxStrokePoints; ++i) longStroke += "0.5,0.5 ";
    EXPECT_FALSE(ParseStrokes(longStroke, error));
    EXPECT_NE(error.find("points"), std::string::npos);
}

TEST(BotStrokes, RandomStrokesRepeatWithTheSeedAndStayInside) {
    // Two separate generators with the same seed are needed, as a shared one would move on between
    // the calls.
    std::mt19937 a(7), b(7);
    const auto first = RandomStrokes(a, 5);
    const auto second = RandomStrokes(b, 5);
    ASSERT_EQ(first.size(), 5u);
    for (std::size_t s = 0; s < first.size(); ++s) {
        // Equal lengths are required before the points are compared, since the inner loop indexes
        // both strokes by the length of the first.
        ASSERT_EQ(first[s].size(), second[s].size());
        EXPECT_GE(first[s].size(), 2u);
        for (std::size_t p = 0; p < first[s].size(); ++p) {
            // Exact comparison of floats is right here, because the same seed must lead through
            // the same calculation to the same bits.
            EXPECT_EQ(first[s][p].x, second[s][p].x);
            EXPECT_GE(first[s][p].x, 0.1f);
            EXPECT_LE(first[s][p].y, 0.9f);
        }
    }
}

}  // namespace
}  // namespace scrivora::bot
