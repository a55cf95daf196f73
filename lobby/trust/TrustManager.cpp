// The trust service client: ranks by title user id cached for the run, ratings sent; ids are
// checked before they go into a request.
#include "lobby/trust/TrustManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/log/LogHelper.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/codec/TextEncoding.h"

namespace scrivora {
namespace {

// Fetches players' trust ranks over HTTP, remembers them, and posts ratings about players. A
// lookup tries the cache first, then checks the id, builds the address and sends a tracked
// request, whose completion parses the body and fills the cache before it calls back. Ratings
// share the address and the tracking but leave the cache alone. Each completion holds a shared
// flag that the destructor clears, so it can tell whether the manager still exists.
constexpr std::size_t kMaxTitleUserIdLength = 32;

// The result is a view into the caller's text, so it is valid only as long as that text is.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

TrustManager::TrustManager(platform::HttpClient& http, TrustServiceSettings settings, TrustIdentity identity)
    : http_(http), settings_(std::move(settings)), identity_(std::move(identity)) {}

// The flag goes down before the requests are abandoned, so a completion that still runs returns
// before it touches a member.
TrustManager::~TrustManager() {
    *alive_ = false;
    for (auto& request : requests_) request.Abandon();
}

bool TrustManager::IsValidTitleUserId(std::string_view id) {
    // The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can
    // be.
    return !id.empty() && id.size() <= kMaxTitleUserIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::optional<std::uint8_t> TrustManager::ParseRankAnswer(std::string_view body, std::string* error) {
    const std::string_view text = Trim(body);
    unsigned value = 0;
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12a" parses as 12 but stops at the "a". "256" parses
    // and fails the range, "-1" fails because an unsigned parse takes no minus sign, and " 4\n"
    // gives 4.
    if (text.empty() || result != std::errc{} || end != text.data() + text.size() || value > 255) {
        if (error) *error = "The trust rank answer is no whole number from 0 to 255";
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

std::string TrustManager::BaseAddress() const {
    if (settings_.useLocalServer && LogHelper::kDeveloperBuild)
        return "http://127.0.0.1:" + std::to_string(settings_.localPort);
    std::string base = settings_.baseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::optional<std::string> TrustManager::GET_RANK(std::string_view uid) const {
    if (!IsValidTitleUserId(uid)) return std::nullopt;
    return BaseAddress() + "/get/" + platform::UrlEncode(uid);
}

std::string TrustManager::ADD_RANK() const { return BaseAddress() + "/rank"; }

void TrustManager::Track(platform::HttpRequestHandle handle) {
    // Finished handles are dropped only when another request is added, so one may stay in the list
    // until then.
    std::erase_if(requests_, [](const platform::HttpRequestHandle& h) { return h.IsDone() || h.IsAbandoned(); });
    requests_.push_back(std::move(handle));
}

bool TrustManager::HasRankCached(const std::string& id, std::uint8_t& rank) const {
    const auto found = CachedRanks.find(id);
    if (found == CachedRanks.end()) return false;
    rank = found->second;
    return true;
}

void TrustManager::GetRank(const std::string& id, RankCallback whenComplete, std::function<void()> whenFailed) {
    std::uint8_t cached = 0;
    // A cached rank is delivered before GetRank returns, so callers must be ready for the callback
    // to run inside their own call.
    if (HasRankCached(id, cached)) {
        if (whenComplete) whenComplete(cached);
        return;
    }
    const auto url = GET_RANK(id);
    // The address needs its own test: with an empty base, GET_RANK still returns a path such as
    // "/get/abc". The log line names the id only when it passed the check.
    if (!url || BaseAddress().empty()) {
        LogHelper::Warn("Could not retrieve rank for id " + (url ? id : std::string("(not a player id)")));
        if (whenFailed) whenFailed();
        return;
    }
    platform::HttpRequest request;
    request.url = *url;
    Track(http_.Send(std::move(request), [this, alive = alive_, id, whenComplete = std::move(whenComplete),
                                          whenFailed = std::move(whenFailed)](const platform::HttpResponse& response) {
        // This must precede every use of a member. Once the manager is gone, neither callback is
        // called.
        if (!*alive) return;
        if (!response.Succeeded()) {
            LogHelper::Warn("Could not retrieve rank for id " + id);
            if (whenFailed) whenFailed();
            return;
        }
        std::string error;
        const auto rank = ParseRankAnswer(response.body, &error);
        if (!rank) {
            LogHelper::Error(error);
            if (whenFailed) whenFailed();
            return;
        }
        // The rank is stored before the callback runs, so a callback asking for the same id hits
        // the cache. Failures store nothing, and the next call asks the service again.
        CachedRanks[id] = *rank;
        if (id == identity_.ownTitleUserId()) OwnRank = *rank;
        if (whenComplete) whenComplete(*rank);
    }));
}

void TrustManager::Rank(const std::string& target, RatingType type) {
    if (Trim(target).empty()) {
        LogHelper::Warn("RankTarget is empty");
        return;
    }
    if (BaseAddress().empty()) {
        LogHelper::Warn("Failed to rate " + target + ": no trust service is configured");
        return;
    }
    TrustRatingTransfer rating;
    rating.From = identity_.ownTitleUserId();
    rating.To = target;
    rating.RatingType = type;
    rating.PlayfabKey = identity_.sessionTicket();
    const platform::Bytes body = platform::proto::Encode(rating);
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Post;
    request.url = ADD_RANK();
    request.bodyKind = platform::HttpRequest::BodyKind::Raw;
    request.body.assign(body.begin(), body.end());
    request.contentType = "application/x-protobuf";
    // The completion captures the flag and the target but not the manager; a success passes
    // silently.
    Track(http_.Send(std::move(request), [alive = alive_, target](const platform::HttpResponse& response) {
        if (!*alive || response.Succeeded()) return;
        FailedRequestInfo info;
        info.responseCode = response.statusCode;
        info.result = platform::ToString(response.result);
        info.error = response.error;
        LogHelper::LogFailedRequest("Failed to rate " + target, info);
    }));
}

std::function<void(const std::string&, std::function<void(std::optional<int>)>)> TrustManager::JoinerRankHook() {
    return [this](const std::string& id, std::function<void(std::optional<int>)> done) {
        // Both callbacks need the one `done`, so they share it, and at most one of them runs. A
        // rank of 4 arrives as 4; a refused id or a failed request arrives as nullopt.
        auto shared = std::make_shared<std::function<void(std::optional<int>)>>(std::move(done));
        GetRank(
            id, [shared](std::uint8_t rank) { (*shared)(rank); }, [shared] { (*shared)(std::nullopt); });
    };
}

std::string TrustManager::GetRankExplanation(int rank, const std::function<std::string(const std::string&)>& localise) {
    if (rank < 1 || rank > 5) return {};
    const std::string key = "TrustExpl" + std::to_string(rank);
    return localise ? localise(key) : key;
}

}  // namespace scrivora
