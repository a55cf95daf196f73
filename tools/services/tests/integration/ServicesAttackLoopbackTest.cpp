// Attacks on the local services over loopback: another account's lobby changes, a ticket
// that is almost the real one, a login flood next to a player's calls, a sign-in result sent
// to another host, and word-list uploads past the quota or under another's nickname.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "lobby/LobbyModels.h"
#include "lobby/trust/TrustRatingTransfer.h"
#include "match/wordlist/WordlistHubMessages.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/codec/TextEncoding.h"
#include "tools/services/BackendStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;

using Player = testing::SignedUpPlayer;

class ServicesAttackLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    void SetUp() override {
        config.twitch.clientId = "abcdefghijklmnopqrstuvwxyz0123";
        config.youtube.clientId = "local-youtube-client";
        StartServices();
        ann = SignUp("ann@example.org", "Ann");
        bob = SignUp("bob@example.org", "Bob");
    }
    HttpResponse PostLobby(const Player& as, const UpsertLobbyRequest& record) {
        const std::string body = platform::UrlEncode(platform::DumpJson(ToJson(record)), platform::SpaceEncoding::Plus);
        return Send(HttpRequest::Post(Url("/lobbies/v2/en"), body, "application/x-www-form-urlencoded")
                        .WithHeader("SessionTicket", as.ticket));
    }
    template <class T>
    HttpResponse PostProto(const std::string& path, const T& message, const std::string& ticket = {}) {
        const platform::Bytes bytes = platform::proto::Encode(message);
        auto request = HttpRequest::Post(Url(path), std::string(bytes.begin(), bytes.end()), "application/x-protobuf");
        if (!ticket.empty()) request.WithHeader("SessionTicket", ticket);
        return Send(std::move(request));
    }
    HttpResponse Backend(const std::string& call, const std::string& body, const std::string& ticket = {}) {
        auto request = HttpRequest::Post(Url("/Client/" + call), body, "application/json");
        if (!ticket.empty()) request.WithHeader("X-Authorization", ticket);
        return Send(std::move(request));
    }

    Player ann, bob;
};

TEST_F(ServicesAttackLoopbackTest, AnotherAccountCannotRewriteOrDeleteALobby) {
    UpsertLobbyRequest record;
    record.RelayHostIP = "127.0.0.1";
    record.SkiffMatchId = 2;
    record.IsPublic = true;
    record.LobbyTopic = "Ann's lobby";
    const HttpResponse created = PostLobby(ann, record);
    ASSERT_EQ(created.statusCode, 200) << created.body;
    const auto lobby = DecodeTrackedLobby(*platform::ParseJson(created.body));
    ASSERT_TRUE(lobby);

    // Bob copies what the lobby list shows: the room code, the relay and the match id.
    UpsertLobbyRequest hijack = record;
    hijack.RoomCode = lobby->RoomCode;
    hijack.LobbyTopic = "HIJACKED by Bob";
    hijack.IsPublic = false;
    EXPECT_EQ(PostLobby(bob, hijack).statusCode, 403);
    EXPECT_EQ(Send(HttpRequest::Delete(Url("/lobbies/v2/" + lobby->RoomCode)).WithHeader("SessionTicket", bob.ticket))
                  .statusCode,
              403);

    const HttpResponse listed =
        Send(HttpRequest::Get(Url("/lobbies/v2/?lang=en&")).WithHeader("SessionTicket", bob.ticket));
    const auto lobbies = DecodeGetLobbiesResult(*platform::ParseJson(listed.body));
    ASSERT_TRUE(lobbies);
    ASSERT_EQ(lobbies->Lobbies.size(), 1u) << "still public and listed";
    EXPECT_EQ(lobbies->Lobbies[0].LobbyTopic, "Ann's lobby");

    record.RoomCode = lobby->RoomCode;
    record.PlayerCountAccordingToHost = 4;
    EXPECT_EQ(PostLobby(ann, record).statusCode, 200) << "the owner still updates it";
    EXPECT_EQ(Send(HttpRequest::Delete(Url("/lobbies/v2/" + lobby->RoomCode)).WithHeader("SessionTicket", ann.ticket))
                  .statusCode,
              200);
}

TEST_F(ServicesAttackLoopbackTest, OnlyTheExactTicketIsAccepted) {
    TrustRatingTransfer rating;
    rating.From = ann.account.titleId;
    rating.To = bob.account.titleId;
    const std::string secret = ann.ticket.substr(ann.ticket.find('-'));
    for (const std::string& almost : {ann.ticket + " ", " " + ann.ticket, ann.ticket + "\t",
                                      bob.account.masterId + secret, ann.ticket.substr(0, ann.ticket.size() - 1)}) {
        rating.PlayfabKey = almost;
        EXPECT_EQ(PostProto("/rank", rating).statusCode, 401) << "'" << almost << "'";
        EXPECT_FALSE(services->Backend().ByTicket(almost)) << "'" << almost << "'";
    }
    rating.PlayfabKey = ann.ticket;
    EXPECT_EQ(PostProto("/rank", rating).statusCode, 200);
}

TEST_F(ServicesAttackLoopbackTest, ALoginFloodDoesNotSlowAnotherPlayersCalls) {
    const std::string call = "{}";
    const auto medianMs = [&] {
        std::vector<double> times;
        for (int i = 0; i < 25; ++i) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(Backend("GetUserData", call, bob.ticket).statusCode, 200);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const double idle = medianMs();

    std::atomic<bool> flooding{true};
    std::atomic<int> refusedOrWrong{0};
    std::vector<std::thread> flood;
    for (int i = 0; i < 6; ++i) {
        flood.emplace_back([&] {
            while (flooding) {
                const auto answer =
                    Backend("LoginWithEmailAddress", R"({"Email":"ann@example.org","Password":"guess"})");
                refusedOrWrong += answer.statusCode == 400 || answer.statusCode == 429 ? 1 : 0;
            }
        });
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (refusedOrWrong < 6 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    const bool underWay = refusedOrWrong >= 6;
    const double during = underWay ? medianMs() : 0;
    flooding = false;
    for (auto& thread : flood) thread.join();
    ASSERT_TRUE(underWay) << "the flood did not get under way";
    // A floor of 2 ms: below it a loopback call's time is scheduling noise.
    EXPECT_LE(during, 3 * std::max(idle, 2.0)) << "idle " << idle << " ms, during the flood " << during << " ms";
}

TEST_F(ServicesAttackLoopbackTest, SignInResultsGoOnlyToALoopbackHostAndPort) {
    const std::string evil = platform::UrlEncode("http://127.0.0.1:@evil.example/cb");
    EXPECT_EQ(
        Send(HttpRequest::Get(Url("/authproxy/steam/?zoReturnUri=" + evil + "&zoCreateAccount=False"))).statusCode,
        400);
    EXPECT_EQ(Send(HttpRequest::Get(Url("/oauth2/authorize?client_id=" + config.twitch.clientId + "&redirect_uri=" +
                                        evil + "&response_type=token+id_token&scope=chat%3Aread&state=s")))
                  .statusCode,
              400);
    EXPECT_EQ(
        Send(HttpRequest::Get(Url("/o/oauth2/v2/auth?client_id=" + config.youtube.clientId + "&redirect_uri=" + evil +
                                  "&response_type=code&code_challenge=c&"
                                  "code_challenge_method=S256&state=s")))
            .statusCode,
        400);
    const std::string good = platform::UrlEncode("http://127.0.0.1:5123/cb");
    EXPECT_EQ(
        Send(HttpRequest::Get(Url("/authproxy/steam/?zoReturnUri=" + good + "&zoCreateAccount=False"))).statusCode,
        200);
}

ZoWordlist SmallList(std::size_t words) {
    ZoWordlist list;
    list.Name = "Animals";
    list.Description = "A list for the tests";
    for (std::size_t i = 0; i < words; ++i) list.Words.push_back("word" + std::to_string(i));
    return list;
}

TEST_F(ServicesAttackLoopbackTest, TemporaryUploadsHaveAQuotaPerAccount) {
    ZoWordlist huge = SmallList(1);
    huge.Words[0] = std::string(600 * 1024, 'a');
    EXPECT_EQ(PostProto("/temp", huge, ann.ticket).statusCode, 413);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(PostProto("/temp", SmallList(90), ann.ticket).statusCode, 200) << i;
    const HttpResponse over = PostProto("/temp", SmallList(90), ann.ticket);
    EXPECT_EQ(over.statusCode, 429);
    EXPECT_EQ(over.body, "too many");
    EXPECT_EQ(PostProto("/temp", SmallList(90), bob.ticket).statusCode, 200) << "another account has its own quota";
}

TEST_F(ServicesAttackLoopbackTest, APublishedListCarriesTheTicketsNicknameNotTheUploads) {
    AuthWordlistUpdate update;
    update.Ticket = bob.ticket;
    update.List = std::make_shared<ZoWordlist>(SmallList(90));
    update.List->CreatedById = ann.account.titleId;
    update.List->CreatedByNick = "Ann";
    const HttpResponse answer = PostProto("/create", update);
    ASSERT_EQ(answer.statusCode, 200) << answer.body;
    FlaggedWordlist verdict;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(answer.body.data());
    ASSERT_TRUE(platform::proto::DecodeInto(std::span(bytes, answer.body.size()), verdict));
    ASSERT_TRUE(verdict.List);
    const HttpResponse stored = Send(HttpRequest::Get(Url("/list/" + verdict.List->Id + "/0")));
    ZoWordlist list;
    ASSERT_TRUE(platform::proto::DecodeInto(
        std::span(reinterpret_cast<const std::uint8_t*>(stored.body.data()), stored.body.size()), list));
    EXPECT_EQ(list.CreatedById, bob.account.titleId);
    EXPECT_EQ(list.CreatedByNick, "Bob");
}

}  // namespace
}  // namespace scrivora
