// The row scalers' steps, the canvas configurators, camera binding and the wheel step.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Camera2D.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/tests/UiFixture.h"
#include "ui/scaling/BetterScrollRect.h"
#include "ui/scaling/CameraBinding.h"
#include "ui/scaling/ConfigureCanvas.h"
#include "ui/scaling/LayoutScalers.h"

namespace scrivora {
namespace {

using namespace platform;

class ScreenScalingTest : public platform::testing::UiFixture {
protected:
    // A row of `n` children of preferred width `w` in a rect 1000 wide, no spacing.
    HorizontalLayoutGroup* Row(int n, float w, float spacing = 0) {
        row = &scene.Make("row", *canvas, {1000, 100});
        auto* group = row->Object().AddComponent<HorizontalLayoutGroup>();
        group->Edit().spacing = spacing;
        group->Edit().childForceExpandWidth = false;
        for (int i = 0; i < n; ++i) {
            RectTransform& child = scene.Make("cell", *row, {w, 50});
            child.Object().AddComponent<LayoutElement>()->SetPreferredSize(w, 50);
        }
        return group;
    }
    float ChildScale(int i) const { return row->Object().Child(i)->GetComponent<RectTransform>()->LocalScale().x; }
    RectTransform* row = nullptr;
};

TEST_F(ScreenScalingTest, ScaleDownShrinksARowNeeding130PercentUntilItFits) {
    Row(13, 100);  // 1300 of 1000
    auto* down = row->Object().AddComponent<LayoutScaleDown>();
    down->ConsiderWidth = true;
    down->AdjustScales();  // the enable already started one; both see the same row
    scene.Frame();
    EXPECT_NEAR(down->Scale(), 0.75f, 1e-4);  // 1300 * 0.75 = 975 < 1000
    EXPECT_EQ(down->ScaleCount(), 5);
    EXPECT_NEAR(ChildScale(12), 0.75f, 1e-4);

    // A row needing exactly the width still does not fit.
    Row(10, 100);
    auto* exact = row->Object().AddComponent<LayoutScaleDown>();
    exact->ConsiderWidth = true;
    scene.Frame();
    EXPECT_EQ(exact->ScaleCount(), 1);
}

TEST_F(ScreenScalingTest, ScaleContentKeepsTheOvershootingStepAndSpacingKeepsDividing) {
    HorizontalLayoutGroup* group = Row(13, 100);
    auto* content = row->Object().AddComponent<LayoutScaleContent>();
    content->ConsiderWidth = true;
    scene.Frame();
    // 0.75 fits with 25 to spare; the next step up to 0.8 overshoots by 40 and is kept.
    EXPECT_NEAR(content->Scale(), 0.8f, 1e-4);
    EXPECT_EQ(content->ScaleCount(), 6);
    EXPECT_FALSE(content->ScalerRoutine.IsRunning());

    // Spacing: the original divided by the step count, also across resizes.
    group = Row(4, 300, 30);  // 1200 + 90 spacing in the preferred width
    auto* down = row->Object().AddComponent<LayoutScaleDown>();
    down->ConsiderWidth = true;
    scene.Frame();
    const int first = down->ScaleCount();
    ASSERT_GE(first, 3);
    EXPECT_FLOAT_EQ(group->Get().spacing, 30.0f / static_cast<float>(first));
    row->SetSizeDelta({500, 100});
    down->SetEnabled(false);
    down->SetEnabled(true);
    scene.Frame();
    EXPECT_GT(down->ScaleCount(), first);
    EXPECT_FLOAT_EQ(group->Get().spacing, 30.0f / static_cast<float>(down->ScaleCount()));
}

// A reconnection prompt the test switches.
struct FakePrompt : IReconnectionPromptStatus {
    bool showing = false;
    Event<bool> changed;
    bool Showing() const override { return showing; }
    Event<bool>& OnPromptStatusChange() override { return changed; }
};

TEST_F(ScreenScalingTest, CanvasConfigurationAndDisconnectSwitch) {
    Canvas* root = canvas->Object().GetComponent<Canvas>();
    root->SetSortingOrder(5);
    auto* relative = canvas->Object().AddComponent<ConfigureCanvas>();
    relative->AdjustLayer = true;
    relative->OrderInLayerIsRelative = true;
    relative->LayerToSet = 2;
    relative->SetEnabled(false);
    relative->SetEnabled(true);
    EXPECT_EQ(root->SortingOrder(), 7);
    // Its own root: every enable adds again.
    relative->SetEnabled(false);
    relative->SetEnabled(true);
    EXPECT_EQ(root->SortingOrder(), 9);
    EXPECT_TRUE(root->OverrideSorting());

    FakePrompt prompt;
    RectTransform& panel = scene.Make("panel", *canvas, {10, 10});
    auto* panelCanvas = panel.Object().AddComponent<Canvas>();
    auto* onDisconnect = panel.Object().AddComponent<ConfigureCanvasOnDisconnect>(&prompt);
    // Fields are set before the object is created (as the scenes do); here: set and re-enable.
    onDisconnect->SetEnabled(false);
    EXPECT_EQ(prompt.changed.Count(), 0u);
    onDisconnect->AdjustLayer = true;
    onDisconnect->SortingOrderOnDisconnect = 50;
    onDisconnect->SetEnabled(true);
    EXPECT_EQ(panelCanvas->SortingOrder(), 0);
    prompt.changed.Invoke(true);
    EXPECT_EQ(panelCanvas->SortingOrder(), 50);
    panelCanvas->SetSortingOrder(7);
    prompt.changed.Invoke(true);  // unchanged status: nothing
    EXPECT_EQ(panelCanvas->SortingOrder(), 7);
    prompt.changed.Invoke(false);
    EXPECT_EQ(panelCanvas->SortingOrder(), 0);

    // Without a prompt the canvas keeps its normal values.
    RectTransform& other = scene.Make("other", *canvas, {10, 10});
    auto* otherCanvas = other.Object().AddComponent<Canvas>();
    auto* alone = other.Object().AddComponent<ConfigureCanvasOnDisconnect>(nullptr);
    alone->AdjustLayer = true;
    alone->LayerToSet = 3;
    alone->OnDisconnectChange(false);
    alone->MakeAdjustments();
    EXPECT_EQ(otherCanvas->SortingOrder(), 3);
}

TEST_F(ScreenScalingTest, CamerasAreBoundAgainAfterASceneLoad) {
    SceneManager& scenes = scene.runtime.Scenes();
    const UiCamera* lastCamera = nullptr;
    scenes.RegisterScene("Menu", [&](Scene&) {
        SceneObject* cam = SceneObject::Create("camera");
        cam->AddTag("MainCamera");
        lastCamera = &cam->AddComponent<Camera2D>()->View();
    });
    scenes.LoadScene("Menu");
    SceneObject* ui = SceneObject::Create(scene.runtime, "ui");
    ui->KeepAcrossSceneLoads();
    RectTransform::Of(*ui);
    auto* uiCanvas = ui->AddComponent<Canvas>();
    RectTransform& nested = scene.Make("nested", ui, {1, 1});
    auto* nestedCanvas = nested.Object().AddComponent<Canvas>();
    nested.Object().SetActive(false);
    ui->AddComponent<ReAssignCamera>(scenes);
    scene.Frame();
    EXPECT_EQ(uiCanvas->WorldCamera(), lastCamera);
    EXPECT_EQ(nestedCanvas->WorldCamera(), lastCamera);  // inactive ones too
    EXPECT_EQ(uiCanvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_FLOAT_EQ(uiCanvas->PlaneDistance(), CameraHelper::kFarClipPlane - 0.01f);

    // The list binder fills its list once, from its subtree, and binds the listed ones.
    RectTransform& shop = scene.Make("shop", ui, {1, 1});
    auto* shopCanvas = shop.Object().AddComponent<Canvas>();
    shopCanvas->SetWorldCamera(nullptr);
    auto* binder = shop.Object().AddComponent<ReAssignCameras>();
    EXPECT_EQ(binder->Canvasses.size(), 1u);
    EXPECT_EQ(shopCanvas->WorldCamera(), lastCamera);

    // The old camera goes with its scene (the allocator may give the new one its address):
    // unbinding first shows that the load itself binds the new one.
    uiCanvas->SetWorldCamera(nullptr);
    lastCamera = nullptr;
    scenes.LoadScene("Menu");
    scene.Frame();
    ASSERT_NE(lastCamera, nullptr);
    EXPECT_EQ(uiCanvas->WorldCamera(), lastCamera);
}

TEST_F(ScreenScalingTest, WheelScrollsOneFixedStepPerFrame) {
    RectTransform& view = MakeAt("view", *canvas, {100, 100, 200, 100});
    view.Object().AddComponent<RectMask>();
    RectTransform& content = scene.Make("content", view, {200, 2000});
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    content.SetAnchoredPosition({0, 0});
    auto* scroll = view.Object().AddComponent<BetterScrollRect>();
    scroll->content = &content;
    scroll->horizontal = false;
    scroll->inertia = false;
    scroll->movementType = MovementType::Clamped;
    scroll->scrollSensitivity = 10;
    scroll->SetInput(&input);
    // A big and a small wheel movement each scroll by the same step.
    script.MoveMouse({150, 150}).NextFrame().Scroll({0, -7}).NextFrame();
    RunScript();
    const float afterBig = content.AnchoredPosition().y;
    script.Scroll({0, -0.5f}).NextFrame();
    RunScript();
    const float step = content.AnchoredPosition().y - afterBig;
    EXPECT_GT(afterBig, 0);
    EXPECT_FLOAT_EQ(step, afterBig);
}

}  // namespace
}  // namespace scrivora
