// The post-login queue with scripted tasks: the order, the waits of 2, 4 and 8 s and the
// give-up, the wait starting again at 2 s after a success, a second login appending, and
// login ending only after the queue.
#include <gtest/gtest.h>

#include "account/DataInitManager.h"
#include "account/NetworkInit.h"
#include "account/tests/ScriptedBackend.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Time moves only when a test steps a frame, so the retry waits can be measured exactly and take
// no real time. Each start of a task is logged in runs, failed attempts included.
class DataInitManagerTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    testsupport::ScopedLogCapture capture;
    std::vector<std::pair<std::string, double>> runs;  // task name, real time it started
    std::map<std::string, int> failuresLeft;
    int doneRaised = 0;

    // Builds a task that answers at once, calling failed while its counter is above zero and done
    // after that. The lambda holds this, so the queue must not outlive the fixture.
    DataInitManager::Task Task(const std::string& name) {
        return {"Starting " + name, [this, name](auto done, auto failed) {
                    runs.push_back({name, runtime.UnscaledTime()});
                    // A name without an entry gets 0 from the map and so succeeds the first time.
                    if (failuresLeft[name] > 0) {
                        --failuresLeft[name];
                        failed();
                    } else {
                        done();
                    }
                }};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, at] : runs) names.push_back(name);
        return names;
    }
};

TEST_F(DataInitManagerTest, TasksRunInOrderAndTheQueueEndsOnce) {
    DataInitManager queue({Task("chars"), Task("inventory"), Task("events"), Task("gifts")});
    int background = 0;
    queue.RegisterBackgroundFetch([&] { ++background; });
    queue.DataInitDone.Subscribe([&] { ++doneRaised; });
    queue.FetchBaseData();
    // No frame has been stepped: tasks that answer at once are worked off inside FetchBaseData
    // itself.
    EXPECT_EQ(Names(), (std::vector<std::string>{"chars", "inventory", "events", "gifts"}));
    EXPECT_EQ(background, 1);
    EXPECT_EQ(doneRaised, 1);
    EXPECT_EQ(queue.QueuedTasks(), 0u);
    ASSERT_NE(queue.Wrapper(), nullptr);
    EXPECT_EQ(queue.Wrapper()->Name(), "PlayfabWrapper");
}

TEST_F(DataInitManagerTest, AFailingTaskWaitsTwoFourEightSecondsThenIsGivenUp) {
    DataInitManager queue({Task("chars"), Task("inventory"), Task("events")});
    queue.DataInitDone.Subscribe([&] { ++doneRaised; });
    // More failures than the queue will try, so this task can end only by being given up.
    failuresLeft["inventory"] = 10;
    failuresLeft["events"] = 1;
    queue.FetchBaseData();
    // The waits add up to 2 + 4 + 8 + 2 = 16 s; 300 frames of 0.1 s leave room and still end the
    // loop if the event never comes.
    for (int i = 0; i < 300 && doneRaised == 0; ++i) Frame(0.1);
    // Giving a task up does not hold back the event; the queue goes on and finishes.
    ASSERT_EQ(doneRaised, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"chars", "inventory", "inventory", "inventory", "inventory", "events",
                                                 "events"}));
    // A wait can end up to one 0.1 s frame late, which the tolerance covers.
    EXPECT_NEAR(runs[2].second - runs[1].second, 2.0, 0.15);
    EXPECT_NEAR(runs[3].second - runs[2].second, 4.0, 0.15);
    EXPECT_NEAR(runs[4].second - runs[3].second, 8.0, 0.15);
    // The next task's first retry waits 2 s again.
    EXPECT_NEAR(runs[6].second - runs[5].second, 2.0, 0.15);
    // The wait doubles after each failure. After 8 s the next would be 16 s, above the maximum, so
    // the fourth failure ends the task.
    EXPECT_NE(capture.Text().find("Fetch task retry cooldown exceeds maximum (16s / 8s). Giving up"),
              std::string::npos);
    EXPECT_NE(capture.Text().find("Retrying fetch task in 4s ..."), std::string::npos);
}

TEST_F(DataInitManagerTest, ASecondLoginAppendsBehindTheRunningTasks) {
    DataInitManager queue({Task("a"), Task("b")});
    queue.DataInitDone.Subscribe([&] { ++doneRaised; });
    failuresLeft["a"] = 1;
    queue.FetchBaseData();
    queue.FetchBaseData();  // while "a" waits for its retry
    // The waiting "a" still counts as queued, so two tasks from each login make four.
    EXPECT_EQ(queue.QueuedTasks(), 4u);
    for (int i = 0; i < 50; ++i) Frame(0.1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "a", "b", "a", "b"}));
    // Both logins share one event, raised when the joined queue runs empty.
    EXPECT_EQ(doneRaised, 1);
}

TEST_F(DataInitManagerTest, LoginEndsAfterTheQueue) {
    testing_account::ScriptedBackend backend;
    backend.script["LoginWithAndroidDeviceID"].push_back(testing_account::ScriptedBackend::Ok(platform::Json::parse(
        R"({"SessionTicket":"T-1","PlayFabId":"M1","EntityToken":{"Entity":{"Id":"T1"}},"InfoResultPayload":{}})")));
    ZoPlayfabLogin login{backend, *runner, {}, {}};
    DataInitManager queue({Task("chars"), Task("inventory")});
    failuresLeft["inventory"] = 2;
    // The login's done callback is passed on to the queue, which is what holds the login end back
    // until the last task.
    NetworkInit network{login, backend,
                        [&queue](PlayfabData&, std::function<void()> done) { queue.FetchBaseData(std::move(done)); }};
    int ends = 0;
    network.SubscribeLoginEnd([&] { ++ends; });
    network.OnPlatformDataReceived(
        PlatformData("me", "and_00112233445566778899aabbccddeeff", "Linux", StorePlatform::Steam));
    Frames(3);
    // Initialized does not wait for the queue, unlike the login end checked next.
    EXPECT_TRUE(network.Initialized());
    EXPECT_EQ(ends, 0);  // the inventory waits for its retries
    Frames(50);
    EXPECT_EQ(ends, 0);
    // Two failures cost 2 + 4 = 6 s of waiting, which must run out between the 53rd and the 73rd
    // frame.
    Frames(20);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"chars", "inventory", "inventory", "inventory"}));
    EXPECT_TRUE(network.DataInitDone);
}

}  // namespace
}  // namespace scrivora
