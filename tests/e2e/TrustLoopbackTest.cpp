// Trust ranks over loopback with tools/services and the local relay: ranks fetched (the
// own one becomes OwnRank), ratings kept only with a live session of `From`, and the
// host's minimum trust refusing a rank-2 joiner of a public lobby requiring 3 while a
// locked lobby admits one; the lobby browser of a rank-3 player lists a public lobby asking
// for rank 2, that of a rank-1 player does not.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/lobby/TrustIdentityFixture.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "lobby/trust/TrustManager.h"
#include "menus/lobbies/LobbyFilterManager.h"
#include "menus/lobbies/LobbyList.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/codec/ProtoCodec.h"
#include "testsupport/core/LogCapture.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "tests/e2e/LocalRelayTest.h"
#include "tools/services/LobbyStore.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {
namespace {

class TrustLoopbackTest : public LobbyServicesTest {
protected:
    void TearDown() override {
        trusts.clear();
        LobbyServicesTest::TearDown();
        rankService.reset();
    }
    static std::string TitleId(LobbyFlowPeer& peer) { return peer.login->network.PlayfabUser->PlayfabTitleUserId; }
    static std::string Ticket(LobbyFlowPeer& peer) { return peer.login->network.SessionTicket(); }

    // A second trust service whose ranks the test sets (the ids are known only after login).
    void StartRankService(std::map<std::string, int> ranks) {
        ServicesConfig config;
        config.trustRanks = std::move(ranks);
        rankService = std::make_unique<ServicesServer>(config);
        ASSERT_TRUE(rankService->Start());
    }
    TrustManager& Trust(LobbyFlowPeer& peer, const std::string& base) {
        trusts.push_back(std::make_unique<TrustManager>(
            peer.http, TrustServiceSettings{base},
            trust_test::Identity([&peer] { return TitleId(peer); }, [&peer] { return Ticket(peer); })));
        return *trusts.back();
    }
    std::optional<int> FetchRank(TrustManager& trust, const std::string& id) {
        std::optional<int> rank;
        trust.GetRank(id, [&](std::uint8_t r) { rank = r; });
        EXPECT_TRUE(RunUntil([&] { return rank.has_value(); })) << id;
        return rank;
    }
    std::int64_t PostRating(LobbyFlowPeer& peer, const TrustRatingTransfer& rating) {
        const platform::Bytes body = platform::proto::Encode(rating);
        platform::HttpRequest request;
        request.method = platform::HttpMethod::Post;
        request.url = services->BaseUrl() + "/rank";
        request.bodyKind = platform::HttpRequest::BodyKind::Raw;
        request.body.assign(body.begin(), body.end());
        return peer.http.SendBlocking(request).statusCode;
    }

    std::unique_ptr<ServicesServer> rankService;
    std::vector<std::unique_ptr<TrustManager>> trusts;
};

TEST_F(TrustLoopbackTest, RanksAreFetchedAndRatingsNeedTheRatersSession) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    StartRankService({{TitleId(ann), 5}, {TitleId(bob), 200}, {"GARBLED1", 300}});
    TrustManager& ranks = Trust(ann, rankService->BaseUrl());
    EXPECT_EQ(FetchRank(ranks, TitleId(bob)), 200);
    EXPECT_EQ(ranks.OwnRank, 3);  // another player's rank leaves the own one
    EXPECT_EQ(FetchRank(ranks, TitleId(ann)), 5);
    EXPECT_EQ(ranks.OwnRank, 5);
    EXPECT_EQ(FetchRank(ranks, "NEWPLAYER01"), 3);  // a new player
    {
        // An answer that is no rank (300) is logged and heard of by nobody.
        testsupport::ScopedLogCapture log;
        bool heard = false, failed = false;
        ranks.GetRank(
            "GARBLED1", [&](std::uint8_t) { heard = true; }, [&] { failed = true; });
        EXPECT_TRUE(RunUntil([&] { return failed; }));
        EXPECT_FALSE(heard);
        EXPECT_FALSE(ranks.CachedRanks.contains("GARBLED1"));
        EXPECT_NE(log.recorder->Text().find("no whole number from 0 to 255"), std::string::npos);
    }

    // A rating in ann's name with ann's session is kept; one claiming to be bob is refused.
    testsupport::ScopedLogCapture log;
    TrustManager& rater = Trust(ann, services->BaseUrl());
    rater.Rank(TitleId(bob), RatingType::CompletedGame);
    RunFor(0.5);
    EXPECT_EQ(log.recorder->Text().find("Failed to rate"), std::string::npos);
    EXPECT_EQ(PostRating(ann, {TitleId(ann), TitleId(bob), RatingType::Recommendation, Ticket(ann)}), 200);
    EXPECT_EQ(PostRating(ann, {TitleId(bob), TitleId(ann), RatingType::Recommendation, Ticket(ann)}), 401);
    EXPECT_EQ(PostRating(ann, {TitleId(ann), "../x", RatingType::LeftGame, Ticket(ann)}), 400);
    EXPECT_EQ(PostRating(ann, {TitleId(ann), TitleId(bob), RatingType::LeftGame, ""}), 401);
    // The session ticket never reaches the log.
    EXPECT_EQ(log.recorder->Text().find(Ticket(ann)), std::string::npos);
}

TEST_F(TrustLoopbackTest, PublicLobbyMinimumRefusesARankTwoJoinerAndALockedLobbyAdmits) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    auto& cid = Peer("cid");
    StartRankService({{"bob", 2}, {"cid", 2}});
    TrustManager& trust = Trust(ann, rankService->BaseUrl());
    ann.joinerTrustRank = trust.JoinerRankHook();
    ann.handler->TryCreatePublicMatch();
    ASSERT_TRUE(RunUntil([&] { return ann.Sync() && !ann.Sync()->GameSpec->RoomCode.empty(); }));
    ann.Sync()->GameSpec->MinTrustScore = 3;
    ann.Sync()->DistributeGameSpec();
    const std::string code = ann.Sync()->GameSpec->RoomCode;

    // The host's kick and the relay's leave notice can be taken in one frame, and the leave
    // clears the kick record: the refusal is read from the host's log instead.
    testsupport::ScopedLogCapture log;
    bob.handler->TryJoinByRoomCodeWWaitBox(code);
    EXPECT_TRUE(RunUntil([&] {
        return log.recorder->Text().find("Player's trust rank is below the lobby's minimum") != std::string::npos;
    }));
    RunFor(1.0);
    EXPECT_EQ(ann.Entry("bob"), nullptr);
    EXPECT_EQ(ann.Sync()->GameSpec->PlayersAtStartOfGame.size(), 1u);

    ann.Sync()->GameSpec->IsLobbyLocked = true;
    ann.Sync()->DistributeGameSpec();
    cid.handler->TryJoinByRoomCodeWWaitBox(code);
    EXPECT_TRUE(RunUntil([&] { return ann.Entry("cid") != nullptr; }));
    EXPECT_EQ(ann.Entry("bob"), nullptr);
}

// The browser is given the own rank as the main menu gives it (TrustManager.OwnRank, fetched
// for the own id), and lists what the lobby service answers.
TEST_F(TrustLoopbackTest, TheBrowserListsALobbyAskingForRankTwoOnlyToPlayersOfThatRank) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    auto& cid = Peer("cid");
    StartRankService({{TitleId(cid), 1}});
    ann.handler->TryCreatePublicMatch();
    ASSERT_TRUE(RunUntil([&] { return ann.Sync() && !ann.Sync()->GameSpec->RoomCode.empty(); }));
    ann.Sync()->GameSpec->MinTrustScore = 2;
    ann.Sync()->DistributeGameSpec();
    ann.heartbeat->Force();
    const std::string code = ann.Sync()->GameSpec->RoomCode;
    ASSERT_TRUE(RunUntil([&] {
        const auto record = services->Lobbies().ByRoomCode(code);
        return record && record->MinTrust == 2;
    }));

    const auto listed = [&](LobbyFlowPeer& peer) -> std::optional<std::size_t> {
        TrustManager& trust = Trust(peer, rankService->BaseUrl());
        if (!FetchRank(trust, TitleId(peer))) return std::nullopt;
        LobbyBrowserServices browser;
        LobbyConnectionHandler* handler = peer.handler;
        auto fetchFailed = std::make_shared<bool>(false);
        browser.getLobbies = [handler, fetchFailed](const std::vector<Language>& languages, auto ok, auto failed) {
            handler->GetLobbies(
                languages, [ok](const std::vector<TrackedLobby>& l) { ok(l); },
                [failed, fetchFailed](AuthError e) {
                    *fetchFailed = true;
                    failed(e);
                });
        };
        browser.ownTrustRank = [&trust] { return trust.OwnRank; };
        platform::Runtime& runtime = peer.client.runtime;
        browser.createRow = [&runtime](platform::SceneObject& parent) {
            return platform::SceneObject::Create(runtime, "Row", &parent)
                ->AddComponent<LobbyListEntry>(LobbyRowServices{});
        };
        auto* panel = platform::SceneObject::Create(runtime, "LobbyList");
        auto* list = panel->AddComponent<LobbyList>(browser);
        list->Parent = platform::SceneObject::Create(runtime, "Rows", panel);
        LobbyFilterServices filterServices;
        filterServices.ownTrustRank = browser.ownTrustRank;
        auto* filters = panel->AddComponent<LobbyFilterManager>(filterServices);
        filters->LobbyList = list;
        list->FilterManager = filters;
        list->SetActive();
        if (!RunUntil([&] { return list->RecentLobbyListings.has_value(); }) || *fetchFailed) return std::nullopt;
        const std::size_t rows = list->RecentLobbyListings->size();
        platform::SceneObject::DestroyImmediate(panel);
        return rows;
    };
    EXPECT_EQ(listed(bob), 1u) << "rank 3 (a new player's) meets the lobby's 2";
    EXPECT_EQ(listed(cid), 0u) << "rank 1 does not";
}

}  // namespace
}  // namespace scrivora::e2e
