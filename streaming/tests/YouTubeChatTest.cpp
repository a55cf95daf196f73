// The YouTube answers' readers on fixtures of the API's JSON, and which chat lines reach
// the hub: lines before the poll start, the owner's lines, blank lines and events other
// than text and Super Chat are dropped.
#include <gtest/gtest.h>

#include "streaming/YouTubeApi.h"
#include "streaming/YouTubeStreamingService.h"

namespace scrivora {
namespace {

using std::chrono::seconds;

// Each item tests one rule. The times sit close to the poll start: "a" is one second early, while
// "b" reads 01:00:01 at +01:00 and is therefore 00:00:01 in UTC, just after it. The last two
// entries are malformed and must not spoil the rest of the page.
constexpr const char* kPage = R"({
 "kind": "youtube#liveChatMessageListResponse", "nextPageToken": "GO8B", "pollingIntervalMillis": 5031,
 "items": [
  {"id": "a", "snippet": {"type": "textMessageEvent", "publishedAt": "2029-12-31T23:59:59.000000+00:00",
    "displayMessage": "too early"}, "authorDetails": {"channelId": "UC1", "displayName": "One", "isChatOwner": false}},
  {"id": "b", "snippet": {"type": "textMessageEvent", "publishedAt": "2030-01-01T01:00:01.12345+01:00",
    "displayMessage": "!gravity"}, "authorDetails": {"channelId": "UC1", "displayName": "One", "isChatOwner": false}},
  {"id": "c", "snippet": {"type": "superChatEvent", "publishedAt": "2030-01-01T00:00:02Z",
    "displayMessage": "lighthouse"}, "authorDetails": {"channelId": "UC2", "displayName": "Two"}},
  {"id": "d", "snippet": {"type": "newSponsorEvent", "publishedAt": "2030-01-01T00:00:03Z",
    "displayMessage": "Two is a member"}, "authorDetails": {"channelId": "UC2", "displayName": "Two"}},
  {"id": "e", "snippet": {"type": "messageDeletedEvent", "publishedAt": "2030-01-01T00:00:03Z",
    "displayMessage": "deleted"}, "authorDetails": {"channelId": "UC3", "displayName": "Three"}},
  {"id": "f", "snippet": {"type": "textMessageEvent", "publishedAt": "2030-01-01T00:00:04Z",
    "displayMessage": "Vote now!"}, "authorDetails": {"channelId": "UC0", "displayName": "Host", "isChatOwner": true}},
  {"id": "g", "snippet": {"type": "textMessageEvent", "publishedAt": "2030-01-01T00:00:05Z",
    "displayMessage": "   "}, "authorDetails": {"channelId": "UC1", "displayName": "One"}},
  {"id": "h", "snippet": {"type": "textMessageEvent", "publishedAt": "not a time",
    "displayMessage": "no time"}, "authorDetails": {"channelId": "UC1", "displayName": "One"}},
  {"id": "i"},
  7
 ]})";

// Midnight UTC at the start of 2030, in whole days; it converts to finer clock times without loss.
const auto kPollStart = std::chrono::sys_days(std::chrono::year(2030) / 1 / 1);

TEST(YouTubeChat, KeepsTextAndSuperChatsFromViewersSincePollStart) {
    const auto page = ParseChatPage(kPage);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->nextPageToken, "GO8B");
    EXPECT_EQ(page->pollingIntervalMillis, 5031);
    // Parsing does not filter: "a" to "h" all come through, even "h" with its unreadable time.
    // Dropping lines is left to KeptMessages.
    EXPECT_EQ(page->messages.size(), 8u);  // the item without a snippet and the number are skipped
    const auto kept = YouTubeStreamingService::KeptMessages(*page, kPollStart);
    // Leaves "b" and "c": "a" is early, "d" and "e" are other events, "f" is the owner's, "g" is
    // blank, and "h" falls to the epoch, long before the start. Without a start, "a" and "h" come
    // back, which makes four.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Type, Platform::YouTube);
    EXPECT_EQ(kept[0].UserID, "UC1");
    EXPECT_EQ(kept[0].Nick, "One");
    EXPECT_EQ(kept[0].Msg, "!gravity");
    // "+01:00" is taken into account: one second and a fraction after the poll start.
    EXPECT_EQ(kept[0].Timestamp, kPollStart + seconds(1) + std::chrono::microseconds(123450));
    EXPECT_EQ(kept[1].Msg, "lighthouse");
    // Without a poll start nothing is too early, but a line without a readable time is at
    // the epoch.
    EXPECT_EQ(YouTubeStreamingService::KeptMessages(*page, std::nullopt).size(), 4u);
}

TEST(YouTubeChat, ReadsBroadcastsAndChannelsAndRefusesOtherAnswers) {
    const auto broadcasts = ParseBroadcastList(R"({"items":[
        {"id":"b1","snippet":{"liveChatId":"chat1"}},
        {"id":"b2","snippet":{"liveChatId":"chat2","actualEndTime":"2030-01-01T10:00:00Z"}},
        {"id":"b3"}]})");
    ASSERT_TRUE(broadcasts);
    ASSERT_EQ(broadcasts->size(), 3u);
    EXPECT_EQ((*broadcasts)[0].liveChatId, "chat1");
    EXPECT_FALSE((*broadcasts)[0].actualEndTime);
    EXPECT_TRUE((*broadcasts)[1].actualEndTime);
    // A broadcast without a snippet stays in the list with a flag, unlike a chat item without one,
    // which is skipped.
    EXPECT_FALSE((*broadcasts)[2].hasSnippet);
    const auto channels = ParseChannelList(R"({"items":[{"id":"UC0","snippet":{"title":"Host"}},{"snippet":{}}]})");
    ASSERT_TRUE(channels);
    // The second entry has no id and an empty snippet; it is left out without failing the whole
    // list.
    ASSERT_EQ(channels->size(), 1u);
    EXPECT_EQ((*channels)[0].title, "Host");
    // Empty text, a top level that is not an object, items that are not an array, and text that is
    // not JSON. All are refused as a whole, and the error text is optional, as the broadcast call
    // shows.
    for (const char* body : {"", "[]", R"({"items":{}})", R"({"items":5})", "<html>"}) {
        std::string error;
        EXPECT_FALSE(ParseChatPage(body, &error)) << body;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(ParseBroadcastList(body));
    }
    // An empty list is a valid answer, not a failure: it means only that there are no new lines.
    EXPECT_TRUE(ParseChatPage(R"({"items":[]})"));
}

TEST(YouTubeChat, Rfc3339Times) {
    EXPECT_EQ(ParseRfc3339("2030-01-01T00:00:00Z"), kPollStart);
    // The offset is subtracted: 19:00:00.5 at -05:00 is 00:00:00.5 UTC on the next day, half a
    // second after the poll start.
    EXPECT_EQ(ParseRfc3339("2029-12-31T19:00:00.5-05:00"), kPollStart + std::chrono::milliseconds(500));
    // Among these are a time without a zone, 30 February, a point without digits, hour 24, an
    // offset without its colon and a trailing character. The years 1015 and 9999 are well formed
    // but refused as well; a 64-bit count of nanoseconds from 1970 reaches only from about 1677 to
    // 2262.
    for (const char* bad : {"", "2030-01-01", "2030-01-01T00:00:00", "2030-02-30T00:00:00Z", "2030-01-01T00:00:00.Z",
                            "2030-01-01T24:00:00Z", "2030-01-01T00:00:00+0100", "2030-01-01T00:00:00Zx",
                            "1015-01-01T00:00:00Z", "9999-01-01T00:00:00Z"})
        EXPECT_FALSE(ParseRfc3339(bad)) << bad;
}

}  // namespace
}  // namespace scrivora
