// The game's lobby service client, logged in by the accounts layer's device login,
// against the lobby routes of the local services over real HTTP on 127.0.0.1: two clients in one process, each with its
// own identity and address state, as two players would be.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <variant>

#include "testsupport/account/PlayerLogin.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "lobby/LobbyServiceClient.h"
#include "lobby/RoomCodeGenerator.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

using platform::HttpRequest;

// One player's lobby objects, as the client context owns them.
struct Player {
    // The members are initialised in the order they are declared, not the order written here: the
    // login needs the store, the addresses need the store, and the client needs the addresses and
    // the login's network state. Moving a declaration would hand an object that is not yet
    // constructed to the next one.
    Player(platform::HttpClient& http, const std::string& address, platform::Component& owner)
        : login(http, store, owner, address),
          addresses(LobbyServiceSettings::Single(address), store),
          client(http, addresses, login.network, owner, Timings()) {}
    // Static because it is called in the constructor's initialiser list. Only the attempt timeout
    // is set; the other timings keep their defaults.
    static LobbyClientTimings Timings() {
        LobbyClientTimings t;
        t.attemptTimeout = std::chrono::milliseconds(5000);
        return t;
    }
    platform::MemoryKeyValueStore store;
    testsupport::PlayerLogin login;
    LobbyServiceAddresses addresses;
    LobbyServiceClient client;
};

// The rig and the stepped runtime are base classes, so both are constructed before the HTTP client
// below, which takes the runtime's queue in its initialiser, and both are destroyed after it.
// Callbacks are awaited by running frames through RunUntil.
class LobbyLoopbackTest : public ::testing::Test,
                          protected testing::ServicesRig,
                          protected scrivora::testsupport::SteppedRuntime {
protected:
    platform::HttpClient http{runtime.Queue()};
    std::unique_ptr<Player> host, guest;

    // The relay has to be in the config before the services start; the relay test reads this same
    // entry back. The players log in one after the other. If a login times out, LoggedIn() is
    // still empty, value_or(false) turns that into a failure, and SetUp stops there.
    void SetUp() override {
        config.relays = {LocalRelay{"127.0.0.1", 27000, 27010}};
        StartServices();
        host = std::make_unique<Player>(http, services->BaseUrl(), *runner);
        guest = std::make_unique<Player>(http, services->BaseUrl(), *runner);
        for (Player* p : {host.get(), guest.get()}) {
            p->login.Start();
            RunUntil([&] { return p->login.LoggedIn().has_value(); });
            ASSERT_TRUE(p->login.LoggedIn().value_or(false));
        }
        // The ownership checks (a foreign update, a foreign delete) mean something only if the two
        // logins gave two different accounts, so this is established before any test runs.
        ASSERT_NE(host->login.network.PlayfabUser->PlayfabTitleUserId,
                  guest->login.network.PlayfabUser->PlayfabTitleUserId);
    }
    // The players were constructed with references to the HTTP client and the runner, so they go
    // while both still exist.
    void TearDown() override {
        host.reset();
        guest.reset();
    }
    // Two clocks are at work: each turn passes a frame of 0.25 to the runtime, while the limit is
    // 20 seconds of real time. The condition is evaluated once more after the loop, so it should
    // have no side effects. The fatal assertion returns from this helper only, not from the test
    // that called it.
    void RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Frame(0.25);
            std::this_thread::yield();
        }
        ASSERT_TRUE(done()) << "the request did not finish";
    }
    // Has no room code, and a heartbeat without one creates a lobby. A test that wants to update
    // sets RoomCode on a copy and keeps the match id 4242.
    UpsertLobbyRequest Record() const {
        UpsertLobbyRequest r;
        r.RelayHostIP = "127.0.0.1";
        r.SkiffMatchId = 4242;
        r.Region = ServerRegion::EMEA;
        r.IsPublic = true;
        r.PlayerCountAccordingToHost = 1;
        r.LobbyPlayerLimit = 8;
        // Spaces, the ampersand and the plus sign all have a meaning of their own in form-encoded
        // text, so getting this topic back unchanged shows that it is escaped and unescaped
        // correctly on the way.
        r.LobbyTopic = "Sketch & guess + friends";
        r.LobbyOwnerName = "Host";
        r.GameModifiers = {2};
        return r;
    }
    // Turns the two callbacks into one value: the lobby on success, the error otherwise. The
    // callbacks write to a local by reference, so the function must not return before one of them
    // has run. The language is fixed to German, which the list tests count on.
    std::variant<TrackedLobby, AuthError> Heartbeat(Player& p, const UpsertLobbyRequest& record) {
        std::optional<std::variant<TrackedLobby, AuthError>> result;
        p.client.HeartbeatLobby(
            Language::German, record, [&](const TrackedLobby& l) { result = l; }, [&](AuthError e) { result = e; });
        RunUntil([&] { return result.has_value(); });
        return *result;
    }
    // Works like Heartbeat. Index 0 of the variant is the list, hence the std::get<0> in the
    // tests. With no languages given, the tests expect the German lobby to be found too.
    std::variant<std::vector<TrackedLobby>, AuthError> List(Player& p, std::vector<Language> languages) {
        std::optional<std::variant<std::vector<TrackedLobby>, AuthError>> result;
        p.client.GetLobbies(
            languages, {}, [&](const std::vector<TrackedLobby>& l) { result = l; }, [&](AuthError e) { result = e; });
        RunUntil([&] { return result.has_value(); });
        return *result;
    }
    // An error and an unknown code both come back as an empty optional, so a test can conclude
    // from it only that no lobby was delivered. Where the exact refusal matters, the tests use Raw
    // and look at the status code.
    std::optional<TrackedLobby> LookUp(Player& p, const std::string& code) {
        bool done = false;
        std::optional<TrackedLobby> lobby;
        p.client.GetLobbyFromRoomCode(
            code, [&](const std::optional<TrackedLobby>& l) { done = true, lobby = l; },
            [&](AuthError) { done = true; });
        RunUntil([&] { return done; });
        return lobby;
    }
    // Goes past the lobby client to see status codes and bodies it does not pass on. An empty
    // ticket means that the header is left out altogether, not sent empty, which the services
    // answer with a different word than an unknown ticket.
    platform::HttpResponse Raw(HttpRequest request, const std::string& ticket) {
        if (!ticket.empty()) request.WithHeader("SessionTicket", ticket);
        return Send(std::move(request));
    }
};

TEST_F(LobbyLoopbackTest, CreateListLookUpUpdateDelete) {
    const auto created = Heartbeat(*host, Record());
    ASSERT_TRUE(std::holds_alternative<TrackedLobby>(created));
    const std::string code = std::get<TrackedLobby>(created).RoomCode;
    ASSERT_TRUE(RoomCodeGenerator::RoomCodeToLong(code).has_value()) << "four capital letters: " << code;
    // The language is not part of the record; Heartbeat passes it separately, and the service
    // writes it into the lobby it returns.
    EXPECT_EQ(std::get<TrackedLobby>(created).HostLanguageAtStart, HostLanguages::Language::ge);

    const auto listed = List(*guest, {Language::German, Language::English});
    ASSERT_TRUE(std::holds_alternative<std::vector<TrackedLobby>>(listed));
    ASSERT_EQ(std::get<0>(listed).size(), 1u);
    EXPECT_EQ(std::get<0>(listed)[0].LobbyTopic, "Sketch & guess + friends");
    EXPECT_TRUE(std::get<0>(List(*guest, {Language::English})).empty()) << "a German lobby is not in the English list";

    const auto found = LookUp(*guest, code);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->SkiffMatchId, 4242);

    // The room code makes this an update of the existing lobby. The code must stay the same
    // afterwards, or players holding the old one could not find the lobby any more.
    auto update = Record();
    update.RoomCode = code;
    update.PlayerCountAccordingToHost = 3;
    const auto updated = Heartbeat(*host, update);
    ASSERT_TRUE(std::holds_alternative<TrackedLobby>(updated));
    EXPECT_EQ(std::get<TrackedLobby>(updated).PlayerCountAccordingToHost, 3);
    EXPECT_EQ(std::get<TrackedLobby>(updated).RoomCode, code);

    // The guest knows the room code, as anyone in the lobby would, but sends match id 1 instead of
    // 4242. The look-up after it makes sure that the refused topic was not stored either.
    auto hijack = update;
    hijack.SkiffMatchId = 1;
    hijack.LobbyTopic = "mine now";
    EXPECT_TRUE(std::holds_alternative<AuthError>(Heartbeat(*guest, hijack))) << "another match id is refused";
    EXPECT_EQ(LookUp(*guest, code)->LobbyTopic, "Sketch & guess + friends");

    // Sent raw because DeleteLobby of the client reports no result. The guest's ticket is a valid
    // one, so the answer is 403 and not the 401 of a missing or unknown ticket.
    EXPECT_EQ(Raw(HttpRequest::Delete(Url("/lobbies/v2/" + code)), guest->login.network.SessionTicket()).statusCode,
              403)
        << "only the owner deletes";
    // The lobby must have survived the refused delete; otherwise its disappearance below would not
    // be the host's doing.
    ASSERT_TRUE(LookUp(*guest, code));
    host->client.DeleteLobby(code);  // fire and forget: watch the list until it is gone
    bool gone = false;
    // Each turn is a full list request that runs frames itself, so no extra waiting is needed
    // between the up to 40 tries.
    for (int i = 0; i < 40 && !gone; ++i) gone = std::get<0>(List(*guest, {})).empty();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(LookUp(*guest, code));
}

TEST_F(LobbyLoopbackTest, RequestsWithoutAKnownTicketAreRefusedByName) {
    const auto none = Raw(HttpRequest::Get(Url("/lobbies/v2/?lang=en&")), "");
    EXPECT_EQ(none.statusCode, 401);
    EXPECT_EQ(none.body, "NoSessionTicket");
    const auto unknown = Raw(HttpRequest::Get(Url("/lobbies/v2/roomcode/ABCD")), "0123456789abcdef");
    EXPECT_EQ(unknown.statusCode, 401);
    EXPECT_EQ(unknown.body, "InvalidSessionTicket");
    // The body is no lobby record either, yet the answer is 401 and not the 400 that a bad record
    // gets with a valid ticket: the ticket is checked first.
    auto post = HttpRequest::Post(Url("/lobbies/v2/en"), "x", "application/x-www-form-urlencoded");
    EXPECT_EQ(Raw(post, "").statusCode, 401);

    // A client whose login has not happened gets the failure callback with the reason.
    platform::MemoryKeyValueStore store;
    // Start() is not called on this login, so its network state holds no session ticket when the
    // client asks for the lobbies.
    testsupport::PlayerLogin nobody(http, store, *runner, services->BaseUrl());
    LobbyServiceAddresses addresses(LobbyServiceSettings::Single(services->BaseUrl()), store);
    LobbyServiceClient client(http, addresses, nobody.network, *runner);
    std::optional<AuthError> failed;
    client.GetLobbies({}, {}, {}, [&](AuthError e) { failed = e; });
    RunUntil([&] { return failed.has_value(); });
    EXPECT_EQ(*failed, AuthError::NoSessionTicket);
}

TEST_F(LobbyLoopbackTest, RefusedPathsChangeNothing) {
    const auto created = Heartbeat(*host, Record());
    ASSERT_TRUE(std::holds_alternative<TrackedLobby>(created));
    const std::string ticket = host->login.network.SessionTicket();
    // An invite's code that climbs out of its route finds no lobby and reaches nothing else.
    EXPECT_FALSE(LookUp(*guest, "../x"));
    // The encoded slashes keep the climbing path within one segment until it is decoded. The
    // ticket is the host's valid one, so the 404 comes from the path and not from a failed session
    // check.
    EXPECT_EQ(Raw(HttpRequest::Get(Url("/lobbies/v2/roomcode/..%2F..%2Frelays")), ticket).statusCode, 404);
    EXPECT_EQ(Raw(HttpRequest::Delete(Url("/lobbies/v2/..%2Flobbies")), ticket).statusCode, 404);
    EXPECT_EQ(
        Raw(HttpRequest::Post(Url("/lobbies/v2/xx"), "%7B%7D", "application/x-www-form-urlencoded"), ticket).statusCode,
        400)
        << "an unknown language";
    // The body decodes to an empty JSON object. The language is a known one here, so what remains
    // to be refused is the record.
    EXPECT_EQ(
        Raw(HttpRequest::Post(Url("/lobbies/v2/en"), "%7B%7D", "application/x-www-form-urlencoded"), ticket).statusCode,
        400)
        << "not a lobby record";
    // One lobby, the host's: the refused posts added none and the refused delete removed none.
    EXPECT_EQ(std::get<0>(List(*guest, {})).size(), 1u);
}

TEST_F(LobbyLoopbackTest, RelaysVersionAndBackendAddresses) {
    // The outer optional tells whether the callback has run, the inner one whether the client got
    // an answer. Waiting on the outer one lets a failed request end the wait and fail at the
    // assertion below, without running into the time limit.
    std::optional<std::optional<std::vector<RelayServer>>> relays;
    host->client.GetRelays([&](const std::optional<std::vector<RelayServer>>& r) { relays = r; });
    RunUntil([&] { return relays.has_value(); });
    ASSERT_TRUE(*relays);
    ASSERT_EQ((*relays)->size(), 1u);
    EXPECT_EQ((**relays)[0].Ip, "127.0.0.1");
    EXPECT_EQ((**relays)[0].PortMax, 27010);
    // SetUp gives the relay an address and a port range but no version. The expected value is the
    // same as the game version checked below, so the two change together.
    EXPECT_EQ((**relays)[0].MinVersion, "2.1022");

    std::optional<std::optional<std::string>> version;
    host->client.GetVersion([&](const std::optional<std::string>& v) { version = v; },
                            LobbyServiceClient::VersionEndpoint::Steam);
    RunUntil([&] { return version.has_value(); });
    // Compares the inner optional itself with the text, so a failed request shows up as a mismatch
    // and nothing empty is dereferenced.
    EXPECT_EQ(*version, "2.1022");
    EXPECT_TRUE(host->addresses.LastRequestWasSuccess());

    // One optional is enough here, as this callback hands over a plain list; an empty list would
    // fail the comparison.
    std::optional<std::vector<std::string>> ips;
    host->client.GetPlayfabIPs([&](const std::vector<std::string>& got) { ips = got; });
    RunUntil([&] { return ips.has_value(); });
    EXPECT_EQ(*ips, std::vector<std::string>{"127.0.0.1"});
}

}  // namespace
}  // namespace scrivora
