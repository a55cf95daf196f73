#pragma once
// The frame loop: our stand-in for a game engine's player loop. One Runtime per program
// (tests make their own, with a ManualClock). RunFrame() runs one frame:
//
//   1. time: read the clock; delta = min(real delta, maxDeltaSeconds) × time scale
//   2. main-thread actions posted since the last frame (MainThreadQueue)
//   3. pending scene loads and unloads advance
//   4. fixed steps: OnFixedUpdate as many times as fixed periods fit into game time
//   5. OnStarted of components enabled since the last frame
//   6. OnUpdate of every live component
//   7. timed steps whose wait is over (frames, seconds, predicates)
//   8. OnLateUpdate
//   9. end of frame: steps awaiting EndOfFrame, OnEndOfFrame hooks, deferred destroys
//
// Exceptions escaping a hook, an action or a step are caught here and logged; the frame
// goes on. Everything except Queue().Post() is main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/runtime/Callback.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/FrameTime.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/RuntimeConfig.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/StepScheduler.h"

namespace scrivora::platform {

class Component;
class SceneObject;
class UiRegistry;  // platform/ui: opaque here, the UI sits above the runtime

class Runtime {
public:
    // Without a clock the runtime uses the system's monotonic clock.
    explicit Runtime(RuntimeConfig config = {}, std::shared_ptr<Clock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime running a frame on this thread, else the one made last on this thread
    // and still alive, else the one made last anywhere (SceneObject::Create uses it). A
    // client on its own thread so finds its own runtime between frames too.
    static Runtime* Current();

    void RunFrame();
    // Runs frames paced to the target frame rate until a quit request is accepted.
    void Run();

    // Runs a step to its end in place (see StepScheduler::RunToCompletion), draining the
    // main-thread queue while it waits for a callback, for at most `maxRealSeconds`.
    bool RunStepToCompletion(TimedStep step, double maxRealSeconds);

    // Times of the current frame.
    const FrameTime& Frame() const { return frame_; }
    double Time() const { return frame_.time; }
    double UnscaledTime() const { return frame_.unscaledTime; }
    double DeltaTime() const { return frame_.deltaTime; }
    double UnscaledDeltaTime() const { return frame_.unscaledDeltaTime; }
    double FixedDeltaTime() const { return config_.fixedDeltaSeconds; }
    double FixedTime() const { return frame_.fixedTime; }
    std::int64_t FrameCount() const { return frame_.frameCount; }
    double TimeScale() const { return frame_.timeScale; }
    // Negative values are taken as 0. Takes effect from the next frame's delta.
    void SetTimeScale(double scale);
    // Real seconds since the runtime started, read from the clock now (not per frame).
    double RealtimeSinceStartup() const;

    const RuntimeConfig& Config() const { return config_; }
    void SetTargetFrameRate(int framesPerSecond) { config_.targetFrameRate = framesPerSecond; }
    Clock& GetClock() { return *clock_; }

    MainThreadQueue& Queue() { return queue_; }
    StepScheduler& Steps() { return steps_; }
    SceneManager& Scenes() { return *scenes_; }

    // Application events, raised by the window backend (or by tests).
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    bool IsPaused() const { return paused_; }
    bool HasFocus() const { return focused_; }
    Event<bool> ApplicationPaused;        // true when paused, false when resumed
    Event<bool> ApplicationFocusChanged;  // true when focus was gained
    Event<> Quitting;                     // raised once, when a quit was accepted

    // Asks to quit: every quit handler is asked; any one returning false refuses.
    // Returns true when accepted (Quitting was raised and Run() ends after this frame).
    SubscriptionId AddQuitHandler(std::function<bool()> mayQuit);
    bool RemoveQuitHandler(SubscriptionId id);
    bool RequestQuit();
    bool QuitAccepted() const { return quitAccepted_; }

    // The UI's live-object registries of this runtime's client: platform/ui attaches them
    // on first use; they outlive the scenes, whose components leave them as they unload.
    UiRegistry* Ui() const { return ui_.get(); }
    void AttachUi(std::shared_ptr<UiRegistry> ui) { ui_ = std::move(ui); }

    // Objects carrying a tag, in all loaded scenes (inactive included), in scene order.
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    // Number of enabled-and-active components (those that get the per-frame hooks).
    std::size_t LiveComponentCount() const;

private:
    friend class Component;
    friend class SceneObject;

    struct DestroyRequest {
        Handle<SceneObject> object;
        Handle<Component> component;
        double dueTime = 0.0;
    };
    struct QuitHandler {
        SubscriptionId id;
        Callback<bool()> mayQuit;
    };

    void BeginFrameTime();
    void RunFixedSteps();
    void StartPendingComponents();
    // The frame hooks, each with its own list of live components that use it.
    enum FrameHook : int { kFixedUpdateHook = 0, kUpdateHook, kLateUpdateHook, kEndOfFrameHook, kFrameHookCount };
    void RunHook(FrameHook hook);
    void RunDeferredDestroys();
    void CompactLive();

    // Component bookkeeping (called by Component and SceneObject).
    void AddLive(Component& component);
    void RemoveLive(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(SceneObject* object, Component* component, double delaySeconds);

    RuntimeConfig config_;
    std::shared_ptr<Clock> clock_;
    const std::thread::id madeOn_ = std::this_thread::get_id();
    // Before the scenes, so it is destroyed after them.
    std::shared_ptr<UiRegistry> ui_;
    double startSeconds_ = 0.0;
    double lastFrameSeconds_ = 0.0;
    double fixedAccumulator_ = 0.0;
    FrameTime frame_;

    MainThreadQueue queue_;
    StepScheduler steps_;
    std::unique_ptr<SceneManager> scenes_;

    std::vector<Component*> hookLists_[kFrameHookCount];
    bool hookListHasHoles_[kFrameHookCount] = {};
    bool hookWasUnused_ = false;  // set by a base hook body during RunHook
    std::size_t liveCount_ = 0;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<DestroyRequest> pendingDestroy_;

    bool paused_ = false;
    bool focused_ = true;
    bool quitAccepted_ = false;
    std::vector<QuitHandler> quitHandlers_;
    SubscriptionId lastQuitHandlerId_ = 0;
};

}  // namespace scrivora::platform
