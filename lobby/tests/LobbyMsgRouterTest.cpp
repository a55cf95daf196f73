// Tests which senders each lobby message accepts, with its byte form.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lobby/sync/LobbyMsgRouter.h"
#include "lobby/sync/LobbySyncController.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "net/party/PartyPayload.h"

namespace scrivora {
namespace {

using lobby_test::FakeMatchLink;
using lobby_test::RecordingPartners;
namespace cc = CommonConnectionMessages;
namespace cm = CommonMessages;
namespace lm = LobbyMessages;

// Delivers lobby messages through a fake match link and checks which senders get a reaction. Tests
// that need a router first call Start with the id of the relay's host, which rebuilds link,
// controller and router; messages then go in through link->Receive. Effects are read back from the
// recorded partner calls, the link's sent list and the controller's spec. Acts folds these into
// one boolean, and the row table drives it per sender, once with the local player as a client and
// once as the host. The partners object is not rebuilt by Start, so its recorded calls carry over
// within a test.
class LobbyRouterTest : public ::testing::Test {
protected:
    void SetUp() override { lobby_test::DeclareLobbyMessagesForTests(); }

    // "me" is the local player; the relay's host is `host`; "bob" is another player.
    void Start(const std::string& host) {
        // The local id is fixed, so the argument alone picks the role: Start("me") makes the local
        // player the host, Start("host") makes it a client.
        link = std::make_shared<FakeMatchLink>("me", host, std::vector<std::string>{"host", "me", "bob"});
        GameSpec defaults;
        // All three players get an entry in the starting spec, which gives a per-player message a
        // record to change. A test for a sender without an entry has to add that player to the
        // link only.
        for (const char* id : {"host", "me", "bob"})
            defaults.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(id, "avatar", false));
        sync = std::make_unique<LobbySyncController>(link, nullptr, false, defaults);
        router = std::make_unique<LobbyMsgRouter>(*sync, partners.All());
    }

    // Whether delivering the message from that sender had any effect: a partner call, a
    // network send, or a changed record.
    bool Acts(const std::string& from, const PartyMessage& message) {
        // Only the number of calls and sends is compared, not their content. A message that sets a
        // value the record already holds can look ignored, so test payloads should differ from the
        // starting state.
        const std::size_t calls = partners.calls.size();
        const std::size_t sent = link->sent.size();
        const std::int32_t hash = sync->GameSpec->GetHashCode();
        const bool gotSpec = sync->GotFirstSpecMsg;
        // The comparison follows at once, so only effects that happen inside Receive are counted.
        link->Receive(from, message);
        return partners.calls.size() != calls || link->sent.size() != sent || sync->GameSpec->GetHashCode() != hash ||
               sync->GotFirstSpecMsg != gotSpec;
    }

    RecordingPartners partners;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    // Holds on to the controller it was built with, so it is declared last and therefore destroyed
    // first.
    std::unique_ptr<LobbyMsgRouter> router;
};

TEST_F(LobbyRouterTest, PlayerReadyMsgBytes) {
    lm::PlayerReadyMsg ready;
    ready.Ready = true;
    // The first byte is the header number, the same 113 that the acceptance table lists for this
    // message.
    EXPECT_EQ(lobby_test::PayloadOf(ready), (Bytes{113, 0x08, 0x01}));

    MessageDispatcher dispatcher;
    std::vector<bool> got;
    dispatcher.Register<lm::PlayerReadyMsg>(
        [&](const std::shared_ptr<lm::PlayerReadyMsg>& m, const SkiffPresence&) { got.push_back(m->Ready); });
    // A bare header without a body is valid input and must read as Ready == false; the handler
    // still runs for it.
    const Bytes notReady{113};
    const Bytes ready1{113, 0x08, 0x01};
    dispatcher.OnDataMsgRecd(nullptr, SkiffPresence("bob", "Bob"), notReady);
    dispatcher.OnDataMsgRecd(nullptr, SkiffPresence("bob", "Bob"), ready1);
    EXPECT_EQ(got, (std::vector<bool>{false, true}));
}

TEST_F(LobbyRouterTest, TableNamesEveryHeaderWithItsRule) {
    Start("host");
    std::map<int, std::string> rules;
    // Keying by header makes the table's order irrelevant. Should two entries share a header, the
    // later one would win here.
    for (const auto& entry : router->AcceptanceTable()) rules[entry.header] = LobbyAcceptanceName(entry.rule);
    const std::map<int, std::string> expected{
        {74, "on host"},
        {101, "from host"},
        {104, "from host"},
        {108, "from host"},
        {105, "on host"},
        {113, "on host"},
        {117, "on host"},
        {121, "on host"},
        {106, "anyone"},
        {112, "on host"},
        {115, "on host"},
        {80, "owner is sender, not own"},
        {82, "owner is sender, not own"},
        {83, "owner is sender, not own"},
        {86, "owner is sender"},
        {84, "from host"},
        {85, "from host"},
        {87, "from host"},
        {118, "from host"},
        {46, "anyone"},
        {203, "anyone"},
    };
    // The whole maps are compared, so a header added to the router's table fails this test until
    // its rule is listed above, and so does a header that disappears.
    EXPECT_EQ(rules, expected);
}

struct RouteRow {
    const char* name;
    // The message as sent by that sender (edits name the sender as owner).
    std::function<std::shared_ptr<PartyMessage>(const std::string& sender)> make;
    bool host, self, other;  // accepted from the host, from the local player, from bob
};

// Builds one row per message type for the given local role. The makers ignore the sender except
// for the four canvas edits, where the owner has to equal the sender for the message to pass.
std::vector<RouteRow> Rows(bool localIsHost) {
    auto spec = [](const std::string&) {
        auto s = std::make_shared<GameSpec>();
        s->RoomCode = "ABCD";
        return s;
    };
    auto start = [](const std::string&) {
        auto m = std::make_shared<cm::StartMatchMsg>();
        m->Spec = std::make_shared<GameSpec>();
        return m;
    };
    auto line = [](const std::string& s) {
        auto m = std::make_shared<lm::AddLobbyDrawLine>();
        m->Line.Owner = s;
        return m;
    };
    auto clear = [](const std::string& s) {
        auto m = std::make_shared<lm::CallLobbyClear>();
        m->Owner = s;
        return m;
    };
    auto del = [](const std::string& s) {
        auto m = std::make_shared<lm::CallLobbyDeletePrecise>();
        m->Owner = s;
        return m;
    };
    auto recolour = [](const std::string& s) {
        auto m = std::make_shared<lm::CallLobbyUpdatePrecise>();
        m->Owner = s;
        return m;
    };
    auto ready = [](const std::string&) {
        auto m = std::make_shared<lm::PlayerReadyMsg>();
        m->Ready = true;
        return m;
    };
    auto avatar = [](const std::string&) {
        auto m = std::make_shared<cm::SelectedCharacterMsg>();
        // Start gives each player the avatar "avatar", so "fox" is a real change that can show in
        // the spec's hash.
        m->CharacterId = "fox";
        return m;
    };
    auto platform = [](const std::string&) {
        auto m = std::make_shared<cm::PlayerPlatformInfoMsg>();
        m->Info = std::make_shared<UserPlatformInfo>();
        m->Info->PlatformId = "p";
        return m;
    };
    auto badge = [](const std::string&) {
        auto m = std::make_shared<cm::BadgeChangeMsg>();
        m->Badge = static_cast<BadgeType>(3);
        return m;
    };
    auto chat = [](const std::string&) {
        auto m = std::make_shared<cm::PlayerChatMsg>();
        m->Message = "hi";
        return m;
    };
    // The pointer argument exists only to let the compiler deduce T; callers pass a typed null and
    // it is never dereferenced. The resulting maker returns a default-constructed message.
    auto of = []<class T>(T*) {
        return [](const std::string&) -> std::shared_ptr<PartyMessage> { return std::make_shared<T>(); };
    };
    // Lets one table serve both roles. With h false, {h, h, h} means a client reacts to nobody,
    // and {true, h, false} means only the host is heard. With h true, the first accepts all
    // senders, and the second accepts "me" because "me" is then the host.
    const bool h = localIsHost;
    // On the host the local player is the host: the self column equals the host column.
    return {
        {"GameSpecRequest", of((cm::GameSpecRequest*)nullptr), h, h, h},
        {"GameSpec", spec, true, h, false},
        {"StartMatchMsg", start, true, h, false},
        {"GameStartTimeMsg", [](const std::string&) { return std::make_shared<cm::GameStartTimeMsg>(4); }, true, h,
         false},
        {"PlayerPlatformInfoMsg", platform, h, h, h},
        {"PlayerReadyMsg", ready, h, h, h},
        {"SelectedCharacterMsg", avatar, h, h, h},
        {"BadgeChangeMsg", badge, h, h, h},
        {"PlayerChatMsg", chat, true, true, true},
        {"RequestLobbyDrawingLineCount", of((cm::RequestLobbyDrawingLineCount*)nullptr), h, h, h},
        {"RequestLobbyDrawingState", of((cm::RequestLobbyDrawingState*)nullptr), h, h, h},
        {"AddLobbyDrawLine", line, !h, false, true},
        {"CallLobbyClear", clear, !h, false, true},
        {"CallLobbyDeletePrecise", del, !h, false, true},
        {"CallLobbyUpdatePrecise", recolour, true, true, true},
        {"CallLobbyDrawingPlayerLeft", of((lm::CallLobbyDrawingPlayerLeft*)nullptr), true, h, false},
        {"CallLobbyDrawingResync", of((lm::CallLobbyDrawingResync*)nullptr), true, h, false},
        {"CallLobbyDrawingLineCountResync", of((lm::CallLobbyDrawingLineCountResync*)nullptr), true, h, false},
        {"HostIssuedLineDeletion", of((cc::HostIssuedLineDeletion*)nullptr), true, h, false},
        // The reply to the local player's own request is local only: no network send.
        {"ReintegratePlayer", of((cc::ReintegratePlayer*)nullptr), !h, false, true},
        {"ReturnToLobbyAnnounce", of((cc::ReturnToLobbyAnnounce*)nullptr), true, true, true},
    };
}

TEST_F(LobbyRouterTest, EachHeaderFromHostSelfAndOtherOnAClient) {
    for (const RouteRow& row : Rows(false)) {
        // Starting again for each row keeps one message's changes out of the next row. The three
        // deliveries below share one start, so each is measured against the state the previous one
        // left.
        Start("host");
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Acts("host", *row.make("host")), row.host);
        EXPECT_EQ(Acts("me", *row.make("me")), row.self);
        EXPECT_EQ(Acts("bob", *row.make("bob")), row.other);
    }
}

TEST_F(LobbyRouterTest, EachHeaderFromSelfAndOtherOnTheHost) {
    for (const RouteRow& row : Rows(true)) {
        // The row's host column is not used in this role: the host is "me", so the self column
        // already covers it.
        Start("me");
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Acts("me", *row.make("me")), row.self);
        EXPECT_EQ(Acts("bob", *row.make("bob")), row.other);
    }
}

TEST_F(LobbyRouterTest, CanvasEditsNamingAnotherOwnerAreIgnored) {
    Start("host");
    // Capture has to begin before the first refused message, because the refusal's log text is
    // checked as well as the missing effect.
    testsupport::ScopedLogCapture log;
    auto clear = std::make_shared<lm::CallLobbyClear>();
    clear->Owner = "me";
    EXPECT_FALSE(Acts("bob", *clear));
    const auto& lines = log.recorder->lines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Received a clear message from bob but trying to clear someone else (me) drawings") !=
               std::string::npos;
    }));
    auto recolour = std::make_shared<lm::CallLobbyUpdatePrecise>();
    recolour->Owner = "bob";
    // On a client, the same message type from the host is accepted when it names the host as
    // owner, so the refusal comes from the owner mismatch alone.
    EXPECT_FALSE(Acts("host", *recolour));  // not even the host recolours another's stroke
    auto line = std::make_shared<lm::AddLobbyDrawLine>();
    line->Line.Owner = "host";
    EXPECT_FALSE(Acts("bob", *line));
    // One count for each of the three refusals above: clear, recolour and new line. Acts does not
    // look at this counter, so a counted refusal still reads as no effect.
    EXPECT_EQ(router->Counters().foreignOwner, 3u);
}

TEST_F(LobbyRouterTest, StartTimeBlocksReadyBelowTwoSeconds) {
    Start("host");
    for (std::uint8_t t : {5, 4, 3, 2, 1}) link->Receive("host", cm::GameStartTimeMsg(t));
    // Comparing the full list pins the order too. Values 5 to 2 only announce the time; 1 is the
    // first value below two, and it blocks ready before its own announcement.
    EXPECT_EQ(partners.calls, (std::vector<std::string>{"system UIGameStartingIn 5", "system UIGameStartingIn 4",
                                                        "system UIGameStartingIn 3", "system UIGameStartingIn 2",
                                                        "block ready", "system UIGameStartingIn 1"}));
}

TEST_F(LobbyRouterTest, ChatIsSanitisedAndCappedBeforeTheLog) {
    Start("host");
    // Without markup the name is "BobbyLongerThanTwelve"; its first twelve characters are
    // "BobbyLongerT", which the log line must show.
    link->Find("bob")->Username = "<b>Bobby</b>LongerThanTwelve";
    cm::PlayerChatMsg chat;
    // The plain text is "hi" plus 500 x, 502 characters, and is cut to 200. Cutting before
    // removing the 19 characters of markup would leave only 181, so the size check below also
    // proves the order of the two steps.
    chat.Message = "<color=red>hi</color>" + std::string(500, 'x');
    link->Receive("bob", chat);
    ASSERT_EQ(partners.calls.size(), 1u);
    const std::string& line = partners.calls[0];
    EXPECT_EQ(line.find('<'), std::string::npos);
    EXPECT_EQ(line.rfind("chat bob BobbyLongerT: hi", 0), 0u) << line;
    EXPECT_EQ(line.size(), std::string("chat bob BobbyLongerT: ").size() + 200);
}

// A player back from the match is named on the lobby's line, display-safe (no markup).
TEST_F(LobbyRouterTest, APlayerBackFromTheMatchIsNamedOnTheLobbyLine) {
    Start("host");
    link->Find("bob")->Username = "<b>Bob</b>";
    link->Receive("bob", cc::ReturnToLobbyAnnounce());
    EXPECT_EQ(partners.calls, (std::vector<std::string>{"system UIReturnedToLobby Bob"}));
}

TEST_F(LobbyRouterTest, PeersValuesAreBounded) {
    // The local player must be the host here: a client ignores avatar and badge messages anyway,
    // and the refusals would then say nothing about the values.
    Start("me");
    cm::SelectedCharacterMsg avatar;
    avatar.CharacterId = std::string(65, 'a');
    EXPECT_FALSE(Acts("bob", avatar));
    cm::BadgeChangeMsg badge;
    badge.Badge = static_cast<BadgeType>(-1);
    EXPECT_FALSE(Acts("bob", badge));
    // Switches to the client role, with "host" as a sender whose resync is accepted, so that only
    // the counts can cause a refusal.
    Start("host");
    lm::CallLobbyDrawingLineCountResync counts;
    counts.LineCountEachLayer.assign(17, 1);
    EXPECT_FALSE(Acts("host", counts));
    counts.LineCountEachLayer = {3, -1};
    EXPECT_FALSE(Acts("host", counts));
    counts.LineCountEachLayer = {3, 1};
    // Two non-negative layer counts whose sum, 3 + 1, matches the total are accepted, which shows
    // that the sender and message type were not the obstacle.
    counts.TotalLines = 4;
    EXPECT_TRUE(Acts("host", counts));
}

TEST_F(LobbyRouterTest, OneRunningCanvasStreamPerRequester) {
    Start("me");
    // Marks bob as a requester whose stream is still running, so his new request must not start a
    // second one. Once the list is cleared, the same request is served.
    partners.streamingTo = {"bob"};
    EXPECT_FALSE(Acts("bob", cm::RequestLobbyDrawingState()));
    partners.streamingTo.clear();
    EXPECT_TRUE(Acts("bob", cm::RequestLobbyDrawingState()));
    EXPECT_EQ(partners.calls.back(), "canvas strokes to bob");
}

TEST_F(LobbyRouterTest, ReadyFromAPlayerWithoutEntryChangesNothing) {
    Start("me");
    // Eve joins the link only, so she is a known sender without a record in the spec.
    link->players.emplace_back("eve", "Eve");
    lm::PlayerReadyMsg ready;
    ready.Ready = true;
    EXPECT_FALSE(Acts("eve", ready));
    // The same message object from bob does take effect, so eve's was refused for her missing
    // entry and not for its content.
    EXPECT_TRUE(Acts("bob", ready));
    EXPECT_TRUE(sync->GetPlayerFromGameSpec("bob")->Ready);
}

TEST_F(LobbyRouterTest, WithoutCanvasTheCanvasEntryPointsDoNothing) {
    // Set before Start, so it already holds when the router is built from partners.All().
    partners.canvasExists = false;
    Start("host");
    auto line = std::make_shared<lm::AddLobbyDrawLine>();
    line->Line.Owner = "bob";
    // With a canvas, a client accepts both of these messages from these senders, as the row table
    // shows; the missing canvas is the only difference.
    EXPECT_FALSE(Acts("bob", *line));
    EXPECT_FALSE(Acts("host", lm::CallLobbyDrawingResync()));
}

}  // namespace
}  // namespace scrivora
