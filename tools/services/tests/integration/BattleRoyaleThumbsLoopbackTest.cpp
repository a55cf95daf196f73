// Own-ship thumbnails end to end on 127.0.0.1: two headless clients seated on one ship by
// the local battle-royale service, and a third player on a back ship, submit their
// drawings; each of the two sees the other's drawing as a thumbnail, and never the back
// ship's. The submissions go into the service's round drawings directly, standing in for
// the submission route of the match flow. The route refuses a missing ticket and a ship
// the asker did not submit on.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "modes/ai/royale/ships/tests/ShipsRig.h"
#include "modes/ai/royale/thumbnails/FrontShipThumbnails.h"
#include "platform/codec/ProtoCodec.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "tools/services/BackendStore.h"
#include "tools/services/BattleRoyaleRoundDrawings.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

// Follows a round's drawings from the service's store to the players allowed to see them, once
// through whole clients and once through bare HTTP posts. In the client test all players join
// before any of them pings, because the ping supplies both the ship number and the list of players
// to seat. Submit then needs that ship number, and the pollers read it together with the match id.
// Network answers reach the clients only while Pump runs their frames. Strokes makes drawings that
// can be told apart by their line count, and equal counts give equal drawings.
std::vector<LineInformation> Strokes(int count) {
    std::vector<LineInformation> lines;
    for (int i = 0; i < count; ++i) {
        LineInformation line;
        line.IsNormalized = true;
        line.BrushSize = 4;
        // Only the first point depends on the index: Strokes(3) starts its lines at y = 0.0, 0.1
        // and 0.2, so lines within one drawing differ as well.
        line.Points = {{0.1f, 0.1f * float(i)}, {0.5f, 0.5f}, {0.9f, 0.2f}};
        lines.push_back(line);
    }
    return lines;
}

// One headless client: its scene with the ships, its connector and the thumbnail poller.
struct Client {
    std::string id, ticket;
    ships_test::ShipsRig rig;
    // Built on the queue of the rig's runtime, so it has to be declared after rig; members are
    // initialised in declaration order and destroyed in reverse.
    platform::HttpClient http{rig.scene.runtime.Queue()};
    std::unique_ptr<BattleRoyalConnector> connector;
    FrontShipThumbnails* thumbs = nullptr;
    std::string matchId;
    // Empty until Ping stores the number the service assigned; joining alone does not fill it.
    std::optional<std::int32_t> ship;

    Client(std::string playerId, std::string sessionTicket, const std::string& baseUrl)
        : id(std::move(playerId)), ticket(std::move(sessionTicket)), rig(ships_test::ShipsRig::NoMotion(), id) {
        connector = std::make_unique<BattleRoyalConnector>(testsupport::BattleRoyalTestDeps(
            http, [baseUrl] { return baseUrl; }, [this] { return ticket; }, {}, std::chrono::milliseconds(5000), 0));
        AddSeatThumbnails(*rig.ships.front, {});
        ThumbnailSources sources;
        sources.connector = connector.get();
        // Ship number and match id are read through callbacks, since neither is known yet here:
        // JoinAndSeat and Ping fill them in later and the poller then sees the new values.
        sources.lastShipNumber = [this] { return ship; };
        sources.lastMatchId = [this] { return matchId; };
        sources.capable = [] { return false; };
        thumbs = rig.ships.front->Object().AddComponent<FrontShipThumbnails>(std::move(sources));
        thumbs->Ship = rig.ships.front;
        thumbs->Ships = rig.ships.manager;
    }
    void Frame() { rig.Frames(1); }
    // False covers several cases: the player has no seat on the front ship, the seat has no
    // thumbnail component, or the component holds no thumbnail yet.
    bool Shows(const std::string& player) {
        for (const auto& seat : rig.ships.front->Slots)
            if (seat->PlayerID() == player)
                if (auto* thumb = seat->Object().GetComponent<FrontShipSlotThumbnail>()) return thumb->HasThumbnail;
        return false;
    }
};

class BattleRoyaleThumbsLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    testsupport::ScopedLogCapture log;
    // Destroyed before the services, which belong to the base class, so no client outlives the
    // server it talks to.
    std::vector<std::unique_ptr<Client>> clients;

    // Needs StartServices first. The title id becomes the player id, while the ticket is issued
    // for the master id. The returned reference survives later calls, because growing the vector
    // moves only the pointers.
    Client& NewClient(const std::string& mail) {
        BackendAccount account;
        EXPECT_EQ(services->Backend().SignUp(mail, "a good password", account), BackendStore::SignUpResult::Created);
        const std::string ticket = services->Backend().IssueTicket(account.masterId).value_or("");
        clients.push_back(std::make_unique<Client>(account.titleId, ticket, services->BaseUrl()));
        return *clients.back();
    }
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [this] {
            // Every client gets a frame, not just the one being waited for, so a condition on two
            // clients, such as both thumbnails being shown, can come true.
            for (auto& c : clients) c->Frame();
            std::this_thread::yield();
        });
    }
    void JoinAndSeat(Client& c) {
        std::optional<MatchJoinResponse> joined;
        c.connector->JoinMatch(*c.rig.ships.manager, c.id, "nick", "char",
                               [&](const MatchJoinResponse& r) { joined = r; }, {});
        ASSERT_TRUE(Pump([&] { return joined.has_value(); }));
        c.matchId = joined->MatchID;
    }
    void Ping(Client& c) {
        std::optional<BRLobbyInfo> info;
        c.connector->Ping(*c.rig.ships.manager, c.matchId, c.id, [&](const BRLobbyInfo& i) { info = i; }, {});
        ASSERT_TRUE(Pump([&] { return info.has_value(); }));
        // Stored before the ships are configured; the same answer then seats the joined players
        // around this client's own ship.
        c.ship = info->PlayerShipNum;
        c.rig.Manager().ConfigureShips(info->JoinedPlayers, info->PlayerShipNum);
    }
};

TEST_F(BattleRoyaleThumbsLoopbackTest, ShipMatesSeeEachOthersDrawing) {
    // With two seats per ship, three players cannot share one: ann and bob fill the first and cid
    // lands on another, as the assertions after the pings confirm.
    config.battleRoyale.seatsPerShip = 2;
    config.battleRoyale.minPlayers = 2;
    StartServices();
    Client& ann = NewClient("ann@example.org");
    Client& bob = NewClient("bob@example.org");
    Client& cid = NewClient("cid@example.org");
    for (Client* c : {&ann, &bob, &cid}) JoinAndSeat(*c);
    // A separate loop, so that even ann's ping comes after bob has joined and her ship can be
    // seated with him on it.
    for (Client* c : {&ann, &bob, &cid}) Ping(*c);
    ASSERT_EQ(ann.matchId, bob.matchId);
    ASSERT_EQ(ann.ship, bob.ship);
    ASSERT_NE(ann.ship, cid.ship);

    // Each submits its drawing of round 1 and starts polling right after.
    auto& drawings = services->BattleRoyaleDrawings();
    for (Client* c : {&ann, &bob, &cid}) {
        // Ann's drawing has two strokes, the others three. Ann starts collecting before bob's
        // drawing is stored, so her first answer may lack it and the wait below has to span later
        // polls.
        ASSERT_TRUE(drawings.Submit(c->matchId, 1, c->id, *c->ship, Strokes(c == &ann ? 2 : 3)));
        c->thumbs->StartCollectingThumbnails();
    }
    ASSERT_TRUE(Pump([&] { return ann.Shows(bob.id) && bob.Shows(ann.id); }));
    // The absences are checked only after both expected thumbnails have arrived; checked earlier,
    // they would hold simply because nothing had been fetched.
    EXPECT_FALSE(ann.Shows(ann.id));
    EXPECT_FALSE(ann.Shows(cid.id));
    EXPECT_FALSE(bob.Shows(cid.id));
    // Cid is alone on the back ship's front: nothing to show.
    for (auto& seat : cid.rig.ships.front->Slots) {
        if (auto* thumb = seat->Object().GetComponent<FrontShipSlotThumbnail>()) {
            EXPECT_FALSE(thumb->HasThumbnail);
        }
    }

    // A new round drops the old round's drawings.
    ASSERT_TRUE(drawings.Submit(ann.matchId, 2, ann.id, *ann.ship, Strokes(1)));
    EXPECT_TRUE(drawings.ForShip(ann.matchId, *ann.ship, bob.id, {}).uids == std::vector<std::string>{ann.id});
    // The match is at round 2 by now, so a late drawing for round 1 is refused and cannot bring
    // the old round back.
    EXPECT_FALSE(drawings.Submit(ann.matchId, 1, bob.id, *bob.ship, Strokes(1)));
}

TEST_F(BattleRoyaleThumbsLoopbackTest, RouteChecksTheAskerAndItsShip) {
    StartServices();
    BackendAccount ann, bob;
    ASSERT_EQ(services->Backend().SignUp("ann@example.org", "a good password", ann),
              BackendStore::SignUpResult::Created);
    ASSERT_EQ(services->Backend().SignUp("bob@example.org", "a good password", bob),
              BackendStore::SignUpResult::Created);
    const std::string annTicket = services->Backend().IssueTicket(ann.masterId).value_or("");
    auto& drawings = services->BattleRoyaleDrawings();
    // No match is joined here: the store takes the ids as given. Ann and bob share ship 0, "other"
    // is alone on ship 1, and the stroke counts 1, 2 and 3 show whose drawing comes back.
    ASSERT_TRUE(drawings.Submit("m1", 1, ann.titleId, 0, Strokes(1)));
    ASSERT_TRUE(drawings.Submit("m1", 1, bob.titleId, 0, Strokes(2)));
    ASSERT_TRUE(drawings.Submit("m1", 1, "other", 1, Strokes(3)));

    httplib::Client http("127.0.0.1", services->Port());
    http.set_connection_timeout(5);
    http.set_read_timeout(5);
    auto post = [&](const ThumbNailRequest& request, const std::string& ticket) {
        const platform::Bytes body = platform::proto::Encode(request);
        httplib::Headers headers;
        // An empty ticket leaves the header out altogether, which is the missing-ticket case.
        if (!ticket.empty()) headers.emplace("SessionTicket", ticket);
        return http.Post("/thumbs", headers, std::string(body.begin(), body.end()), "application/json");
    };
    auto none = post(ThumbNailRequest{"m1", 0, {}}, "");
    // The result is false when no response arrived at all, so this must be asserted before the
    // status is read.
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 401);
    auto foreign = post(ThumbNailRequest{"m1", 1, {}}, annTicket);
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 403);
    // Each 0xFF byte announces a further varint byte, so the message ends inside its first tag and
    // cannot be decoded. The ticket is valid, which leaves the body as the reason for the 400.
    auto bad = http.Post("/thumbs", httplib::Headers{{"SessionTicket", annTicket}}, std::string("\xff\xff\xff"),
                         "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);

    auto own = post(ThumbNailRequest{"m1", 0, {}}, annTicket);
    ASSERT_TRUE(own);
    ASSERT_EQ(own->status, 200);
    // Byte fixture: uids[0] = bob's id, drawings[0] = one collection of two strokes.
    ThumbNailResponse answer;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(own->body.data());
    ASSERT_TRUE(platform::proto::DecodeInto(std::span(bytes, own->body.size()), answer));
    // Ann submitted on this ship too, yet only bob is listed: the asker's own drawing is left out.
    EXPECT_EQ(answer.uids, std::vector<std::string>{bob.titleId});
    ASSERT_EQ(answer.drawings.size(), 1u);
    EXPECT_EQ(answer.drawings[0].lines, Strokes(2));
    ASSERT_GE(own->body.size(), 2u);
    // A protobuf tag is the field number shifted left by three plus the wire type: 1 * 8 + 2 =
    // 0x0A, and for the second field 2 * 8 + 2 = 0x12.
    EXPECT_EQ(static_cast<std::uint8_t>(own->body[0]), 0x0A);  // field 1, length-delimited
    // Skips the tag, the length byte and the id itself: a 16-byte id would put the next tag at 2 +
    // 16 = 18. Reading the length from one byte holds only for ids shorter than 128 bytes.
    const std::size_t drawingAt = 2 + static_cast<std::uint8_t>(own->body[1]);
    ASSERT_GT(own->body.size(), drawingAt);
    EXPECT_EQ(static_cast<std::uint8_t>(own->body[drawingAt]), 0x12);  // field 2: the nested collection
    // A drawing the asker already shows is left out.
    auto shown = post(ThumbNailRequest{"m1", 0, {bob.titleId}}, annTicket);
    ASSERT_TRUE(shown);
    ThumbNailResponse empty;
    const auto* shownBytes = reinterpret_cast<const std::uint8_t*>(shown->body.data());
    // A protobuf message with no fields set takes zero bytes, so decoding has to succeed on an
    // empty body as well.
    ASSERT_TRUE(platform::proto::DecodeInto(std::span(shownBytes, shown->body.size()), empty));
    EXPECT_TRUE(empty.uids.empty());
}

}  // namespace
}  // namespace scrivora
