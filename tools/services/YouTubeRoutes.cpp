// The YouTube Data API stand-in (state in YouTubeStandIn.h), in the API's own forms:
// - GET /youtube/v3/liveBroadcasts?part=snippet,contentDetails&mine=true
// - GET /youtube/v3/channels?part=snippet&mine=true
// - GET /youtube/v3/liveChat/messages?liveChatId&part=snippet,authorDetails&pageToken: the
//   messages after the page token, the next page token and the polling interval
// - POST /youtube/v3/liveChat/messages?part=snippet: a message of the channel's owner
// each with "Authorization: Bearer <token>"; and Google's installed-app OAuth:
// - GET /o/oauth2/v2/auth: signs the test user in at once and redirects to the loopback
//   address with a code ("outcome=deny" plays a refusal); S256 challenges only
// - POST /token: the code exchange, which checks the PKCE verifier, the client and the
//   redirect address.
#include <httplib.h>

#include <charconv>

#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"
#include "tools/services/LoopbackReturnAddress.h"
#include "tools/services/ServiceRoutes.h"
#include "tools/services/YouTubeStandIn.h"

namespace scrivora {

namespace {

using platform::Json;

// The nested error object is the form of the data routes. Token answers with a flat "error" string
// instead, as OAuth clients expect, so the two must not be swapped.
void ApiError(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(platform::DumpJson(Json{{"error", {{"code", status}, {"message", message}}}}),
                         "application/json");
}

// Writes the 401 reply itself, so a handler must return at once on false and leave the response
// alone.
bool Authorised(const httplib::Request& request, httplib::Response& response, const YouTubeStandIn& youtube) {
    const std::string header = request.get_header_value("Authorization");
    // rfind with position 0 tests only the start of the header, and 7 is the length of "Bearer "
    // with its blank. A missing header reads as empty and is refused before the token is looked
    // at.
    if (header.rfind("Bearer ", 0) != 0 || !youtube.TokenValid(header.substr(7))) {
        ApiError(response, 401, "Request had invalid authentication credentials.");
        return false;
    }
    return true;
}

// The query parameters are not read: every request gets all broadcasts with the same fields.
void Broadcasts(const httplib::Request& request, httplib::Response& response, const YouTubeStandIn& youtube) {
    if (!Authorised(request, response, youtube)) return;
    Json items = Json::array();
    for (const auto& [id, chat] : youtube.Broadcasts()) {
        Json snippet = {{"title", "Live " + id}, {"liveChatId", chat}, {"channelId", youtube.Settings().channelId}};
        // The key is present only for an ended broadcast, so a client can tell a live one by its
        // absence.
        if (const auto ended = youtube.EndOf(id)) snippet["actualEndTime"] = *ended;
        items.push_back({{"kind", "youtube#liveBroadcast"}, {"id", id}, {"snippet", snippet}});
    }
    response.set_content(platform::DumpJson(Json{{"kind", "youtube#liveBroadcastListResponse"}, {"items", items}}),
                         "application/json");
}

void Channels(const httplib::Request& request, httplib::Response& response, const YouTubeStandIn& youtube) {
    if (!Authorised(request, response, youtube)) return;
    const Json item = {{"kind", "youtube#channel"},
                       {"id", youtube.Settings().channelId},
                       {"snippet", {{"title", youtube.Settings().channelTitle}}}};
    // The inner braces around item make an array of one element, since the list form needs an
    // array even for a single channel.
    response.set_content(platform::DumpJson(Json{{"kind", "youtube#channelListResponse"}, {"items", {item}}}),
                         "application/json");
}

// The page token is the number of messages already delivered, written as decimal text. With 5
// messages a first call returns indexes 0 to 4 and the token "5"; after two more arrive, "5"
// returns indexes 5 and 6 and the token "7". This holds only while messages are appended and none
// is removed or moved.
void ListMessages(const httplib::Request& request, httplib::Response& response, YouTubeStandIn& youtube) {
    if (!Authorised(request, response, youtube)) return;
    const std::string chat = request.get_param_value("liveChatId");
    if (!youtube.HasChat(chat)) return ApiError(response, 404, "liveChatNotFound");
    // Counted before the page token is checked, so a call with a bad token counts too, while one
    // without a valid login or for an unknown chat does not.
    youtube.CountList(chat);
    // Fetched once, so that the items and the next page token below describe the same state.
    const auto messages = youtube.Messages(chat);
    std::size_t from = 0;
    const std::string token = request.get_param_value("pageToken");
    if (!token.empty()) {
        const auto [end, problem] = std::from_chars(token.data(), token.data() + token.size(), from);
        // The whole token must be a number: "5x", " 5", "-1" and a value too large for std::size_t
        // are refused. A token equal to the message count is valid and gives an empty page, the
        // normal case when nothing new was said.
        if (problem != std::errc() || end != token.data() + token.size() || from > messages.size())
            return ApiError(response, 400, "pageTokenInvalid");
    }
    Json items = Json::array();
    for (std::size_t i = from; i < messages.size(); ++i) {
        const auto& m = messages[i];
        Json snippet = {{"type", m.type},
                        {"liveChatId", chat},
                        {"authorChannelId", m.authorChannelId},
                        {"publishedAt", m.publishedAt},
                        {"hasDisplayContent", !m.text.empty()},
                        {"displayMessage", m.text}};
        // The detail blocks depend on the type. A message of another type carries only the common
        // fields above.
        if (m.type == "textMessageEvent") snippet["textMessageDetails"] = {{"messageText", m.text}};
        // The amount is the same for every Super Chat; only the comment comes from the message.
        if (m.type == "superChatEvent")
            snippet["superChatDetails"] = {{"amountDisplayString", "$5.00"}, {"userComment", m.text}};
        items.push_back({{"kind", "youtube#liveChatMessage"},
                         {"id", m.id},
                         {"snippet", snippet},
                         {"authorDetails",
                          {{"channelId", m.authorChannelId},
                           {"displayName", m.authorName},
                           {"isChatOwner", m.owner},
                           {"profileImageUrl", "https://yt.invalid/16.jpg"}}}});
    }
    Json page = {{"kind", "youtube#liveChatMessageListResponse"},
                 {"nextPageToken", std::to_string(messages.size())},
                 {"items", items}};
    // Without a set interval the key is left out of the page rather than sent as null or 0.
    if (const auto interval = youtube.PollingInterval()) page["pollingIntervalMillis"] = *interval;
    response.set_content(platform::DumpJson(page), "application/json");
}

// A body that is not JSON, lacks a snippet or has no text ends up as an empty chat or text, so the
// single check below refuses them all.
void InsertMessage(const httplib::Request& request, httplib::Response& response, YouTubeStandIn& youtube) {
    if (!Authorised(request, response, youtube)) return;
    const auto body = platform::ParseJson(request.body);
    // The pointer refers into body, which must outlive it. Since body is const, indexing a missing
    // key is not allowed and contains has to be asked first.
    const Json* snippet = body && body->is_object() && body->contains("snippet") ? &(*body)["snippet"] : nullptr;
    const std::string chat = snippet ? platform::JsonGet<std::string>(*snippet, "liveChatId").value_or("") : "";
    std::string text;
    if (snippet && snippet->contains("textMessageDetails"))
        text = platform::JsonGet<std::string>((*snippet)["textMessageDetails"], "messageText").value_or("");
    // An unknown chat is a 400 here, as part of an invalid message, whereas ListMessages answers
    // 404 for it.
    if (!youtube.HasChat(chat) || text.empty()) return ApiError(response, 400, "invalid liveChatMessage");
    YouTubeStandIn::Message m;
    // The time is the same for every message posted here, so their order comes from their position
    // in the chat and not from this field.
    m.publishedAt = "2030-01-01T00:00:00+00:00";
    m.authorChannelId = youtube.Settings().channelId;
    m.authorName = youtube.Settings().channelTitle;
    m.text = text;
    // Becomes "isChatOwner" in ListMessages, which lets a client recognise its own messages when
    // polling returns them.
    m.owner = true;
    youtube.AddMessage(chat, m);
    response.set_content(platform::DumpJson(Json{{"kind", "youtube#liveChatMessage"}}), "application/json");
}

// The client and the return address are checked first and fail with a plain 400. Nothing is
// redirected until the address has passed, so a refusal is never sent to an address that was not
// accepted.
void Authorize(const httplib::Request& request, httplib::Response& response, YouTubeStandIn& youtube) {
    const std::string redirect = request.get_param_value("redirect_uri");
    // A missing parameter reads as an empty string. Without the first test, an unset client id
    // would match a request that names none.
    if (youtube.Settings().clientId.empty() || request.get_param_value("client_id") != youtube.Settings().clientId)
        return ReplyError(response, 400, "invalid_client");
    if (!IsLoopbackReturnAddress(redirect)) return ReplyError(response, 400, "redirect_uri_mismatch");
    if (request.get_param_value("response_type") != "code" ||
        request.get_param_value("code_challenge_method") != "S256" || request.get_param_value("code_challenge").empty())
        return ReplyError(response, 400, "invalid_request: code flow with an S256 challenge only");
    // The parameter arrives decoded and has to be encoded again, or a state of "a&b" would split
    // into two parameters. The client compares it with the one it sent.
    const std::string state = platform::UrlEncode(request.get_param_value("state"));
    // Keeps a query that the return address already has: "/cb" continues with "?code=" and
    // "/cb?x=1" with "&code=".
    const char joiner = redirect.find('?') == std::string::npos ? '?' : '&';
    response.status = 302;
    // Returns before IssueCode, so a refused sign-in leaves no code behind.
    if (request.get_param_value("outcome") == "deny") {
        response.set_header("Location", redirect + joiner + "error=access_denied&state=" + state);
        return;
    }
    // The challenge and the return address are handed over with the code, because Token later
    // passes the verifier and the address to ExchangeCode for comparison.
    const std::string code = youtube.IssueCode(request.get_param_value("code_challenge"), redirect);
    response.set_header("Location", redirect + joiner + "code=" + platform::UrlEncode(code) + "&state=" + state +
                                        "&scope=" + platform::UrlEncode(request.get_param_value("scope")));
}

// The parameters come from the form body, which httplib parses into the same parameters as a query
// string.
void Token(const httplib::Request& request, httplib::Response& response, YouTubeStandIn& youtube) {
    const auto fail = [&response](const char* error) {
        response.status = 400;
        response.set_content(platform::DumpJson(Json{{"error", error}}), "application/json");
    };
    // Comes before ExchangeCode, so a request from the wrong client never reaches the code.
    if (request.get_param_value("client_id") != youtube.Settings().clientId || youtube.Settings().clientId.empty() ||
        request.get_param_value("client_secret") != youtube.Settings().clientSecret)
        return fail("invalid_client");
    if (request.get_param_value("grant_type") != "authorization_code") return fail("unsupported_grant_type");
    // Every reason for a failed exchange gives the same "invalid_grant", so the reply does not
    // tell which value was wrong.
    const auto token = youtube.ExchangeCode(request.get_param_value("code"), request.get_param_value("code_verifier"),
                                            request.get_param_value("redirect_uri"));
    if (!token) return fail("invalid_grant");
    // The access token is what Authorised expects after "Bearer ". No refresh token is sent, so a
    // client has to sign in again when the lifetime ends. The scope is fixed and does not depend
    // on the one asked for.
    response.set_content(platform::DumpJson(Json{{"access_token", *token},
                                                 {"expires_in", youtube.Settings().tokenLifetimeSeconds},
                                                 {"scope", "https://www.googleapis.com/auth/youtube"},
                                                 {"token_type", "Bearer"}}),
                         "application/json");
}

}  // namespace

void RegisterYouTubeRoutes(httplib::Server& server, RouteContext& context) {
    YouTubeStandIn* youtube = context.youtube;
    if (!youtube) return;
    server.Get("/youtube/v3/liveBroadcasts",
               [youtube](const httplib::Request& rq, httplib::Response& rs) { Broadcasts(rq, rs, *youtube); });
    server.Get("/youtube/v3/channels",
               [youtube](const httplib::Request& rq, httplib::Response& rs) { Channels(rq, rs, *youtube); });
    server.Get("/youtube/v3/liveChat/messages",
               [youtube](const httplib::Request& rq, httplib::Response& rs) { ListMessages(rq, rs, *youtube); });
    // Shares its path with the list route above; the HTTP method alone decides between reading and
    // posting.
    server.Post("/youtube/v3/liveChat/messages",
                [youtube](const httplib::Request& rq, httplib::Response& rs) { InsertMessage(rq, rs, *youtube); });
    server.Get("/o/oauth2/v2/auth",
               [youtube](const httplib::Request& rq, httplib::Response& rs) { Authorize(rq, rs, *youtube); });
    server.Post("/token", [youtube](const httplib::Request& rq, httplib::Response& rs) { Token(rq, rs, *youtube); });
}

}  // namespace scrivora
