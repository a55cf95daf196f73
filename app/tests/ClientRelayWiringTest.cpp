// The relay client of a whole client reaches the real pieces through its hooks: a bad
// payload read on a transport thread flags the client's log upload, and a lost connection
// counts in the client's session log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ClientApp.h"
#include "app/ClientContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "net/client/SkiffConnectionHandler.h"
#include "net/client/SkiffGameConnection.h"
#include "net/client/SkiffMatch.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "platform/netio/IoService.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"
#include "transport/SystemTransportRuntime.h"

namespace scrivora {
namespace {

class ClientRelayWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Layers first, then the context, then the application that refers to it, and last the
        // relay client, which takes its hooks from the context. The application must exist by then
        // for the hooks to reach its real log upload.
        DrawingSortingLayers::RegisterAll();
        ClientContextConfig config;
        config.name = "ann";
        config.appDataFolder = root / "ann";
        context = std::make_unique<ClientContext>(std::move(config));
        ClientAppConfig appConfig;
        appConfig.assetFolder = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
        appConfig.headless = true;
        appConfig.input = &input;
        appConfig.environment = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
        app = std::make_unique<ClientApp>(runtime, *context, std::move(appConfig));

        identity.PlayfabTitleUserId = "ann";
        identity.PlayfabUserName = "Ann";
        // The lambda reads the member each time it is called, so a later change to the identity is
        // seen. It also ties the handler and the match to this test object's lifetime.
        auto source = [this] { return identity; };
        handler = SkiffConnectionHandler::Create(runtime, transport, relays, source, {}, context->RelayHooks());
        match = SkiffMatch::Create(runtime, handler, source);
    }
    void TearDown() override {
        // The reverse of the setup. The match lets go of the handler first, then the network
        // service stops, so none of its work is still running when the application and the context
        // it may report to are destroyed.
        match.reset();
        handler.reset();
        io.Stop();
        app.reset();
        context.reset();
    }
    void Frame() {
        clock->Advance(0.1);
        runtime.RunFrame();
    }

    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
    // The transport runtime below holds a reference to this service, so the service is declared
    // first and destroyed after it. The store and the relay handler follow the same rule.
    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> transport = std::make_shared<SystemTransportRuntime>(io);
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(0.0);
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::Input input;
    std::unique_ptr<ClientContext> context;
    std::unique_ptr<ClientApp> app;
    platform::MemoryKeyValueStore store;
    SkiffRelayServerHandler relays{store};
    RelayLoginIdentity identity;
    std::shared_ptr<SkiffConnectionHandler> handler;
    std::shared_ptr<SkiffMatch> match;
};

TEST_F(ClientRelayWiringTest, ABadPayloadOnATransportThreadFlagsTheClientsLogUpload) {
    auto game = SkiffGameConnection::Create(handler);
    MessageWriter writer(2000);
    writer.Clear(SendOption::None);
    std::vector<std::uint8_t> bad = writer.ToByteArray(false);
    bad.insert(bad.end(), {0xFF, 0x00, 0x03, 0x01});  // a message whose length runs past the packet

    // The message is handled on a thread of its own. An exception that left the thread's function
    // would end the whole process, so HandleMessage must catch the failed read itself and turn it
    // into a report.
    std::thread transportThread([&] { game->HandleMessage(MessageReader::Get(bad)); });
    transportThread.join();
    // The thread has already finished, so the report exists but waits for the main thread. The
    // next frame delivers it.
    EXPECT_FALSE(app->Logs().ShouldSendLogs());
    Frame();
    ASSERT_TRUE(app->Logs().ShouldSendLogs());
    EXPECT_THAT(app->Logs().DistinctReasons(), ::testing::Contains(::testing::HasSubstr("bad payload")));
    // The connection is ended here, before the teardown releases the handler it was created with.
    game->Destroy();
}

TEST_F(ClientRelayWiringTest, ALostConnectionCountsInTheClientsSessionLog) {
    // The disconnect is handed to the match directly, with no server involved. The reason becomes
    // part of the statistic's name, so each kind of disconnect has its own counter.
    match->HandleSkiffDisconnected({DCReason::Kicked, std::nullopt});
    Frame();
    EXPECT_EQ(context->SessionStats().GetInt("Disconnection Kicked"), 1);
    EXPECT_THAT(context->SessionStats().Dump(), ::testing::HasSubstr("Marker: Disconnection Kicked:1"));
}

}  // namespace
}  // namespace scrivora
