// The profile routes as timed steps: each one builds its request, decodes the JSON answer and logs
// failures without the address (which may hold the ticket).
#include "account/ProfileConnector.h"

#include "account/PlayfabData.h"
#include "core/log/LogHelper.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/web/AwaitWebRequest.h"

namespace scrivora {

namespace {

using platform::HttpRequest;
using platform::HttpResponse;

// Also called when a request succeeded but its body could not be decoded, so the logged status
// separates the two cases where a step uses one message for both.
void LogFailed(const char* message, const HttpResponse& r) {
    // The request's address is left out: some routes carry the session ticket in it.
    LogHelper::LogFailedRequest(
        message, FailedRequestInfo{r.statusCode, platform::ToString(r.result), r.error, r.body, r.detail});
}

// The view points into the by-value `body`, which lives until the decoder returns. On false the
// callers drop `out`, so a half-filled message never reaches a callback.
template <class T>
bool Decode(std::string body, T& out) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    return static_cast<bool>(platform::proto::DecodeInto(std::span(bytes, body.size()), out));
}

// The string is built from an iterator pair, so its length comes from the encoded bytes and a zero
// byte in the message does not end the body early.
template <class T>
HttpRequest PostMessage(std::string url, const T& message) {
    const auto bytes = platform::proto::Encode(message);
    return HttpRequest::Post(std::move(url), std::string(bytes.begin(), bytes.end()), "application/octet-stream");
}

// Invoking an empty std::function throws std::bad_function_call, hence the test. The void result
// is what lets a coroutine write `co_return Call(...)`: the callback runs first, then the step
// ends.
template <class F, class... A>
void Call(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}

}  // namespace

ProfileConnector::ProfileConnector(platform::HttpClient& http, MakersServiceSettings settings,
                                   std::function<const PlayfabData*()> own)
    : http_(http), settings_(std::move(settings)) {
    // Assigned in the body because an entry in the initialiser list would replace the member's
    // default initialiser, which gives the hook its names.
    own_ = std::move(own);
}

// Asks the hook again on each call, so a request uses the identity of that moment. The strings are
// copies and stay usable after a suspension. With no record all three are empty, and the steps
// still send their request with them.
ProfileConnector::Own ProfileConnector::Me() const {
    const PlayfabData* own = own_();
    if (own == nullptr) return {};
    return {own->PlayfabTitleUserId, own->SessionTicket, own->PlayfabUserName};
}

// The route is appended as it stands, so it must already be valid in an address and begin with a
// slash. Parts are positional: Url("/chat", {"A", "7"}) gives the base address followed by
// "/chat/A/7", and swapping two parts still compiles but asks for something else.
std::string ProfileConnector::Url(const char* route, std::initializer_list<std::string> parts) const {
    std::string url = settings_.baseUrl + route;
    for (const auto& part : parts) url += "/" + PathSegment(part);
    return url;
}

std::string ProfileConnector::ChatText(const std::string& message) {
    const auto first = message.find_first_not_of(" \t\r\n");
    // Empty or all-blank input leaves here; otherwise `first` would be npos and substr would throw
    // std::out_of_range.
    if (first == std::string::npos) return {};
    const auto last = message.find_last_not_of(" \t\r\n");
    std::string text = message.substr(first, last - first + 1);
    // Count characters, not bytes: a cut never splits a UTF-8 sequence.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so only its first byte is counted: for
        // the pair C3 A9, C3 counts and A9 is skipped.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The post-increment compares the number of characters before this one. The 201st first
        // byte meets 200 and the cut falls just in front of it: 201 two-byte letters (402 bytes)
        // shrink to 400 bytes, while exactly 200 pass whole.
        if (characters++ == kMaxChatLength) return text.substr(0, i);
    }
    return text;
}

// Shows the shape most steps here follow: build the request from the current identity, wait once,
// then run exactly one of the two callbacks. The nick comes from Me(), so the invitation names the
// logged-in player.
platform::TimedStep ProfileConnector::Invite(std::string invitee, std::string lobbyCode, Done onOk, Done onFail) {
    auto request = HttpRequest::Get(Url("/invite", {invitee, Me().nick, lobbyCode}));
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (r.Succeeded()) co_return Call(onOk);
    LogFailed("Failed to invite", r);
    Call(onFail);
}

// There is no failure callback, so on a failed request or an unreadable answer only the log hears
// of it. The invitation passed on is a local of this step; a receiver that wants to keep it must
// copy it.
platform::TimedStep ProfileConnector::CheckInvite(std::string invitee, With<profile::Invitation> onRetrieved) {
    auto request = HttpRequest::Get(Url("/checkInvite", {invitee}));
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (!r.Succeeded()) co_return LogFailed("Failed to check invite", r);
    profile::Invitation invitation;
    if (!Decode(r.body, invitation)) co_return LogFailed("Failed to deserialize invitation", r);
    Call(onRetrieved, invitation);
}

// The answer is plain text, not an encoded message. A failed request is reported as Offline, so
// the receiver cannot tell an outage from an absent player.
platform::TimedStep ProfileConnector::GetChatStatus(std::string requesterId, With<profile::ChatStatus> onRetrieved) {
    auto request = HttpRequest::Get(Url("/chat/status", {requesterId}));
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (!r.Succeeded()) {
        LogFailed("Failed to get chat status", r);
        co_return Call(onRetrieved, profile::ChatStatus::Offline);
    }
    // The words are compared exactly, including case, so at most one of these calls runs; any
    // other text runs none.
    if (r.body == "Online") Call(onRetrieved, profile::ChatStatus::Online);
    if (r.body == "Offline") Call(onRetrieved, profile::ChatStatus::Offline);
    if (r.body == "DoNotDisturb") Call(onRetrieved, profile::ChatStatus::DoNotDisturb);
}

// The ticket comes from the caller, not from Me(). The status travels as its enum number, so
// DoNotDisturb ends the path in "/1", whereas GetChatStatus receives a word. The answer is
// discarded, and a failure is neither logged nor reported.
platform::TimedStep ProfileConnector::PollChatStatus(std::string requesterId, std::string sessionTicket,
                                                     profile::ChatStatus status) {
    auto request = HttpRequest::Get(
        Url("/chat/status/poll", {requesterId, sessionTicket, std::to_string(static_cast<std::int32_t>(status))}));
    co_await platform::AwaitWebRequest(http_, std::move(request));
}

platform::TimedStep ProfileConnector::SendChat(std::string targetUserID, std::string message) {
    const Own me = Me();
    // Trimming and cutting happen here, so the length limit holds whatever text the caller passes
    // in.
    auto request =
        PostMessage(Url("/chat"), profile::UserChatRequest{me.id, me.ticket, targetUserID, ChatText(message)});
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (!r.Succeeded()) LogFailed("Failed to send chat", r);
}

platform::TimedStep ProfileConnector::FetchChat(std::string to, With<std::vector<profile::UserChatLine>> onRetrieved) {
    const Own me = Me();
    // Uses find and not operator[], which would insert a zero entry for a partner merely asked
    // about; FetchChatOverview would then send that entry too. An unknown partner is asked for
    // from index 0.
    const auto known = lastIndices_.find(to);
    const std::uint64_t last = known == lastIndices_.end() ? 0 : known->second;
    auto request = HttpRequest::Get(Url("/chat", {me.id, me.ticket, to, std::to_string(last)}));
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    profile::ChatUpdateResponse answer;
    if (!r.Succeeded() || !Decode(r.body, answer)) co_return LogFailed("Failed to fetch chat", r);
    for (const auto& line : answer.ChatLines) {
        auto& stored = lastIndices_[to];
        stored = std::max(stored, line.Index);
    }
    // Called after the indices are updated, so a receiver that starts the next fetch from here
    // already asks from the new position.
    Call(onRetrieved, answer.ChatLines);
}

// Sends the whole index map so the service can compare it with its own. The indices are not
// changed by the answer, because the lines themselves have not been received yet; FetchChat alone
// advances them.
platform::TimedStep ProfileConnector::FetchChatOverview(
    With<std::map<std::string, std::uint64_t>> onNewMessagesRetrieved) {
    const Own me = Me();
    auto request = PostMessage(Url("/chat/overview"), profile::ChatUpdateRequest{me.id, me.ticket, lastIndices_});
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (!r.Succeeded()) co_return LogFailed("Failed to fetch chat overview", r);
    profile::ChatUpdateRequest answer;
    // An empty buffer is a valid protobuf message with default fields, so it is tested separately
    // to keep an empty body from passing as an answer. Neither case is logged.
    if (r.body.empty() || !Decode(r.body, answer)) co_return;
    Call(onNewMessagesRetrieved, answer.LatestChats);
}

// `onPrivate` runs for every failure, including a lost connection or an unreadable body, so it
// means that no profile can be shown and does not prove the profile is private.
platform::TimedStep ProfileConnector::GetProfile(std::string uid, With<profile::PlayerProfileResponse> onRetrieved,
                                                 Done onPrivate) {
    const Own me = Me();
    auto request = HttpRequest::Get(Url("/profile", {me.id, me.ticket, uid}));
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (!r.Succeeded()) {
        Call(onPrivate);
        co_return LogFailed("Failed to get profile", r);
    }
    profile::PlayerProfileResponse answer;
    if (!Decode(r.body, answer)) {
        LogFailed("Failed to deserialize profile", r);
        co_return Call(onPrivate);
    }
    Call(onRetrieved, answer);
}

platform::TimedStep ProfileConnector::GetMasterProfile(With<profile::PlayerProfileMasterResponse> onRetrieved,
                                                       Done onFail) {
    const Own me = Me();
    auto request = HttpRequest::Get(Url("/profile/master", {me.id, me.ticket}));
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (!r.Succeeded()) {
        LogFailed("Failed to get master profile", r);
        co_return Call(onFail);
    }
    std::unique_ptr<profile::PlayerProfileResponse> decoded;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.body.data());
    // DecodeNew creates the object itself, so the answer can decide between the plain and the
    // master type. Decoding into a ready-made base object could not hold the master's own fields.
    const bool ok = static_cast<bool>(platform::proto::DecodeNew(std::span(bytes, r.body.size()), decoded));
    // Null both when decoding failed and when the answer was only a plain profile, so one check
    // below covers the two. `decoded` owns the object, and the reference given to the receiver
    // ends with this step.
    const auto* master = ok ? dynamic_cast<const profile::PlayerProfileMasterResponse*>(decoded.get()) : nullptr;
    if (master == nullptr) {
        LogFailed("Failed to deserialize master profile", r);
        co_return Call(onFail);
    }
    Call(onRetrieved, *master);
}

platform::TimedStep ProfileConnector::UpdateProfile(profile::UpdatePlayerProfile req, Done onOk, Done onFail) {
    const Own me = Me();
    // Overwrites whatever identity the caller put in, so an update goes out under the logged-in
    // account. The nick in the message stays as the caller set it.
    req.PlayerTitleId = me.id;
    req.SessionTicket = me.ticket;
    auto request = PostMessage(Url("/profile"), req);
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (r.Succeeded()) co_return Call(onOk);
    LogFailed("Failed to update profile", r);
    Call(onFail);
}

// Sends the request exactly as given: a direct caller must fill in the identity, which the two
// helpers below take from Me().
platform::TimedStep ProfileConnector::ModifyRelationship(profile::RelationshipRequest req, Done onOk, Done onFail) {
    auto request = PostMessage(Url("/profile/friends/modify"), req);
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (r.Succeeded()) co_return Call(onOk);
    LogFailed("Failed to modify relationship", r);
    Call(onFail);
}

// Not a coroutine itself: the identity is read at the moment of the call, and the returned step is
// ModifyRelationship's. The message is filled by position, with the target's name left empty.
platform::TimedStep ProfileConnector::ModifyRelationshipById(
    std::string targetID, profile::RelationshipRequest::RelationshipModifier modifier, Done onOk, Done onFail) {
    const Own me = Me();
    return ModifyRelationship({me.id, me.ticket, me.nick, targetID, "", modifier}, std::move(onOk), std::move(onFail));
}

// Leaves the target id empty and fixes the kind to a friend request, so unfriending and blocking
// go through the id variant.
platform::TimedStep ProfileConnector::ModifyRelationshipByName(std::string targetName, Done onOk, Done onFail) {
    const Own me = Me();
    return ModifyRelationship(
        {me.id, me.ticket, me.nick, "", targetName, profile::RelationshipRequest::RelationshipModifier::FriendRequest},
        std::move(onOk), std::move(onFail));
}

platform::TimedStep ProfileConnector::GetFriendRequests(With<profile::FriendRequestList> onRetrieved) {
    const Own me = Me();
    auto request = HttpRequest::Get(Url("/profile/friends", {me.id, me.ticket}));
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (!r.Succeeded()) co_return LogFailed("Failed to get friend requests", r);
    profile::FriendRequestList list;
    if (!Decode(r.body, list)) co_return LogFailed("Failed to deserialize friend requests", r);
    Call(onRetrieved, list);
}

platform::TimedStep ProfileConnector::LikeArtbook(std::string artbookId, bool like, Done onOk, Done onFail) {
    const Own me = Me();
    // The message states the removal, so the flag is inverted: like = true sends RemoveLike =
    // false.
    auto request = PostMessage(Url("/profile/artbooks/like"), profile::LikeArtbook{me.id, me.ticket, artbookId, !like});
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (r.Succeeded()) co_return Call(onOk);
    LogFailed("Failed to like artbook", r);
    Call(onFail);
}

// Owner id and ticket must already be in the entry; unlike UpdateProfile, nothing is filled in
// here. On success the raw body is handed on as text, without decoding.
platform::TimedStep ProfileConnector::UploadSingleArtbookEntry(profile::ArtbookEntry req, With<std::string> onOk,
                                                               Done onFail) {
    auto request = PostMessage(Url("/artbook/single"), req);
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (r.Succeeded()) co_return Call(onOk, r.body);
    LogFailed("Failed to upload single artbook entry", r);
    Call(onFail);
}

platform::TimedStep ProfileConnector::UploadArtbook(profile::Artbook req, Done onOk, Done onFail) {
    auto request = PostMessage(Url("/artbook"), req);
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (r.Succeeded()) co_return Call(onOk);
    LogFailed("Failed to upload artbook", r);
    Call(onFail);
}

platform::TimedStep ProfileConnector::FetchArtbookById(std::string id, With<profile::Artbook> onRetrieved,
                                                       Done onFail) {
    auto request = HttpRequest::Get(Url("/artbook", {id}));
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    profile::Artbook book;
    // The short circuit skips decoding when the request failed, since that body need not be an
    // artbook.
    if (!r.Succeeded() || !Decode(r.body, book)) {
        LogFailed("Failed to fetch artbook by id", r);
        co_return Call(onFail);
    }
    Call(onRetrieved, book);
}

// Common tail of the four list queries, which differ in request and log text. `failure` is a bare
// pointer read after the wait, so it must outlive the step; the callers pass string literals.
platform::TimedStep ProfileConnector::Artbooks(HttpRequest request, const char* failure,
                                               With<std::vector<profile::Artbook>> onRetrieved, Done onFail) {
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    profile::ArtbooksContainer books;
    if (!r.Succeeded() || !Decode(r.body, books)) {
        LogFailed(failure, r);
        co_return Call(onFail);
    }
    Call(onRetrieved, books.Artbooks);
}

// No paging position is kept in this class: the caller supplies the bound for each page, here and
// in GetNewestArtbooks.
platform::TimedStep ProfileConnector::GetHottestArtbooks(std::uint32_t lastMaxHotness,
                                                         With<std::vector<profile::Artbook>> onRetrieved, Done onFail) {
    return Artbooks(HttpRequest::Get(Url("/artbook/hot", {std::to_string(lastMaxHotness)})),
                    "Failed to get hottest artbooks", std::move(onRetrieved), std::move(onFail));
}

platform::TimedStep ProfileConnector::GetNewestArtbooks(std::int64_t lastDate,
                                                        With<std::vector<profile::Artbook>> onRetrieved, Done onFail) {
    return Artbooks(HttpRequest::Get(Url("/artbook/new", {std::to_string(lastDate)})), "Failed to get newest artbooks",
                    std::move(onRetrieved), std::move(onFail));
}

// The criteria travel as an encoded body, so this query is a POST although it only reads a list.
platform::TimedStep ProfileConnector::GetFilteredArtbooks(profile::ArtbookRequest req,
                                                          With<std::vector<profile::Artbook>> onRetrieved,
                                                          Done onFail) {
    return Artbooks(PostMessage(Url("/artbook/filtered"), req), "Failed to get filtered artbooks",
                    std::move(onRetrieved), std::move(onFail));
}

platform::TimedStep ProfileConnector::GetOwnerArtbooks(std::string ownerId,
                                                       With<std::vector<profile::Artbook>> onRetrieved, Done onFail) {
    return Artbooks(HttpRequest::Get(Url("/artbook/owner", {ownerId})), "Failed to get owner artbooks",
                    std::move(onRetrieved), std::move(onFail));
}

platform::TimedStep ProfileConnector::DeleteArtbookById(std::string id, Done onOk, Done onFail) {
    const Own me = Me();
    // Order matters: the artbook's id first, then the account's id and ticket.
    auto request = HttpRequest::Delete(Url("/artbook", {id, me.id, me.ticket}));
    const auto r = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (r.Succeeded()) co_return Call(onOk);
    LogFailed("Failed to delete artbook", r);
    Call(onFail);
}

}  // namespace scrivora
