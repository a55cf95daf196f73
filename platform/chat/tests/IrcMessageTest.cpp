// IRC line parsing on byte fixtures of the chat service's lines, and broken lines.
#include "platform/chat/IrcMessage.h"

#include <gtest/gtest.h>

#include "platform/chat/IrcChatClient.h"

namespace scrivora::platform {
namespace {

// Covers a tag with an empty value and one with an escaped space; the doubled backslash in the
// source is a single one in the line.
constexpr const char* kTaggedPrivmsg =
    "@badge-info=;badges=broadcaster/1;color=#FF0000;display-name=Viewer\\sOne;id=b3a1;mod=0;"
    "room-id=1001;tmi-sent-ts=1893456000123;user-id=4242 :viewer_one!viewer_one@viewer_one.tmi.twitch.tv "
    "PRIVMSG #streamer :!gravity please";

TEST(IrcMessage, TaggedChatLineGivesSenderIdTimeAndText) {
    const auto message = ParseIrcLine(std::string(kTaggedPrivmsg) + "\r\n");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->command, "PRIVMSG");
    EXPECT_EQ(message->SourceNick(), "viewer_one");
    EXPECT_EQ(message->Tag("display-name"), "Viewer One");
    // A tag present without a value must stay distinguishable from an absent one, which the next
    // check covers.
    EXPECT_EQ(message->Tag("badge-info"), "");
    EXPECT_FALSE(message->Tag("absent"));
    // The channel and the trailing text: the space inside "!gravity please" must not split it into
    // a third parameter.
    ASSERT_EQ(message->params.size(), 2u);
    const auto line = ChatLineFrom(*message);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->channel, "streamer");
    EXPECT_EQ(line->userId, "4242");
    EXPECT_EQ(line->login, "viewer_one");
    EXPECT_EQ(line->text, "!gravity please");
    EXPECT_FALSE(line->action);
    ASSERT_TRUE(line->sentAt);
    EXPECT_EQ(line->sentAt->time_since_epoch(), std::chrono::milliseconds(1893456000123));
}

TEST(IrcMessage, ActionLinesAreMarked) {
    // The literal is split after the control byte so that the A and C of ACTION are not read as
    // hex digits.
    const auto message = ParseIrcLine(
        "@user-id=7 :a!a@a PRIVMSG #s :\x01"
        "ACTION waves\x01");
    ASSERT_TRUE(message);
    const auto line = ChatLineFrom(*message);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->action);
    EXPECT_EQ(line->text, "waves");
    // Starts with the same control byte but not with the whole ACTION prefix.
    EXPECT_FALSE(CtcpActionText("\x01VERSION\x01"));
}

TEST(IrcMessage, CommandsWithoutTagsOrSource) {
    auto message = ParseIrcLine("PING :tmi.twitch.tv");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->command, "PING");
    EXPECT_EQ(message->Trailing(), "tmi.twitch.tv");
    message = ParseIrcLine(":tmi.twitch.tv 001 streamer :Welcome, GLHF!");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->command, "001");
    EXPECT_EQ(message->params, (std::vector<std::string>{"streamer", "Welcome, GLHF!"}));
    message = ParseIrcLine(":streamer!streamer@streamer.tmi.twitch.tv JOIN #streamer");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->params, std::vector<std::string>{"#streamer"});
    // A JOIN parses as a valid line, yet gives no chat line.
    EXPECT_FALSE(ChatLineFrom(*message));
}

TEST(IrcMessage, TagValuesEscapeBothWays) {
    // Holds all five characters that have an escape. NUL is left out, since escaping drops it and
    // the round trip would fail.
    const std::string raw = "a;b c\\d\r\ne";
    EXPECT_EQ(EscapeIrcTagValue(raw), "a\\:b\\sc\\\\d\\r\\ne");
    EXPECT_EQ(UnescapeIrcTagValue(EscapeIrcTagValue(raw)), raw);
    EXPECT_EQ(UnescapeIrcTagValue("x\\"), "x");
    EXPECT_EQ(UnescapeIrcTagValue("\\q"), "q");
}

TEST(IrcMessage, RefusesWhatIsNotALine) {
    // Each entry breaks one rule, among them empty tags, a missing key, a two-digit command,
    // sixteen parameters and a line five bytes over the limit. The case with a NUL passes its
    // length, 15, because the string would otherwise end there.
    const std::string cases[] = {
        "",
        "   ",
        "@ PRIVMSG #a :x",
        "@=v PRIVMSG #a :x",
        ": PRIVMSG #a :x",
        ":src",
        "PRIV-MSG #a",
        "12 #a",
        std::string("PRIVMSG #a :x\0y", 15),
        "PRIVMSG #a :x\ry",
        "CMD a b c d e f g h i j k l m n o p",
        "CMD :" + std::string(IrcLimits::kMaxLineBytes, 'x'),
    };
    for (const std::string& line : cases) {
        // Fresh for each case, so a reason left by an earlier line cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ParseIrcLine(line, &error)) << line.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
}

TEST(IrcMessage, SplitsFramesAndTimes) {
    // The lone "\r" between B and C becomes empty once stripped and is skipped.
    EXPECT_EQ(SplitIrcLines("A\r\nB\n\r\nC"), (std::vector<std::string_view>{"A", "B", "C"}));
    EXPECT_FALSE(ParseIrcMillis("-5"));
    EXPECT_FALSE(ParseIrcMillis("12x"));
    // Sixteen digits fail on length alone, while the thirteen below pass that check and are
    // refused by the latest-time limit.
    EXPECT_FALSE(ParseIrcMillis("9999999999999999"));
    EXPECT_FALSE(ParseIrcMillis("9999999999999"));  // after 2200: beyond the clock's range soon
    EXPECT_EQ(IrcSafeText("a\r\nJOIN #b"), "aJOIN #b");
}

}  // namespace
}  // namespace scrivora::platform
