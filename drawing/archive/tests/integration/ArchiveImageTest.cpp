// The image archive upload over real HTTP on 127.0.0.1 against a scripted service: the
// request's method, path, label and body; nothing at all with data collection off; one
// logged failure and no retry for an error answer and for a service that is not there.
#include <gtest/gtest.h>

#include <thread>

#include "drawing/archive/ArchiveImage.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

// Runs the archive component on a stepped runtime against a local HTTP server, so a test has two
// clocks: frames it advances itself and network answers arriving in real time. Each test scripts
// the reply or stops the server, calls SendImage, waits, then checks what the server received and
// how many failure lines were logged. TimedStepHost stays unset, so uploads run on the component
// itself.
class ArchiveImageTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    platform::MemoryKeyValueStore store;
    testsupport::ScopedLogCapture log;
    platform::FakeHttpServer server;
    // Built on the queue of the runtime in the base class, which exists before the members do.
    platform::HttpClient http{runtime.Queue()};
    ArchiveImage* archive = nullptr;

    void SetUp() override {
        // The component reads its consent from this same store, so a test can change it after
        // set-up. The key is absent at first, which leaves collection on by default.
        archive = platform::SceneObject::Create(runtime, "Archive")->AddComponent<ArchiveImage>(store);
        archive->Http = &http;
        archive->BaseUrl = [this] { return server.BaseUrl(); };
    }

    std::vector<LineInformation> Drawing() {
        LineInformation line;
        line.Points = {{0.1f, 0.2f}, {0.3f, 0.4f}};
        line.Owner = "owner-7";
        line.Ident = 1;
        return {line};
    }
    std::size_t FailureLines() {
        std::size_t n = 0;
        for (const auto& [level, text] : log.recorder->Entries())
            if (text.find("Unable to archive image") != std::string::npos) ++n;
        return n;
    }
    // Frames until the condition holds, the HTTP answers arriving in real time (bounded).
    bool PumpUntil(const std::function<bool()>& done) {
        // Each round advances a frame and then yields, giving the client's and server's background
        // work a chance to run.
        return testsupport::PumpUntil(done, [&] {
            Frame(0.1);
            std::this_thread::yield();
        });
    }
};

TEST_F(ArchiveImageTest, PostsTheRecordBytesLabelledJson) {
    server.On("POST", "/submitp", FakeHttpReply::Status(200));
    archive->Language = [] { return std::uint8_t{4}; };  // French
    archive->SendImage("house", Drawing(), ArchiveGameMode::ML);
    ASSERT_TRUE(server.WaitForRequests(1));
    // The request has arrived, but the step still needs frames to resume with the answer.
    Frames(5);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/submitp");
    EXPECT_EQ(requests[0].FindHeader("Content-Type"), "application/json");
    DrawInformation sent;
    std::string error;
    // Views the text body as bytes without copying, so requests must outlive it.
    const std::span<const std::uint8_t> body(reinterpret_cast<const std::uint8_t*>(requests[0].body.data()),
                                             requests[0].body.size());
    ASSERT_TRUE(DrawInformation::FromProto(body, sent, error)) << error;
    EXPECT_EQ(sent.Word, "house");
    EXPECT_EQ(sent.Language, 4);
    // ML has the wire number 2.
    EXPECT_EQ(sent.GameMode, 2);
    ASSERT_EQ(sent.Drawing.size(), 1u);
    EXPECT_EQ(sent.Drawing[0].Owner, "owner-7");
    EXPECT_EQ(FailureLines(), 0u);
}

TEST_F(ArchiveImageTest, NothingLeavesWithDataCollectionOff) {
    server.On("POST", "/submitp", FakeHttpReply::Status(200));
    store.SetInt("data_collection", 0);
    archive->SendImage("house", Drawing(), ArchiveGameMode::Chain);
    Frames(10);
    // SendImage returns at the consent test, before the counter is raised.
    EXPECT_EQ(archive->Started(), 0u);
    // Waits in real time, as a request sent by mistake could arrive after the frames are done.
    EXPECT_FALSE(server.WaitForRequests(1, std::chrono::milliseconds(200)));
}

TEST_F(ArchiveImageTest, AnErrorAnswerIsOneLoggedLineAndNoRetry) {
    server.On("POST", "/submitp", FakeHttpReply::Status(500, "down"));
    archive->SendImage("house", Drawing(), ArchiveGameMode::Chain);
    ASSERT_TRUE(PumpUntil([&] { return FailureLines() > 0; }));
    // Twenty more simulated seconds give a retry or a second log line time to show up before the
    // counts are checked.
    Frames(20, 1.0);
    EXPECT_EQ(FailureLines(), 1u);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(ArchiveImageTest, AnUnreachableServiceIsOneLoggedFailure) {
    // A loopback port with nobody listening: the server is stopped first.
    const std::string address = server.BaseUrl();
    server.Stop();
    // Replaces the set-up hook, which would ask the stopped server for its address.
    archive->BaseUrl = [address] { return address; };
    archive->SendImage("house", Drawing(), ArchiveGameMode::Chain);
    ASSERT_TRUE(PumpUntil([&] { return FailureLines() > 0; }));
    Frames(20, 1.0);
    EXPECT_EQ(FailureLines(), 1u);
    // The counter tells of uploads started, so a failed one still counts.
    EXPECT_EQ(archive->Started(), 1u);
}

}  // namespace
}  // namespace scrivora
