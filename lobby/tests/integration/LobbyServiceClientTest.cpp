// The lobby service client against a scripted HTTP server on 127.0.0.1. Each of the six
// service addresses is the server's base address with its own path prefix (/s0 … /s5), so
// the path of a request tells which address it went to. Time is the runtime's stepped clock;
// only the HTTP answers arrive in real time (bounded waits).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "app/services/RuntimeGameClock.h"
#include "lobby/LobbyServiceClient.h"
#include "lobby/ZoLobbyRelaysHandler.h"
#include "platform/codec/TextEncoding.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/web/FakeHttpServer.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

// Drives the lobby client and the relay handler against a local scripted server. A test sets
// routes and the session ticket, starts a call and steps frames until the callback has come; then
// it checks the answer, the requests the server recorded and the captured log. The client's calls
// share one address table: failing version calls walk along it, and a success makes later ones
// stay with the address that answered. Clearing the routes keeps the recorded requests, so tests
// count them from the start or from a saved number.
struct ScriptedTickets final : SessionTicketSource {
    std::function<std::string()> ticket = [] { return std::string("ticket-abcdef"); };
    std::string SessionTicket() const override { return ticket(); }
};

constexpr const char* kLobbyJson =
    R"({"RelayHostIP":"203.0.113.9","SkiffMatchId":77,"Region":3,"RoomCode":"QWER","IsPublic":true,)"
    R"("MatchHasStarted":false,"PlayerCountAccordingToHost":2,"LobbyPlayerLimit":8,"GameMode":1,"RoundCount":3,)"
    R"("DrawTime":90,"Wordlist":"Default","LobbyTopic":"fun & games","LobbyOwnerName":"host","GameModifiers":[1,2],)"
    R"("MinTrust":0,"LastUpdate":"2026-12-27T10:00:00.000Z","HostLanguageAtStart":"ge"})";

class LobbyServiceClientTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    // Declared first because Settings reads its base address while the address table below is
    // being built; the client comes after the parts handed to it.
    platform::FakeHttpServer server;
    platform::HttpClient http{runtime.Queue()};
    platform::MemoryKeyValueStore store;
    LobbyServiceAddresses addresses{Settings(), store};
    ScriptedTickets tickets;
    LobbyServiceClient client{http, addresses, tickets, *runner};
    testsupport::ScopedLogCapture log;

    LobbyServiceSettings Settings() const {
        LobbyServiceSettings settings;
        for (int i = 0; i < 6; ++i) settings.addresses.push_back(server.BaseUrl() + "/s" + std::to_string(i));
        return settings;
    }
    // Frames of `step` seconds on the stepped clock until `done`, bounded in real time.
    void RunUntil(const std::function<bool()>& done, double step = 0.25) {
        // Two clocks run here: each frame moves the stepped clock by step, while the 20 second
        // limit is real time, so a lost answer ends the wait instead of hanging the run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Frame(step);
            std::this_thread::yield();
        }
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on after
        // this failure.
        ASSERT_TRUE(done()) << "the request did not finish";
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests()) out.push_back(r.path);
        return out;
    }
    bool Logged(const std::string& text) {
        std::lock_guard lock(log.recorder->mutex);
        for (const auto& line : log.recorder->lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // One version request run to its end; its answer.
    std::optional<std::string> Version() {
        // Kept apart from the answer because a failed request also calls back, with no version;
        // waiting for an answer alone would run into the time limit.
        bool done = false;
        std::optional<std::string> answer;
        client.GetVersion([&](const std::optional<std::string>& v) { done = true, answer = v; },
                          LobbyServiceClient::VersionEndpoint::GooglePlay);
        RunUntil([&] { return done; });
        return answer;
    }
};

TEST_F(LobbyServiceClientTest, FailingRequestsWalkTheAddressesAndASuccessSticks) {
    server.On("*", "*", FakeHttpReply::Status(500));
    // Each version call makes one attempt at the address whose turn it is, so the seventh call
    // wraps round from s5 to s0. The eighth is then due at s1, which is why the working route is
    // placed there.
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(Version());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/s0/liveVersion/GooglePlay", "/s1/liveVersion/GooglePlay",
                                                 "/s2/liveVersion/GooglePlay", "/s3/liveVersion/GooglePlay",
                                                 "/s4/liveVersion/GooglePlay", "/s5/liveVersion/GooglePlay",
                                                 "/s0/liveVersion/GooglePlay"}));
    EXPECT_TRUE(Logged("Got error while trying to get version"));
    server.On("GET", "/s1/liveVersion/*", FakeHttpReply::Text("2.1030"));
    EXPECT_EQ(Version(), "2.1030");
    ASSERT_EQ(server.Requests().back().path, "/s1/liveVersion/GooglePlay");
    // Takes the working route away. The next three calls fail and become entries 8 to 10 of the
    // recorded list, and all stay on s1, where the eighth call had succeeded.
    server.ClearRoutes();
    server.On("*", "*", FakeHttpReply::Status(500));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Version());
    for (std::size_t i = 8; i < 11; ++i)
        EXPECT_EQ(Paths()[i], "/s1/liveVersion/GooglePlay") << "sticky after a success";
    EXPECT_EQ(addresses.SuccessCounts(),
              (std::vector<std::pair<std::string, std::uint64_t>>{{server.BaseUrl() + "/s1", 1}}));
    EXPECT_FALSE(Logged("ticket-abcdef")) << "the ticket never reaches a log line";
}

TEST_F(LobbyServiceClientTest, ASuccessCreditsTheAddressItsOwnRequestUsed) {
    // The version request to s0 answers late and well; the address request started after it
    // went to s1 and failed first. The success belongs to s0.
    server.On("GET", "/s0/liveVersion/*", FakeHttpReply::Text("2.1022").After(std::chrono::milliseconds(300)));
    server.On("GET", "/s1/playfab/ips", FakeHttpReply::Status(503));
    bool versionDone = false, ipsDone = false;
    // The starting entry proves that the callback delivered an empty list, as an untouched vector
    // would still hold it.
    std::vector<std::string> ips{"x"};
    client.GetVersion([&](const std::optional<std::string>&) { versionDone = true; },
                      LobbyServiceClient::VersionEndpoint::Steam);
    client.GetPlayfabIPs([&](const std::vector<std::string>& got) { ipsDone = true, ips = got; });
    RunUntil([&] { return versionDone && ipsDone; }, 0.01);
    EXPECT_TRUE(ips.empty());
    EXPECT_EQ(addresses.SuccessCounts(),
              (std::vector<std::pair<std::string, std::uint64_t>>{{server.BaseUrl() + "/s0", 1}}));
    // The turn had already passed to s1 for the second call; the late success sets the target back
    // to the address its own request had used.
    EXPECT_EQ(addresses.TargetHost(), server.BaseUrl() + "/s0");
}

TEST_F(LobbyServiceClientTest, UnauthorisedEndsAtOnceWithTheNamedError) {
    struct Case {
        std::string body;
        AuthError expected;
    };
    // The body of a 401 names the error, and "userbanned" is recognised even in lower case; an
    // empty body becomes UnknownError.
    for (const auto& c : std::vector<Case>{{"userbanned", AuthError::UserBanned},
                                           {"", AuthError::UnknownError},
                                           {"InvalidSessionTicket", AuthError::InvalidSessionTicket}}) {
        server.ClearRoutes();
        server.On("*", "*", FakeHttpReply::Status(401, c.body));
        const auto before = server.RequestCount();
        std::optional<AuthError> failed;
        bool listed = false;
        client.GetLobbies(
            {Language::English}, {}, [&](const std::vector<TrackedLobby>&) { listed = true; },
            [&](AuthError e) { failed = e; });
        RunUntil([&] { return failed.has_value() || listed; });
        EXPECT_EQ(failed, c.expected) << c.body;
        EXPECT_FALSE(listed);
        // A 401 is final, so exactly one request is expected here, whereas a list that meets a 500
        // is tried three times.
        EXPECT_EQ(server.RequestCount(), before + 1) << "no retry after a 401";

        failed.reset();
        bool found = false;
        client.GetLobbyFromRoomCode(
            "ABCD", [&](const std::optional<TrackedLobby>&) { found = true; }, [&](AuthError e) { failed = e; });
        RunUntil([&] { return failed.has_value() || found; });
        EXPECT_EQ(failed, c.expected) << "room code, " << c.body;
    }
}

// Giving up on a list is not reported as an error: after three failed attempts the success
// callback gets an empty list and the error callback stays silent. The attempts of one call all go
// to the same address; the table does not move between them.
TEST_F(LobbyServiceClientTest, AListWhoseAttemptsAllFailArrivesEmpty) {
    server.On("*", "*", FakeHttpReply::Status(500));
    std::optional<std::vector<TrackedLobby>> listed;
    bool failed = false;
    const double started = runtime.UnscaledTime();
    client.GetLobbies(
        {}, {}, [&](const std::vector<TrackedLobby>& l) { listed = l; }, [&](AuthError) { failed = true; });
    RunUntil([&] { return listed.has_value() || failed; });
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->empty());
    EXPECT_FALSE(failed);
    EXPECT_EQ(Paths(), std::vector<std::string>(3, "/s0/lobbies/v2/"));
    // The bound counts one second for each of the three attempts, not only for the two gaps
    // between them.
    EXPECT_GE(runtime.UnscaledTime() - started, 3.0) << "a second between attempts";
    EXPECT_TRUE(Logged("Unable to retrieve lobbies"));
}

TEST_F(LobbyServiceClientTest, TheListAsksByLanguageShortCodeWithTheTicket) {
    // Each parameter is followed by &, the last one too, and with no filter even the ? is left
    // out. German has the code ge here, not the common de, so the codes cannot be taken from a
    // standard language list.
    EXPECT_EQ(LobbyServiceClient::LobbiesPath({Language::English, Language::German}, {}),
              "/lobbies/v2/?lang=en&lang=ge&");
    EXPECT_EQ(LobbyServiceClient::LobbiesPath({}, {ServerRegion::EMEA, ServerRegion::NA}),
              "/lobbies/v2/?region=EMEA&region=NA&");
    EXPECT_EQ(LobbyServiceClient::LobbiesPath({}, {}), "/lobbies/v2/");
    server.On("GET", "/s0/lobbies/v2/", FakeHttpReply::Json(std::string(R"({"Lobbies":[)") + kLobbyJson + "]}"));
    std::optional<std::vector<TrackedLobby>> listed;
    client.GetLobbies({Language::English, Language::German}, {},
                      [&](const std::vector<TrackedLobby>& l) { listed = l; }, {});
    RunUntil([&] { return listed.has_value(); });
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ((*listed)[0].RoomCode, "QWER");
    EXPECT_EQ((*listed)[0].HostLanguageAtStart, HostLanguages::Language::ge);
    EXPECT_EQ(LobbyModelsExtensions::GetLanguage((*listed)[0]), Language::German);
    EXPECT_EQ((*listed)[0].GameModifiers, (std::vector<std::uint8_t>{1, 2}));
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.FindHeader("SessionTicket"), "ticket-abcdef");
    ASSERT_EQ(request.params.size(), 2u);
    EXPECT_EQ(request.params[0].name + "=" + request.params[0].value, "lang=en");
    EXPECT_EQ(request.params[1].name + "=" + request.params[1].value, "lang=ge");
}

TEST_F(LobbyServiceClientTest, ALookupWaitsForATicketAtLeastATenthOfASecondAndAtMostTenSeconds) {
    server.On("GET", "*", FakeHttpReply::Json(kLobbyJson));  // any address: each lookup takes the next
    struct Case {
        double ticketFrom;  // stepped seconds from the start; negative: never
        double earliestAnswer;
    };
    // Even a ticket that is there from the start is used only after 0.1 s, one that comes at 2 s
    // is used from 2.1 s on, and with none the lookup gives up at 10 s.
    for (const auto& c : std::vector<Case>{{0.0, 0.1}, {2.0, 2.1}, {-1.0, 10.0}}) {
        const double started = runtime.UnscaledTime();
        const auto before = server.RequestCount();
        tickets.ticket = [&, c] {
            const bool has = c.ticketFrom >= 0 && runtime.UnscaledTime() - started >= c.ticketFrom - 1e-9;
            return has ? std::string("ticket-abcdef") : std::string();
        };
        bool done = false;
        std::optional<TrackedLobby> lobby;
        client.GetLobbyFromRoomCode("QWER", [&](const std::optional<TrackedLobby>& l) { done = true, lobby = l; }, {});
        RunUntil([&] { return done; }, 0.05);
        EXPECT_GE(runtime.UnscaledTime() - started, c.earliestAnswer - 1e-9) << c.ticketFrom;
        // Without a ticket the lookup still ends through its success callback, with no lobby in
        // it, and the server sees no request.
        if (c.ticketFrom < 0) {
            EXPECT_FALSE(lobby);
            EXPECT_EQ(server.RequestCount(), before) << "nothing sent without a ticket";
            EXPECT_LE(runtime.UnscaledTime() - started, 10.2);
            EXPECT_TRUE(Logged(
                "We have no session ticket available. Unable to authenticate! Cannot retrieve lobby for roomcode."));
        } else {
            ASSERT_TRUE(lobby) << c.ticketFrom;
            EXPECT_EQ(lobby->RelayHostIP, "203.0.113.9");
            EXPECT_EQ(server.RequestCount(), before + 1);
        }
    }
}

TEST_F(LobbyServiceClientTest, RoomCodesStayOneSegmentOfThePath) {
    server.On("*", "*", FakeHttpReply::Status(404));
    for (const std::string code : {"../x", "%2F.."}) {
        bool done = false;
        client.GetLobbyFromRoomCode(code, [&](const std::optional<TrackedLobby>&) { done = true; }, {});
        RunUntil([&] { return done; });
    }
    // An address prefix such as /s0 is three characters long, so the fixed path must start at
    // index 3. A code that had worked as path steps would shift or remove it.
    for (const auto& path : Paths()) EXPECT_EQ(path.rfind("/lobbies/v2/roomcode/"), 3u) << path;
}

TEST_F(LobbyServiceClientTest, TheHeartbeatPostsTheJsonAsAFormBody) {
    UpsertLobbyRequest request;
    request.RelayHostIP = "203.0.113.9";
    request.SkiffMatchId = 77;
    // The & must be escaped on the way out, or it would split the form body in the middle of the
    // JSON.
    request.LobbyTopic = "fun & games";
    request.GameModifiers = {1, 2};
    server.On("POST", "/s0/lobbies/v2/ge", FakeHttpReply::Json(kLobbyJson));
    std::optional<TrackedLobby> updated;
    client.HeartbeatLobby(Language::German, request, [&](const TrackedLobby& l) { updated = l; }, {});
    RunUntil([&] { return updated.has_value(); });
    EXPECT_EQ(updated->RoomCode, "QWER");
    const auto sent = server.Requests().at(0);
    EXPECT_EQ(sent.FindHeader("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.FindHeader("SessionTicket"), "ticket-abcdef");
    // The whole body is one encoded JSON text without a field name, so it is decoded in one piece;
    // spaces travel as plus signs.
    const auto body = platform::UrlDecode(sent.body, platform::SpaceEncoding::Plus);
    ASSERT_TRUE(body);
    const auto json = platform::ParseJson(*body);
    ASSERT_TRUE(json);
    EXPECT_EQ(DecodeUpsertLobbyRequest(*json), request);

    struct Case {
        FakeHttpReply reply;
        AuthError expected;
    };
    // A 403 can name its error in the body, and a 500 gives the general one. So does a reply with
    // a good status whose lobby lacks most of its fields, since it cannot be taken as an update.
    for (auto& c : std::vector<Case>{{FakeHttpReply::Status(403, "UserRestricted"), AuthError::UserRestricted},
                                     {FakeHttpReply::Status(500), AuthError::UnknownError},
                                     {FakeHttpReply::Json(R"({"RoomCode":"QWER"})"), AuthError::UnknownError}}) {
        server.ClearRoutes();
        server.On("*", "*", c.reply);
        std::optional<AuthError> failed;
        client.HeartbeatLobby(Language::German, request, {}, [&](AuthError e) { failed = e; });
        RunUntil([&] { return failed.has_value(); });
        EXPECT_EQ(failed, c.expected);
    }
    EXPECT_TRUE(Logged("Couldn't heartbeat lobby!"));
}

TEST_F(LobbyServiceClientTest, RelaysWithoutAVersionGetTheClientsAndBadListsGiveNone) {
    server.On(
        "GET", "/s0/relays",
        FakeHttpReply::Json(
            R"([{"Name":"eu","SupportedRegion":3,"Ip":"203.0.113.1","PortMin":27000,"PortMax":27100,"UseRate":1.0},)"
            R"({"Name":"na","SupportedRegion":5,"Ip":"203.0.113.2","PortMin":27000,"PortMax":27100,"UseRate":0.5,"MinVersion":"2.1000"}])"));
    // The outer optional says whether the callback has come, the inner one whether it brought a
    // list, so "no list" can be told from "no answer yet".
    std::optional<std::optional<std::vector<RelayServer>>> got;
    client.GetRelays([&](const std::optional<std::vector<RelayServer>>& r) { got = r; });
    RunUntil([&] { return got.has_value(); });
    ASSERT_TRUE(*got);
    ASSERT_EQ((*got)->size(), 2u);
    EXPECT_EQ((**got)[0].MinVersion, "2.1022");
    EXPECT_EQ((**got)[1].MinVersion, "2.1000");
    EXPECT_FLOAT_EQ((**got)[1].UseRate, 0.5f);

    // An empty array, an entry with missing fields and an object in place of the array all count
    // as no list.
    for (const std::string body : {"[]", R"([{"Name":"x"}])", "{}"}) {
        server.ClearRoutes();
        server.On("*", "*", FakeHttpReply::Json(body));
        // Without the reset the wait would end at once on the previous answer.
        got.reset();
        client.GetRelays([&](const std::optional<std::vector<RelayServer>>& r) { got = r; });
        RunUntil([&] { return got.has_value(); });
        EXPECT_FALSE(*got) << body;
    }
    EXPECT_TRUE(Logged("Unable to fetch latest relays from server ..."));
}

TEST_F(LobbyServiceClientTest, BackendAddressesDecodeOrArriveEmpty) {
    struct Case {
        std::string body;
        std::vector<std::string> expected;
    };
    // One entry of the wrong type voids the whole list: ["a",1] gives nothing, not just "a".
    for (const auto& c : std::vector<Case>{{R"(["198.51.100.1","198.51.100.2"])", {"198.51.100.1", "198.51.100.2"}},
                                           {R"(["a",1])", {}},
                                           {"nope", {}}}) {
        server.ClearRoutes();
        server.On("GET", "*", FakeHttpReply::Json(c.body));
        std::optional<std::vector<std::string>> got;
        client.GetPlayfabIPs([&](const std::vector<std::string>& ips) { got = ips; });
        RunUntil([&] { return got.has_value(); });
        EXPECT_EQ(*got, c.expected) << c.body;
    }
    EXPECT_TRUE(Logged("Unable to map LobbyService playfab IPs: "));
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

// Relays here are weighed without pings.
struct UnmeasuredPings final : RelayPingHook {
    // Reports done before it returns, so the handler can go on to choose a relay without waiting
    // for a measurement.
    void PingAll(const std::set<std::string>&, bool, double, double, std::function<void()> done) override {
        if (done) done();
    }
    std::optional<int> LatestPingMs(const std::string&) const override { return std::nullopt; }
};

class RelayFetchTest : public LobbyServiceClientTest {
protected:
    UnmeasuredPings pings;
    std::vector<RelayServer> handed;
    // Declared ahead of the handler, whose initialiser calls FetchHooks and so takes this clock's
    // address.
    RuntimeGameClock gameClock{runtime};
    ZoLobbyRelaysHandler::Hooks FetchHooks() {
        ZoLobbyRelaysHandler::Hooks hooks;
        hooks.clock = &gameClock;
        hooks.serverRegion = [] { return ServerRegion::EMEA; };
        hooks.setPreferredRelay = [this](const RelayServer& r) { handed.push_back(r); };
        return hooks;
    }
    ZoLobbyRelaysHandler handler{client, pings, tickets, FetchHooks()};
    int changed = 0;

    // Runs one fetch to its end. A list that is still fresh starts no update and raises no event,
    // so waiting for one would run into the time limit; the early return covers that. The count
    // grows only through the test's own subscription, so subscribing has to come first.
    void Fetch() {
        const int before = changed;
        handler.FetchRelayData();
        if (!handler.IsUpdatingRelayData()) return;
        RunUntil([&] { return changed > before; });
    }
};

TEST_F(RelayFetchTest, AFreshListIsNotFetchedAgainForFiveMinutes) {
    handler.OnRelaysChanged.Subscribe([&] { ++changed; });
    server.On(
        "GET", "*",
        FakeHttpReply::Json(
            R"([{"Name":"eu","SupportedRegion":3,"Ip":"203.0.113.1","PortMin":27000,"PortMax":27100,"UseRate":1.0}])"));
    Fetch();
    EXPECT_EQ(server.RequestCount(), 1u);
    ASSERT_TRUE(handler.HasRelaysCached());
    ASSERT_EQ(handed.size(), 1u) << "chosen once the (absent) pings are done";
    EXPECT_EQ(handed[0].Ip, "203.0.113.1");
    EXPECT_EQ(handed[0].ToRelayClientRecord().PortMax, 27100);
    // After 200 s the list is still within its 300 s and nothing is sent; 101 s more bring it to
    // at least 301, so the next fetch asks again.
    Frame(200.0);
    Fetch();
    EXPECT_EQ(server.RequestCount(), 1u) << "younger than 300 s: nothing sent";
    Frame(101.0);
    Fetch();
    EXPECT_EQ(server.RequestCount(), 2u);
    // One event for each fetch that reached the server; the call answered from the cached list
    // raised none.
    EXPECT_EQ(changed, 2);
}

// An empty array does raise the change event, but it caches nothing and chooses no relay, so the
// five-minute limit does not hold back the second fetch.
TEST_F(RelayFetchTest, AFailedFetchKeepsTheListAndIsTriedAgainWhileItIsEmpty) {
    handler.OnRelaysChanged.Subscribe([&] { ++changed; });
    server.On("GET", "*", FakeHttpReply::Json("[]"));
    Fetch();
    Fetch();
    EXPECT_EQ(server.RequestCount(), 2u) << "an empty list is an answer, yet no list: the next fetch asks again";
    EXPECT_EQ(changed, 2);
    EXPECT_FALSE(handler.HasRelaysCached());
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(Logged("Lobby server did not return any relays!?"));
}

}  // namespace
}  // namespace scrivora
