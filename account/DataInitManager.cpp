// The post-login queue: tasks run one at a time, a failed one waits 2, 4 and 8 s on a runner
// component before it is given up, and a weak handle keeps late answers from reaching a gone queue.
#include "account/DataInitManager.h"

#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// Runs the retry waits of the queue; lives on the kept-alive "PlayfabWrapper" object.
class DataInitRunner final : public platform::Component {};

}  // namespace

DataInitManager::DataInitManager(std::vector<Task> tasks) : tasks_(std::move(tasks)) {}

DataInitManager::~DataInitManager() {
    retry_.Stop();
    if (instance_) platform::SceneObject::Destroy(&instance_->Object());
}

void DataInitManager::FetchBaseData() {
    if (!created_) {
        created_ = true;
        platform::SceneObject* wrapper = platform::SceneObject::Create("PlayfabWrapper");
        wrapper->KeepAcrossSceneLoads();
        instance_ = wrapper->AddComponent<DataInitRunner>()->GetHandle();
        for (const auto& add : wrapperComponents_) add(*wrapper);
    }
    for (const auto& fetch : backgroundFetches_)
        if (fetch) fetch();
    for (const auto& task : tasks_) fetchQueue_.push_back(task);
    if (!running_) RunNext();
}

void DataInitManager::FetchBaseData(std::function<void()> done) {
    if (done) waiting_.push_back(std::move(done));
    FetchBaseData();
}

void DataInitManager::RunNext() {
    if (fetchQueue_.empty()) {
        running_ = false;
        DataInitDone();
        for (const auto& done : std::exchange(waiting_, {})) done();
        return;
    }
    running_ = true;
    const Task& head = fetchQueue_.front();
    if (!head.startLine.empty()) LogHelper::Debug(head.startLine);
    const std::size_t attempt = ++attempt_;
    const auto once = [this, alive = std::weak_ptr<bool>(alive_), attempt](bool ok) {
        if (alive.expired() || attempt != attempt_) return;
        ++attempt_;  // this try has reported
        ok ? FetchDone() : FetchFailed();
    };
    // Copied: the task may report at once, which pops it.
    const auto run = head.run;
    if (run) run([once] { once(true); }, [once] { once(false); });
    else
        once(true);
}

void DataInitManager::FetchDone() {
    if (!fetchQueue_.empty()) fetchQueue_.pop_front();
    backoffParam_ = BASE_BACKOFF;
    RunNext();
}

void DataInitManager::FetchFailed() {
    backoffParam_ *= 2;
    if (backoffParam_ <= MAX_RETRY_WAIT_TIME) {
        LogHelper::Debug("Retrying fetch task in " + std::to_string(backoffParam_) + "s ...");
        if (instance_) {
            retry_ = instance_->StartStep(RetryAfter(backoffParam_));
            return;
        }
    }
    LogHelper::Warn("Fetch task retry cooldown exceeds maximum (" + std::to_string(backoffParam_) + "s / " +
                    std::to_string(MAX_RETRY_WAIT_TIME) + "s). Giving up");
    FetchDone();
}

platform::TimedStep DataInitManager::RetryAfter(int seconds) {
    co_await platform::WaitRealSeconds(seconds);
    retry_.Reset();
    RunNext();
}

}  // namespace scrivora
