// A whole client composed by the real root against the local services on 127.0.0.1, as
// scripts/play.sh starts the game: the services' addresses come from SCRIVORA_SERVICES_URL,
// a returning player's device login ends, and an issue report filed by the game reaches the
// local tracker with the logged-in account's ids. Frames run on the real clock; every wait
// is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "client/tests/ComposedClient.h"
#include "client/tests/ComposedClientLogin.h"
#include "core/ServiceEndpoints.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/TempDir.h"
#include "testsupport/account/PlayerLogin.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ServicesStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

class ComposedClientServicesTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    void SetUp() override {
        StartServices();
        setenv("SCRIVORA_SERVICES_URL", services->BaseUrl().c_str(), 1);
        setenv("SCRIVORA_TRACKER_CREDENTIAL", testing::kTrackerCredential, 1);
    }
    void TearDown() override {
        unsetenv("SCRIVORA_SERVICES_URL");
        unsetenv("SCRIVORA_TRACKER_CREDENTIAL");
    }
    static void RunUntil(platform::Runtime& runtime, const std::function<bool()>& done) {
        testing::RunFramesUntil(runtime, done);
    }
    // The profile's device is linked to an account, as the sign-up screens leave it.
    void MakeReturningPlayer(Bootstrap& root) { testing::MakeReturningPlayer(root, *services); }

    testsupport::TempDir home;
};

TEST_F(ComposedClientServicesTest, AReportFromTheGameCarriesTheLoggedInAccountsIds) {
    testing::ComposedClient client(home.Path(), [this](Bootstrap& root) { MakeReturningPlayer(root); });
    EXPECT_EQ(client.root->Client().Core().Endpoints().IMAGE_ARCHIVE_BASE_URL, services->BaseUrl())
        << "the archive submission goes to the local services' /submitp";
    OnlineServices& online = *client.composition->Online();
    platform::Runtime& runtime = client.root->Runtime();
    // The start scene runs the version gate, which the login waits for.
    runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    RunUntil(runtime, [&] { return online.network.Initialized(); });
    ASSERT_TRUE(online.network.PlayfabUser.has_value());
    const std::string titleId = online.network.PlayfabUser->PlayfabTitleUserId;
    const std::string masterId = online.network.PlayfabUser->MasterPlayerUserId;
    ASSERT_FALSE(titleId.empty());

    // The automatic report at quit, filed in place.
    client.App().Logs().MarkShouldSendLogs("composed client test");
    client.App().SendLogsAtQuit();
    const auto ids = services->Store().IssueIds();
    ASSERT_EQ(ids.size(), 1u);
    const auto issue = services->Store().Issue(ids[0], false);
    ASSERT_TRUE(issue.has_value());
    EXPECT_NE(issue->fieldsJson.find("\"customfield_10157\":\"" + titleId + "\""), std::string::npos)
        << issue->fieldsJson;
    EXPECT_NE(issue->fieldsJson.find("\"customfield_10042\":\"" + masterId + "\""), std::string::npos)
        << issue->fieldsJson;
}

}  // namespace
}  // namespace scrivora
