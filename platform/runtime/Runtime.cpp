// The frame loop: time, posted actions, scene loads, fixed steps, starts, updates, timed steps,
// late updates and the end of frame; what a hook throws is logged and the frame goes on. Live
// runtimes are listed per process.
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/HookGuard.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SystemClock.h"
#include "platform/runtime/ThreadBound.h"

namespace scrivora::platform {

using runtime_detail::RunGuarded;

namespace {

// Live runtimes in creation order, per process on purpose: the last one made on the
// calling thread (else the last one) is Current() outside a frame. Runtimes may be made
// on different threads (one per client).
std::mutex& LiveMutex() {
    static std::mutex mutex;
    return mutex;
}
// Hold LiveMutex() while reading or changing this list.
std::vector<Runtime*>& LiveRuntimes() {
    static std::vector<Runtime*> live;
    return live;
}

// Fixed steps tolerate rounding: 5 frames of 0.004 s make one 0.02 s step.
constexpr double kFixedStepToleranceSeconds = 1e-9;
// Deferred destroys may queue further destroys; they are followed this many rounds.
constexpr int kMaxDestroyRounds = 16;

}  // namespace

Runtime::Runtime(RuntimeConfig config, std::shared_ptr<Clock> clock)
    : config_(RequireValid(config, "RuntimeConfig")),
      clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      steps_(frame_) {
    // Both times start at the same reading, so the first frame's delta counts from construction
    // and not from the clock's own zero.
    startSeconds_ = clock_->NowSeconds();
    lastFrameSeconds_ = startSeconds_;
    scenes_ = std::make_unique<SceneManager>(config_.sceneLoadFrames);
    {
        std::lock_guard lock(LiveMutex());
        LiveRuntimes().push_back(this);
    }
    // Records the constructing thread; a runtime made later on another thread replaces the
    // recorded id.
    MainThread::Record();
}

Runtime::~Runtime() {
    // Scenes unload while this runtime is still listed and its members are alive, so hooks that
    // run during the unload can still find it through Current().
    scenes_->UnloadAllForShutdown();
    std::lock_guard lock(LiveMutex());
    std::erase(LiveRuntimes(), this);
}

Runtime* Runtime::Current() {
    if (Runtime* running = ThreadBound<Runtime>::Current()) return running;
    std::lock_guard lock(LiveMutex());
    const auto& live = LiveRuntimes();
    const auto here = std::this_thread::get_id();
    // Searches backwards so that the newest runtime made on this thread wins over older ones.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->madeOn_ == here) return *it;
    return live.empty() ? nullptr : live.back();
}

// NaN, infinity and negative values all become 0, which stops game time while unscaled time runs
// on.
void Runtime::SetTimeScale(double scale) { frame_.timeScale = std::isfinite(scale) && scale > 0.0 ? scale : 0.0; }

double Runtime::RealtimeSinceStartup() const { return clock_->NowSeconds() - startSeconds_; }

void Runtime::BeginFrameTime() {
    const double now = clock_->NowSeconds();
    // A clock that was set back gives a delta of 0, so time never runs backwards.
    const double real = std::max(0.0, now - lastFrameSeconds_);
    lastFrameSeconds_ = now;
    frame_.unscaledDeltaTime = real;
    frame_.unscaledTime += real;
    // The cap applies before the scale, and only to game time. With a cap of 1/3 s and a scale of
    // 0.5, a 2 s stall advances time by about 0.167 s but unscaledTime by 2 s.
    frame_.deltaTime = std::min(real, config_.maxDeltaSeconds) * frame_.timeScale;
    frame_.time += frame_.deltaTime;
    ++frame_.frameCount;
}

void Runtime::RunFrame() {
    // The phase is Idle only between frames, so any other value means a hook, action or step
    // called back into RunFrame.
    if (frame_.phase != FramePhase::Idle) {
        RuntimeLog::Error("RunFrame was called from inside a frame; the call is ignored");
        return;
    }
    // Code running in this frame (objects it creates, singletons it asks for) belongs here.
    ThreadBound<Runtime>::Scope running(*this);
    BeginFrameTime();
    // Closes the gaps left by components removed since the last frame. This must happen while no
    // hook list is being walked, because it moves slots.
    CompactLive();

    frame_.phase = FramePhase::MainThreadActions;
    queue_.Drain();

    frame_.phase = FramePhase::SceneLoads;
    scenes_->AdvanceOperations();

    frame_.phase = FramePhase::Start;
    // Runs ahead of the hook phases because RunHook skips components that have not started; one
    // started here gets its first hooks in this same frame.
    StartPendingComponents();

    frame_.phase = FramePhase::FixedUpdate;
    RunFixedSteps();

    frame_.phase = FramePhase::Update;
    RunHook(kUpdateHook);

    frame_.phase = FramePhase::Steps;
    steps_.RunStepPhase();

    frame_.phase = FramePhase::LateUpdate;
    RunHook(kLateUpdateHook);

    frame_.phase = FramePhase::EndOfFrame;
    steps_.RunEndOfFramePhase();
    RunHook(kEndOfFrameHook);
    // Runs after the last hook of the frame, so objects queued for destruction with no delay stay
    // usable until then.
    RunDeferredDestroys();
    CompactLive();
    frame_.phase = FramePhase::Idle;
}

void Runtime::Run() {
    while (!quitAccepted_) {
        const double frameStart = clock_->NowSeconds();
        RunFrame();
        if (config_.targetFrameRate > 0 && !quitAccepted_) {
            // Paced from the start of the frame, so the work counts towards the period: at 50
            // frames per second a frame begun at 10.00 s sleeps until 10.02 s. An overlong frame
            // is not made up for later.
            clock_->SleepUntil(frameStart + 1.0 / config_.targetFrameRate);
        }
    }
}

bool Runtime::RunStepToCompletion(TimedStep step, double maxRealSeconds) {
    // Polls for a callback every millisecond: short enough for a quit routine, long
    // enough not to spin a core.
    constexpr double kPollSeconds = 0.001;
    // A negative limit counts as 0, so the first poll already gives up.
    const double deadline = clock_->NowSeconds() + std::max(0.0, maxRealSeconds);
    return steps_.RunToCompletion(std::move(step), [this, deadline] {
        const double now = clock_->NowSeconds();
        if (now >= deadline) return false;
        queue_.Drain();
        // The sleep is cut at the deadline so that the last poll does not overshoot it.
        clock_->SleepUntil(std::min(now + kPollSeconds, deadline));
        return true;
    });
}

void Runtime::RunFixedSteps() {
    const double fixed = config_.fixedDeltaSeconds;
    fixedAccumulator_ += frame_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + kFixedStepToleranceSeconds >= fixed) {
        if (steps == config_.maxFixedStepsPerFrame) {
            // Drops the whole periods that exceed the limit but keeps the fraction. From an empty
            // accumulator, a delta of 1/3 s with 0.02 s steps and a limit of 8 leaves about 0.173
            // s, of which about 0.013 s is kept.
            fixedAccumulator_ = std::fmod(fixedAccumulator_, fixed);
            break;
        }
        // The tolerance lets a step run slightly early, which could leave a tiny negative
        // remainder; it is clamped to 0.
        fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - fixed);
        frame_.fixedTime += fixed;
        RunHook(kFixedUpdateHook);
        ++steps;
    }
}

void Runtime::StartPendingComponents() {
    // Starting may enable further components; those start in this same pass.
    for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
        // The batch is taken out first because OnStarted may queue more components, which would
        // otherwise change the vector during the loop. Whatever is left after 64 rounds waits for
        // the next frame.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& handle : batch) {
            Component* c = handle.Get();
            if (c == nullptr) continue;
            // Cleared before the live check, so a component disabled before its start can be
            // queued again later.
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;
            // Set before the call, so OnStarted is not repeated even if it throws.
            c->started_ = true;
            RunGuarded("OnStarted of '" + c->Object().Name() + "'", [c] { c->OnStarted(); });
        }
    }
}

void Runtime::RunHook(FrameHook hook) {
    std::vector<Component*>& list = hookLists_[hook];
    // The count is fixed up front: components added during the pass are appended behind it and
    // wait for the next pass. Access by index stays valid if the vector grows.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c == nullptr || !c->started_) continue;
        // The flag is cleared before the call and set by the empty base body, so an overridden
        // hook leaves it false.
        hookWasUnused_ = false;
        try {
            switch (hook) {
                case kFixedUpdateHook: c->OnFixedUpdate(); break;
                case kUpdateHook: c->OnUpdate(); break;
                case kLateUpdateHook: c->OnLateUpdate(); break;
                default: c->OnEndOfFrame(); break;
            }
        } catch (const std::exception& e) {
            // Still listed means still alive (destruction unlists it first).
            const std::string name = list[i] != nullptr ? list[i]->Object().Name() : std::string("a destroyed object");
            RuntimeLog::Error("A frame hook of '" + name + "' failed: " + e.what());
        } catch (...) {
            RuntimeLog::Error("A frame hook failed with an unknown exception");
        }
        if (hookWasUnused_) {
            // Only the empty base body ran (no game code), so `c` is alive: the
            // component does not use this hook and leaves its list for good.
            c->unusedHooks_ |= static_cast<std::uint8_t>(1u << hook);
            list[i] = nullptr;
            c->hookSlots_[hook] = -1;
            hookListHasHoles_[hook] = true;
            hookWasUnused_ = false;
        }
    }
}

void Runtime::RunDeferredDestroys() {
    for (int round = 0; round < kMaxDestroyRounds && !pendingDestroy_.empty(); ++round) {
        std::vector<DestroyRequest> due;
        std::vector<DestroyRequest> later;
        // Requests are split before anything is destroyed, so destruction can queue new ones.
        // Those with no delay are due at once and run in the next round; later ones stay queued.
        for (auto& r : pendingDestroy_) (r.dueTime <= frame_.time ? due : later).push_back(std::move(r));
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (auto& r : due) {
            // The handles are resolved just before use, so a target that an earlier request
            // already destroyed is skipped.
            if (SceneObject* o = r.object.Get()) SceneObject::DestroyImmediate(o);
            if (Component* c = r.component.Get()) Component::DestroyImmediate(c);
        }
    }
}

void Runtime::CompactLive() {
    for (int hook = 0; hook < kFrameHookCount; ++hook) {
        if (!hookListHasHoles_[hook]) continue;
        hookListHasHoles_[hook] = false;
        std::vector<Component*>& list = hookLists_[hook];
        std::size_t out = 0;
        for (Component* c : list) {
            if (c == nullptr) continue;
            // Survivors keep their order and their stored slot follows them: [A, null, B] becomes
            // [A, B], and B's slot changes from 2 to 1.
            c->hookSlots_[hook] = static_cast<std::ptrdiff_t>(out);
            list[out++] = c;
        }
        list.resize(out);
    }
}

void Runtime::AddLive(Component& component) {
    ++liveCount_;
    for (int hook = 0; hook < kFrameHookCount; ++hook) {
        // Skips lists the component is already in and hooks it was found not to use, so
        // re-enabling does not bring back empty calls.
        if (component.hookSlots_[hook] >= 0 || (component.unusedHooks_ & (1u << hook)) != 0) continue;
        component.hookSlots_[hook] = static_cast<std::ptrdiff_t>(hookLists_[hook].size());
        hookLists_[hook].push_back(&component);
    }
}

void Runtime::RemoveLive(Component& component) {
    if (liveCount_ > 0) --liveCount_;
    for (int hook = 0; hook < kFrameHookCount; ++hook) {
        std::ptrdiff_t& slot = component.hookSlots_[hook];
        if (slot < 0) continue;
        // The entry is nulled rather than erased because RunHook may be walking this list; erasing
        // would shift the other components' slots.
        hookLists_[hook][static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        hookListHasHoles_[hook] = true;
    }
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
    // Measured in game time, so a time scale of 0 holds delayed requests back. A delay of 0.5 s
    // queued at time 5.0 is due at 5.5.
    request.dueTime = frame_.time + std::max(0.0, delaySeconds);
    pendingDestroy_.push_back(std::move(request));
}

std::size_t Runtime::LiveComponentCount() const { return liveCount_; }

void Runtime::NotifyPause(bool paused) {
    if (paused_ == paused) return;
    // Stored before the event is raised, so listeners calling IsPaused() see the new state.
    // Repeated notifications raise nothing.
    paused_ = paused;
    RunGuarded("ApplicationPaused", [&] { ApplicationPaused(paused); });
}

void Runtime::NotifyFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    RunGuarded("ApplicationFocusChanged", [&] { ApplicationFocusChanged(focused); });
}

SubscriptionId Runtime::AddQuitHandler(std::function<bool()> mayQuit) {
    // Ids count up from 1 and are not reused after removal.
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
    // Iterates over a copy so that a handler may add or remove handlers while being asked; such
    // changes count from the next request.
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
    // Set before Quitting is raised, so a listener that requests a quit again gets true without a
    // second event.
    quitAccepted_ = true;
    RunGuarded("Quitting", [&] { Quitting(); });
    return true;
}

std::vector<SceneObject*> Runtime::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    auto visit = [&](SceneObject& o, auto& self) -> void {
        // A parent comes before its children. An object being destroyed is left out, but its
        // children are still visited.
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
