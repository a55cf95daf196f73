// A whole client as the executable builds it: the context and its application (texts,
// scene flow, services, reports, audio, drawing), built and torn down in reverse, twice in
// one process; what the relay client reports through its hooks reaches the real pieces.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/ClientApp.h"
#include "app/ClientContext.h"
#include "app/services/TimedStepHelper.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/elements/DrawableElement.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/ManualClock.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// One client on a runtime of its own, with its application.
struct WholeClient {
    // The context is built in the initialiser list, and the application only in the body, because
    // it takes both the runtime and the finished context.
    explicit WholeClient(const std::filesystem::path& folder, ReportSettings::EnvironmentLookup environment = {})
        : context(Config(folder)) {
        ClientAppConfig config;
        config.assetFolder = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
        config.headless = true;
        config.systemLocale = "en_US";
        // The application gets a pointer to this object's input, so the input must outlive it.
        config.input = &input;
        // Without a lookup from the test, every variable reads as unset. The settings of the
        // machine that runs the tests therefore cannot reach the client's report settings.
        config.environment = environment ? std::move(environment) : NoEnvironment();
        app = std::make_unique<ClientApp>(runtime, context, std::move(config));
    }
    static ClientContextConfig Config(const std::filesystem::path& folder) {
        ClientContextConfig config;
        config.name = "ann";
        config.appDataFolder = folder;
        return config;
    }
    static ReportSettings::EnvironmentLookup NoEnvironment() {
        return [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    }
    void Frame() {
        // The clock moves before the frame runs, so the frame sees a step of 1/60 second. It is
        // moved by hand, which keeps timing independent of the machine's speed.
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    }

    // The order of these members is their lifetime. The runtime's initialiser uses the clock, so
    // the clock comes first. The application stands last and is destroyed first, while the
    // runtime, input and context it was given still exist.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::Input input;
    ClientContext context;
    std::unique_ptr<ClientApp> app;
};

class ClientAppTest : public ::testing::Test {
protected:
    // The drawing's sorting layers are registered before a test builds its client, since the
    // client's drawing elements are sorted by them.
    void SetUp() override { DrawingSortingLayers::RegisterAll(); }
    // The capture belongs to the test and not to the client, so lines written after the
    // application is gone can still be read.
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
};

TEST_F(ClientAppTest, AWholeClientBuildsAndTearsDownTwiceInOneProcess) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Both rounds use the same folder, so the second client starts from the preferences that
        // the first one left there.
        WholeClient client(root / "ann");
        ClientApp& app = *client.app;

        // Texts from the asset folder, in the stored language.
        EXPECT_FALSE(app.Loc().NotInitialised());
        EXPECT_EQ(app.Loc().GetLoc(TranslateKey::Chat), "Chat");
        EXPECT_TRUE(app.Analytics().Initialised());
        EXPECT_NE(app.Audio().Manager(), nullptr);
        EXPECT_NE(app.Audio().Music(), nullptr);

        // After every scene load the cursor is the default one again.
        client.runtime.Scenes().RegisterScene("Somewhere", [](platform::Scene&) {});
        // The cursor is first changed away from the default, otherwise the check after the load
        // would pass without any reset.
        app.Cursors().SetCursor(ZoCursor::Erase);
        client.runtime.Scenes().LoadScene("Somewhere");
        EXPECT_EQ(app.Cursors().Current(), ZoCursor::Default);
        EXPECT_EQ(platform::ScreenSettings::Main().Cursor().customImageId,
                  GameCursors::PictureOf(ZoCursor::Default).imageId);
        EXPECT_EQ(app.Tracker().GetLast(), "Somewhere");

        // The drawing's pen-pressure edge runs at the end of the frame through the timed
        // steps, which survived the scene load.
        platform::ScriptedInputSource pen;
        // The scripted pen touches with pressure 0.5, and the input takes this in before the frame
        // runs. Until then the step is registered and waiting; the frame runs it, which stores 0.5
        // as the last frame's pressure and takes the step off the list.
        pen.Pen({5, 5}, 0.5f, true, true).NextFrame();
        client.input.Update(pen);
        EXPECT_TRUE(app.Drawing().Input().PressureStartedThisFrame());
        EXPECT_TRUE(app.TimedSteps().IsRegistered(TimedStepHelper::kPressureStartTag));
        client.Frame();
        EXPECT_FLOAT_EQ(app.Drawing().Input().LastFramePressure(), 0.5f);
        EXPECT_FALSE(app.TimedSteps().IsRegistered(TimedStepHelper::kPressureStartTag));

        // Elements in the loaded scene hold the drawing context: the teardown must
        // destroy them first.
        platform::SceneObject* container = platform::SceneObject::Create(client.runtime, "Container");
        platform::RectTransform::Of(*container).SetSizeDelta({16, 9});
        LineInformation line;
        line.DrawElementType = DrawElementT::Line;
        line.Points = {SerializableV2(0.2f, 0.2f), SerializableV2(0.6f, 0.5f), SerializableV2(0.8f, 0.3f)};
        line.BrushSize = 10;
        line.Owner = "ann";
        std::vector<LineInformation> lines{line};
        EXPECT_EQ(app.Drawing().Helpers().SpawnDrawElements(nullptr, lines, *container, 0, false, false, true).size(),
                  1u);
        client.Frame();

        app.GamesPlayed().AddOne(GamesPlayedTracker::GamesFinished_Sync);
        // The handle is taken while the container is alive and reads as null once it is destroyed.
        // The plain pointer would dangle after the teardown and could not be tested.
        const platform::Handle<platform::SceneObject> element(container);
        client.app->SendLogsAtQuit();  // nothing recorded: nothing to file
        // The application is ended by hand, ahead of the context, so that the checks below can
        // look at what remains: the container must be gone, while the context still answers.
        client.app.reset();
        EXPECT_EQ(element.Get(), nullptr) << "the scenes go before the drawing context";
        // Each round adds one game. The first round ends at 1 and the second at 2, because the
        // count was stored by the first client and read back by the next.
        EXPECT_EQ(client.context.Preferences().GetInt(GamesPlayedTracker::GamesFinished_Sync), round + 1);
    }
}

TEST_F(ClientAppTest, ABadPayloadFromATransportThreadReachesTheLogUpload) {
    WholeClient client(root / "ann");
    // The thread's function holds its own copy of the hooks pointer, so it does not depend on the
    // client object.
    std::thread transport(
        [hooks = client.context.RelayHooks()] { hooks->MarkShouldSendLogs("Bad payload from 7: unknown record 99"); });
    // Joining first makes the next check meaningful: the call has certainly finished, so an unset
    // flag means that the reason is waiting for a frame and not that the thread was slow.
    transport.join();
    EXPECT_FALSE(client.app->Logs().ShouldSendLogs()) << "posted to the main thread, not run on the transport's";
    client.Frame();
    EXPECT_TRUE(client.app->Logs().ShouldSendLogs());
    EXPECT_THAT(client.app->Logs().DistinctReasons(),
                ::testing::Contains(::testing::HasSubstr("Bad payload from 7: unknown record 99")));

    // The match routers' partner records a peer's request as one from another player.
    LogUploadRequest request;
    request.reason = "Peer asked";
    // The client runs as ann, so a request by bob counts as another player's.
    request.requestedBy = SkiffPresence("bob", "Bob");
    client.app->LogUpload().MarkShouldSendLogs(request);
    EXPECT_TRUE(client.app->Logs().ContainsRequestFromOtherUser());

    // Once the application is gone a late reason is only logged.
    client.app.reset();
    // The hooks come from the context, which is still alive, so they must stay callable without an
    // application. A frame follows in case the call waits for the main thread.
    client.context.RelayHooks()->MarkShouldSendLogs("too late");
    client.Frame();
    EXPECT_THAT(log.Text(), ::testing::HasSubstr("Log upload asked for before it exists: too late"));
}

TEST_F(ClientAppTest, AnUploadedLogCarriesTheClientsFrameRates) {
    WholeClient client(root / "ann");
    // Three frames are 3/60 = 0.05 second, far less than the monitor's period of 1 second. The
    // line must appear all the same, so a period that is still running is written too.
    for (int i = 0; i < 3; ++i) client.Frame();
    // The returned data is not used. The call matters for its side effect: it makes the monitor
    // write its spans to the log.
    client.app->Logs().GetLogData(ReportLogType::PlayerLog);
    bool dumped = false;
    for (const auto& [level, line] : log.Lines())
        dumped = dumped || line.find("[Fast monitor, Period:1 seconds, FPS:") != std::string::npos;
    EXPECT_TRUE(dumped) << "the frame-rate monitor writes its spans before the log is read";
}

TEST_F(ClientAppTest, ARelayNoticeOpensAnInfoBoxOfTheClientsDialogManager) {
    WholeClient client(root / "ann");
    client.Frame();
    client.context.RelayHooks()->ShowInfoBox("Private");
    // The hook's box is given ten frames to open before its text is read.
    for (int i = 0; i < 10; ++i) client.Frame();
    EXPECT_EQ(client.app->Boxes().LastInfoText(), std::string("Private"));
    EXPECT_FALSE(client.app->Boxes().LastInfoText().empty());

    // Once the application is gone, the stand-in records the notice instead.
    client.app.reset();
    // No frame runs between this call and the check: without an application the notice is logged
    // in place. The log holds the key UIKey.Private, while the box above held the text Private.
    client.context.RelayHooks()->ShowInfoBox("Private");
    EXPECT_THAT(log.Text(), ::testing::HasSubstr("Info box: UIKey.Private"));
}

TEST_F(ClientAppTest, SessionStatsOfTheRelayClientReachTheSessionLog) {
    WholeClient client(root / "ann");
    client.context.RelayHooks()->AddSessionStat("Disconnection Kicked", 1);
    client.context.RelayHooks()->AddSessionStat("Disconnection Kicked", 2);
    // Amounts for the same name add up, 1 + 2 = 3, and the dump writes them as one marker line
    // instead of one line per call.
    EXPECT_EQ(client.context.SessionStats().GetInt("Disconnection Kicked"), 3);
    EXPECT_EQ(client.context.SessionStats().Dump(), "Marker: Disconnection Kicked:3\n");
}

TEST_F(ClientAppTest, TheUploadAtQuitFilesTheRecordedReasonsInPlace) {
    // The server is declared before the client and so outlives it, and requests sent during the
    // client's teardown would still find it.
    platform::FakeHttpServer server;
    // The two routes differ in the trailing star: paths below the issue folder answer with an
    // empty list, while a post to the folder itself creates an issue and answers 201.
    server.On("POST", "/rest/api/2/issue/*", platform::FakeHttpReply::Json("[]"));
    server.On("POST", "/rest/api/2/issue/", platform::FakeHttpReply::Json(R"({"id":"10001","key":"MOBAUTO-1"})", 201));
    const std::string base = server.BaseUrl();
    // The lookup captures the base address by value because the client's settings keep the
    // function.
    WholeClient client(root / "ann", [base](const std::string& name) -> std::optional<std::string> {
        if (name == "SCRIVORA_TRACKER_URL") return base;
        if (name == "SCRIVORA_TRACKER_CREDENTIAL") return "YWUfp0GxaBi4o7yhhk8p";
        return std::nullopt;
    });
    client.context.RelayHooks()->MarkShouldSendLogs("Bad payload at quit");
    // The hook only posts the reason. This frame moves it into the recorded reasons; without it
    // the send at quit would find nothing to file.
    client.Frame();
    client.app->SendLogsAtQuit();  // no frame runs: the send finishes in place
    const auto creates = server.RequestsTo("/rest/api/2/issue/");
    // This must stop the test on failure, since the next line reads the first element. Exactly one
    // request also shows that the reason was not filed twice.
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_THAT(creates[0].body, ::testing::HasSubstr("Bad payload at quit"));
}

}  // namespace
}  // namespace scrivora
