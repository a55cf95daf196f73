// The ending's praise panel as the client builds it: an entry per other player still in
// the match under the name the ending shows (not the own player, not a streaming audience,
// not one who left), and one praise per panel.
#include <gtest/gtest.h>

#include "client/EndingPraise.h"
#include "platform/runtime/SceneObject.h"
#include "platform/web/HttpClient.h"
#include "testsupport/lobby/TrustIdentityFixture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

class EndingPraiseTest : public ::testing::Test, protected testsupport::SteppedRuntime {};

TEST_F(EndingPraiseTest, OtherPlayersStillInTheMatchAreListedByTheirShownNameAndOnePraiseIsSent) {
    platform::HttpClient http{runtime.Queue()};
    // Nothing answers on port 9: the rating goes nowhere, which this test does not read.
    TrustManager trust{http, {"http://127.0.0.1:9"}, trust_test::Identity("ME")};
    EndingHooks hooks;
    hooks.ownId = [] { return std::string("ME"); };
    hooks.findPlayer = [](const std::string& id) -> std::optional<EndingPlayerView> {
        if (id == "LEFT") return std::nullopt;
        return EndingPlayerView{"nick-" + id, "", 0, id == "ME"};
    };
    hooks.displayNameOfId = [](const std::string& id) { return "Shown " + id; };
    auto* ending = platform::SceneObject::Create(runtime, "Ending");
    PlayerPraiser_Abstract* praiser = EndingPraiseBuilder(trust, nullptr)(*ending, hooks);
    ASSERT_NE(praiser, nullptr);
    Frame(0.1);

    const int listed = praiser->SetUp(
        {{"ME", "", false}, {"ANN", "", false}, {"BOB", "", false}, {"LEFT", "", false}, {"TWITCHFAN", "", true}});
    EXPECT_EQ(listed, 2);
    ASSERT_EQ(praiser->Entries().size(), 2u);
    std::vector<std::string> names;
    for (const auto& entry : praiser->Entries()) {
        platform::SceneObject* text = entry->Object().FindChild("Praise")->FindChild("Text");
        names.push_back(text->GetComponent<platform::Label>()->Text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Shown ANN", "Shown BOB"}));

    praiser->Entries()[1]->Praise();
    EXPECT_TRUE(praiser->Praised());
    EXPECT_EQ(trust.RequestsInFlight(), 1u) << "one rating on its way";
    praiser->Praise("ANN");
    EXPECT_EQ(trust.RequestsInFlight(), 1u) << "a panel sends one praise";
    platform::SceneObject::DestroyImmediate(ending);
}

// The game's ending leaves displayNameOfId unset: the entries then show the spawned player's
// name, not the account id.
TEST_F(EndingPraiseTest, WithoutANamingHookEntriesShowTheSpawnedPlayersName) {
    platform::HttpClient http{runtime.Queue()};
    TrustManager trust{http, {"http://127.0.0.1:9"}, trust_test::Identity("ME")};
    EndingHooks hooks;
    hooks.findPlayer = [](const std::string& id) -> std::optional<EndingPlayerView> {
        return EndingPlayerView{"nick-" + id, "", 0, false};
    };
    PraiseServices services;
    ConnectEndingPraise(services, hooks, trust, nullptr);
    EXPECT_EQ(services.displaySafeName("ANN"), "nick-ANN");
    EXPECT_EQ(services.ownId(), "");
    EXPECT_TRUE(services.inRunningMatch("ANN"));

    PraiseServices bare;
    ConnectEndingPraise(bare, EndingHooks{}, trust, nullptr);
    EXPECT_EQ(bare.displaySafeName("ANN"), "ANN") << "an unknown player keeps the id";
    EXPECT_FALSE(bare.inRunningMatch("ANN"));
}

}  // namespace
}  // namespace scrivora
