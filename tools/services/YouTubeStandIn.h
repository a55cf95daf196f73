#pragma once
// State of the YouTube stand-in: it stands for the YouTube Data API (v3) with Google's OAuth
// for installed apps. One test user owns a channel and live broadcasts, each with a live
// chat; tests add chatters' messages and end broadcasts; the chat's own inserts are kept
// as the owner's messages. Tokens come from the code flow with PKCE (YouTubeRoutes.cpp).
// Thread-safe: the HTTP threads and the test use it at once.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace scrivora {

struct YouTubeStandInSettings {
    std::string clientId;      // SCRIVORA_YOUTUBE_CLIENT_ID; empty: every sign-in is refused
    std::string clientSecret;  // SCRIVORA_YOUTUBE_CLIENT_SECRET
    std::string channelId = "UCscrivora0000000000000a";
    std::string channelTitle = "Scrivora Streamer";
    std::int64_t tokenLifetimeSeconds = 3600;
};

class YouTubeStandIn {
public:
    struct Message {
        std::string id;
        std::string type = "textMessageEvent";
        std::string publishedAt;  // RFC 3339, as the API sends it
        std::string authorChannelId;
        std::string authorName;
        std::string text;
        bool owner = false;
    };

    explicit YouTubeStandIn(YouTubeStandInSettings settings);
    const YouTubeStandInSettings& Settings() const { return settings_; }

    // Broadcasts of the user; `endedAt` (RFC 3339) marks an ended one.
    void AddBroadcast(const std::string& id, const std::string& liveChatId, const std::string& endedAt = "");
    void EndBroadcast(const std::string& id, const std::string& endedAt);
    void AddMessage(const std::string& liveChatId, Message message);
    // The reply's polling interval; nothing: the reply names none.
    void SetPollingInterval(std::optional<std::int64_t> millis);
    std::optional<std::int64_t> PollingInterval() const;
    // How often each chat's messages were listed.
    int ListCount(const std::string& liveChatId) const;
    std::vector<Message> Messages(const std::string& liveChatId) const;
    std::vector<std::pair<std::string, std::string>> Broadcasts() const;  // (id, chat id)
    std::optional<std::string> EndOf(const std::string& broadcastId) const;
    bool HasChat(const std::string& liveChatId) const;
    void CountList(const std::string& liveChatId);

    // OAuth: a code for the PKCE challenge, its exchange, and the token check.
    std::string IssueCode(const std::string& challenge, const std::string& redirectUri);
    // The access token, or nothing when the code is unknown, used, or the verifier or
    // redirect address does not match.
    std::optional<std::string> ExchangeCode(const std::string& code, const std::string& verifier,
                                            const std::string& redirectUri);
    bool TokenValid(const std::string& token) const;
    // A token of the user without the browser (tests that start signed in).
    std::string IssueToken();
    void RevokeAll();

private:
    struct Code {
        std::string challenge;
        std::string redirectUri;
    };
    YouTubeStandInSettings settings_;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> broadcasts_;
    std::map<std::string, std::string> ended_;
    std::map<std::string, std::vector<Message>> messages_;
    std::map<std::string, int> lists_;
    std::optional<std::int64_t> interval_ = 2000;
    std::map<std::string, Code> codes_;
    std::map<std::string, bool> tokens_;
    int nextId_ = 1;
};

}  // namespace scrivora
