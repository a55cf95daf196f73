// Two clients' runtimes in one process keep their UI apart: each has its own canvases,
// camera canvases, event systems, graphics and layout queue, the static accessors answer
// for the runtime running the frame, and a client on its own thread finds its own
// runtime between frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RaycastInputs.h"
#include "platform/ui/UiRegistry.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora::platform {
namespace {

struct OneClientUi {
    testing::UiTestScene scene;
    RectTransform& root = scene.Make("canvas", nullptr, {400, 300});
    Canvas* canvas = root.Object().AddComponent<Canvas>();
    EventSystem* events = root.Object().AddComponent<EventSystem>();
    Image* image = scene.Make("image", root, {10, 10}).Object().AddComponent<Image>();
    UiRegistry& registry = UiRegistry::Of(scene.runtime);
};

class UiSeenInFrame : public Component {
public:
    std::function<void()> seen;
    void OnUpdate() override { seen(); }
};

TEST(UiRegistryTest, TwoRuntimesShareNoLiveUiObject) {
    OneClientUi a;
    OneClientUi b;  // made last: the one current outside a frame
    ASSERT_NE(&a.registry, &b.registry);
    for (OneClientUi* client : {&a, &b}) {
        EXPECT_EQ(client->registry.canvases, std::vector<Canvas*>{client->canvas});
        EXPECT_EQ(client->registry.eventSystems, std::vector<EventSystem*>{client->events});
        EXPECT_EQ(client->registry.graphics, std::vector<Graphic*>{client->image});
    }

    // In a's frame, the accessors answer for a.
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
    EventSystem* events = nullptr;
    a.root.Object().AddComponent<UiSeenInFrame>()->seen = [&] {
        canvases = Canvas::ActiveCanvases();
        graphics = Graphic::ActiveGraphics();
        events = EventSystem::Current();
    };
    a.scene.Frame();
    EXPECT_EQ(canvases, std::vector<Canvas*>{a.canvas});
    EXPECT_EQ(graphics, std::vector<Graphic*>{a.image});
    EXPECT_EQ(events, a.events);

    // A layout change in b waits for b's frame: a's canvas flushes only a's queue.
    b.scene.Frame();
    b.root.Object().AddComponent<VerticalLayoutGroup>();
    LayoutRebuilder::MarkLayoutForRebuild(b.root);
    ASSERT_EQ(b.registry.pendingLayouts.size(), 1u);
    a.scene.Frame();
    EXPECT_EQ(b.registry.pendingLayouts.size(), 1u);
    EXPECT_TRUE(a.registry.pendingLayouts.empty());
    b.scene.Frame();
    EXPECT_TRUE(b.registry.pendingLayouts.empty());

    // A client's objects leave only their own registry.
    b.root.Object().SetActive(false);
    EXPECT_TRUE(b.registry.canvases.empty() && b.registry.graphics.empty() && b.registry.eventSystems.empty());
    EXPECT_EQ(a.registry.canvases.size(), 1u);
    EXPECT_EQ(a.registry.graphics.size(), 1u);
}

TEST(UiRegistryTest, AClientOnItsOwnThreadFindsItsOwnRuntimeBetweenFrames) {
    testing::UiTestScene here;
    std::unique_ptr<testing::UiTestScene> there;
    Runtime* currentThere = nullptr;
    std::thread([&] {
        there = std::make_unique<testing::UiTestScene>();
        currentThere = Runtime::Current();
    }).join();
    EXPECT_EQ(currentThere, &there->runtime);
    // Made before the other thread's, yet the current one on this thread.
    EXPECT_EQ(Runtime::Current(), &here.runtime);
    EXPECT_EQ(UiRegistry::Current(), &UiRegistry::Of(here.runtime));
}

}  // namespace
}  // namespace scrivora::platform
