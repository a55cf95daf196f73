// Replays the HTTP start-up of many simulated clients against the local services, timing each
// route.
#include "tools/loadgen/StartupReplay.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"

namespace scrivora::loadgen {
namespace {

using platform::Json;
using Clock = std::chrono::steady_clock;

// One simulated client: one connection, its requests timed by route.
class ReplayClient {
public:
    ReplayClient(const ReplayOptions& options, ReplayResult& result, std::mutex& resultMutex)
        : http_(options.host, options.port), result_(result), resultMutex_(resultMutex) {
        const auto timeout = options.requestTimeout;
        http_.set_connection_timeout(timeout);
        http_.set_read_timeout(timeout);
        http_.set_write_timeout(timeout);
        http_.set_keep_alive(true);
        http_.set_tcp_nodelay(true);  // as the game's client: no 40 ms wait between header and body
    }

    // The answer's body on the expected status, else nothing and the client's error set.
    std::optional<std::string> Get(const std::string& route, const std::string& path,
                                   const httplib::Headers& headers = {}) {
        const auto start = Clock::now();
        auto answer = http_.Get(path, headers);
        return Finish(route, start, answer);
    }
    std::optional<std::string> Post(const std::string& route, const std::string& path, const std::string& body,
                                    const char* type, const httplib::Headers& headers = {}) {
        const auto start = Clock::now();
        auto answer = http_.Post(path, headers, body, type);
        return Finish(route, start, answer);
    }
    std::optional<Json> Backend(const std::string& call, const Json& body, const std::string& ticket) {
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
        const auto text =
            Post("POST /Client/" + call, "/Client/" + call, platform::DumpJson(body), "application/json", headers);
        const auto json = text ? platform::ParseJson(*text) : std::nullopt;
        if (!json || !json->contains("data")) return Fail("POST /Client/" + call + ": no data in the answer");
        return (*json)["data"];
    }

    const std::string& Error() const { return error_; }

    std::nullopt_t Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return std::nullopt;
    }

private:
    std::optional<std::string> Finish(const std::string& route, Clock::time_point start,
                                      const httplib::Result& answer) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const bool ok = answer && answer->status >= 200 && answer->status < 300;
        {
            std::lock_guard lock(resultMutex_);
            RouteTimes& times = result_.routes[route];
            if (ok) times.ms.push_back(ms);
            else
                ++times.failures;
        }
        if (ok) return answer->body;
        Fail(route +
             (answer ? ": status " + std::to_string(answer->status) : ": " + httplib::to_string(answer.error())) +
             " after " + std::to_string(static_cast<int>(ms)) + " ms");
        return std::nullopt;
    }

    httplib::Client http_;
    ReplayResult& result_;
    std::mutex& resultMutex_;
    std::string error_;
};

Json LobbyRecord(int client, const std::string& roomCode) {
    Json record = Json::object();
    record["RelayHostIP"] = "127.0.0.1";
    record["SkiffMatchId"] = 1000 + client;
    record["Region"] = 0;
    record["RoomCode"] = roomCode;
    record["IsPublic"] = true;
    record["MatchHasStarted"] = false;
    record["PlayerCountAccordingToHost"] = 1;
    record["LobbyPlayerLimit"] = 16;
    record["GameMode"] = 0;
    record["RoundCount"] = 3;
    record["DrawTime"] = 60;
    record["Wordlist"] = "default";
    record["LobbyTopic"] = "load " + std::to_string(client);
    record["LobbyOwnerName"] = "load" + std::to_string(client);
    record["GameModifiers"] = Json::array();
    record["MinTrust"] = 0;
    return record;
}

// The whole start-up of one returning player, then the host's heartbeats; false with the
// client's error on the first failure.
bool StartUp(ReplayClient& c, int index, const ReplayAccount& account, const ReplayOptions& options) {
    if (!c.Get("GET /liveVersion/Steam", "/liveVersion/Steam")) return false;
    if (!c.Get("GET /relays", "/relays")) return false;
    if (!c.Get("GET /playfab/ips", "/playfab/ips")) return false;
    const auto login = c.Backend("LoginWithAndroidDeviceID",
                                 Json::object({{"AndroidDeviceId", account.deviceId}, {"CreateAccount", false}}), "");
    const auto ticket = login ? platform::JsonGet<std::string>(*login, "SessionTicket") : std::nullopt;
    if (!ticket) {
        c.Fail("login gave no session ticket");
        return false;
    }
    const auto script = [&](const char* name) {
        return c
            .Backend("ExecuteCloudScript",
                     Json::object({{"FunctionName", name}, {"FunctionParameter", Json::object()}}), *ticket)
            .has_value();
    };
    if (!script("checkForInitialChars")) return false;
    if (!c.Backend("GetInventoryItems", Json::object(), *ticket)) return false;
    if (!c.Backend("GetItems", Json::object({{"Ids", Json::array()}}), *ticket)) return false;
    if (!script("checkForEvents")) return false;
    const httplib::Headers session{{"SessionTicket", *ticket}};
    if (!c.Get("GET /lobbies/v2/", "/lobbies/v2/?lang=en&", session)) return false;
    std::string roomCode;
    for (int beat = 0; beat <= options.heartbeats; ++beat) {
        if (beat > 0) std::this_thread::sleep_for(options.heartbeatInterval);
        const std::string body =
            platform::UrlEncode(platform::DumpJson(LobbyRecord(index, roomCode)), platform::SpaceEncoding::Plus);
        const auto answer =
            c.Post("POST /lobbies/v2/en", "/lobbies/v2/en", body, "application/x-www-form-urlencoded", session);
        const auto lobby = answer ? platform::ParseJson(*answer) : std::nullopt;
        const auto code = lobby ? platform::JsonGet<std::string>(*lobby, "RoomCode") : std::nullopt;
        if (!code || code->empty()) {
            c.Fail("the lobby post gave no room code");
            return false;
        }
        roomCode = *code;
    }
    return true;
}

}  // namespace

std::vector<ReplayAccount> PrepareAccounts(const ReplayOptions& options, std::string* error) {
    std::vector<ReplayAccount> accounts;
    std::mutex unused;
    ReplayResult scratch;
    ReplayClient c(options, scratch, unused);
    // Fresh names per run, so a kept database does not refuse them as taken.
    const auto run =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    for (int i = 0; i < options.clients; ++i) {
        const std::string name = "load" + std::to_string(run) + "n" + std::to_string(i);
        const auto made =
            c.Backend("RegisterPlayFabUser",
                      Json::object({{"Email", name + "@load.test"}, {"Password", "load-password-" + name}}), "");
        const auto ticket = made ? platform::JsonGet<std::string>(*made, "SessionTicket") : std::nullopt;
        if (!ticket || !c.Backend("LinkAndroidDeviceID", Json::object({{"AndroidDeviceId", name}, {"ForceLink", true}}),
                                  *ticket)) {
            if (error != nullptr) *error = "account " + std::to_string(i) + ": " + c.Error();
            return {};
        }
        accounts.push_back({name});
    }
    return accounts;
}

ReplayResult RunStartupReplay(const ReplayOptions& options, const std::vector<ReplayAccount>& accounts) {
    ReplayResult result;
    std::mutex mutex;
    const int clients = std::min<int>(options.clients, static_cast<int>(accounts.size()));
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        const auto arrival = start + options.arrivalWindow * i / std::max(1, clients);
        threads.emplace_back([&, i, arrival] {
            std::this_thread::sleep_until(arrival);
            ReplayClient client(options, result, mutex);
            const bool done = StartUp(client, i, accounts[static_cast<std::size_t>(i)], options);
            std::lock_guard lock(mutex);
            if (done) ++result.clientsDone;
            else
                result.errors.push_back("client " + std::to_string(i) + ": " + client.Error());
        });
    }
    for (auto& thread : threads) thread.join();
    result.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return result;
}

double Quantile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
    return samples[std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1)];
}

}  // namespace scrivora::loadgen
