// The ending's trust ratings over loopback: ann's ending rates bob (still in the relay
// match) and cid (gone from it) through the lobby's trust client, and tools/services keeps
// both ratings; a stranger the host's list names gets none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testsupport/lobby/TrustIdentityFixture.h"
#include "lobby/trust/TrustManager.h"
#include "match/ending/EndingScreen.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/core/LogCapture.h"
#include "tests/e2e/LobbyServicesTest.h"

namespace scrivora::e2e {
namespace {

class EndingTrustLoopbackTest : public LobbyServicesTest {};

TEST_F(EndingTrustLoopbackTest, TheEndingsRatingsReachTheTrustService) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    auto& cid = Peer("cid");
    const auto title = [](LobbyFlowPeer& p) { return p.login->network.PlayfabUser->PlayfabTitleUserId; };
    TrustManager trust(
        ann.http, TrustServiceSettings{services->BaseUrl()},
        trust_test::Identity([&] { return title(ann); }, [&] { return ann.login->network.SessionTicket(); }));
    GameSpec spec;
    for (auto* p : {&ann, &bob, &cid})
        spec.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(title(*p), "avatar", true));

    EndingHooks hooks;
    hooks.gameSpec = [&] { return &spec; };
    hooks.ownId = [&] { return title(ann); };
    hooks.inRelayMatch = [&](const std::string& id) { return id == title(bob); };
    int sent = 0;
    hooks.rank = [&](const std::string& id, RatingType type) {
        ++sent;
        trust.Rank(id, type);
    };
    platform::testing::UiTestScene scene;
    EndingScreen& screen = BuildEndingScreen(scene.runtime, hooks);
    std::vector<EndingPlayerInfo> infos(4);
    infos[0].PlayerId = title(bob);
    infos[1].PlayerId = title(ann);
    infos[2].PlayerId = title(cid);
    infos[3].PlayerId = "STRANGER01";

    testsupport::ScopedLogCapture log;
    screen.Manager->StartEnding(infos, false);
    EXPECT_EQ(sent, 2);
    ASSERT_EQ(screen.Manager->SentRatings().size(), 2u);
    EXPECT_EQ(screen.Manager->SentRatings()[0].type, RatingType::CompletedGame);
    EXPECT_EQ(screen.Manager->SentRatings()[1].type, RatingType::LeftGame);
    RunFor(1.0);  // both answered (a refused or failed rating is logged)
    EXPECT_EQ(log.recorder->Text().find("Failed to rate"), std::string::npos) << log.recorder->Text();
}

}  // namespace
}  // namespace scrivora::e2e
