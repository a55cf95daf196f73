// Records the events the event system sends for presses, drags and scrolls over canvases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RaycastInputs.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora::platform {
namespace {

// Records every event it receives as "<object>:<event>".
class Recorder final : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IDropHandler,
                       public IScrollHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData& e) override { Add("drag" + std::to_string(int(e.position.x))); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }
    void OnScroll(PointerEventData& e) override { Add("scroll" + std::to_string(int(e.scrollDelta.y))); }

private:
    void Add(const std::string& what) { log_->push_back(Object().Name() + ":" + what); }
    std::vector<std::string>* log_;
};

class EventSystemTest : public ::testing::Test {
protected:
    EventSystemTest() { ScreenSettings::Main().SetSizePixels({800, 600}); }

    // A root canvas with a sorting order; its rect spans the screen in pixels.
    RectTransform& MakeCanvas(const std::string& name, int order) {
        RectTransform& rt = scene.Make(name, nullptr, {0, 0});
        auto* canvas = rt.Object().AddComponent<Canvas>();
        canvas->SetSortingOrder(order);
        canvas->UpdateRootRect();
        return rt;
    }
    // An image whose rect is `r` in screen pixels (inside a full-screen canvas).
    RectTransform& MakeImage(const std::string& name, RectTransform& parent, Rect r) {
        RectTransform& rt = scene.Make(name, parent, {r.width, r.height});
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        rt.Object().AddComponent<Image>();
        return rt;
    }
    std::vector<std::string> HitNames(Vector2 p) {
        Canvas::ForceUpdateCanvases();
        std::vector<RaycastResult> results;
        UiRaycaster::RaycastAll(p, results);
        std::vector<std::string> names;
        for (auto& r : results) names.push_back(r.object->Name());
        return names;
    }

    testing::UiTestScene scene;
};

using Names = std::vector<std::string>;

TEST_F(EventSystemTest, RaycastOrderAcrossCanvasesGroupsAndMasks) {
    RectTransform& low = MakeCanvas("low", 0);
    RectTransform& high = MakeCanvas("high", 5);
    MakeImage("back", low, {0, 0, 800, 600});
    RectTransform& panel = MakeImage("panel", low, {100, 100, 200, 200});
    MakeImage("child", panel, {0, 0, 50, 50});     // drawn after its parent: on top
    MakeImage("popup", high, {120, 120, 30, 30});  // higher canvas: above everything
    EXPECT_EQ(HitNames({130, 130}), (Names{"popup", "child", "panel", "back"}));
    EXPECT_EQ(HitNames({10, 10}), (Names{"back"}));

    // Not a raycast target / a group that lets rays through: skipped.
    high.Object().FindChild("popup")->GetComponent<Image>()->raycastTarget = false;
    panel.Object().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(HitNames({130, 130}), (Names{"back"}));
    panel.Object().GetComponent<CanvasGroup>()->blocksRaycasts = true;

    // A mask on the panel clips its child outside the mask's padded rect.
    RectTransform& scroller = MakeImage("scroller", panel, {0, 100, 100, 100});
    scroller.Object().AddComponent<RectMask>()->padding = {0, 10, 0, 0};
    RectTransform& item = MakeImage("item", scroller, {0, -50, 100, 200});  // sticks out both ways
    EXPECT_EQ(HitNames({150, 250})[0], "item");
    EXPECT_EQ(HitNames({150, 205})[0], "scroller");  // inside the padding band: clipped
    EXPECT_EQ(HitNames({150, 160})[0], "panel");
    item.Object().GetComponent<Image>()->maskable = false;  // drawn unclipped, but still no hits outside
    EXPECT_EQ(HitNames({150, 160})[0], "panel");
    // A later sibling canvas of equal order draws on top.
    RectTransform& same = MakeCanvas("same", 5);
    MakeImage("toast", same, {0, 0, 20, 20});
    MakeImage("badge", high, {0, 0, 20, 20});
    EXPECT_EQ(HitNames({5, 5}), (Names{"toast", "badge", "back"}));
}

TEST_F(EventSystemTest, DragSequenceFromScriptedInput) {
    RectTransform& canvas = MakeCanvas("canvas", 0);
    std::vector<std::string> log;
    MakeImage("a", canvas, {0, 0, 100, 100}).Object().AddComponent<Recorder>(&log);
    MakeImage("b", canvas, {200, 0, 100, 100}).Object().AddComponent<Recorder>(&log);
    ScriptedInputSource script;
    auto* events = canvas.Object().AddComponent<EventSystem>();
    events->SetInput(nullptr);
    Input input;
    events->SetInput(&input);
    events->SetInputSource(&script);

    script.MoveMouse({50, 50}).NextFrame();
    script.Drag({50, 50}, {250, 50}, 4);
    script.Scroll({0, -2}).NextFrame();
    for (int i = 0; i < 8; ++i) scene.Frame();
    // The drag starts once the pointer is 10 px away; enter/exit follow the pointer while
    // the drag stays with "a"; the release goes to "a" and the drop to "b".
    EXPECT_EQ(log, (Names{"a:enter", "a:down", "a:begin", "a:drag100", "a:exit", "a:drag150", "b:enter", "a:drag200",
                          "a:drag250", "a:up", "b:drop", "a:end", "b:scroll-2"}));

    // A press and release on the same object clicks.
    log.clear();
    script.Click({250, 50});
    for (int i = 0; i < 2; ++i) scene.Frame();
    EXPECT_EQ(log, (Names{"b:down", "b:up", "b:click"}));
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

// An image that counts the hit tests a raycast asks of it.
class CountedImage final : public Image {
public:
    explicit CountedImage(int* tests) : tests_(tests) {}
    bool HitTest(Vector2 localPoint, const Rect& rect) const override {
        ++*tests_;
        return Image::HitTest(localPoint, rect);
    }

private:
    int* tests_;
};

// A pointer that stands still is not raycast again over an unchanged screen, yet hovers
// whatever comes under it: an element moved there, one switched on, one made a target,
// one brought in front, one whose group stops letting rays through.
TEST_F(EventSystemTest, AStillPointerRaycastsOnlyWhenWhatIsUnderItChanges) {
    RectTransform& canvas = MakeCanvas("canvas", 0);
    std::vector<std::string> log;
    int tests = 0;
    RectTransform& back = scene.Make("back", canvas, {800, 600});
    back.Object().AddComponent<CountedImage>(&tests);
    RectTransform& moving = MakeImage("moving", canvas, {300, 300, 50, 50});
    moving.Object().AddComponent<Recorder>(&log);
    ScriptedInputSource script;
    Input input;
    auto* events = canvas.Object().AddComponent<EventSystem>();
    events->SetInput(&input);
    events->SetInputSource(&script);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    };

    script.MoveMouse({20, 20}).NextFrame();
    frames(2);
    const int afterFirst = tests;
    EXPECT_GT(afterFirst, 0);
    frames(5);
    EXPECT_EQ(tests, afterFirst) << "nothing changed under the still pointer";

    // Moved under the pointer, and away again.
    moving.SetAnchoredPosition({0, 0});
    frames(1);
    moving.SetAnchoredPosition({300, 300});
    frames(1);
    EXPECT_EQ(log, (Names{"moving:enter", "moving:exit"}));

    struct Change {
        const char* what;
        std::function<void(RectTransform&)> hide, show;
    };
    const Change changes[] = {
        {"switched on", [](RectTransform& rt) { rt.Object().SetActive(false); },
         [](RectTransform& rt) { rt.Object().SetActive(true); }},
        {"made a target", [](RectTransform& rt) { rt.Object().GetComponent<Image>()->raycastTarget = false; },
         [](RectTransform& rt) { rt.Object().GetComponent<Image>()->raycastTarget = true; }},
        {"brought in front", [](RectTransform& rt) { rt.Object().SetSiblingIndex(0); },
         [](RectTransform& rt) { rt.Object().SetAsLastSibling(); }},
        {"its group blocking",
         [](RectTransform& rt) { rt.Object().GetComponent<CanvasGroup>()->blocksRaycasts = false; },
         [](RectTransform& rt) { rt.Object().GetComponent<CanvasGroup>()->blocksRaycasts = true; }},
    };
    moving.SetAnchoredPosition({0, 0});
    moving.Object().AddComponent<CanvasGroup>();
    frames(1);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.hide(moving);
        frames(1);
        log.clear();
        change.show(moving);
        frames(1);
        EXPECT_EQ(log, (Names{"moving:enter"}));
    }
    // A press on the still pointer reaches what is under it now.
    log.clear();
    script.PressMouse().NextFrame().ReleaseMouse().NextFrame();
    frames(2);
    EXPECT_EQ(log, (Names{"moving:down", "moving:up", "moving:click"}));
}

// The raycast key follows every switch the raycaster reads without walking the graphics: a
// change of each is noticed, setting the value it has is not, and a camera canvas's camera
// moving by its plain fields is noticed too.
TEST_F(EventSystemTest, EveryRaycastSwitchChangeIsNoticedByTheRaycastKey) {
    RectTransform& canvasRt = MakeCanvas("canvas", 0);
    RectTransform& item = MakeImage("item", canvasRt, {0, 0, 50, 50});
    auto* image = item.Object().GetComponent<Image>();
    auto* group = item.Object().AddComponent<CanvasGroup>();
    auto* canvas = canvasRt.Object().GetComponent<Canvas>();
    UiCamera camera;
    struct Switch {
        const char* what;
        std::function<void(bool)> set;  // true: the value it starts with
    };
    const Switch switches[] = {
        {"graphic raycast target", [&](bool on) { image->raycastTarget = on; }},
        {"group blocking", [&](bool on) { group->blocksRaycasts = on; }},
        {"group ignoring its parents", [&](bool on) { group->ignoreParentGroups = !on; }},
        {"canvas raycasting", [&](bool on) { canvas->SetRaycastEnabled(on); }},
        {"canvas sorting override", [&](bool on) { canvas->SetOverrideSorting(!on); }},
        {"canvas sorting order", [&](bool on) { canvas->SetSortingOrder(on ? 0 : 3); }},
        {"canvas render mode",
         [&](bool on) { canvas->SetRenderMode(on ? RenderMode::ScreenSpaceOverlay : RenderMode::ScreenSpaceCamera); }},
        {"canvas camera", [&](bool on) { canvas->SetWorldCamera(on ? nullptr : &camera); }},
        {"component enabled", [&](bool on) { image->SetEnabled(on); }},
    };
    for (const Switch& change : switches) {
        SCOPED_TRACE(change.what);
        const std::uint64_t before = RaycastInputsKey();
        change.set(true);
        EXPECT_EQ(RaycastInputsKey(), before) << "the value it had";
        change.set(false);
        const std::uint64_t changed = RaycastInputsKey();
        EXPECT_NE(changed, before);
        change.set(true);
        EXPECT_NE(RaycastInputsKey(), changed);
    }
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    const std::uint64_t still = RaycastInputsKey();
    EXPECT_EQ(RaycastInputsKey(), still);
    camera.position.x += 10;
    EXPECT_NE(RaycastInputsKey(), still) << "the camera moved";
}

TEST_F(EventSystemTest, DrawListBackToFrontWithAlphaAndClip) {
    RectTransform& high = MakeCanvas("high", 5);
    RectTransform& low = MakeCanvas("low", 0);
    RectTransform& panel = MakeImage("panel", low, {100, 100, 200, 200});
    panel.Object().AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel.Object().AddComponent<RectMask>()->padding = {10, 10, 10, 10};
    MakeImage("child", panel, {0, 0, 50, 50});
    MakeImage("popup", high, {0, 0, 10, 10});
    std::vector<UiDrawItem> items;
    UiDrawList::Build(items);
    std::vector<std::string> names;
    for (auto& i : items) names.push_back(i.graphic->Object().Name());
    EXPECT_EQ(names, (Names{"panel", "child", "popup"}));
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    EXPECT_FALSE(items[0].clipped);  // a mask clips below it, not itself
    ASSERT_TRUE(items[1].clipped);
    EXPECT_EQ(items[1].clipWorld, (Rect{110, 110, 180, 180}));
}

}  // namespace
}  // namespace scrivora::platform
