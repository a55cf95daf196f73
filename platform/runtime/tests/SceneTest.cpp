// Tests scene loading and singleton components per runtime.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SingletonComponent.h"

namespace scrivora::platform {
namespace {

// Uses the default policy, under which the first instance stays and later copies are destroyed.
class Music : public SingletonComponent<Music> {
public:
    // Counts the calls of the instance hook, which lets the test show that setup ran once for the
    // instance that was kept.
    int setUps = 0;

protected:
    void OnInstanceCreated() override { ++setUps; }
};

// Takes the opposite policy: a new instance takes over and the older one is destroyed.
class Newest : public SingletonComponent<Newest, SingletonPolicy::ReplaceWithLast> {};

class FrameProbe : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void OnUpdate() override {
        // Calling an empty std::function throws, so a probe without a callback has to skip the
        // call.
        if (onUpdate) onUpdate();
    }
};

class SceneTest : public ::testing::Test {
protected:
    // Declared before the runtime and so destroyed after it. The subscriptions made in SetUp write
    // into this vector through the captured fixture.
    std::vector<std::string> events;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    // Refers into the runtime, so it must be declared after it.
    SceneManager& scenes = runtime.Scenes();

    void SetUp() override {
        // The builders name no scene: an object created while a builder runs goes into the scene
        // being loaded, even if another scene is active.
        scenes.RegisterScene("Menu", [](Scene&) { SceneObject::Create("menu root"); });
        scenes.RegisterScene("Extra", [](Scene&) { SceneObject::Create("extra root"); });
        scenes.SceneLoaded.Subscribe([this](Scene& s, LoadSceneMode mode) {
            events.push_back("loaded " + s.Name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        scenes.SceneUnloaded.Subscribe([this](Scene& s) { events.push_back("unloaded " + s.Name()); });
        scenes.ActiveSceneChanged.Subscribe([this](Scene* from, Scene* to) {
            // Either scene can be null, which is written as a dash. Going from no scene to Menu
            // gives "active - -> Menu".
            events.push_back("active " + (from ? from->Name() : std::string("-")) + " -> " + (to ? to->Name() : "-"));
        });
    }

    void Frame() {
        clock->Advance(0.02);
        runtime.RunFrame();
    }
};

TEST_F(SceneTest, AsyncSingleLoadReportsProgressEventsAndReplacesScenes) {
    SceneObject* old = SceneObject::Create("old object");
    Handle<SceneObject> oldHandle = old;
    // The load takes two frames. After the first, progress lies strictly between 0 and 1 and the
    // old objects are still there; the second swaps the scenes and completes the operation.
    auto op = scenes.LoadSceneAsync("Menu");
    bool completed = false;
    op->Completed.Subscribe([&](SceneLoadOperation& o) { completed = o.Succeeded(); });
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    Frame();
    EXPECT_FALSE(op->IsDone());
    EXPECT_GT(op->Progress(), 0.0f);
    EXPECT_LT(op->Progress(), 1.0f);
    EXPECT_TRUE(oldHandle);
    Frame();
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_FALSE(oldHandle);
    ASSERT_NE(scenes.ActiveScene(), nullptr);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Menu");
    EXPECT_NE(scenes.ActiveScene()->FindRoot("menu root"), nullptr);
    // The old scene is unloaded before Menu becomes active, so the change is reported from null.
    // The loaded event comes last, when the new scene is already active.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Untitled", "active - -> Menu", "loaded Menu single"}));
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndBuildsIntoTheNewOne) {
    scenes.LoadScene("Menu");
    // Drops the events from loading Menu, so the list at the end covers just the additive load and
    // the unload.
    events.clear();
    Scene* extra = scenes.LoadScene("Extra", LoadSceneMode::Additive);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(scenes.SceneCount(), 2u);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Menu");
    EXPECT_NE(extra->FindRoot("extra root"), nullptr);
    EXPECT_EQ(scenes.ActiveScene()->FindRoot("extra root"), nullptr);
    // Making Extra active first means that unloading it also has to pick a new active scene, which
    // is Menu here.
    EXPECT_TRUE(scenes.SetActiveScene(extra));
    auto op = scenes.UnloadSceneAsync(extra);
    Frame();
    Frame();
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(scenes.SceneCount(), 1u);
    // In contrast to a single load, the change of active scene still names Extra as its source,
    // although the unloaded event came before it.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Extra additive", "active Menu -> Extra", "unloaded Extra",
                                                "active Extra -> Menu"}));
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveASingleLoad) {
    SceneObject* keeper = SceneObject::Create("keeper");
    SceneObject* child = SceneObject::Create("child", keeper);
    child->KeepAcrossSceneLoads();  // a child keeps its root
    Handle<SceneObject> handle = child;
    scenes.LoadScene("Menu");
    EXPECT_TRUE(handle);
    // Keeping the child moved its whole tree, so the root now belongs to the scene that single
    // loads leave alone.
    EXPECT_EQ(keeper->GetScene(), &scenes.KeepAcrossLoadsScene());
}

TEST_F(SceneTest, UnknownScenesFailCleanly) {
    // The direct call reports an unknown name with null at once. The asynchronous one still
    // returns an operation, which ends as done but not succeeded.
    EXPECT_EQ(scenes.LoadScene("Nowhere"), nullptr);
    auto op = scenes.LoadSceneAsync("Nowhere");
    Frame();
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    // A failed load unloads nothing, so the initial scene is still active.
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Untitled");
}

TEST_F(SceneTest, ASecondSingletonDestroysItselfAndTheFirstRemains) {
    auto* first = SceneObject::Create("music")->AddComponent<Music>();
    auto* second = SceneObject::Create("music copy")->AddComponent<Music>();
    Handle<Music> secondHandle = second;
    EXPECT_EQ(Music::Instance(), first);
    // The surplus copy is disabled immediately but destroyed only by the end of the frame, so its
    // pointer can still be read here.
    EXPECT_FALSE(second->Enabled());
    Frame();
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(first->setUps, 1);
    SceneObject::DestroyImmediate(&first->Object());
    // Destroying the instance clears the lookup rather than leaving a stale pointer.
    EXPECT_EQ(Music::Instance(), nullptr);

    auto* older = SceneObject::Create("a")->AddComponent<Newest>();
    Handle<Newest> olderHandle = older;
    auto* newer = SceneObject::Create("b")->AddComponent<Newest>();
    // The newer one is the instance as soon as it is added, while the older one lives on until the
    // frame ends.
    EXPECT_EQ(Newest::Instance(), newer);
    Frame();
    EXPECT_FALSE(olderHandle);
}

TEST_F(SceneTest, EachRuntimeHasItsOwnSingletonAndItsFrameIsCurrent) {
    auto* mine = SceneObject::Create("music")->AddComponent<Music>();
    Runtime other(RuntimeConfig{}, std::make_shared<ManualClock>(0.0));  // made last
    EXPECT_EQ(Runtime::Current(), &other);
    EXPECT_EQ(Music::Instance(), nullptr);  // the other runtime has none
    auto* theirs = SceneObject::Create(other, "music")->AddComponent<Music>();
    EXPECT_TRUE(theirs->Enabled());  // not a second copy: another runtime's
    EXPECT_EQ(Music::Instance(), theirs);

    // While this test's runtime runs a frame, it is current, and so is its singleton.
    Runtime* currentInFrame = nullptr;
    Music* instanceInFrame = nullptr;
    // The runtime is passed explicitly because the other one is current here; a plain Create would
    // put the probe there, and this test's frame would not run it.
    auto* probe = SceneObject::Create(runtime, "probe")->AddComponent<FrameProbe>();
    probe->onUpdate = [&] {
        currentInFrame = Runtime::Current();
        instanceInFrame = Music::Instance();
    };
    Frame();
    EXPECT_EQ(currentInFrame, &runtime);
    EXPECT_EQ(instanceInFrame, mine);
}

}  // namespace
}  // namespace scrivora::platform
