// The YouTube Data API calls the chat uses, answers read as outside input with bounded lists and
// plausible times.
#include "streaming/YouTubeApi.h"

#include <charconv>

#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"
#include "streaming/StreamingSettingsText.h"

namespace scrivora {

namespace {

using platform::Json;

// Authorised puts this limit on the requests built below, so a silent server cannot keep a caller
// waiting without end.
constexpr auto kTimeout = std::chrono::seconds(10);
// A page holds a few hundred messages at most; a larger list is not the API's answer.
constexpr std::size_t kMaxItems = 2000;

// Fills the optional error text and gives the empty result in one step, so a reader can refuse an
// answer with a single return. A null error is fine.
std::nullopt_t Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

// The "items" list of an answer; nothing when the body is no object or "items" no list.
std::optional<Json> Items(std::string_view body, std::string* error) {
    // On success the whole object is returned with "items" sure to be an array, which lets the
    // list readers index it without checking again. A missing "items" becomes an empty list, so an
    // answer without entries reads as zero entries and not as a failure. A list of 2000 entries
    // passes, one of 2001 is refused.
    auto json = platform::ParseJson(body, error, platform::JsonParseLimits{32});
    if (!json) return std::nullopt;
    if (!json->is_object()) return Fail(error, "not a JSON object");
    const auto items = json->find("items");
    if (items == json->end()) {
        (*json)["items"] = Json::array();
    } else if (!items->is_array() || items->size() > kMaxItems) {
        return Fail(error, "items is not a list");
    }
    return json;
}

// Null stands for both "not an object" and "no such key". The pointer refers into the parsed
// document, so it must not outlive that document.
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Takes the null that Member may give, so lookups can be chained: a missing parent, a missing key
// and a value that does not read as a string all end as an empty string.
std::string Text(const Json* object, const char* key) {
    return object ? platform::JsonGet<std::string>(*object, key).value_or("") : std::string();
}

// Reads exactly count digits from position at; "2029" builds up as 2, 20, 202, 2029. The length
// check comes first because callers pass positions that may lie past the end. On failure out keeps
// its old value.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

}  // namespace

// The default addresses are in place before the reads. The slash is trimmed from the API base
// because the request paths appended to it start with one.
YouTubeSettings YouTubeSettings::FromEnvironment(const std::function<const char*(const char*)>& get) {
    YouTubeSettings settings;
    streaming_settings::Read(get, "SCRIVORA_YOUTUBE_API_URL", settings.apiBaseUrl);
    streaming_settings::Read(get, "SCRIVORA_YOUTUBE_AUTH_URL", settings.authorizeUrl);
    streaming_settings::Read(get, "SCRIVORA_YOUTUBE_TOKEN_URL", settings.tokenUrl);
    streaming_settings::Read(get, "SCRIVORA_YOUTUBE_CLIENT_ID", settings.clientId);
    streaming_settings::Read(get, "SCRIVORA_YOUTUBE_CLIENT_SECRET", settings.clientSecret);
    settings.apiBaseUrl = streaming_settings::WithoutTrailingSlash(settings.apiBaseUrl);
    return settings;
}

// Works in three steps: the fixed 19-character date and time, an optional fraction, then a
// required zone. "2029-12-31T23:59:59+01:00" gives 22:59:59 UTC on that day.
std::optional<std::chrono::system_clock::time_point> ParseRfc3339(std::string_view t) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The shortest accepted form is 19 characters plus "Z", hence 20. Testing the length first is
    // also what allows the separators to be indexed directly.
    if (t.size() < 20 || !Digits(t, 0, 4, year) || t[4] != '-' || !Digits(t, 5, 2, month) || t[7] != '-' ||
        !Digits(t, 8, 2, day) || (t[10] != 'T' && t[10] != 't') || !Digits(t, 11, 2, hour) || t[13] != ':' ||
        !Digits(t, 14, 2, minute) || t[16] != ':' || !Digits(t, 17, 2, second))
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t micros = 0;
    if (at < t.size() && t[at] == '.') {
        ++at;
        int digits = 0;
        // Scales any fraction to microseconds. ".5" reads 5 with one digit, and five
        // multiplications by ten make it 500000; ".1234567" keeps 123456 and drops the seventh
        // digit. Capping the digits taken also keeps a very long fraction from overflowing the
        // value.
        while (at < t.size() && t[at] >= '0' && t[at] <= '9') {
            if (digits < 6) micros = micros * 10 + (t[at] - '0');
            ++digits;
            ++at;
        }
        // A dot with no digit after it is malformed.
        if (digits == 0) return std::nullopt;
        for (int d = digits; d < 6; ++d) micros *= 10;
    }
    int offsetMinutes = 0;
    if (at < t.size() && (t[at] == 'Z' || t[at] == 'z')) {
        ++at;
    } else if (at < t.size() && (t[at] == '+' || t[at] == '-')) {
        int oh = 0, om = 0;
        // The colon's position is checked against the length before it is read. The sign stays at
        // position at, so the zone takes six characters: "+01:00" gives 60 minutes, "-05:30" gives
        // -330.
        if (!Digits(t, at + 1, 2, oh) || at + 3 >= t.size() || t[at + 3] != ':' || !Digits(t, at + 4, 2, om) ||
            oh > 23 || om > 59)
            return std::nullopt;
        offsetMinutes = (t[at] == '-' ? -1 : 1) * (oh * 60 + om);
        at += 6;
    } else {
        // A time without a zone is refused, as it would not name one instant.
        return std::nullopt;
    }
    // The clock's time points cover about 1678 to 2262; a chat time outside 1900 to 2200 is
    // not one.
    if (at != t.size() || year < 1900 || year > 2200 || month < 1 || month > 12 || day < 1 || hour > 23 ||
        minute > 59 || second > 60)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // The range checks above let 30 February through; the calendar check refuses it, leap years
    // included.
    if (!date.ok()) return std::nullopt;
    // The offset is subtracted to reach UTC. The minutes may turn negative and borrow from the day
    // before: 00:30 at +01:00 becomes -30 minutes, which is 23:30 on the previous day. A leap
    // second of 60 rolls into the next minute the same way.
    return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute - offsetMinutes) +
           std::chrono::seconds(second) + std::chrono::microseconds(micros);
}

// An entry without a snippet is kept and marked by hasSnippet, so the result still counts it; an
// entry that is no object is dropped.
std::optional<std::vector<YouTubeBroadcast>> ParseBroadcastList(std::string_view body, std::string* error) {
    const auto json = Items(body, error);
    if (!json) return std::nullopt;
    std::vector<YouTubeBroadcast> broadcasts;
    for (const Json& item : (*json)["items"]) {
        if (!item.is_object()) continue;
        YouTubeBroadcast b;
        b.id = Text(&item, "id");
        const Json* snippet = Member(item, "snippet");
        b.hasSnippet = snippet != nullptr && snippet->is_object();
        if (b.hasSnippet) {
            b.liveChatId = Text(snippet, "liveChatId");
            const std::string ended = Text(snippet, "actualEndTime");
            if (!ended.empty()) b.actualEndTime = ParseRfc3339(ended);
        }
        broadcasts.push_back(std::move(b));
    }
    return broadcasts;
}

// A channel without an id is left out, while one without a title stays with an empty title.
std::optional<std::vector<YouTubeChannel>> ParseChannelList(std::string_view body, std::string* error) {
    const auto json = Items(body, error);
    if (!json) return std::nullopt;
    std::vector<YouTubeChannel> channels;
    for (const Json& item : (*json)["items"]) {
        const std::string id = Text(&item, "id");
        if (id.empty()) continue;
        channels.push_back({id, Text(Member(item, "snippet"), "title")});
    }
    return channels;
}

// An absent or negative polling interval leaves the field empty, so the caller can tell "not
// given" from zero. An interval of 90000 becomes 60000.
std::optional<YouTubeChatPage> ParseChatPage(std::string_view body, std::string* error) {
    const auto json = Items(body, error);
    if (!json) return std::nullopt;
    YouTubeChatPage page;
    page.nextPageToken = Text(&*json, "nextPageToken");
    if (const auto interval = platform::JsonGet<std::int64_t>(*json, "pollingIntervalMillis");
        interval && *interval >= 0) {
        // An interval beyond a minute is not the API's; it is capped rather than obeyed.
        page.pollingIntervalMillis = std::min<std::int64_t>(*interval, 60000);
    }
    for (const Json& item : (*json)["items"]) {
        const Json* snippet = Member(item, "snippet");
        if (!snippet || !snippet->is_object()) continue;  // not a message: skipped
        YouTubeChatMessage m;
        m.type = Text(snippet, "type");
        // The text is kept beside the parsed time, so a message whose time cannot be read still
        // carries what was sent.
        m.publishedText = Text(snippet, "publishedAt");
        m.publishedAt = ParseRfc3339(m.publishedText);
        m.displayMessage = Text(snippet, "displayMessage");
        const Json* author = Member(item, "authorDetails");
        m.authorChannelId = Text(author, "channelId");
        // The author block may be missing; the snippet then supplies the channel id, while the
        // name stays empty and the owner flag false.
        if (m.authorChannelId.empty()) m.authorChannelId = Text(snippet, "authorChannelId");
        m.authorName = Text(author, "displayName");
        if (author) m.authorIsChatOwner = platform::JsonGet<bool>(*author, "isChatOwner").value_or(false);
        page.messages.push_back(std::move(m));
    }
    return page;
}

// The token is fixed for the object's life, so a new sign-in needs a new object. The HTTP client
// is held by reference and must outlive this one.
YouTubeApi::YouTubeApi(platform::HttpClient& http, YouTubeSettings settings, std::string accessToken)
    : http_(http), settings_(std::move(settings)), accessToken_(std::move(accessToken)) {}

platform::HttpRequest YouTubeApi::Authorised(platform::HttpRequest request) const {
    request.WithTimeout(kTimeout);
    request.WithHeader("Authorization", "Bearer " + accessToken_);
    return request;
}

// Nothing means the request failed or the answer was unreadable; an empty list means the account
// has no broadcasts. The reply handler captures just the callback, not this object, so the object
// may be gone when the reply arrives.
platform::HttpRequestHandle YouTubeApi::ListMyBroadcasts(BroadcastsDone done) {
    const std::string url = settings_.apiBaseUrl +
                            "/youtube/v3/liveBroadcasts?part=" + platform::UrlEncode("snippet,contentDetails") +
                            "&mine=true";
    return http_.Send(Authorised(platform::HttpRequest::Get(url)),
                      [done = std::move(done)](const platform::HttpResponse& reply) {
                          if (!done) return;
                          if (!reply.Succeeded()) return done(std::nullopt);
                          done(ParseBroadcastList(reply.body));
                      });
}

platform::HttpRequestHandle YouTubeApi::ListMyChannels(ChannelsDone done) {
    const std::string url = settings_.apiBaseUrl + "/youtube/v3/channels?part=snippet&mine=true";
    return http_.Send(Authorised(platform::HttpRequest::Get(url)),
                      [done = std::move(done)](const platform::HttpResponse& reply) {
                          if (!done) return;
                          // A failed request and an unreadable answer both end as an empty list,
                          // so the caller has one case to handle.
                          auto channels = reply.Succeeded() ? ParseChannelList(reply.body) : std::nullopt;
                          done(channels.value_or(std::vector<YouTubeChannel>{}));
                      });
}

platform::HttpRequestHandle YouTubeApi::ListChatMessages(const std::string& liveChatId, const std::string& pageToken,
                                                         ChatPageDone done) {
    std::string url = settings_.apiBaseUrl +
                      "/youtube/v3/liveChat/messages?liveChatId=" + platform::UrlEncode(liveChatId) +
                      "&part=" + platform::UrlEncode("snippet,authorDetails") + "&profileImageSize=16";
    // A first request has no page token; an empty or all-space one is left out of the address.
    if (pageToken.find_first_not_of(' ') != std::string::npos) url += "&pageToken=" + platform::UrlEncode(pageToken);
    return http_.Send(Authorised(platform::HttpRequest::Get(url)),
                      [done = std::move(done)](const platform::HttpResponse& reply) {
                          if (!done) return;
                          // The missing reply must be tested before the general failure, or it
                          // would be reported as a refusal. The outcomes are: no reply gives
                          // nothing and false, a refusal or unreadable answer gives nothing and
                          // true, a page comes with false.
                          if (reply.statusCode == 0) return done(std::nullopt, false);  // no reply
                          if (!reply.Succeeded()) return done(std::nullopt, true);
                          auto page = ParseChatPage(reply.body);
                          if (!page) return done(std::nullopt, true);
                          done(std::move(page), false);
                      });
}

platform::HttpRequestHandle YouTubeApi::InsertChatMessage(const std::string& liveChatId, const std::string& text,
                                                          std::function<void(bool, const std::string&)> done) {
    // Building the body as JSON lets the serialiser escape quotes and line breaks in the player's
    // text.
    const Json body = {
        {"snippet",
         {{"liveChatId", liveChatId}, {"type", "textMessageEvent"}, {"textMessageDetails", {{"messageText", text}}}}}};
    const std::string url = settings_.apiBaseUrl + "/youtube/v3/liveChat/messages?part=snippet";
    return http_.Send(Authorised(platform::HttpRequest::Post(url, platform::DumpJson(body), "application/json")),
                      [done = std::move(done)](const platform::HttpResponse& reply) {
                          // The error text is passed on for a failure and is empty on success.
                          if (done) done(reply.Succeeded(), reply.Succeeded() ? std::string() : reply.error);
                      });
}

}  // namespace scrivora
