// The challenge records byte for byte, the answer's transformation, and the port draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/challenge/ChallengeConnectionHandler.h"
#include "net/challenge/ChallengeRecords.h"
#include "testsupport/core/LogCapture.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"

namespace scrivora {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ChallengeRecordsTest, HandshakeIsStringThenTwoLittleEndianInts) {
    ChallengerHandshakeMsg handshake;
    handshake.PlayfabTitleUserId = "ab";
    handshake.ClientVersionMajor = 2;
    handshake.ClientVersionMinor = 1022;
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    handshake.WriteTo(*writer);
    // The writer was opened with a send option, yet the expected bytes hold only the payload: with
    // false the array leaves out what comes before the record.
    const Bytes bytes = writer->ToByteArray(false);
    // The string is its length, 2, and then its characters. 1022 is 0x3FE, so its low byte FE
    // comes first, then 03 and two zero bytes.
    EXPECT_EQ(bytes, (Bytes{2, 'a', 'b', 2, 0, 0, 0, 0xFE, 0x03, 0, 0}));

    // Reading the same bytes back proves that ReadFrom takes the fields in the order WriteTo puts
    // them.
    PooledReader reader(MessageReader::Get(bytes));
    ChallengerHandshakeMsg read;
    read.ReadFrom(*reader);
    EXPECT_EQ(read.PlayfabTitleUserId, "ab");
    EXPECT_EQ(read.ClientVersionMajor, 2);
    EXPECT_EQ(read.ClientVersionMinor, 1022);
}

TEST(ChallengeRecordsTest, ChallengeAndResponseAreOneTaggedString) {
    PooledWriter writer = GetPooledWriter(SendOption::None);
    ChallengeMessages::ChallengeMsg challenge;
    challenge.ChallengeVal = "Hi";
    // The expected bytes pin the tags as Challenge 0 and Response 1. Each length is 3, the packed
    // length byte plus two characters, so it counts neither the tag nor itself.
    writer->StartMessage(static_cast<std::uint8_t>(ChallengeMessages::ChallengeMessageTags::Challenge));
    challenge.WriteTo(*writer);
    writer->EndMessage();
    ChallengeMessages::ChallengeResponse response;
    response.ResponseVal = "Uv";
    writer->StartMessage(static_cast<std::uint8_t>(ChallengeMessages::ChallengeMessageTags::Response));
    response.WriteTo(*writer);
    writer->EndMessage();
    // Each message: int16 length, tag, then the packed string.
    EXPECT_EQ(writer->ToByteArray(false), (Bytes{3, 0, 0, 2, 'H', 'i', 3, 0, 1, 2, 'U', 'v'}));
}

TEST(ChallengeRecordsTest, AnswerTurnsLettersAndDigitsAndKeepsTheLength) {
    // Letters move 13 places within their own case and digits move 5 places: x becomes k and 7
    // becomes 2. Both are half of their alphabets of 26 and 10, which is why a second pass undoes
    // the first.
    const struct {
        std::string challenge, answer;
    } cases[] = {
        {"", ""},
        {"abcxyz", "nopklm"},
        {"ABCXYZ", "NOPKLM"},
        {"0123456789", "5678901234"},
        {"a-b c!", "n-o p!"},
        {"\xC3\xA4x\xE2\x82\xAC", "\xC3\xA4k\xE2\x82\xAC"},  // "äx€": the non-ASCII characters stay
    };
    for (const auto& c : cases) {
        ChallengeMessages::ChallengeMsg challenge;
        challenge.ChallengeVal = c.challenge;
        EXPECT_EQ(challenge.CreateResponseVal(), c.answer) << c.challenge;
        // The same transformation on both sides: applied twice it gives the challenge back.
        challenge.ChallengeVal = c.answer;
        EXPECT_EQ(challenge.CreateResponseVal(), c.challenge);
    }
}

TEST(ChallengeRecordsTest, PortIsDrawnFromTheHalfOpenRange) {
    // A refused endpoint gives -1, which is no valid port, so a refusal fails the port checks
    // below instead of passing unnoticed.
    const auto draw = [](std::pair<std::int32_t, std::int32_t> ports) {
        std::shared_ptr<ChallengeConnectionHandler> handler;
        const bool ok = ChallengeConnectionHandler::TryGetInstance({"127.0.0.1", ports}, {}, handler);
        return ok ? static_cast<int>(handler->TargetIPEndPoint.Port) : -1;
    };
    // Equal bounds would be an empty half-open range; they are accepted and mean exactly that one
    // port.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(draw({40000, 40000}), 40000);
    bool sawFirst = false, sawLast = false;
    // If the ten ports are equally likely, 400 draws miss a given one with a chance of 0.9 to the
    // power 400, about 5e-19, so the check for both ends does not fail by bad luck.
    for (int i = 0; i < 400; ++i) {
        const int port = draw({40000, 40010});
        ASSERT_GE(port, 40000);
        ASSERT_LT(port, 40010);
        sawFirst |= port == 40000;
        sawLast |= port == 40009;
    }
    EXPECT_TRUE(sawFirst && sawLast);
}

TEST(ChallengeRecordsTest, BadHostsAndRangesAreRefusedWithTheFailureLine) {
    testsupport::ScopedLogCapture log;
    // One case each for a host name, an IPv6 address, a range that runs backwards, port zero and
    // an upper bound beyond 65535. The expected line names the lower bound as the port.
    const struct {
        ChallengeEndPoint endpoint;
        std::string linePrefix;
    } cases[] = {
        {{"localhost", {27000, 27000}}, "D:[SkiffChallenger]Failure to connect to localhost:27000:\n"},
        {{"::1", {27000, 27000}}, "D:[SkiffChallenger]Failure to connect to ::1:27000:\n"},
        {{"127.0.0.1", {27010, 27000}}, "D:[SkiffChallenger]Failure to connect to 127.0.0.1:27010:\n"},
        {{"127.0.0.1", {0, 0}}, "D:[SkiffChallenger]Failure to connect to 127.0.0.1:0:\n"},
        {{"127.0.0.1", {65535, 70000}}, "D:[SkiffChallenger]Failure to connect to 127.0.0.1:65535:\n"},
    };
    for (const auto& c : cases) {
        // Emptied for each case so that the line checked below comes from this endpoint and not
        // from the one before.
        log.Clear();
        std::shared_ptr<ChallengeConnectionHandler> handler;
        EXPECT_FALSE(ChallengeConnectionHandler::TryGetInstance(c.endpoint, {}, handler)) << c.endpoint.ToString();
        EXPECT_EQ(handler, nullptr);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; the text after the line break is left open.
        EXPECT_EQ(log.Single().rfind(c.linePrefix, 0), 0u) << log.Single();
    }
}

TEST(ChallengeRecordsTest, EndPointTextForm) {
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ((ChallengeEndPoint{"203.0.113.9", {27100, 27110}}.ToString()), "203.0.113.9:(27100, 27110)");
}

}  // namespace
}  // namespace scrivora
