// Tests awaiting HTTP requests from timed steps on a hand-stepped runtime against a loopback
// server.
#include "platform/web/AwaitWebRequest.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/web/FakeHttpServer.h"

namespace scrivora::platform {
namespace {

using namespace std::chrono_literals;

class Runner : public Component {};

// A runtime on a hand-stepped clock whose queue the HTTP client posts into; frames run only
// after something was posted, so the test waits on a condition, never a fixed time.
class AwaitWebRequestTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    SceneObject* object = SceneObject::Create("web");
    Runner* runner = object->AddComponent<Runner>();
    FakeHttpServer server;
    std::mutex mutex;
    std::condition_variable posted;
    HttpClient client{[this](MainThreadQueue::Action action) {
        runtime.Queue().Post(std::move(action));
        std::lock_guard lock(mutex);
        posted.notify_all();
    }};

    bool WaitForPosted() {
        std::unique_lock lock(mutex);
        return posted.wait_for(lock, 10s, [&] { return runtime.Queue().PendingCount() > 0; });
    }
    void Frame() {
        clock->Advance(0.016);
        runtime.RunFrame();
    }
};

TEST_F(AwaitWebRequestTest, StepResumesWithTheResponseOnTheMainThread) {
    server.On("GET", "/liveVersion/main", FakeHttpReply::Text("2.1022"));
    std::optional<HttpResponse> got;
    auto step = [&]() -> TimedStep {
        got = co_await AwaitWebRequest(client, HttpRequest::Get(server.BaseUrl() + "/liveVersion/main"));
    };
    StepHandle handle = runner->StartStep(step());
    EXPECT_TRUE(handle.IsRunning());
    ASSERT_TRUE(WaitForPosted());
    EXPECT_FALSE(got);  // nothing runs before the frame drains the queue
    Frame();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->body, "2.1022");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(AwaitWebRequestTest, StepThatDiesAbandonsTheRequestWithoutCallback) {
    server.On("GET", "/slow", FakeHttpReply::Text("late"));
    bool resumed = false;
    auto step = [&]() -> TimedStep {
        co_await AwaitWebRequest(client, HttpRequest::Get(server.BaseUrl() + "/slow"));
        resumed = true;
    };
    StepHandle handle = runner->StartStep(step());
    ASSERT_TRUE(WaitForPosted());  // the answer is already queued for the main thread
    runner->SetEnabled(false);     // the step dies first
    Frame();
    Frame();
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(AwaitWebRequestTest, StoppedStepNeverResumesAndTheClientServesOtherSteps) {
    server.On("GET", "/hang", FakeHttpReply::NeverAnswer());
    server.On("GET", "/ok", FakeHttpReply::Text("ok"));
    bool resumed = false;
    auto hanging = [&]() -> TimedStep {
        co_await AwaitWebRequest(client, HttpRequest::Get(server.BaseUrl() + "/hang"));
        resumed = true;
    };
    StepHandle handle = runner->StartStep(hanging());
    ASSERT_TRUE(server.WaitForRequests(1));
    handle.Stop();
    // The client keeps serving other steps.
    std::optional<HttpResponse> other;
    auto next = [&]() -> TimedStep {
        other = co_await AwaitWebRequest(client, HttpRequest::Get(server.BaseUrl() + "/ok"));
    };
    runner->StartStep(next());
    ASSERT_TRUE(WaitForPosted());
    Frame();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->body, "ok");
    EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace scrivora::platform
