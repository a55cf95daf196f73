// Tests room code validity, encoding and numbers, and gift records.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/core/LogCapture.h"
#include "lobby/GiftHistoryEntry.h"
#include "lobby/RoomCodeGenerator.h"

namespace scrivora {
namespace {

// Checks two text formats of the lobby. Room codes pass a loose validity rule, are escaped when
// they enter a URL path, and convert to and from a number under a stricter rule that takes capital
// letters alone. Gift records are split over a key holding milliseconds since a baseline and a
// JSON value holding the rest, and reading them back checks both halves.
TEST(RoomCodes, ValidityTable) {
    struct Case {
        std::string code;
        bool valid;
    };
    // The rule is four characters with no whitespace among them. Characters are counted and not
    // bytes: the last code takes five bytes in UTF-8 and still passes, while "%2F.." has five
    // characters and fails.
    const std::vector<Case> cases{{"ABCD", true},
                                  {"abcd", true},
                                  {"AB D", false},
                                  {"ABC", false},
                                  {"ABCDE", false},
                                  {"    ", false},
                                  {"", false},
                                  {"\t\t\t\t", false},
                                  // Path texts pass the loose rule; they are encoded into the URL.
                                  {"../x", true},
                                  {"%2F..", false},
                                  {"%2F.", true},
                                  {"ÄBCD", true}};
    for (const auto& c : cases) EXPECT_EQ(RoomCodeGenerator::IsValidRoomCode(c.code), c.valid) << c.code;
}

TEST(RoomCodes, CodesEnterThePathAsOneSegment) {
    EXPECT_EQ(RoomCodePathSegment("ABCD"), "ABCD");
    EXPECT_EQ(RoomCodePathSegment("../x"), "..%2Fx");
    // The percent sign itself is escaped, so decoding once gives back the typed text and not a
    // slash.
    EXPECT_EQ(RoomCodePathSegment("%2F.."), "%252F..");
    EXPECT_EQ(RoomCodePathSegment("a?b#"), "a%3Fb%23");
}

TEST(RoomCodes, NumbersBothWays) {
    struct Case {
        std::string code;
        std::int64_t number;
    };
    // Each letter fills one byte with A as 0, the first letter being the highest. BAAA is
    // therefore 1 shifted left by 24 bits, or 16777216, and ABCD has the bytes 0, 1, 2, 3.
    const std::vector<Case> cases{
        {"AAAA", 0}, {"BAAA", 16777216}, {"AAAZ", 25}, {"ZZZZ", 0x19191919}, {"ABCD", 0x00010203}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoomCodeGenerator::RoomCodeToLong(c.code), c.number) << c.code;
        std::string back;
        ASSERT_TRUE(RoomCodeGenerator::TryLongToRoomCode(c.number, back)) << c.code;
        EXPECT_EQ(back, c.code);
    }
    // The lower-case code is valid by the loose rule but has no number, so callers must handle a
    // missing result even for accepted codes.
    for (const std::string bad : {"abcd", "AB1D", "ABC", "ABCDE", "../x", "ÄBC"})
        EXPECT_FALSE(RoomCodeGenerator::RoomCodeToLong(bad).has_value()) << bad;
}

TEST(RoomCodes, ALetterBeyondZFailsWithTheErrorLine) {
    testsupport::ScopedLogCapture log;
    // Filled beforehand to show that a failed conversion clears the output.
    std::string code = "KEEP";
    EXPECT_FALSE(RoomCodeGenerator::TryLongToRoomCode(26, code));
    EXPECT_EQ(code, "");
    ASSERT_EQ(log.recorder->lines.size(), 1u);
    EXPECT_NE(log.recorder->lines[0].find("Got bad input to LongToRoomCode! Can't convert id 26 to roomCode"),
              std::string::npos);
    // Only the low 32 bits count.
    EXPECT_TRUE(RoomCodeGenerator::TryLongToRoomCode((std::int64_t{1} << 40) | 25, code));
    EXPECT_EQ(code, "AAAZ");
}

TEST(RoomCodes, RandomStringsUseTheChosenSets) {
    const auto letters = RoomCodeGenerator::RandomString(true, false, 4);
    ASSERT_EQ(letters.size(), 4u);
    for (char c : letters) EXPECT_TRUE(c >= 'A' && c <= 'Z') << letters;
    for (char c : RoomCodeGenerator::RandomString(false, true, 6)) EXPECT_TRUE(c >= '0' && c <= '9');
    // With neither set chosen there is nothing to draw from, so the requested length is ignored.
    EXPECT_EQ(RoomCodeGenerator::RandomString(false, false, 4), "");
}

TEST(GiftHistory, KeysTimesAndJson) {
    struct Case {
        std::int64_t ms;
        std::string key;
        std::chrono::sys_days day;
    };
    using namespace std::chrono;
    // One day is 86400000 ms, so the baseline is the start of 2024 and a negative value reaches
    // back into 2023.
    const std::vector<Case> cases{{0, "giftHistory__0", sys_days{year{2024} / 1 / 1}},
                                  {86400000, "giftHistory__86400000", sys_days{year{2024} / 1 / 2}},
                                  {-86400000, "giftHistory__-86400000", sys_days{year{2023} / 12 / 31}}};
    for (const auto& c : cases) {
        GiftHistoryEntry entry("sender", "item", false);
        // The inner catch checks the message and throws again, because the outer check needs to
        // see the exception too.
        EXPECT_THROW(
            {
                try {
                    (void)entry.TimeItWasSent();
                } catch (const std::logic_error& e) {
                    EXPECT_STREQ(e.what(), "The ms since baseline were not set");
                    throw;
                }
            },
            std::logic_error);
        entry.SetMsSinceBaseline(c.ms);
        EXPECT_EQ(entry.PlayfabKey(), c.key);
        EXPECT_EQ(entry.TimeItWasSent(), GiftHistoryEntry::Time(c.day));
    }
    GiftHistoryEntry entry(std::string(GiftHistoryEntry::SenderReservedMlbr), "hat", true);
    // The JSON leaves out the time, which is carried by the key.
    EXPECT_EQ(platform::DumpJson(entry.ToJson()), R"({"sPId":"tlvMLBR1%","iId":"hat","v":true})");
}

TEST(GiftHistory, ReadingUserDataChecksKeyAndValue) {
    const auto read = GiftHistoryEntry::FromUserData("giftHistory__86400000", R"({"sPId":"A1","iId":"hat","v":false})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->MsSinceBaseline(), 86400000);
    EXPECT_EQ(read->SenderPlayfabId, "A1");
    // A negative offset is accepted, and so is a value without the viewed flag.
    EXPECT_TRUE(GiftHistoryEntry::FromUserData("giftHistory__-5", R"({"sPId":"A","iId":"b"})"))
        << "any 64-bit number that fits";
    // The keys fail on the prefix, a missing number, trailing text and size. The largest 64-bit
    // value is refused too, although it parses. The last two rows have a good key but a sender of
    // the wrong type and text that is not JSON.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"gift__1", R"({"sPId":"A","iId":"b"})"},
             {"giftHistory__", R"({"sPId":"A","iId":"b"})"},
             {"giftHistory__12x", R"({"sPId":"A","iId":"b"})"},
             {"giftHistory__99999999999999999999", R"({"sPId":"A","iId":"b"})"},
             {"giftHistory__9223372036854775807", R"({"sPId":"A","iId":"b"})"},
             {"giftHistory__1", R"({"sPId":1,"iId":"b"})"},
             {"giftHistory__1", "not json"}})
        EXPECT_FALSE(GiftHistoryEntry::FromUserData(key, value)) << key << " " << value;
}

TEST(GiftHistory, EqualityIgnoresTheViewedFlag) {
    GiftHistoryEntry a("s", "i", false), b("s", "i", true), c("s", "j", false);
    // Equal times leave the field under test as the one difference.
    for (auto* e : {&a, &b, &c}) e->SetMsSinceBaseline(5);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_FALSE(a == c);
    GiftHistoryEntry later("s", "i", false);
    later.SetMsSinceBaseline(6);
    EXPECT_FALSE(a == later);
    struct Derived : GiftHistoryEntry {
        using GiftHistoryEntry::GiftHistoryEntry;
    };
    Derived d("s", "i", false);
    d.SetMsSinceBaseline(5);
    // Equals compares the contents alone, while the operator also wants the same class.
    EXPECT_TRUE(a.Equals(d));
    EXPECT_FALSE(a == d) << "another class is another kind of entry";
}

}  // namespace
}  // namespace scrivora
