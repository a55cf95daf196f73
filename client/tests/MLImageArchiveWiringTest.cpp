// The ML screens' image archive as the root fills it: the client's HTTP client, and the
// interface language the player chose, followed when the player changes it.
#include <gtest/gtest.h>

#include "client/MLImageArchiveWiring.h"
#include "client/tests/ClientRig.h"
#include "modes/ai/ml/screens/MLMatchScene.h"
#include "net/party/MatchEnums.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

TEST(MLImageArchiveWiring, TheArchiveFollowsTheClientsInterfaceLanguage) {
    testing::DeclareOnce();
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
    testing::MatchClientRig client(root / "ann");
    MLSceneScreenSources sources;
    ConnectMLImageArchive(*client.app, sources);
    EXPECT_EQ(sources.archiveHttp, &client.app->Http());
    ASSERT_TRUE(sources.archiveLanguage.Connected());
    client.app->Loc().SetLanguage(Language::German);
    EXPECT_EQ(sources.archiveLanguage(), static_cast<std::uint8_t>(Language::German));
    client.app->Loc().SetLanguage(Language::French);
    EXPECT_EQ(sources.archiveLanguage(), static_cast<std::uint8_t>(Language::French));
}

}  // namespace
}  // namespace scrivora
