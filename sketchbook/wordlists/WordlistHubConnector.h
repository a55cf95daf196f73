#pragma once
// The client of the word-list hub: one request per operation, run as a timed step on the
// caller's component, reporting through the caller's callbacks on the main thread (each
// may be empty). Bodies are Protocol Buffers ("application/x-protobuf"), a few answers
// plain text. Ids and player ids are percent-encoded path segments. Requests made for the
// player carry the session ticket in the header "SessionTicket" besides what the body
// holds, so a hub can tell who asks.
//
// Searches of one kind ("filtered", "recent") go out at most once per 0.5 s of the tick
// clock: a search within that time of the last accepted one of its kind is held (a later
// one replaces it) and sent once the time has passed, so the caller always ends with the
// answer to its last search. A step dies with its component; its callbacks are then never
// called. One connector per client (the stamps are the client's). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "match/wordlist/WordlistHubMessages.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

class WordlistRegistry;
class ZoIO;

// Who the requests are for: the player's title user id, session ticket and nickname.
struct WordlistHubIdentity {
    std::string titleUserId;
    std::string sessionTicket;
    std::string userName;
};

struct WordlistHubDependencies {
    WordlistHubDependencies(platform::HttpClient& client, std::function<std::string()> address,
                            std::function<WordlistHubIdentity()> who, std::function<std::int64_t()> ticks)
        : http(client) {
        baseUrl = std::move(address);
        identity = std::move(who);
        nowTicks = std::move(ticks);
    }
    platform::HttpClient& http;
    // Where downloaded lists are cached; none: they are not.
    ZoIO* files = nullptr;
    // WORDLIST_HUB_ADDRESS: scheme, host and port, no trailing slash.
    RequiredHook<std::string()> baseUrl{"WordlistHubDependencies", "baseUrl"};
    RequiredHook<WordlistHubIdentity()> identity{"WordlistHubDependencies", "identity"};
    // The local wall clock in ticks (100 ns); the search pacing compares its readings.
    RequiredHook<std::int64_t()> nowTicks{"WordlistHubDependencies", "nowTicks"};
};

class WordlistHubConnector {
public:
    enum class PublishError : std::int32_t { Unknown = 0, TooMany = 1, ValidationFailed = 2, AuthenticationFailed = 3 };
    static constexpr std::int64_t BOUNCE_TIME = 5'000'000;  // 0.5 s in ticks
    static constexpr const char* kTicketHeader = "SessionTicket";
    static constexpr const char* kBodyType = "application/x-protobuf";

    using ListCallback = std::function<void(const std::shared_ptr<ZoWordlist>&)>;
    using ContainerCallback = std::function<void(const WordlistMetaInfoContainer&)>;

    explicit WordlistHubConnector(WordlistHubDependencies dependencies);
    // What it was built with, for the composed client's census.
    const WordlistHubDependencies& WiringDependencies() const { return d_; }
    ~WordlistHubConnector();
    WordlistHubConnector(const WordlistHubConnector&) = delete;
    WordlistHubConnector& operator=(const WordlistHubConnector&) = delete;

    std::string WordlistControllerRoute() const;
    std::string CheckUpdateRoute(const std::string& id, std::int64_t lastUpdate) const;
    std::string OwnListsRoute(const std::string& userId) const;
    std::string ListByIdRoute(const std::string& id, bool increasePopularity) const;
    std::string FilteredListRoute() const;
    std::string RecentListRoute() const;
    std::string StoreTempRoute() const;
    std::string SubRoute(const std::string& userId, const std::string& id) const;
    std::string UnsubRoute(const std::string& userId, const std::string& id) const;
    std::string UnpublishRoute(const std::string& id, const std::string& userId) const;
    std::string PublishRoute() const;
    std::string UpdateRoute() const;

    void CheckForUpdate(platform::Component& owner, const std::string& id, std::int64_t lastUpdate,
                        ListCallback onUpdateFound, std::function<void()> onListDeleted);
    void GetOwnSubbedLists(platform::Component& owner, const std::string& userId, ContainerCallback onListRetrieved);
    // A list that arrives is written to the cache (and so gets a SaveId) before onListRetrieved.
    void FetchListById(platform::Component& owner, const std::string& id, bool increasePopularity,
                       ListCallback onListRetrieved, std::function<void()> onListDeleted,
                       std::function<void()> onError);
    void GetFiltered(platform::Component& owner, const WordlistRequest& request, ContainerCallback onRetrieved,
                     std::function<void()> onFail);
    void GetRecent(platform::Component& owner, const WordlistRequest& request, ContainerCallback onRetrieved,
                   std::function<void()> onFail);
    void StoreTempWordlist(platform::Component& owner, const ZoWordlist& list,
                           std::function<void(const std::string&)> onRetrieved, std::function<void()> onError);
    void Subscribe(platform::Component& owner, const std::string& userId, const std::shared_ptr<ZoWordlist>& list,
                   ListCallback onSuccess, std::function<void()> onError);
    void Unsubscribe(platform::Component& owner, const std::string& userId, const std::shared_ptr<ZoWordlist>& list,
                     ListCallback onSuccess, std::function<void()> onError);
    void Unpublish(platform::Component& owner, const std::string& userId, const std::string& listId,
                   std::function<void()> onDelete, std::function<void()> onError);
    // Both set the list's CreatedByNick to the player's nickname first (the caller's record).
    void Publish(platform::Component& owner, const std::shared_ptr<ZoWordlist>& list,
                 std::function<void(const FlaggedWordlist&)> onCreated, std::function<void(PublishError)> onError);
    void Update(platform::Component& owner, const std::shared_ptr<ZoWordlist>& list,
                std::function<void(const FlaggedWordlist&)> onCreated, std::function<void(PublishError)> onError,
                std::function<void()> onListDeleted);

    // Tick stamps of the last accepted searches, 0 at start.
    std::int64_t lastRecentsReq = 0;
    std::int64_t lastFilteredReq = 0;

    struct HeldSearch;

private:
    enum class SearchKind { Filtered, Recent };
    void Search(SearchKind kind, platform::Component& owner, const WordlistRequest& request,
                ContainerCallback onRetrieved, std::function<void()> onFail);
    platform::TimedStep SendSearch(SearchKind kind, WordlistRequest request, ContainerCallback onRetrieved,
                                   std::function<void()> onFail);
    platform::TimedStep SendHeldSearch(SearchKind kind, std::uint64_t generation);
    platform::TimedStep Modify(std::shared_ptr<ZoWordlist> list, std::string route,
                               std::function<void(const FlaggedWordlist&)> onCreated,
                               std::function<void(PublishError)> onError, std::function<void()> onListDeleted);
    platform::HttpRequest ForPlayer(platform::HttpRequest request) const;

    WordlistHubDependencies d_;
    std::unique_ptr<HeldSearch> heldFiltered_, heldRecent_;
};

}  // namespace scrivora
