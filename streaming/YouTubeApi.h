#pragma once
// The parts of the YouTube Data API (v3) the YouTube chat connection uses: the own live
// broadcasts, the own channels, the paged live-chat message lists with their polling
// interval, and inserting a chat message; with the readers of their JSON answers (outside
// input: they never throw, refuse what is not the answer, and skip a message they cannot
// read). Endpoints and the app's OAuth client are settings.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/HttpClient.h"

namespace scrivora {

struct YouTubeSettings {
    std::string apiBaseUrl = "https://www.googleapis.com";                      // SCRIVORA_YOUTUBE_API_URL
    std::string authorizeUrl = "https://accounts.google.com/o/oauth2/v2/auth";  // SCRIVORA_YOUTUBE_AUTH_URL
    std::string tokenUrl = "https://oauth2.googleapis.com/token";               // SCRIVORA_YOUTUBE_TOKEN_URL
    std::string clientId;      // SCRIVORA_YOUTUBE_CLIENT_ID; empty: signing in is refused
    std::string clientSecret;  // SCRIVORA_YOUTUBE_CLIENT_SECRET (an installed app's: not a real secret)

    static YouTubeSettings FromEnvironment(const std::function<const char*(const char*)>& get);
};

struct YouTubeBroadcast {
    std::string id;
    bool hasSnippet = false;
    std::string liveChatId;
    std::optional<std::chrono::system_clock::time_point> actualEndTime;
};

struct YouTubeChannel {
    std::string id;
    std::string title;
};

struct YouTubeChatMessage {
    std::string type;                                                  // "textMessageEvent", "superChatEvent", ...
    std::optional<std::chrono::system_clock::time_point> publishedAt;  // parsed with its offset
    std::string publishedText;                                         // as sent
    std::string displayMessage;
    std::string authorChannelId;
    std::string authorName;
    bool authorIsChatOwner = false;
};

struct YouTubeChatPage {
    std::vector<YouTubeChatMessage> messages;
    std::string nextPageToken;
    std::optional<std::int64_t> pollingIntervalMillis;
};

// RFC 3339 date-times ("2029-12-31T23:59:59.123456+01:00", "...Z") of the years 1900 to 2200;
// nothing when malformed.
std::optional<std::chrono::system_clock::time_point> ParseRfc3339(std::string_view text);

std::optional<std::vector<YouTubeBroadcast>> ParseBroadcastList(std::string_view body, std::string* error = nullptr);
std::optional<std::vector<YouTubeChannel>> ParseChannelList(std::string_view body, std::string* error = nullptr);
std::optional<YouTubeChatPage> ParseChatPage(std::string_view body, std::string* error = nullptr);

// The API client object of one signed-in user: requests carry the access token.
class YouTubeApi {
public:
    YouTubeApi(platform::HttpClient& http, YouTubeSettings settings, std::string accessToken);

    using BroadcastsDone = std::function<void(std::optional<std::vector<YouTubeBroadcast>>)>;
    using ChannelsDone = std::function<void(std::vector<YouTubeChannel>)>;
    // A reply (parsed), or nothing when no reply came; `failed` when the request was refused.
    using ChatPageDone = std::function<void(std::optional<YouTubeChatPage> page, bool failed)>;

    platform::HttpRequestHandle ListMyBroadcasts(BroadcastsDone done);
    // Never fails: a refused request gives the channels read so far (none).
    platform::HttpRequestHandle ListMyChannels(ChannelsDone done);
    platform::HttpRequestHandle ListChatMessages(const std::string& liveChatId, const std::string& pageToken,
                                                 ChatPageDone done);
    platform::HttpRequestHandle InsertChatMessage(const std::string& liveChatId, const std::string& text,
                                                  std::function<void(bool ok, const std::string& error)> done);

private:
    platform::HttpRequest Authorised(platform::HttpRequest request) const;

    platform::HttpClient& http_;
    YouTubeSettings settings_;
    std::string accessToken_;
};

}  // namespace scrivora
