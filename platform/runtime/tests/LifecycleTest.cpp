// Traces the component hooks through creation, activity changes and destruction, also when hooks
// destroy things.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {
namespace {

using Trace = std::vector<std::string>;

// Records every hook it gets, prefixed with its label.
class Recorder : public Component {
public:
    // The trace is held by reference and is written to during teardown, so it must live longer
    // than the component. The label keeps apart the entries of several recorders that share one
    // trace.
    Recorder(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}

    // Off by default, so a trace holds just the created, enabled, started, disabled and destroyed
    // hooks. Tests switch it on after AddComponent returns; that is early enough, since frame
    // hooks run later, in RunFrame.
    bool recordFrames = false;

protected:
    void OnCreated() override { Log("created"); }
    void OnEnabled() override { Log("enabled"); }
    void OnStarted() override { Log("started"); }
    void OnFixedUpdate() override {
        if (recordFrames) Log("fixed");
    }
    void OnUpdate() override {
        if (recordFrames) Log("update");
    }
    void OnLateUpdate() override {
        if (recordFrames) Log("late");
    }
    void OnEndOfFrame() override {
        if (recordFrames) Log("end");
    }
    void OnDisabled() override { Log("disabled"); }
    void OnDestroyed() override { Log("destroyed"); }

private:
    // Joins label and hook with a colon, so label "r" and "created" give "r:created". The tests
    // compare whole traces, so the position of an entry shows the order of the hooks.
    void Log(const char* what) { trace_.push_back(label_ + ":" + what); }
    Trace& trace_;
    std::string label_;
};

// Empty components that serve as search targets. Together the four types cover a plain class, a
// final class, a base class and a final class derived from that base, which the lookup tests need.
class Marker : public Component {};
class FinalMarker final : public Component {};
class MarkerBase : public Component {};
class FinalDerivedMarker final : public MarkerBase {};

class LifecycleTest : public ::testing::Test {
protected:
    Trace trace;  // outlives the runtime, whose shutdown still runs hooks
    // Must stay above the runtime: members are initialised in declaration order, and the runtime's
    // initialiser takes this clock.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};

    // Advances the clock before running the frame, so the frame sees the new time. The default of
    // 0.02 seconds is long enough for one fixed step; passing 0.0 gives a frame with update, late
    // and end hooks but no fixed one.
    void Frame(double seconds = 0.02) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }
};

TEST_F(LifecycleTest, HooksRunInOrderOverTheComponentsLife) {
    SceneObject* object = SceneObject::Create("a");
    auto* r = object->AddComponent<Recorder>(trace, "r");
    // Created and enabled run inside AddComponent, before it returns. Started is absent because it
    // waits for the first frame.
    EXPECT_EQ(trace, (Trace{"r:created", "r:enabled"}));
    r->recordFrames = true;
    Frame(0.02);
    EXPECT_EQ(trace, (Trace{"r:created", "r:enabled", "r:started", "r:fixed", "r:update", "r:late", "r:end"}));
    trace.clear();
    // The disabled hook runs inside this call. The frame that follows adds nothing to the trace,
    // although recordFrames is still on.
    r->SetEnabled(false);
    Frame();
    r->SetEnabled(true);
    Frame(0.0);  // no fixed step in a frame of no time
    // Enabling a second time repeats neither created nor started; those two run once in a
    // component's life.
    EXPECT_EQ(trace, (Trace{"r:disabled", "r:enabled", "r:update", "r:late", "r:end"}));
    trace.clear();
    // Tears down at once, without a frame, and an enabled component gets its disabled hook before
    // its destroyed hook.
    SceneObject::DestroyImmediate(object);
    EXPECT_EQ(trace, (Trace{"r:disabled", "r:destroyed"}));
}

TEST_F(LifecycleTest, InactiveObjectsDelayCreationUntilFirstActivation) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent);
    // The parent is switched off before the component is added, so the component starts out under
    // an inactive ancestor. The child's own flag stays true; just its state in the hierarchy turns
    // false.
    parent->SetActive(false);
    child->AddComponent<Recorder>(trace, "c");
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Frame();
    EXPECT_TRUE(trace.empty());
    // Activating the parent runs the delayed created and enabled hooks inside this call, in the
    // same order as for an active object.
    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"c:created", "c:enabled"}));
    // This frame is needed for the started entry. Without it the component would go straight from
    // enabled to disabled.
    Frame();
    parent->SetActive(false);
    EXPECT_EQ(trace, (Trace{"c:created", "c:enabled", "c:started", "c:disabled"}));
    // Destroying something never created runs no destroy hook.
    trace.clear();
    SceneObject* dormant = SceneObject::Create("dormant");
    // Deactivated before the recorder is added, so created is held back. With no created hook
    // there is no matching destroyed hook, and the trace stays empty.
    dormant->SetActive(false);
    dormant->AddComponent<Recorder>(trace, "d");
    SceneObject::DestroyImmediate(dormant);
    EXPECT_TRUE(trace.empty());
}

TEST_F(LifecycleTest, StartWaitsForEnabledAndRunsBeforeTheFirstUpdate) {
    SceneObject* object = SceneObject::Create("a");
    auto* r = object->AddComponent<Recorder>(trace, "r");
    r->recordFrames = true;
    // Disabling comes after enabled but before the first frame, so the pending start finds the
    // component disabled and has to wait.
    r->SetEnabled(false);
    Frame(0.0);
    EXPECT_EQ(trace, (Trace{"r:created", "r:enabled", "r:disabled"}));
    r->SetEnabled(true);
    Frame(0.0);
    // Started appears once, in the first frame that finds the component enabled, and ahead of that
    // frame's update. No fixed entry appears because both frames last 0.0 seconds.
    EXPECT_EQ(trace,
              (Trace{"r:created", "r:enabled", "r:disabled", "r:enabled", "r:started", "r:update", "r:late", "r:end"}));
}

TEST_F(LifecycleTest, DeferredDestroyHappensAtTheEndOfTheFrame) {
    SceneObject* object = SceneObject::Create("doomed");
    auto* r = object->AddComponent<Recorder>(trace, "r");
    // The raw pointers cannot be used once the objects are gone, so the checks after the frame go
    // through handles, which can tell that their target was destroyed.
    Handle<SceneObject> handle = object;
    Handle<Recorder> component = r;
    class DestroyInUpdate : public Component {
    public:
        SceneObject* target = nullptr;
        bool targetAliveInLateUpdate = false;

    protected:
        // Destroy just marks the target for the end of the frame, so the raw pointer can still be
        // read in this frame's late update. It must not be used in a later frame, which is why the
        // test runs a single one.
        void OnUpdate() override { SceneObject::Destroy(target); }
        void OnLateUpdate() override { targetAliveInLateUpdate = target != nullptr && !target->IsBeingDestroyed(); }
    };
    // The killer sits on an object of its own, so it outlives the target and its flag can be read
    // after the frame.
    auto* killer = SceneObject::Create("killer")->AddComponent<DestroyInUpdate>();
    killer->target = object;
    Frame();
    EXPECT_TRUE(killer->targetAliveInLateUpdate);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.IsDestroyed());
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_EQ(trace.back(), "r:destroyed");
}

TEST_F(LifecycleTest, TimeToLiveDestroyWaitsForGameTime) {
    SceneObject* object = SceneObject::Create("toast");
    Handle<SceneObject> handle = object;
    SceneObject::Destroy(object, 0.5);
    // Four frames of 0.1 seconds bring game time to 0.4, short of the 0.5 asked for. The fifth
    // reaches 0.5, and the object is gone when that frame returns.
    for (int i = 0; i < 4; ++i) Frame(0.1);
    EXPECT_TRUE(handle);
    Frame(0.1);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsSubtreeWithHooks) {
    SceneObject* parent = SceneObject::Create("p");
    parent->AddComponent<Recorder>(trace, "p");
    SceneObject* child = SceneObject::Create("c", parent);
    child->AddComponent<Recorder>(trace, "c");
    Handle<SceneObject> childHandle = child;
    // Drops the created and enabled entries, so the comparison below covers the teardown alone.
    trace.clear();
    SceneObject::DestroyImmediate(parent);
    // Teardown goes over the subtree twice, parent before child each time: first the disabled
    // hooks, then the destroyed hooks. No destroyed hook runs while a component of the subtree
    // still waits for its disabled hook.
    EXPECT_EQ(trace, (Trace{"p:disabled", "c:disabled", "p:destroyed", "c:destroyed"}));
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(runtime.LiveComponentCount(), 0u);
}

TEST_F(LifecycleTest, HierarchyOrderAndFinds) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a", root);
    SceneObject* b = SceneObject::Create("b", root);
    SceneObject* c = SceneObject::Create("c", root);
    // Turns the order a, b, c into c, a, b. Moving a to the end afterwards gives c, b, a, so a has
    // index 2.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(root->Child(1), a);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Children(), (std::vector<SceneObject*>{c, b, a}));
    EXPECT_EQ(a->SiblingIndex(), 2u);
    // The valid indices are 0 to 2; an index past the end gives null instead of failing.
    EXPECT_EQ(root->Child(3), nullptr);

    auto* hidden = b->AddComponent<Marker>();
    // Makes hidden unreachable for the default search, which skips inactive objects; passing true
    // includes them.
    b->SetActive(false);
    auto* deep = SceneObject::Create("deep", a)->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{deep}));
    // Results follow the current sibling order, not the order of creation: b now stands before a,
    // so hidden comes before deep.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{hidden, deep}));
    // The upward search begins at the object itself, so a component can be its own result. Object
    // a has no Marker, so the search from there goes on to root.
    EXPECT_EQ(deep->Object().GetComponentInParent<Marker>(), deep);
    root->AddComponent<Marker>();
    EXPECT_EQ(a->GetComponentInParent<Marker>(), root->GetComponent<Marker>());

    EXPECT_FALSE(root->SetParent(a));  // would make a cycle
    EXPECT_TRUE(a->SetParent(nullptr));
    EXPECT_EQ(a->Parent(), nullptr);
    // The refused SetParent changed nothing, and detaching a leaves c and b under root.
    EXPECT_EQ(root->ChildCount(), 2u);
}

TEST_F(LifecycleTest, FinalAndBaseTypesAreFoundAlike) {
    SceneObject* o = SceneObject::Create("o");
    auto* plain = o->AddComponent<Marker>();
    // Added before the FinalMarker and after the plain Marker, so a lookup that mixed up the types
    // would return a different pointer in one of the checks below.
    auto* derived = o->AddComponent<FinalDerivedMarker>();
    auto* exact = o->AddComponent<FinalMarker>();
    EXPECT_EQ(o->GetComponent<FinalMarker>(), exact);
    EXPECT_EQ(o->GetComponent<FinalDerivedMarker>(), derived);
    // A search by base class finds the derived component, even though that component's own type is
    // final.
    EXPECT_EQ(o->GetComponent<MarkerBase>(), derived);
    EXPECT_EQ(o->GetComponent<Marker>(), plain);
    EXPECT_EQ(o->GetComponents<FinalMarker>(), (std::vector<FinalMarker*>{exact}));
    // Immediate destruction takes the component out of the lookup before the call returns, so the
    // next search gives null.
    Component::DestroyImmediate(exact);
    EXPECT_EQ(o->GetComponent<FinalMarker>(), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject* off = SceneObject::Create("off");
    off->SetActive(false);
    SceneObject* object = SceneObject::Create("x");
    object->AddComponent<Recorder>(trace, "x");
    trace.clear();
    // The object's own active flag is untouched; it is the new parent that makes it inactive in
    // the hierarchy. The disabled hook runs inside SetParent, without waiting for a frame.
    object->SetParent(off);
    EXPECT_EQ(trace, (Trace{"x:disabled"}));
    EXPECT_FALSE(object->ActiveInHierarchy());
}

TEST_F(LifecycleTest, TemplatesAreBuiltBeforeTheirComponentsAreCreated) {
    bool sawChild = false;
    class LooksForChild : public Component {
    public:
        // Keeps a reference to the test's local flag, so the flag has to be in scope whenever the
        // created hook runs.
        explicit LooksForChild(bool& saw) : saw_(saw) {}

    protected:
        // Searches for a Marker that the template adds after this component. It finds one only if
        // the created hooks wait until the build function has finished.
        void OnCreated() override { saw_ = Object().GetComponentInChildren<Marker>() != nullptr; }

    private:
        bool& saw_;
    };
    ObjectTemplate card{"card", [&](SceneObject& root) {
                            // The order of these two steps is the point of the test. Were
                            // OnCreated to run inside AddComponent, the icon would not exist yet
                            // and the flag would stay false.
                            root.AddComponent<LooksForChild>(sawChild);
                            SceneObject::Create("icon", &root)->AddComponent<Marker>();
                        }};
    SceneObject* parent = SceneObject::Create("list");
    SceneObject* first = SceneObject::Instantiate(card, parent);
    // Runs the build function again for a second, separate card. The hook overwrites sawChild, so
    // the check below sees the result of this second build.
    SceneObject::Instantiate(card, parent);
    EXPECT_TRUE(sawChild);
    EXPECT_EQ(first->Name(), "card");
    EXPECT_EQ(parent->ChildCount(), 2u);
    EXPECT_TRUE(first->ActiveInHierarchy());
}

TEST_F(LifecycleTest, TagsAreFoundInAllScenesIncludingInactiveObjects) {
    SceneObject* tool = SceneObject::Create("pen");
    tool->AddTag("DrawingTool");
    SceneObject* child = SceneObject::Create("eraser", tool);
    child->AddTag("DrawingTool");
    child->SetActive(false);
    // The tagged parent comes before its tagged child, and the child is found although it is
    // inactive.
    EXPECT_EQ(runtime.FindObjectsWithTag("DrawingTool"), (std::vector<SceneObject*>{tool, child}));
    child->RemoveTag("DrawingTool");
    EXPECT_FALSE(child->HasTag("DrawingTool"));
}

TEST_F(LifecycleTest, OnlyOverriddenFrameHooksRunAcrossDisableAndEnable) {
    class LateOnly : public Component {
    public:
        int late = 0;

    protected:
        // The single frame hook this type overrides. Disabling and enabling must take the
        // component out of the late update and put it back exactly once.
        void OnLateUpdate() override { ++late; }
    };
    auto* c = SceneObject::Create("late")->AddComponent<LateOnly>();
    Frame();
    Frame();
    c->SetEnabled(false);
    Frame();
    c->SetEnabled(true);
    Frame();
    // Frames one, two and four count; the third ran while the component was disabled. Had enabling
    // registered the component twice, the result would be 4.
    EXPECT_EQ(c->late, 3);
    EXPECT_EQ(runtime.LiveComponentCount(), 1u);
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    class Spawner : public Component {
    public:
        Trace* trace = nullptr;
        bool spawned = false;

    protected:
        void OnUpdate() override {
            // Without this guard the second frame would add another recorder and spoil the trace.
            if (spawned) return;
            spawned = true;
            // Created and enabled run inside this call, in the middle of the update phase.
            // Recording is switched on straight after, so any frame hook that ran in the remainder
            // of this frame would show up in the trace.
            auto* r = Object().AddComponent<Recorder>(*trace, "new");
            r->recordFrames = true;
        }
    };
    auto* spawner = SceneObject::Create("s")->AddComponent<Spawner>();
    spawner->trace = &trace;
    Frame(0.0);
    // The rest of the spawning frame gives the new component no start, update, late or end hook;
    // its first full set comes in the next frame.
    EXPECT_EQ(trace, (Trace{"new:created", "new:enabled"}));
    Frame(0.0);
    EXPECT_EQ(trace, (Trace{"new:created", "new:enabled", "new:started", "new:update", "new:late", "new:end"}));
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    class Throws : public Component {
    protected:
        void OnUpdate() override { throw std::runtime_error("update broke"); }
    };
    std::vector<std::string> errors;
    // The sink writes into the local errors vector, so it must be replaced before that vector goes
    // out of scope. The previous sink is kept for that.
    auto previous = RuntimeLog::SetSink([&](RuntimeLogLevel, std::string_view text) { errors.emplace_back(text); });
    SceneObject::Create("bad")->AddComponent<Throws>();
    auto* r = SceneObject::Create("good")->AddComponent<Recorder>(trace, "g");
    r->recordFrames = true;
    Frame(0.0);
    // Restored ahead of the ASSERT, which leaves the function on failure and would otherwise skip
    // this line.
    RuntimeLog::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("update broke"), std::string::npos);
    // The frame ran on to its last hook for the other component, although an update threw.
    EXPECT_EQ(trace.back(), "g:end");
}

}  // namespace
}  // namespace scrivora::platform

namespace scrivora::platform {
namespace {

// Hooks that destroy their own object or sibling components while being destroyed.
class DestroysObjectOnDestroy : public Component {
protected:
    // Re-enters destruction: the component is already being destroyed when it asks for the
    // immediate destruction of the object that owns it.
    void OnDestroyed() override { SceneObject::DestroyImmediate(&Object()); }
};

class DestroysSiblingOnDisable : public Component {
public:
    Component* sibling = nullptr;

protected:
    // Destroys another component of the same object from inside a disabled hook. During teardown
    // of the whole object that sibling is itself already due to be destroyed.
    void OnDisabled() override { Component::DestroyImmediate(sibling); }
};

TEST(LifecycleReentryTest, DestroyHooksThatDestroyMoreDoNotCrash) {
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime(RuntimeConfig{}, clock);
    SceneObject* a = SceneObject::Create("a");
    auto* self = a->AddComponent<DestroysObjectOnDestroy>();
    Handle<SceneObject> aHandle = a;
    // The test destroys the component alone, and its hook takes the object along. By the time the
    // call returns, the object is gone as well.
    Component::DestroyImmediate(self);
    EXPECT_FALSE(aHandle);

    SceneObject* b = SceneObject::Create("b");
    auto* first = b->AddComponent<DestroysSiblingOnDisable>();
    // The sibling is added second, so the object's teardown still has it ahead when the first
    // component's disabled hook destroys it.
    first->sibling = b->AddComponent<Marker>();
    Handle<Component> sibling = first->sibling;
    SceneObject::DestroyImmediate(b);
    EXPECT_FALSE(sibling);
    // The teardown must count each component out once, however it was reached; one left behind
    // would keep the count above zero.
    EXPECT_EQ(runtime.LiveComponentCount(), 0u);
}

}  // namespace
}  // namespace scrivora::platform
