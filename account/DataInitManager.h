#pragma once
// The post-login fetch queue: after a successful login it starts the background fetches
// (store prices, the badge cache) without waiting for them, then runs its tasks strictly one
// after another. A failing task is tried again after 2, 4 and 8 s of real time, then given
// up; the queue goes on either way. When the queue is empty, DataInitDone is raised (login
// ends on it). A second login while the queue runs appends its tasks behind the running
// ones. Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

class DataInitManager {
public:
    static constexpr int MAX_RETRY_WAIT_TIME = 8;
    static constexpr int BASE_BACKOFF = 1;

    // A fetch task reports exactly once: done (success, or nothing to wait for) or failed.
    struct Task {
        using Body = std::function<void(std::function<void()> done, std::function<void()> failed)>;
        Task(std::string line, Body body) : startLine(std::move(line)) { run = std::move(body); }
        std::string startLine;  // the debug line when it starts
        RequiredHook<void(std::function<void()> done, std::function<void()> failed)> run{"DataInitManager::Task",
                                                                                         "run"};
    };

    // `tasks` are appended in this order at every FetchBaseData.
    explicit DataInitManager(std::vector<Task> tasks);
    ~DataInitManager();
    DataInitManager(const DataInitManager&) = delete;
    DataInitManager& operator=(const DataInitManager&) = delete;

    // Hooks of the layers above, registered at start-up: the fetches that run beside the
    // queue (the badge cache), and the components the kept-alive "PlayfabWrapper" object
    // carries (the ink purchase handler). Registered later than the first fetch: not run.
    void RegisterBackgroundFetch(std::function<void()> fetch) { backgroundFetches_.push_back(std::move(fetch)); }
    void RegisterWrapperComponent(std::function<void(platform::SceneObject&)> add) {
        wrapperComponents_.push_back(std::move(add));
    }

    void FetchBaseData();
    // The form of NetworkInit's hook: `done` runs when the queue next runs empty.
    void FetchBaseData(std::function<void()> done);
    platform::Event<> DataInitDone;

    std::size_t QueuedTasks() const { return fetchQueue_.size(); }
    int BackoffParam() const { return backoffParam_; }
    platform::SceneObject* Wrapper() const { return instance_ ? &instance_->Object() : nullptr; }

private:
    void RunNext();
    void FetchDone();
    void FetchFailed();
    platform::TimedStep RetryAfter(int seconds);

    std::vector<Task> tasks_;
    std::vector<std::function<void()>> backgroundFetches_;
    std::vector<std::function<void(platform::SceneObject&)>> wrapperComponents_;
    std::deque<Task> fetchQueue_;
    std::vector<std::function<void()>> waiting_;
    int backoffParam_ = BASE_BACKOFF;
    bool running_ = false;
    std::size_t attempt_ = 0;  // numbers the head task's tries; a late report of an older try is ignored
    platform::Handle<platform::Component> instance_;
    bool created_ = false;
    platform::StepHandle retry_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
