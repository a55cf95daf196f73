#pragma once
// The one client of the battle-royale service. Every operation is a timed step on the
// caller's component: it forms the address, sends, classifies the answer and reports
// through the callbacks given (each may be empty), on the main thread. When the component
// stops its steps the request is abandoned and no callback runs. One connector per client
// (it keeps the medal cache and the ids-reported flag); it must outlive the steps it starts.
//
// Every request carries the player's session ticket in the header "SessionTicket", so the
// service can tell who asks; the submission key travels in the path, as the service's
// route wants, and is registered with the log redaction, so it never reaches a log. Each
// attempt has its own time-out (10 s), which counts as a failure. Retried operations try
// at most four times; the statistics requests wait 1 s of real time between tries.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "modes/ai/royale/BattleRoyaleRecords.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

// Built with the HTTP client, then filled by name: `deps.baseUrl = ...`.
struct BattleRoyalConnectorDependencies {
    platform::HttpClient& http;
    // BR_SERVER_ADDRESS: scheme, host and port, no trailing slash.
    // Required: every request is addressed by it.
    RequiredHook<std::string()> baseUrl{"BattleRoyalConnectorDependencies", "baseUrl"};
    // The signed-in player's session ticket (an empty answer, before the login: the header
    // is left out).
    // Required: the service tells who asks by it and refuses a join without it.
    RequiredHook<std::string()> sessionTicket{"BattleRoyalConnectorDependencies", "sessionTicket"};
    // LoggingClient.MarkShouldSendLogs.
    // Required: a failed match flow sends the client's logs, as the other modes do.
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"BattleRoyalConnectorDependencies",
                                                                     "markShouldSendLogs"};
    // Time-out of one attempt.
    std::chrono::milliseconds attemptTimeout{10'000};
    // Real seconds between the tries of a statistics request.
    double statsRetryDelaySeconds = 1.0;
};

class BattleRoyalConnector {
public:
    static constexpr int MaxRetries = 2;
    static constexpr const char* kTicketHeader = "SessionTicket";
    static constexpr const char* kBodyType = "application/json";  // the service's form, although protobuf

    template <class... A>
    using Callback = std::function<void(A...)>;

    explicit BattleRoyalConnector(BattleRoyalConnectorDependencies dependencies);

    // ---- addresses
    std::string SECONDS_MATCH_START() const;
    std::string REQUIRED_MIN_PLAYER_FOR_MATCH() const;
    std::string JOINED_PLAYER_IN_MATCH() const;
    std::string JOIN_MATCH(const std::string& playerId, const std::string& nick, const std::string& charId) const;
    std::string LEAVE_MATCH(const std::string& matchId, const std::string& playerId) const;
    std::string PING_MATCH(const std::string& matchId, const std::string& userId) const;
    std::string GET_EVENT(const std::string& matchId, const std::string& userId, std::int32_t lastEvent) const;
    std::string SUBMIT_IMAGE(const std::string& matchId, const std::string& userId, const std::string& key) const;
    std::string CHECK_MEDAL(const std::string& playerId) const;
    std::string GET_LEADERBOARD(std::int32_t month, std::int32_t year, const std::string& playerId) const;
    std::string REPORT_IDS(const std::string& titleId, const std::string& masterId) const;
    std::string GetShipThumbs() const;

    // ---- operations (retryIndex: callers give 0)
    void FetchSecondsUntilStart(platform::Component& owner, Callback<std::int32_t> onSeconds,
                                Callback<BRMLEnterError> onError, int retryIndex = 0);
    void FetchMinRequiredPlayerCount(platform::Component& owner, Callback<std::int32_t> onCount,
                                     Callback<const std::string&> onError, int retryIndex = 0);
    void FetchJoinedPlayerCount(platform::Component& owner, Callback<std::int32_t> onCount,
                                Callback<const std::string&> onError, int retryIndex = 0);
    void JoinMatch(platform::Component& owner, const std::string& playerId, const std::string& nick,
                   const std::string& charId, Callback<const MatchJoinResponse&> onJoined,
                   Callback<BRMLEnterError> onError, int retryIndex = 0);
    void Ping(platform::Component& owner, const std::string& matchId, const std::string& userId,
              Callback<const BRLobbyInfo&> onPing, Callback<> onError, int retryIndex = 0);
    void LeaveMatch(platform::Component& owner, const std::string& matchId, const std::string& playerId,
                    Callback<> onComplete, int retryIndex = 0);
    void FetchEvent(platform::Component& owner, const std::string& matchId, const std::string& userId,
                    std::int32_t lastEvent, Callback<std::shared_ptr<BRMatchEvent>> onNewEvent, Callback<> onNoEvent,
                    Callback<> onError, int retryIndex = 0);
    void SubmitDrawing(platform::Component& owner, const std::string& matchId, const std::string& userId,
                       const std::string& key, std::vector<LineInformation> lines, Callback<> onError,
                       int retryIndex = 0);
    void FetchThumbs(platform::Component& owner, const std::string& matchId, std::int32_t ship,
                     std::vector<std::string> existing, Callback<const ThumbNailResponse&> onRetrieved);
    void CheckMedal(platform::Component& owner, const std::string& playerId, Callback<bool> onMedal);
    void CheckLeaderboard(platform::Component& owner, const std::string& playerId, std::int32_t month,
                          std::int32_t year, Callback<const BRLeaderboardResponse&> onRetrieved,
                          Callback<> onNoLeaderboard);
    void ReportIds(platform::Component& owner, const std::string& titlePlayerId, const std::string& masterPlayerId);

    // The required hooks of the connector's dependencies, for the root's census.
    void ListWiring(WiringGaps& gaps) const;

    // Kept for the whole run: the medal flag last learned per player, the ids-reported flag.
    std::map<std::string, bool> CachedMedals;
    bool IdsReported() const { return idReport_->reported; }

private:
    platform::HttpRequest Get(std::string url) const;
    platform::HttpRequest Post(std::string url, std::string body) const;
    // Sends up to 1 + (MaxRetries - retryIndex + 1) times while the attempts fail.
    platform::TimedStep Send(platform::HttpRequest request, int retryIndex, double delaySeconds,
                             const char* logBeforeEach, platform::HttpResponse& out);
    platform::TimedStep CountRequest(std::string url, Callback<std::int32_t> onCount,
                                     Callback<const std::string&> onError, int retryIndex);

    BattleRoyalConnectorDependencies d_;
    // Shared with the report's step: a step its owner still runs may end (or be destroyed at
    // shutdown) after this connector is gone.
    struct IdReport {
        bool reported = false;
        bool inFlight = false;
    };
    std::shared_ptr<IdReport> idReport_ = std::make_shared<IdReport>();
};

}  // namespace scrivora
