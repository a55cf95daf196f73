// The battle-royale service client ("BattleRoyal" is the class's own spelling): each operation a
// timed step that sends, classifies and decodes the answer.
#include "modes/ai/royale/BattleRoyaleConnector.h"

#include <exception>
#include <optional>
#include <span>
#include <utility>

#include "app/reports/ReportWebCall.h"
#include "core/log/LogHelper.h"
#include "core/log/LogRedaction.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/codec/TextEncoding.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/web/AwaitWebRequest.h"

namespace scrivora {
namespace {

using platform::HttpResponse;
using platform::TimedStep;
using platform::UrlPathSegment;

// A view of the body's own bytes, not a copy: the string must stay alive and unchanged while the
// span is in use. The callers here pass a response that lives in the step's frame through the
// whole decoding.
std::span<const std::uint8_t> BytesOf(const std::string& body) {
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

// The answer as a T. An empty body is unreadable here: every record answer of the service
// has content. A decoding error is logged as a warning.
template <platform::proto::Record T>
bool DecodeAnswer(const std::string& body, T& result) {
    // Checked before the decoder, since zero bytes can be a valid protobuf message with all fields
    // at their defaults. An operation for which an empty body has a meaning, like FetchEvent, has
    // to decode on its own.
    if (body.empty()) return false;
    T decoded{};
    // Decoding goes into a fresh object, which is moved to the caller's only on success. On false
    // the caller's result is just as it was, never half filled.
    if (auto status = platform::proto::DecodeInto(BytesOf(body), decoded); !status) {
        LogHelper::Warn("Deserialization error: " + status.Error());
        return false;
    }
    result = std::move(decoded);
    return true;
}

// The string serves as a byte container here: the iterator pair carries the length, so zero bytes
// inside the protobuf message are kept and do not end the body early.
template <platform::proto::Record T>
std::string EncodeBody(const T& record) {
    const platform::Bytes bytes = platform::proto::Encode(record);
    return std::string(bytes.begin(), bytes.end());
}

void LogFailed(std::string_view message, const HttpResponse& response) {
    LogHelper::LogFailedRequest(message, FailedRequestOf(response));
}

// "full" and "late": the service runs, but its next match takes nobody now.
std::optional<BRMLEnterError> ClosedVerdict(const std::string& body) {
    // The whole body must equal the word, case included. These verdicts arrive in answers that
    // succeeded as HTTP, so callers ask here after the success test and before parsing; otherwise
    // "full" would be taken for a broken number or record.
    if (body == "full") return BRMLEnterError::Full;
    if (body == "late") return BRMLEnterError::TooLate;
    return std::nullopt;
}

// The text handed to the error callback of the two count requests when the sending itself failed.
// An unreadable answer gives a text that starts with "Error: " instead.
std::string FailureText(const HttpResponse& response) {
    return std::string("Result:") + platform::ToString(response.result) + " Error:" + response.error;
}

}  // namespace

BattleRoyalConnector::BattleRoyalConnector(BattleRoyalConnectorDependencies dependencies)
    : d_(std::move(dependencies)) {}

void BattleRoyalConnector::ListWiring(WiringGaps& gaps) const {
    // Only the three hooks need a check: the HTTP client is a reference, which has to be bound at
    // construction, and the time-out and the retry delay have defaults.
    gaps.Check(d_.baseUrl, d_.sessionTicket, d_.markShouldSendLogs);
}

// ---- addresses

namespace {
// The hook is asked anew for each address, so a changed base takes effect with the next operation.
// The retries of a running one keep the address they began with.
std::string Base(const BattleRoyalConnectorDependencies& d) { return d.baseUrl(); }
}  // namespace

std::string BattleRoyalConnector::SECONDS_MATCH_START() const { return Base(d_) + "/stats/seconds"; }
std::string BattleRoyalConnector::REQUIRED_MIN_PLAYER_FOR_MATCH() const { return Base(d_) + "/stats/required"; }
std::string BattleRoyalConnector::JOINED_PLAYER_IN_MATCH() const { return Base(d_) + "/stats/joined"; }
std::string BattleRoyalConnector::JOIN_MATCH(const std::string& playerId, const std::string& nick,
                                             const std::string& charId) const {
    // The slashes are added outside UrlPathSegment, because they separate the parts of the route;
    // the ids and the nick go through it one by one. The order of the three is part of the route.
    return Base(d_) + "/join/" + UrlPathSegment(playerId) + "/" + UrlPathSegment(nick) + "/" + UrlPathSegment(charId);
}
std::string BattleRoyalConnector::LEAVE_MATCH(const std::string& matchId, const std::string& playerId) const {
    return Base(d_) + "/leave/" + UrlPathSegment(matchId) + "/" + UrlPathSegment(playerId);
}
std::string BattleRoyalConnector::PING_MATCH(const std::string& matchId, const std::string& userId) const {
    return Base(d_) + "/ping/" + UrlPathSegment(matchId) + "/" + UrlPathSegment(userId);
}
std::string BattleRoyalConnector::GET_EVENT(const std::string& matchId, const std::string& userId,
                                            std::int32_t lastEvent) const {
    // The event number is the last segment and is written as plain decimal digits, so 7 ends the
    // address in "/7".
    return Base(d_) + "/events/" + UrlPathSegment(matchId) + "/" + UrlPathSegment(userId) + "/" +
           std::to_string(lastEvent);
}
// The returned address contains the submission key, so it is as secret as the key itself.
// SubmitDrawing registers the key with the log redaction before it calls this.
std::string BattleRoyalConnector::SUBMIT_IMAGE(const std::string& matchId, const std::string& userId,
                                               const std::string& key) const {
    return Base(d_) + "/submit/" + UrlPathSegment(matchId) + "/" + UrlPathSegment(userId) + "/" + UrlPathSegment(key);
}
std::string BattleRoyalConnector::CHECK_MEDAL(const std::string& playerId) const {
    return Base(d_) + "/lb/medal/" + UrlPathSegment(playerId);
}
std::string BattleRoyalConnector::GET_LEADERBOARD(std::int32_t month, std::int32_t year,
                                                  const std::string& playerId) const {
    // Month comes before year, without zero padding: month 3 of 2024 gives "/lb/3/2024/" and then
    // the player.
    return Base(d_) + "/lb/" + std::to_string(month) + "/" + std::to_string(year) + "/" + UrlPathSegment(playerId);
}
std::string BattleRoyalConnector::REPORT_IDS(const std::string& titleId, const std::string& masterId) const {
    return Base(d_) + "/pf/ids/" + UrlPathSegment(titleId) + "/" + UrlPathSegment(masterId);
}
// No ids in this address: the match, the ship and the drawings already held travel in the posted
// body.
std::string BattleRoyalConnector::GetShipThumbs() const { return Base(d_) + "/thumbs"; }

// ---- sending

platform::HttpRequest BattleRoyalConnector::Get(std::string url) const {
    platform::HttpRequest request = platform::HttpRequest::Get(std::move(url));
    request.WithTimeout(d_.attemptTimeout);
    // The ticket is read when the operation is called, not when an attempt is sent, so all tries
    // of one operation carry the same ticket.
    const std::string ticket = d_.sessionTicket();
    if (!ticket.empty()) {
        // Registered before the ticket becomes part of the request, so that the redaction already
        // knows it when a failure of this request is logged.
        LogRedaction::RegisterSecret(ticket);
        request.WithHeader(kTicketHeader, ticket);
    }
    return request;
}

platform::HttpRequest BattleRoyalConnector::Post(std::string url, std::string body) const {
    // Starts from Get so that a post has the same time-out and ticket header; only the method and
    // the body parts are then set on top.
    platform::HttpRequest request = Get(std::move(url));
    request.method = platform::HttpMethod::Post;
    request.bodyKind = platform::HttpRequest::BodyKind::Raw;
    request.body = std::move(body);
    request.contentType = kBodyType;
    return request;
}

// The retry loop shared by the operations that try again. The result goes to `out`, which belongs
// to the awaiting step and must outlive this one; the callers keep it as a local in their own
// frame. A failure is not reported here: the caller must look at `out` afterwards.
TimedStep BattleRoyalConnector::Send(platform::HttpRequest request, int retryIndex, double delaySeconds,
                                     const char* logBeforeEach, HttpResponse& out) {
    // From retryIndex 0 the index runs 0, 1, 2, 3, which makes four tries with at most three waits
    // between them. A start at 3 leaves one try. The limit is tested after sending, so even a
    // larger start sends once.
    for (int index = retryIndex;; ++index) {
        if (logBeforeEach) LogHelper::Debug(logBeforeEach);
        // The request is passed without a move because the next round needs it again. `out` is
        // overwritten by each try, so the caller sees the last answer only.
        out = co_await platform::AwaitWebRequest(d_.http, request);
        if (out.Succeeded() || index > MaxRetries) co_return;
        // Reached only when another try follows, so the last failure is reported without a wait.
        // With the default settings, a statistics request that times out each time takes about 4 x
        // 10 + 3 x 1 = 43 seconds; a delay of 0 retries at once.
        if (delaySeconds > 0) co_await platform::WaitRealSeconds(delaySeconds);
    }
}

// ---- admission and statistics

void BattleRoyalConnector::FetchSecondsUntilStart(platform::Component& owner, Callback<std::int32_t> onSeconds,
                                                  Callback<BRMLEnterError> onError, int retryIndex) {
    // The lambda captures nothing and gets all it needs as parameters, which are moved or copied
    // into the coroutine's frame. Captures would live in the lambda object, a temporary that is
    // gone once this statement ends, while the step is still waiting. The other operations with a
    // lambda follow the same pattern. `self` is a plain pointer, hence the rule that the connector
    // outlives its steps.
    owner.StartStep([](BattleRoyalConnector* self, platform::HttpRequest request, Callback<std::int32_t> seconds,
                       Callback<BRMLEnterError> error, int retry) -> TimedStep {
        HttpResponse response;
        co_await self->Send(std::move(request), retry, self->d_.statsRetryDelaySeconds, nullptr, response);
        if (!response.Succeeded()) {
            if (error) error(BRMLEnterError::Unavailable);
            co_return;
        }
        // Must precede the number parsing: "late" would fail there and be reported as Unavailable,
        // though the service is running.
        if (const auto closed = ClosedVerdict(response.body)) {
            if (error) error(*closed);
            co_return;
        }
        std::string problem;
        const auto value = ParseDecimalAnswer(response.body, &problem);
        // Tests whether a number was read, not its value: an answer of "0" passes and is delivered
        // as 0 seconds.
        if (!value) {
            LogHelper::Error(problem);
            if (error) error(BRMLEnterError::Unavailable);
            co_return;
        }
        // Guards the caller's own handler. If it throws, the error callback runs as well, so for
        // one request both callbacks can be called, the error last.
        try {
            if (seconds) seconds(*value);
        } catch (const std::exception& e) {
            LogHelper::Error(e.what());
            if (error) error(BRMLEnterError::Unavailable);
        }
    }(this, Get(SECONDS_MATCH_START()), std::move(onSeconds), std::move(onError), retryIndex));
}

// The common step of the two player counts. It takes the address and the callbacks by value so
// that they live in its frame; references to the caller's arguments would dangle after the first
// wait. Unlike the start time request it does not look for "full" or "late", so such a body ends
// as a parse error text.
TimedStep BattleRoyalConnector::CountRequest(std::string url, Callback<std::int32_t> onCount,
                                             Callback<const std::string&> onError, int retryIndex) {
    HttpResponse response;
    co_await Send(Get(std::move(url)), retryIndex, d_.statsRetryDelaySeconds, nullptr, response);
    if (!response.Succeeded()) {
        if (onError) onError(FailureText(response));
        co_return;
    }
    std::string problem;
    const auto value = ParseDecimalAnswer(response.body, &problem);
    if (!value) {
        LogHelper::Error(problem);
        if (onError) onError("Error: " + problem);
        co_return;
    }
    // A count handler that throws is turned into the error callback with the exception's text, so
    // the exception does not leave the step.
    try {
        if (onCount) onCount(*value);
    } catch (const std::exception& e) {
        LogHelper::Error(e.what());
        if (onError) onError(std::string("Error: ") + e.what());
    }
}

void BattleRoyalConnector::FetchMinRequiredPlayerCount(platform::Component& owner, Callback<std::int32_t> onCount,
                                                       Callback<const std::string&> onError, int retryIndex) {
    // CountRequest only creates the step; the owner runs it and can stop it, which is why the
    // address is formed here and not inside.
    owner.StartStep(CountRequest(REQUIRED_MIN_PLAYER_FOR_MATCH(), std::move(onCount), std::move(onError), retryIndex));
}

void BattleRoyalConnector::FetchJoinedPlayerCount(platform::Component& owner, Callback<std::int32_t> onCount,
                                                  Callback<const std::string&> onError, int retryIndex) {
    owner.StartStep(CountRequest(JOINED_PLAYER_IN_MATCH(), std::move(onCount), std::move(onError), retryIndex));
}

void BattleRoyalConnector::JoinMatch(platform::Component& owner, const std::string& playerId, const std::string& nick,
                                     const std::string& charId, Callback<const MatchJoinResponse&> onJoined,
                                     Callback<BRMLEnterError> onError, int retryIndex) {
    owner.StartStep([](BattleRoyalConnector* self, platform::HttpRequest request,
                       Callback<const MatchJoinResponse&> joined, Callback<BRMLEnterError> error,
                       int retry) -> TimedStep {
        HttpResponse response;
        // A delay of 0: a failed join is tried again at once, and the debug line is written before
        // every try, up to four times.
        co_await self->Send(std::move(request), retry, 0, "Trying to join BRML match ...", response);
        if (!response.Succeeded()) {
            LogFailed("HTTP Error when joining BRML Match", response);
            if (error) error(BRMLEnterError::Unavailable);
            co_return;
        }
        // "full" is four plain characters and not an encoded record, so the verdict is taken
        // before the decoder sees the body.
        if (const auto closed = ClosedVerdict(response.body)) {
            if (error) error(*closed);
            co_return;
        }
        MatchJoinResponse answer;
        // An empty or undecodable answer is ResponseInvalid, distinct from Unavailable: the
        // service did answer, but no match data came out of it.
        if (!DecodeAnswer(response.body, answer)) {
            if (error) error(BRMLEnterError::ResponseInvalid);
            co_return;
        }
        // The key is as secret as the ticket: it must not reach a log line.
        LogRedaction::RegisterSecret(answer.Key);
        // Runs after the key is registered, so whatever the handler logs about the match is
        // already covered. A handler that throws is reported as ResponseInvalid too.
        try {
            if (joined) joined(answer);
        } catch (const std::exception& e) {
            LogHelper::Error(e.what());
            if (error) error(BRMLEnterError::ResponseInvalid);
        }
    }(this, Get(JOIN_MATCH(playerId, nick, charId)), std::move(onJoined), std::move(onError), retryIndex));
}

// ---- the match

void BattleRoyalConnector::Ping(platform::Component& owner, const std::string& matchId, const std::string& userId,
                                Callback<const BRLobbyInfo&> onPing, Callback<> onError, int retryIndex) {
    owner.StartStep([](BattleRoyalConnector* self, platform::HttpRequest request, Callback<const BRLobbyInfo&> ping,
                       Callback<> error, int retry) -> TimedStep {
        HttpResponse response;
        co_await self->Send(std::move(request), retry, 0, nullptr, response);
        BRLobbyInfo info;
        // The order matters: the body is decoded only if the request succeeded. A failed request,
        // an empty body and an unreadable one all end in the same error callback, which carries no
        // reason.
        if (!response.Succeeded() || !DecodeAnswer(response.body, info)) {
            if (error) error();
            co_return;
        }
        if (ping) ping(info);
    }(this, Get(PING_MATCH(matchId, userId)), std::move(onPing), std::move(onError), retryIndex));
}

void BattleRoyalConnector::LeaveMatch(platform::Component& owner, const std::string& matchId,
                                      const std::string& playerId, Callback<> onComplete, int retryIndex) {
    owner.StartStep(
        [](BattleRoyalConnector* self, platform::HttpRequest request, Callback<> complete, int retry) -> TimedStep {
            HttpResponse response;
            co_await self->Send(std::move(request), retry, 0, "Sending request and leaving BRML match lobby now...",
                                response);
            if (!response.Succeeded()) LogFailed("HTTP Error when leaving BRML Match", response);
            // Called after success and failure alike: the player leaves the lobby locally even if
            // the service could not be told. A failure shows in the log only.
            if (complete) complete();
        }(this, Get(LEAVE_MATCH(matchId, playerId)), std::move(onComplete), retryIndex));
}

void BattleRoyalConnector::FetchEvent(platform::Component& owner, const std::string& matchId, const std::string& userId,
                                      std::int32_t lastEvent, Callback<std::shared_ptr<BRMatchEvent>> onNewEvent,
                                      Callback<> onNoEvent, Callback<> onError, int retryIndex) {
    owner.StartStep([](BattleRoyalConnector* self, platform::HttpRequest request,
                       Callback<std::shared_ptr<BRMatchEvent>> fresh, Callback<> none, Callback<> error,
                       int retry) -> TimedStep {
        HttpResponse response;
        co_await self->Send(std::move(request), retry, 0, nullptr, response);
        if (!response.Succeeded()) {
            LogFailed("Failed to fetch event", response);
            if (error) error();
            co_return;
        }
        // An empty body is the normal answer for "nothing new" and not an error. It has to be
        // caught before decoding, and it is the reason why DecodeAnswer, which rejects empty
        // bodies, is not used here.
        if (response.body.empty()) {
            if (none) none();
            co_return;
        }
        std::unique_ptr<BRMatchEvent> event;
        // DecodeNew creates the event itself and hands over its ownership, so a missing object is
        // checked besides the status before anything uses it.
        if (auto status = platform::proto::DecodeNew(BytesOf(response.body), event); !status || !event) {
            LogHelper::Warn("Deserialization error: " + status.Error());
            if (error) error();
            co_return;
        }
        try {
            // Ownership passes from the unique to a shared pointer, so a handler may keep the
            // event after this step has ended.
            if (fresh) fresh(std::shared_ptr<BRMatchEvent>(std::move(event)));
        } catch (const std::exception& e) {
            LogHelper::Exception(e, "BRML event handling failed");
            // Besides the log entry, a handler failure marks the client's logs for sending. The
            // error callback then follows, although the event itself was fetched and decoded.
            self->d_.markShouldSendLogs("BRML: Unhandled exception!");
            if (error) error();
        }
    }(this, Get(GET_EVENT(matchId, userId, lastEvent)), std::move(onNewEvent), std::move(onNoEvent), std::move(onError),
                                  retryIndex));
}

void BattleRoyalConnector::SubmitDrawing(platform::Component& owner, const std::string& matchId,
                                         const std::string& userId, const std::string& key,
                                         std::vector<LineInformation> lines, Callback<> onError, int retryIndex) {
    // Comes first because the key becomes part of the address below, and an address can end up in
    // a log line.
    LogRedaction::RegisterSecret(key);
    LineInformationCollection body;
    body.lines = std::move(lines);
    // The drawing is encoded once, before the step starts, so the local record may go away and
    // every retry sends the same bytes.
    owner.StartStep(
        [](BattleRoyalConnector* self, platform::HttpRequest request, Callback<> error, int retry) -> TimedStep {
            HttpResponse response;
            co_await self->Send(std::move(request), retry, 0, nullptr, response);
            // Success is silent: there is no callback for it, and a caller learns only of the
            // final failure after all tries.
            if (!response.Succeeded() && error) error();
        }(this, Post(SUBMIT_IMAGE(matchId, userId, key), EncodeBody(body)), std::move(onError), retryIndex));
}

void BattleRoyalConnector::FetchThumbs(platform::Component& owner, const std::string& matchId, std::int32_t ship,
                                       std::vector<std::string> existing,
                                       Callback<const ThumbNailResponse&> onRetrieved) {
    ThumbNailRequest body;
    body.MatchId = matchId;
    body.Ship = ship;
    body.ExistingDrawings = std::move(existing);
    owner.StartStep([](BattleRoyalConnector* self, platform::HttpRequest request,
                       Callback<const ThumbNailResponse&> retrieved) -> TimedStep {
        // One try, without Send, so the request can be moved into the call.
        const HttpResponse response = co_await platform::AwaitWebRequest(self->d_.http, std::move(request));
        ThumbNailResponse answer;
        // The && chain decodes only a successful answer and calls back only with a decoded one. In
        // all other cases nothing is called, so a caller must not wait for the callback.
        if (response.Succeeded() && DecodeAnswer(response.body, answer) && retrieved) retrieved(answer);
    }(this, Post(GetShipThumbs(), EncodeBody(body)), std::move(onRetrieved)));
}

// ---- leaderboards and ids

void BattleRoyalConnector::CheckMedal(platform::Component& owner, const std::string& playerId, Callback<bool> onMedal) {
    // On a cache hit the callback runs inside this call, before it returns; otherwise it comes
    // later from the step. Callers must cope with both.
    if (const auto cached = CachedMedals.find(playerId); cached != CachedMedals.end()) {
        if (onMedal) onMedal(cached->second);
        return;
    }
    // The player id is passed by value beside the request because it is the cache key once the
    // answer is there, when the caller's string may no longer exist.
    owner.StartStep([](BattleRoyalConnector* self, platform::HttpRequest request, std::string id,
                       Callback<bool> medal) -> TimedStep {
        const HttpResponse response = co_await platform::AwaitWebRequest(self->d_.http, std::move(request));
        // A failure is neither cached nor reported, so the next call for this player asks the
        // service again.
        if (!response.Succeeded()) co_return;
        // Only the exact text "true" counts as a medal; any other successful answer is false. Both
        // results are stored, so a learned false is answered from the cache as well.
        const bool has = response.body == "true";
        self->CachedMedals[id] = has;
        if (medal) medal(has);
    }(this, Get(CHECK_MEDAL(playerId)), playerId, std::move(onMedal)));
}

void BattleRoyalConnector::CheckLeaderboard(platform::Component& owner, const std::string& playerId, std::int32_t month,
                                            std::int32_t year, Callback<const BRLeaderboardResponse&> onRetrieved,
                                            Callback<> onNoLeaderboard) {
    owner.StartStep([](BattleRoyalConnector* self, platform::HttpRequest request,
                       Callback<const BRLeaderboardResponse&> retrieved, Callback<> none) -> TimedStep {
        const HttpResponse response = co_await platform::AwaitWebRequest(self->d_.http, std::move(request));
        BRLeaderboardResponse answer;
        // "No leaderboard" stands for a failed request, an empty body and an unreadable record
        // alike; the callback cannot tell them apart.
        if (!response.Succeeded() || !DecodeAnswer(response.body, answer)) {
            if (none) none();
            co_return;
        }
        if (retrieved) retrieved(answer);
    }(this, Get(GET_LEADERBOARD(month, year, playerId)), std::move(onRetrieved), std::move(onNoLeaderboard)));
}

void BattleRoyalConnector::ReportIds(platform::Component& owner, const std::string& titlePlayerId,
                                     const std::string& masterPlayerId) {
    // One report in flight at a time: a second call while it runs would only repeat it.
    if (idReport_->reported || idReport_->inFlight) return;
    // Set before the step is started, so that a second call made right afterwards already returns
    // at the check above.
    idReport_->inFlight = true;
    owner.StartStep(
        [](platform::HttpClient& http, std::shared_ptr<IdReport> report, platform::HttpRequest request) -> TimedStep {
            // Clears the flag in a destructor, so it happens on a normal end, on an exception and
            // when the waiting step is destroyed; an abandoned report therefore does not block
            // later ones. The reference stays valid because the shared pointer is a parameter of
            // the same frame, and parameters are destroyed after locals.
            struct Clear {
                IdReport& report;
                ~Clear() { report.inFlight = false; }
            } clear{*report};
            const HttpResponse response = co_await platform::AwaitWebRequest(http, std::move(request));
            // `reported` is set before the guard clears `inFlight`, so there is no moment after a
            // success when a new call could pass the check. After a failure both are false and the
            // next call reports again.
            if (response.Succeeded()) report->reported = true;
        }(d_.http, idReport_, Get(REPORT_IDS(titlePlayerId, masterPlayerId))));
}

}  // namespace scrivora
