#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/HookGuard.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SystemClock.h"

namespace scrivora::platform {

using runtime_detail::RunGuarded;

namespace {

Runtime* g_current = nullptr;

// Fixed steps tolerate rounding: 5 frames of 0.004 s make one 0.02 s step.
constexpr double kFixedStepToleranceSeconds = 1e-9;
// Deferred destroys may queue further destroys; they are followed this many rounds.
constexpr int kMaxDestroyRounds = 16;

}  // namespace

Runtime::Runtime(RuntimeConfig config, std::shared_ptr<Clock> clock)
    : config_(config.Validated()),
      clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      steps_(frame_) {
    startSeconds_ = clock_->NowSeconds();
    lastFrameSeconds_ = startSeconds_;
    scenes_ = std::make_unique<SceneManager>(*this, config_.sceneLoadFrames);
    previousCurrent_ = g_current;
    g_current = this;
    MainThread::Record();
}

Runtime::~Runtime() {
    scenes_->UnloadAllForShutdown();
    if (g_current == this) g_current = previousCurrent_;
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::SetTimeScale(double scale) { frame_.timeScale = std::isfinite(scale) && scale > 0.0 ? scale : 0.0; }

double Runtime::RealtimeSinceStartup() const { return clock_->NowSeconds() - startSeconds_; }

void Runtime::BeginFrameTime() {
    const double now = clock_->NowSeconds();
    const double real = std::max(0.0, now - lastFrameSeconds_);
    lastFrameSeconds_ = now;
    frame_.unscaledDeltaTime = real;
    frame_.unscaledTime += real;
    frame_.deltaTime = std::min(real, config_.maxDeltaSeconds) * frame_.timeScale;
    frame_.time += frame_.deltaTime;
    ++frame_.frameCount;
}

void Runtime::RunFrame() {
    BeginFrameTime();
    CompactLive();

    frame_.phase = FramePhase::MainThreadActions;
    queue_.Drain();

    frame_.phase = FramePhase::SceneLoads;
    scenes_->AdvanceOperations();

    frame_.phase = FramePhase::Start;
    StartPendingComponents();

    frame_.phase = FramePhase::FixedUpdate;
    RunFixedSteps();

    frame_.phase = FramePhase::Update;
    ForEachLive([](Component& c) { c.OnUpdate(); });

    frame_.phase = FramePhase::Steps;
    steps_.RunStepPhase();

    frame_.phase = FramePhase::LateUpdate;
    ForEachLive([](Component& c) { c.OnLateUpdate(); });

    frame_.phase = FramePhase::EndOfFrame;
    steps_.RunEndOfFramePhase();
    ForEachLive([](Component& c) { c.OnEndOfFrame(); });
    RunDeferredDestroys();
    CompactLive();
    frame_.phase = FramePhase::Idle;
}

void Runtime::Run() {
    while (!quitAccepted_) {
        const double frameStart = clock_->NowSeconds();
        RunFrame();
        if (config_.targetFrameRate > 0 && !quitAccepted_) {
            clock_->SleepUntil(frameStart + 1.0 / config_.targetFrameRate);
        }
    }
}

void Runtime::RunFixedSteps() {
    const double fixed = config_.fixedDeltaSeconds;
    fixedAccumulator_ += frame_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + kFixedStepToleranceSeconds >= fixed) {
        if (steps == config_.maxFixedStepsPerFrame) {
            fixedAccumulator_ = std::fmod(fixedAccumulator_, fixed);
            break;
        }
        fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - fixed);
        frame_.fixedTime += fixed;
        ForEachLive([](Component& c) { c.OnFixedUpdate(); });
        ++steps;
    }
}

void Runtime::StartPendingComponents() {
    // Starting may enable further components; those start in this same pass.
    for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& handle : batch) {
            Component* c = handle.Get();
            if (c == nullptr) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;
            c->started_ = true;
            RunGuarded("OnStarted of '" + c->Object().Name() + "'", [c] { c->OnStarted(); });
        }
    }
}

template <typename Hook>
void Runtime::ForEachLive(Hook hook) {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c == nullptr || !c->started_) continue;
        try {
            hook(*c);
        } catch (const std::exception& e) {
            RuntimeLog::Error("A frame hook failed: " + std::string(e.what()));
        } catch (...) {
            RuntimeLog::Error("A frame hook failed with an unknown exception");
        }
    }
}

void Runtime::RunDeferredDestroys() {
    for (int round = 0; round < kMaxDestroyRounds && !pendingDestroy_.empty(); ++round) {
        std::vector<DestroyRequest> due;
        std::vector<DestroyRequest> later;
        for (auto& r : pendingDestroy_) (r.dueTime <= frame_.time ? due : later).push_back(std::move(r));
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (auto& r : due) {
            if (SceneObject* o = r.object.Get()) SceneObject::DestroyImmediate(o);
            if (Component* c = r.component.Get()) Component::DestroyImmediate(c);
        }
    }
}

void Runtime::CompactLive() {
    if (!liveHasHoles_) return;
    liveHasHoles_ = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (Component* c = live_[i]) {
            c->updateSlot_ = static_cast<std::ptrdiff_t>(out);
            live_[out++] = c;
        }
    }
    live_.resize(out);
}

void Runtime::AddLive(Component& component) {
    if (component.updateSlot_ >= 0) return;
    component.updateSlot_ = static_cast<std::ptrdiff_t>(live_.size());
    live_.push_back(&component);
}

void Runtime::RemoveLive(Component& component) {
    if (component.updateSlot_ < 0) return;
    live_[static_cast<std::size_t>(component.updateSlot_)] = nullptr;
    component.updateSlot_ = -1;
    liveHasHoles_ = true;
}

void Runtime::QueueStart(Component& component) {
    if (component.startQueued_) return;
    component.startQueued_ = true;
    pendingStart_.emplace_back(&component);
}

void Runtime::QueueDestroy(SceneObject* object, Component* component, double delaySeconds) {
    DestroyRequest request;
    request.object = object;
    request.component = component;
    request.dueTime = frame_.time + std::max(0.0, delaySeconds);
    pendingDestroy_.push_back(std::move(request));
}

std::size_t Runtime::LiveComponentCount() const {
    return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; }));
}

void Runtime::NotifyPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    RunGuarded("ApplicationPaused", [&] { ApplicationPaused(paused); });
}

void Runtime::NotifyFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    RunGuarded("ApplicationFocusChanged", [&] { ApplicationFocusChanged(focused); });
}

SubscriptionId Runtime::AddQuitHandler(std::function<bool()> mayQuit) {
    const SubscriptionId id = ++lastQuitHandlerId_;
    quitHandlers_.push_back({id, std::move(mayQuit)});
    return id;
}

bool Runtime::RemoveQuitHandler(SubscriptionId id) {
    const auto before = quitHandlers_.size();
    std::erase_if(quitHandlers_, [id](const QuitHandler& h) { return h.id == id; });
    return quitHandlers_.size() != before;
}

bool Runtime::RequestQuit() {
    if (quitAccepted_) return true;
    const auto handlers = quitHandlers_;
    for (const auto& h : handlers) {
        bool mayQuit = true;
        // A failing handler does not trap the player in the program: it counts as consent.
        RunGuarded("A quit handler", [&] { mayQuit = h.mayQuit(); });
        if (!mayQuit) {
            RuntimeLog::Debug("Quit request refused by a quit handler");
            return false;
        }
    }
    quitAccepted_ = true;
    RunGuarded("Quitting", [&] { Quitting(); });
    return true;
}

std::vector<SceneObject*> Runtime::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    auto visit = [&](SceneObject& o, auto& self) -> void {
        if (o.HasTag(tag) && !o.IsBeingDestroyed()) found.push_back(&o);
        for (std::size_t i = 0; i < o.ChildCount(); ++i) self(*o.Child(i), self);
    };
    for (std::size_t i = 0; i < scenes_->SceneCount(); ++i) {
        for (SceneObject* root : scenes_->GetSceneAt(i)->RootObjects()) visit(*root, visit);
    }
    for (SceneObject* root : scenes_->KeepAcrossLoadsScene().RootObjects()) visit(*root, visit);
    return found;
}

}  // namespace scrivora::platform
