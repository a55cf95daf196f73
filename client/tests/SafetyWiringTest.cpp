// The safety seams of a whole client composed as the executable composes it: the options
// know whether the device runs the on-device model, a moderated drawing gets a decency
// judge exactly while the client's classifier is loaded, and the match's design events
// (the safety options at match start, a leave on purpose) reach the client's analytics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "client/MLClassifierRoot.h"
#include "client/tests/ComposedClient.h"
#include "match/MatchContext.h"
#include "match/moderation/ModerationStore.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

TEST(SafetyWiringTest, TheComposedClientsSafetySeamsReachProbeClassifierAndAnalytics) {
    testsupport::TempDir home;
    unsetenv("SCRIVORA_SERVICES_URL");
    testing::ComposedClient client(home.Path());
    MatchContext& match = client.composition->Match();
    EXPECT_EQ(match.Safety().CapableOfOnnx(), MLCapabilityCheck::IS_CAPABLE_OF_ONNX);

    ASSERT_TRUE(match.Moderation().decencyJudge);
    const std::unique_ptr<DecencyJudge> judge = match.Moderation().decencyJudge();
    EXPECT_EQ(judge != nullptr, client.composition->Lobby()->Classifier().HasClassifier());
    if (judge) {
        judge->Restart({});
        judge->Decent();  // a verdict, whichever, without a throw
    }

    testsupport::ScopedLogCapture log;
    ASSERT_NE(match.Round().hooks.design, nullptr);
    for (const char* event : {"SafetySettings:OnGameStart:HideLobbyCode:Disabled", "Connection:QuitOnPurpose"})
        match.Round().hooks.design->Design(event);
    const std::string text = log.Text();
    EXPECT_NE(text.find("Analytics event: SafetySettings:OnGameStart:HideLobbyCode:Disabled"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Analytics event: Connection:QuitOnPurpose"), std::string::npos) << text;
}

}  // namespace
}  // namespace scrivora
