// The lobby service client: lobby list, room codes, lobby records, relays and versions; an
// unreadable answer is a failure, never an update.
#include "lobby/LobbyServiceClient.h"

#include <algorithm>
#include <exception>

#include "core/AsyncWebHelper.h"
#include "core/log/LogHelper.h"
#include "core/VersionData.h"
#include "lobby/RoomCodeGenerator.h"
#include "platform/codec/TextEncoding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/web/AwaitWebRequest.h"

namespace scrivora {

namespace {

using platform::HttpRequest;
using platform::HttpResponse;

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

FailedRequestInfo FailedRequestOf(const HttpResponse& response) {
    FailedRequestInfo info;
    info.responseCode = response.statusCode;
    info.result = platform::ToString(response.result);
    info.error = response.error;
    info.downloadedText = response.body;
    info.downloadError = response.detail;
    return info;
}

}  // namespace

std::string_view LobbyServiceClient::VersionEndpointName(VersionEndpoint endpoint) {
    switch (endpoint) {
        case VersionEndpoint::Steam: return "Steam";
        case VersionEndpoint::APK: return "APK";
        case VersionEndpoint::GooglePlay: return "GooglePlay";
        case VersionEndpoint::AppleStore: return "AppleStore";
    }
    return "Steam";
}

LobbyServiceClient::LobbyServiceClient(platform::HttpClient& http, LobbyServiceAddresses& addresses,
                                       const SessionTicketSource& tickets, platform::Component& stepOwner,
                                       LobbyClientTimings timings)
    : http_(http), addresses_(addresses), tickets_(tickets), owner_(stepOwner), timings_(timings) {}

LobbyServiceClient::~LobbyServiceClient() {
    for (auto& step : steps_) step.Stop();
}

void LobbyServiceClient::Start(platform::TimedStep step) {
    std::erase_if(steps_, [](const platform::StepHandle& h) { return !h.IsRunning(); });
    auto handle = owner_.StartStep(std::move(step));
    if (handle.IsRunning()) steps_.push_back(std::move(handle));
}

std::vector<platform::HttpHeader> LobbyServiceClient::TicketHeader(const std::string& ticket) const {
    return {{LobbyConstants::HEADER_PLAYFAB_SESSION_TICKET, ticket}};
}

std::string LobbyServiceClient::LobbyQuery(const std::vector<Language>& languages,
                                           const std::vector<ServerRegion>& regions) {
    std::string query;
    for (const auto language : languages) query += "lang=" + std::string(LanguageShortCode(language)) + "&";
    for (const auto region : regions) query += "region=" + std::string(ServerRegionName(region)) + "&";
    return query;
}

std::string LobbyServiceClient::LobbiesPath(const std::vector<Language>& languages,
                                            const std::vector<ServerRegion>& regions) {
    const std::string query = LobbyQuery(languages, regions);
    return query.empty() ? std::string("/lobbies/v2/") : "/lobbies/v2/?" + query;
}

void LobbyServiceClient::GetLobbies(const std::vector<Language>& languages, const std::vector<ServerRegion>& regions,
                                    LobbyListCallback onLobbyListRetrieval, FailureCallback onLobbyRetrievalFailed) {
    LogHelper::Debug("Checking for new lobbies ...");
    std::string url = addresses_.TargetHost() + LobbiesPath(languages, regions);
    Start(GetLobbiesStep(std::move(url), tickets_.SessionTicket(), std::move(onLobbyListRetrieval),
                         std::move(onLobbyRetrievalFailed)));
}

platform::TimedStep LobbyServiceClient::GetLobbiesStep(std::string url, std::string ticket, LobbyListCallback onList,
                                                       FailureCallback onFailed) {
    LobbyServerResponse<GetLobbiesResult> response;
    AsyncWebConfig config{timings_.attemptTimeout};
    co_await AsyncWebHelper::GetWithRetries<GetLobbiesResult>(http_, url, TicketHeader(ticket), timings_.maxAttempts,
                                                              timings_.retryDelaySeconds, response,
                                                              DecodeGetLobbiesResult, config);
    if (response.AuthError != AuthError::None) {
        LogHelper::Warn("Unable to retrieve lobbies: " + std::string(AuthErrorName(response.AuthError)));
        if (onFailed) onFailed(response.AuthError);
        co_return;
    }
    std::vector<TrackedLobby> lobbies;
    if (response.Payload) {
        lobbies = std::move(response.Payload->Lobbies);
    } else {
        LogHelper::Warn("Unable to retrieve lobbies");
    }
    if (onList) onList(lobbies);
}

void LobbyServiceClient::GetLobbyFromRoomCode(const std::string& roomCode, LobbyCallback onTryLobbyRetrieval,
                                              FailureCallback onLobbyRetrievalFailed) {
    LogHelper::Debug("Trying to get lobby from room code: \"" + roomCode + "\"");
    Start(RoomCodeStep(roomCode, std::move(onTryLobbyRetrieval), std::move(onLobbyRetrievalFailed)));
}

platform::TimedStep LobbyServiceClient::RoomCodeStep(std::string roomCode, LobbyCallback onLobby,
                                                     FailureCallback onFailed) {
    const double started = owner_.GetRuntime().UnscaledTime();
    std::string ticket;
    do {
        ticket = tickets_.SessionTicket();
        co_await platform::WaitRealSeconds(timings_.ticketPollSeconds);
    } while (ticket.empty() && owner_.GetRuntime().UnscaledTime() - started < timings_.ticketWaitSeconds);
    if (IsBlank(ticket)) {
        LogHelper::Warn(
            "We have no session ticket available. Unable to authenticate! Cannot retrieve lobby for roomcode.");
        if (onLobby) onLobby(std::nullopt);
        co_return;
    }
    // The address is read when the request goes out, as for every other request.
    const std::string url = addresses_.TargetHost() + "/lobbies/v2/roomcode/" + RoomCodePathSegment(roomCode);
    LobbyServerResponse<TrackedLobby> response;
    AsyncWebConfig config{timings_.attemptTimeout};
    co_await AsyncWebHelper::GetWithRetries<TrackedLobby>(http_, url, TicketHeader(ticket), timings_.maxAttempts,
                                                          timings_.retryDelaySeconds, response, DecodeTrackedLobby,
                                                          config);
    if (response.AuthError != AuthError::None) {
        if (onFailed) onFailed(response.AuthError);
        co_return;
    }
    if (onLobby) onLobby(response.Payload);
}

void LobbyServiceClient::HeartbeatLobby(Language hostLanguage, const UpsertLobbyRequest& request,
                                        UpdatedCallback onLobbyUpdated, FailureCallback onUpdateFailed) {
    const std::string url = addresses_.TargetHost() + "/lobbies/v2/" + std::string(LanguageShortCode(hostLanguage));
    // The whole JSON text is the form body, URL-encoded.
    std::string body = platform::UrlEncode(platform::DumpJson(ToJson(request)), platform::SpaceEncoding::Plus);
    Start(HeartbeatStep(url, std::move(body), tickets_.SessionTicket(), std::move(onLobbyUpdated),
                        std::move(onUpdateFailed)));
}

platform::TimedStep LobbyServiceClient::HeartbeatStep(std::string url, std::string body, std::string ticket,
                                                      UpdatedCallback onUpdated, FailureCallback onFailed) {
    auto request = HttpRequest::Post(url, std::move(body), "application/x-www-form-urlencoded");
    request.WithHeader(LobbyConstants::HEADER_PLAYFAB_SESSION_TICKET, ticket).WithTimeout(timings_.attemptTimeout);
    const HttpResponse response = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (response.Succeeded()) {
        const auto json = platform::ParseJson(response.body);
        if (auto lobby = json ? DecodeTrackedLobby(*json) : std::nullopt) {
            if (onUpdated) onUpdated(*lobby);
            co_return;
        }
        // An answer the client cannot read is no update: the host must not take it for one.
        LogHelper::LogFailedRequest("Couldn't heartbeat lobby! The answer is not a lobby record.",
                                    FailedRequestOf(response));
        if (onFailed) onFailed(AuthError::UnknownError);
        co_return;
    }
    LogHelper::LogFailedRequest("Couldn't heartbeat lobby!", FailedRequestOf(response));
    if (onFailed) onFailed(ParseError(response.body));
}

void LobbyServiceClient::DeleteLobby(const std::string& roomCode) {
    auto request = HttpRequest::Delete(addresses_.TargetHost() + "/lobbies/v2/" + RoomCodePathSegment(roomCode));
    request.WithHeader(LobbyConstants::HEADER_PLAYFAB_SESSION_TICKET, tickets_.SessionTicket())
        .WithTimeout(timings_.attemptTimeout);
    http_.Send(std::move(request), [](const HttpResponse&) {});
}

void LobbyServiceClient::GetRelays(RelaysCallback onLobbyVersionRetrieval) {
    std::string url = addresses_.TargetHost() + "/relays";
    LogHelper::Debug("Trying to request relays from " + url);
    Start(RelaysStep(std::move(url), std::move(onLobbyVersionRetrieval)));
}

platform::TimedStep LobbyServiceClient::RelaysStep(std::string url, RelaysCallback onRelays) {
    LobbyServerResponse<std::vector<RelayServer>> response;
    AsyncWebConfig config{timings_.attemptTimeout};
    co_await AsyncWebHelper::GetWithRetries<std::vector<RelayServer>>(
        http_, url, {}, timings_.maxAttempts, timings_.retryDelaySeconds, response, DecodeRelayList, config);
    if (response.AuthError != AuthError::None || !response.Payload || response.Payload->empty()) {
        LogHelper::Warn("Unable to fetch latest relays from server ...");
        if (onRelays) onRelays(std::nullopt);
        co_return;
    }
    const std::string current = VersionData::CurrentVersion().ToString();
    for (auto& relay : *response.Payload)
        if (IsBlank(relay.MinVersion)) relay.MinVersion = current;
    if (onRelays) onRelays(response.Payload);
}

void LobbyServiceClient::GetVersion(VersionCallback onVersionCodeRetrieved, VersionEndpoint endpoint) {
    std::string address = addresses_.TargetHost();
    std::string url = address + "/liveVersion/" + std::string(VersionEndpointName(endpoint));
    LogHelper::Debug("Trying to request target version from " + url);
    Start(VersionStep(std::move(address), std::move(url), std::move(onVersionCodeRetrieved)));
}

platform::TimedStep LobbyServiceClient::VersionStep(std::string address, std::string url, VersionCallback onVersion) {
    auto request = HttpRequest::Get(url);
    request.WithTimeout(timings_.quickTimeout);
    const HttpResponse response = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (!response.Succeeded() || IsBlank(response.body)) {
        LogHelper::LogFailedRequest("Got error while trying to get version", FailedRequestOf(response));
        if (onVersion) onVersion(std::nullopt);
        co_return;
    }
    addresses_.RecordSuccessfulRequest(address);
    if (onVersion) onVersion(response.body);
}

void LobbyServiceClient::GetPlayfabIPs(IpsCallback onIpsRetrieved) {
    std::string address = addresses_.TargetHost();
    std::string url = address + "/playfab/ips";
    LogHelper::Debug("Trying to request playfab IPs from " + url);
    Start(IpsStep(std::move(address), std::move(url), std::move(onIpsRetrieved)));
}

platform::TimedStep LobbyServiceClient::IpsStep(std::string address, std::string url, IpsCallback onIps) {
    auto request = HttpRequest::Get(url);
    request.WithTimeout(timings_.quickTimeout);
    const HttpResponse response = co_await platform::AwaitWebRequest(http_, std::move(request));
    if (!response.Succeeded()) {
        LogHelper::LogFailedRequest("Got error while trying to get playfab IPs from lobby service",
                                    FailedRequestOf(response));
        if (onIps) onIps({});
        co_return;
    }
    addresses_.RecordSuccessfulRequest(address);
    std::string problem;
    const auto json = platform::ParseJson(response.body, &problem);
    const auto ips = json ? DecodeStringArray(*json) : std::nullopt;
    if (!ips) {
        LogHelper::Warn("Unable to map LobbyService playfab IPs: " +
                        (problem.empty() ? std::string("not an array of texts") : problem));
        if (onIps) onIps({});
        co_return;
    }
    if (onIps) onIps(*ips);
}

}  // namespace scrivora
