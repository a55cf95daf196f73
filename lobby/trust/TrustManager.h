#pragma once
// The client of the makers' trust service: every player's trust rank (a small number) by
// title user id, cached for the whole run, the local player's own rank, and the ratings
// this client sends about other players. One per client, main thread only: the HTTP
// client's completions arrive on the main thread.
//
// The service's base address is a setting (with its scheme). An id goes into "/get/" only
// when it passes the title user id alphabet and length, percent-encoded: ids come from
// peers' records and must not change the request path. A rating carries the session
// ticket: it goes only to the configured trust address and is never logged.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequiredHook.h"
#include "lobby/trust/TrustRatingTransfer.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

struct TrustServiceSettings {
    // "http://host:40137" (no trailing slash needed); empty: trust is not configured.
    std::string baseAddress;
    // Development builds only: the trust service on this machine, same port.
    bool useLocalServer = false;
    int localPort = 40137;
};

// Who this client is to the trust service: without it no rating can name its sender.
struct TrustIdentity {
    // Required: the own rank is recognised and ratings are sent by this id; "": nobody logged in.
    RequiredHook<std::string()> ownTitleUserId{"TrustIdentity", "ownTitleUserId"};
    // Required: the service accepts a rating only with the sender's session ticket.
    RequiredHook<std::string()> sessionTicket{"TrustIdentity", "sessionTicket"};
};

class TrustManager {
public:
    using RankCallback = std::function<void(std::uint8_t rank)>;

    TrustManager(platform::HttpClient& http, TrustServiceSettings settings, TrustIdentity identity);
    ~TrustManager();
    TrustManager(const TrustManager&) = delete;
    TrustManager& operator=(const TrustManager&) = delete;

    // The local player's rank; 3 until it is fetched.
    std::uint8_t OwnRank = 3;
    // Every rank fetched in this run; never expires.
    std::map<std::string, std::uint8_t> CachedRanks;

    // At once from the cache, else after a fetch (no call when it fails). Concurrent calls
    // for one uncached id each send their own request.
    // `whenFailed` (optional) hears of a failed fetch: the host's admission needs to know.
    void GetRank(const std::string& id, RankCallback whenComplete, std::function<void()> whenFailed = {});
    bool HasRankCached(const std::string& id, std::uint8_t& rank) const;
    // Sends one rating about `target`; nothing is read from the answer.
    void Rank(const std::string& target, RatingType type);
    // `TrustExpl1` .. `TrustExpl5` for ranks 1 to 5 (through `localise`), else "".
    static std::string GetRankExplanation(int rank, const std::function<std::string(const std::string&)>& localise);

    // The host's admission hook (LobbySyncHooks::joinerTrustRank): the rank, or nothing
    // when the service does not answer. The manager must outlive the lobby controller.
    std::function<void(const std::string&, std::function<void(std::optional<int>)>)> JoinerRankHook();

    std::string BaseAddress() const;
    // Nothing for an id outside the title user id alphabet and length.
    std::optional<std::string> GET_RANK(std::string_view uid) const;
    std::string ADD_RANK() const;

    // Title user ids: 1 to 32 ASCII letters and digits.
    static bool IsValidTitleUserId(std::string_view id);
    // The answer body: a whole decimal number 0..255 (surrounding white space allowed);
    // nothing otherwise, with the reason in `error`.
    static std::optional<std::uint8_t> ParseRankAnswer(std::string_view body, std::string* error = nullptr);

    std::size_t RequestsInFlight() const { return requests_.size(); }
    // For the root's wiring census.
    const TrustIdentity& Identity() const { return identity_; }

private:
    void Track(platform::HttpRequestHandle handle);

    platform::HttpClient& http_;
    TrustServiceSettings settings_;
    TrustIdentity identity_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<platform::HttpRequestHandle> requests_;
};

}  // namespace scrivora
