// The word-list hub client: one timed-step request per operation, answers decoded as outside input.
#include "sketchbook/wordlists/WordlistHubConnector.h"

#include <span>

#include "app/reports/ReportWebCall.h"
#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/codec/TextEncoding.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/web/AwaitWebRequest.h"

namespace scrivora {
namespace {

// The answer's body as a T. An empty body fails too: the hub never answers a success of
// these routes without content, and a container without hits takes the failure path.
template <platform::proto::Record T>
bool DecodeAnswer(const std::string& body, T& result) {
    if (body.empty()) return false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    // Decoded into a local first, so a failure part of the way through leaves the caller's result
    // as it was.
    T decoded{};
    if (auto status = platform::proto::DecodeInto(std::span(bytes, body.size()), decoded); !status) {
        LogHelper::Warn("Deserialization error: " + status.Error());
        return false;
    }
    result = std::move(decoded);
    return true;
}

// Encoded bytes may contain zeros, so the string is built from the range and not from a C string.
template <platform::proto::Record T>
std::string EncodeBody(const T& message) {
    const platform::Bytes bytes = platform::proto::Encode(message);
    return std::string(bytes.begin(), bytes.end());
}

platform::HttpRequest JsonGet(std::string url) {
    return platform::HttpRequest::Get(std::move(url)).WithHeader("Content-Type", "application/json");
}

void LogFailed(const std::string& message, const platform::HttpResponse& response) {
    LogHelper::LogFailedRequest(message, FailedRequestOf(response));
}

// Both the status and the body must match. A 404 with another body, such as one for an unknown
// route, is an ordinary failure and must not make a caller believe its list was deleted.
bool IsGone(const platform::HttpResponse& response) { return response.statusCode == 404 && response.body == "ack"; }

// One request whose success is all that counts: `done` with the answer's body, else the
// failure logged and `failed`.
platform::TimedStep Acknowledged(platform::HttpClient& http, platform::HttpRequest request, std::string failure,
                                 std::function<void(const std::string& body)> done, std::function<void()> failed) {
    // The request, the message and the callbacks are by-value parameters, so they live in the
    // coroutine frame across this wait. The HTTP client is only a reference and must outlive the
    // step.
    const auto response = co_await platform::AwaitWebRequest(http, std::move(request));
    if (response.Succeeded()) {
        // The body is passed on undecoded. Whatever the status, a request that did not succeed
        // goes to `failed`; IsGone is not consulted here.
        if (done) done(response.body);
        co_return;
    }
    LogFailed(failure, response);
    if (failed) failed();
}

}  // namespace

// The one waiting search of a kind. Only the newest refused search is kept, so this is a slot and
// not a queue.
struct WordlistHubConnector::HeldSearch {
    WordlistRequest request;
    ContainerCallback onRetrieved;
    std::function<void()> onFail;
    // Goes up with each refused search. A waiting step remembers its own number and gives up when
    // the slot has moved on.
    std::uint64_t generation = 0;
    // False when nothing waits: at the start, once the held search is sent, or when a direct
    // search was accepted.
    bool held = false;
};

// Both slots exist from here on, so Search and SendHeldSearch dereference them without a null
// test.
WordlistHubConnector::WordlistHubConnector(WordlistHubDependencies dependencies)
    : d_(std::move(dependencies)),
      heldFiltered_(std::make_unique<HeldSearch>()),
      heldRecent_(std::make_unique<HeldSearch>()) {}

// Defined here because deleting the unique_ptr members needs the full HeldSearch type, which the
// header only declares.
WordlistHubConnector::~WordlistHubConnector() = default;

// ---- routes

std::string WordlistHubConnector::WordlistControllerRoute() const { return d_.baseUrl ? d_.baseUrl() : std::string(); }
// The time goes out as a plain decimal number: id "abc" and lastUpdate 42 give
// "/checkupdate/abc/42" after the base address.
std::string WordlistHubConnector::CheckUpdateRoute(const std::string& id, std::int64_t lastUpdate) const {
    return WordlistControllerRoute() + "/checkupdate/" + platform::UrlPathSegment(id) + "/" +
           std::to_string(lastUpdate);
}
std::string WordlistHubConnector::OwnListsRoute(const std::string& userId) const {
    return WordlistControllerRoute() + "/own/" + platform::UrlPathSegment(userId);
}
// The last segment carries the flag: id "abc" with increasePopularity true gives "/list/abc/1",
// otherwise "/list/abc/0".
std::string WordlistHubConnector::ListByIdRoute(const std::string& id, bool increasePopularity) const {
    return WordlistControllerRoute() + "/list/" + platform::UrlPathSegment(id) + "/" + (increasePopularity ? "1" : "0");
}
std::string WordlistHubConnector::FilteredListRoute() const { return WordlistControllerRoute() + "/filtered"; }
std::string WordlistHubConnector::RecentListRoute() const { return WordlistControllerRoute() + "/recent"; }
std::string WordlistHubConnector::StoreTempRoute() const { return WordlistControllerRoute() + "/temp"; }
// The user comes first here and in UnsubRoute, but second in UnpublishRoute. All are strings, so
// the compiler will not notice swapped arguments.
std::string WordlistHubConnector::SubRoute(const std::string& userId, const std::string& id) const {
    return WordlistControllerRoute() + "/sub/" + platform::UrlPathSegment(userId) + "/" + platform::UrlPathSegment(id);
}
std::string WordlistHubConnector::UnsubRoute(const std::string& userId, const std::string& id) const {
    return WordlistControllerRoute() + "/usub/" + platform::UrlPathSegment(userId) + "/" + platform::UrlPathSegment(id);
}
std::string WordlistHubConnector::UnpublishRoute(const std::string& id, const std::string& userId) const {
    return WordlistControllerRoute() + "/delete/" + platform::UrlPathSegment(id) + "/" +
           platform::UrlPathSegment(userId);
}
std::string WordlistHubConnector::PublishRoute() const { return WordlistControllerRoute() + "/create"; }
std::string WordlistHubConnector::UpdateRoute() const { return WordlistControllerRoute() + "/update"; }

// Asks for the identity on every call, so a ticket that changed since the last request is picked
// up. Without a ticket the header is left out rather than sent empty.
platform::HttpRequest WordlistHubConnector::ForPlayer(platform::HttpRequest request) const {
    const WordlistHubIdentity own = d_.identity ? d_.identity() : WordlistHubIdentity{};
    if (!own.sessionTicket.empty()) request.WithHeader(kTicketHeader, own.sessionTicket);
    return request;
}

// ---- operations

void WordlistHubConnector::CheckForUpdate(platform::Component& owner, const std::string& id, std::int64_t lastUpdate,
                                          ListCallback onUpdateFound, std::function<void()> onListDeleted) {
    // The lambda captures nothing on purpose. It is a temporary that is gone once StartStep's
    // statement ends, and a coroutine reads captures through the lambda object; parameters are
    // copied into the coroutine frame and survive the wait.
    owner.StartStep([](platform::HttpClient& http, std::string url, std::string id, ListCallback found,
                       std::function<void()> deleted) -> platform::TimedStep {
        platform::HttpRequest request = JsonGet(url);
        const auto response = co_await platform::AwaitWebRequest(http, std::move(request));
        auto list = std::make_shared<ZoWordlist>();
        // The decode result is part of the condition: a 204 has no body, so DecodeAnswer refuses
        // it and control moves on to the 204 branch even if the status counts as success.
        if (response.Succeeded() && DecodeAnswer(response.body, *list)) {
            if (found) found(list);
        } else if (response.statusCode == 204) {
            // Nothing newer.
        } else if (IsGone(response)) {
            if (deleted) deleted();
        } else {
            // Also reached when a successful answer cannot be decoded. There is no error callback,
            // so the caller hears nothing in this case.
            LogFailed("Failed to check wordlist '" + id + "' for updates", response);
        }
    }(d_.http, CheckUpdateRoute(id, lastUpdate), id, std::move(onUpdateFound), std::move(onListDeleted)));
}

void WordlistHubConnector::GetOwnSubbedLists(platform::Component& owner, const std::string& userId,
                                             ContainerCallback onListRetrieved) {
    owner.StartStep([](platform::HttpClient& http, platform::HttpRequest request,
                       ContainerCallback retrieved) -> platform::TimedStep {
        const auto response = co_await platform::AwaitWebRequest(http, std::move(request));
        // A failed request is only logged; `retrieved` is not called, so the caller cannot take a
        // failure for an empty set of lists.
        if (!response.Succeeded()) {
            LogFailed("Failed to get own subbed lists", response);
            co_return;
        }
        WordlistMetaInfoContainer container;
        // An empty or unreadable body of a successful answer counts as no lists, and the callback
        // still runs. The searches treat the same case as a failure.
        if (!DecodeAnswer(response.body, container)) container = {};
        if (retrieved) retrieved(container);
    }(d_.http, ForPlayer(JsonGet(OwnListsRoute(userId))), std::move(onListRetrieved)));
}

void WordlistHubConnector::FetchListById(platform::Component& owner, const std::string& id, bool increasePopularity,
                                         ListCallback onListRetrieved, std::function<void()> onListDeleted,
                                         std::function<void()> onError) {
    owner.StartStep([](platform::HttpClient& http, ZoIO* files, std::string url, std::string id, ListCallback retrieved,
                       std::function<void()> deleted, std::function<void()> failed) -> platform::TimedStep {
        platform::HttpRequest request = JsonGet(url);
        const auto response = co_await platform::AwaitWebRequest(http, std::move(request));
        auto list = std::make_shared<ZoWordlist>();
        if (response.Succeeded() && DecodeAnswer(response.body, *list)) {
            // Caching is a side task: without a file layout, or when saving fails, a warning is
            // logged and the list is still handed to the caller.
            if (files == nullptr) {
                LogHelper::Warn("Wordlist " + list->ToString() + " is not cached: no file layout");
            } else if (const auto status = list->Save(*files, true); !status.Ok()) {
                LogHelper::Warn("Could not cache wordlist " + list->ToString() + ": " + status.message);
            }
            if (retrieved) retrieved(list);
        } else if (IsGone(response)) {
            // A deleted list calls only `deleted`, not `failed`. Modify differs: it reports a gone
            // list through both callbacks.
            if (deleted) deleted();
        } else {
            // Takes in successful answers that did not decode as well as failed requests, so one
            // of the three callbacks is due for every answer.
            LogFailed("Failed to get list by id '" + id + "'", response);
            if (failed) failed();
        }
    }(d_.http, d_.files, ListByIdRoute(id, increasePopularity), id, std::move(onListRetrieved),
                                                                                    std::move(onListDeleted),
                                                                                    std::move(onError)));
}

void WordlistHubConnector::GetFiltered(platform::Component& owner, const WordlistRequest& request,
                                       ContainerCallback onRetrieved, std::function<void()> onFail) {
    Search(SearchKind::Filtered, owner, request, std::move(onRetrieved), std::move(onFail));
}

void WordlistHubConnector::GetRecent(platform::Component& owner, const WordlistRequest& request,
                                     ContainerCallback onRetrieved, std::function<void()> onFail) {
    Search(SearchKind::Recent, owner, request, std::move(onRetrieved), std::move(onFail));
}

// Either sends at once or parks the search in the slot of its kind. The two kinds have separate
// stamps and slots, so a filtered search never delays a recent one.
void WordlistHubConnector::Search(SearchKind kind, platform::Component& owner, const WordlistRequest& request,
                                  ContainerCallback onRetrieved, std::function<void()> onFail) {
    std::int64_t& stamp = kind == SearchKind::Filtered ? lastFilteredReq : lastRecentsReq;
    const std::int64_t now = d_.nowTicks();
    // The comparison is strict. With a stamp of 20,000,000, a search at 25,000,000 is exactly
    // BOUNCE_TIME later and is held; at 25,000,001 it is sent.
    if (now - stamp > BOUNCE_TIME) {
        // Stamped when the search is sent, not when it is answered, so a slow hub does not
        // lengthen the pause. Two searches of one kind can therefore be in flight together.
        stamp = now;
        // An accepted search makes a held one of its kind moot.
        (kind == SearchKind::Filtered ? heldFiltered_ : heldRecent_)->held = false;
        owner.StartStep(SendSearch(kind, request, std::move(onRetrieved), std::move(onFail)));
        return;
    }
    LogHelper::Warn(std::string("Unable to start new ") + (kind == SearchKind::Filtered ? "[FILTERED]" : "[RECENTS]") +
                    " WordlistRequest: last request was only " + std::to_string(now - stamp) + " ticks ago.");
    HeldSearch& held = kind == SearchKind::Filtered ? *heldFiltered_ : *heldRecent_;
    // Overwrites a search that was already waiting; its callbacks are dropped without being
    // called, neither the result one nor the failure one.
    held.request = request;
    held.onRetrieved = std::move(onRetrieved);
    held.onFail = std::move(onFail);
    held.held = true;
    // The increment comes before the call, so the new step gets the slot's current number. If
    // refused search A got 1 and B now gets 2, A's step finds 2 in the slot and ends without
    // sending.
    owner.StartStep(SendHeldSearch(kind, ++held.generation));
}

platform::TimedStep WordlistHubConnector::SendHeldSearch(SearchKind kind, std::uint64_t generation) {
    // These references point into the connector and are used after the wait, so the connector must
    // outlive the step.
    HeldSearch& held = kind == SearchKind::Filtered ? *heldFiltered_ : *heldRecent_;
    std::int64_t& stamp = kind == SearchKind::Filtered ? lastFilteredReq : lastRecentsReq;
    // Wakes for any of three reasons: the slot was emptied, a newer search took it, or the pause
    // is over. A search refused 2,000,000 ticks after the stamp waits a little more than 3,000,000
    // further ticks, about 0.3 s, unless the stamp moves.
    co_await platform::WaitUntil(
        [&] { return !held.held || held.generation != generation || d_.nowTicks() - stamp > BOUNCE_TIME; });
    // A later refused search took its place (its own step sends it), or one was accepted meanwhile.
    if (!held.held || held.generation != generation) co_return;
    // Emptied before the send, so a search refused while this one is in flight can take the slot
    // and is not wiped out afterwards.
    held.held = false;
    // A held search counts as accepted once it goes out, so the next one of its kind is paced from
    // this moment.
    stamp = d_.nowTicks();
    // The moves put the request and callbacks into SendSearch's own frame; a newer search written
    // to the slot cannot change the one under way.
    co_await SendSearch(kind, std::move(held.request), std::move(held.onRetrieved), std::move(held.onFail));
}

platform::TimedStep WordlistHubConnector::SendSearch(SearchKind kind, WordlistRequest request,
                                                     ContainerCallback onRetrieved, std::function<void()> onFail) {
    // Built before the wait: GCC mishandles temporaries of a conditional inside co_await.
    const bool filtered = kind == SearchKind::Filtered;
    std::string url = filtered ? FilteredListRoute() : RecentListRoute();
    platform::HttpRequest post = platform::HttpRequest::Post(std::move(url), EncodeBody(request), kBodyType);
    const auto response = co_await platform::AwaitWebRequest(d_.http, std::move(post));
    WordlistMetaInfoContainer container;
    // Exactly one callback path is taken: a decoded container goes to onRetrieved, while a failed
    // request, an empty body or an unreadable one goes to onFail.
    if (response.Succeeded() && DecodeAnswer(response.body, container)) {
        if (onRetrieved) onRetrieved(container);
        co_return;
    }
    LogFailed(filtered ? "Failed to get filtered lists" : "Failed to get recently updated lists", response);
    if (onFail) onFail();
}

void WordlistHubConnector::StoreTempWordlist(platform::Component& owner, const ZoWordlist& list,
                                             std::function<void(const std::string&)> onRetrieved,
                                             std::function<void()> onError) {
    // The list is encoded here, before the step starts, so later changes to it do not reach the
    // request. The hub's answer goes to onRetrieved as plain text, without decoding.
    owner.StartStep(Acknowledged(d_.http,
                                 ForPlayer(platform::HttpRequest::Post(StoreTempRoute(), EncodeBody(list), kBodyType)),
                                 "Failed to store temporary wordlist", std::move(onRetrieved), std::move(onError)));
}

void WordlistHubConnector::Subscribe(platform::Component& owner, const std::string& userId,
                                     const std::shared_ptr<ZoWordlist>& list, ListCallback onSuccess,
                                     std::function<void()> onError) {
    // With a null list nothing is sent and neither callback runs, so a caller must not wait for
    // one. Unsubscribe, Publish and Update do the same.
    if (!list) return;
    owner.StartStep(Acknowledged(
        d_.http, ForPlayer(JsonGet(SubRoute(userId, list->Id))), "Failed to subscribe to wordlist " + list->ToString(),
        [list, onSuccess = std::move(onSuccess)](const std::string&) {
            // The callback gets the same object the caller passed in, kept alive by the capture
            // until the answer arrives. The body of the answer is ignored.
            if (onSuccess) onSuccess(list);
        },
        std::move(onError)));
}

void WordlistHubConnector::Unsubscribe(platform::Component& owner, const std::string& userId,
                                       const std::shared_ptr<ZoWordlist>& list, ListCallback onSuccess,
                                       std::function<void()> onError) {
    if (!list) return;
    owner.StartStep(Acknowledged(
        d_.http, ForPlayer(platform::HttpRequest::Get(UnsubRoute(userId, list->Id))),
        "Failed to unsubscribe from wordlist " + list->Id,
        [list, onSuccess = std::move(onSuccess)](const std::string&) {
            if (onSuccess) onSuccess(list);
        },
        std::move(onError)));
}

void WordlistHubConnector::Unpublish(platform::Component& owner, const std::string& userId, const std::string& listId,
                                     std::function<void()> onDelete, std::function<void()> onError) {
    const WordlistHubIdentity own = d_.identity ? d_.identity() : WordlistHubIdentity{};
    platform::HttpRequest request = platform::HttpRequest::Delete(UnpublishRoute(listId, userId));
    // Delete takes only the URL, so the body, its kind and its content type are set by hand.
    request.bodyKind = platform::HttpRequest::BodyKind::Raw;
    // The ticket travels in the body here, and ForPlayer adds it again as a header from its own
    // reading of the identity.
    request.body = EncodeBody(AuthWordlistDelete{own.sessionTicket});
    request.contentType = kBodyType;
    owner.StartStep(Acknowledged(
        d_.http, ForPlayer(std::move(request)), "Failed to unpublish wordlist " + listId,
        [onDelete = std::move(onDelete)](const std::string&) {
            if (onDelete) onDelete();
        },
        std::move(onError)));
}

void WordlistHubConnector::Publish(platform::Component& owner, const std::shared_ptr<ZoWordlist>& list,
                                   std::function<void(const FlaggedWordlist&)> onCreated,
                                   std::function<void(PublishError)> onError) {
    if (!list) return;
    // The empty last argument means that a gone answer is reported only through onError, as
    // Unknown.
    owner.StartStep(Modify(list, PublishRoute(), std::move(onCreated), std::move(onError), {}));
}

void WordlistHubConnector::Update(platform::Component& owner, const std::shared_ptr<ZoWordlist>& list,
                                  std::function<void(const FlaggedWordlist&)> onCreated,
                                  std::function<void(PublishError)> onError, std::function<void()> onListDeleted) {
    if (!list) return;
    owner.StartStep(Modify(list, UpdateRoute(), std::move(onCreated), std::move(onError), std::move(onListDeleted)));
}

// Shared by Publish and Update, which differ only in the route and in whether a deletion callback
// is given. The list is held by shared_ptr across the wait, since the log messages read its Id
// afterwards.
platform::TimedStep WordlistHubConnector::Modify(std::shared_ptr<ZoWordlist> list, std::string route,
                                                 std::function<void(const FlaggedWordlist&)> onCreated,
                                                 std::function<void(PublishError)> onError,
                                                 std::function<void()> onListDeleted) {
    const WordlistHubIdentity own = d_.identity ? d_.identity() : WordlistHubIdentity{};
    // Must come before the encoding below, because `update` shares this list and its bytes are
    // taken then. The change is made to the caller's own object and stays there even if the hub
    // refuses.
    list->CreatedByNick = own.userName;
    const AuthWordlistUpdate update{own.sessionTicket, list};
    platform::HttpRequest post =
        ForPlayer(platform::HttpRequest::Post(std::move(route), EncodeBody(update), kBodyType));
    const auto response = co_await platform::AwaitWebRequest(d_.http, std::move(post));
    if (response.Succeeded()) {
        FlaggedWordlist verdict;
        if (DecodeAnswer(response.body, verdict)) {
            if (onCreated) onCreated(verdict);
        } else {
            // The caller's pending state must end: an unreadable verdict is a failure.
            LogFailed("Failed to read the hub's verdict on wordlist " + list->Id, response);
            if (onError) onError(PublishError::Unknown);
        }
        co_return;
    }
    // The hub uses 400 for two refusals and tells them apart by the exact body text. A 400 with
    // any other text falls through to the last branch and is logged as Unknown; the recognised
    // refusals are not logged.
    if (response.statusCode == 400 && response.body == "too many") {
        if (onError) onError(PublishError::TooMany);
    } else if (response.statusCode == 401) {
        // Decided by the status alone, whatever the body says.
        if (onError) onError(PublishError::AuthenticationFailed);
    } else if (response.statusCode == 400 && response.body == "validation") {
        if (onError) onError(PublishError::ValidationFailed);
    } else if (IsGone(response)) {
        // The deletion is told first, then onError runs too, so a caller that ends its pending
        // state in onError does so here as well.
        if (onListDeleted) onListDeleted();
        if (onError) onError(PublishError::Unknown);
    } else {
        LogFailed("Failed to upsert wordlist " + list->Id, response);
        if (onError) onError(PublishError::Unknown);
    }
}

}  // namespace scrivora
