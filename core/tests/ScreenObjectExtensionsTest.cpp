// Tests the timed transform steps frame by frame on the stepped runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/GraphicExtensions.h"
#include "core/MiscFunctions.h"
#include "core/scene/TransformExtensions.h"
#include "core/scene/UiObjectExtensions.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using TE = TransformExtensions;

// Drives timed changes of position, scale, rotation, size and alpha one frame at a time and checks
// the values in between and at the end. Most steps take the target and a separate executor: the
// item is the target, and the runner on the inherited object is the executor. A step makes its
// first change inside the call that starts it, and the frames that follow carry it on. Later tests
// cover hierarchy names, direct setters and text selection, which need no stepping.
class ScreenObjectExtensionsTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    SceneObject* item = SceneObject::Create("item");
    RectTransform& rect = RectTransform::Of(*item);
    void SetUp() override { Frame(); }  // a frame of 0.1 s, so steps see a delta from their start
};

TEST_F(ScreenObjectExtensionsTest, TranslateEndsWhereTheLastFractionPutsIt) {
    // 0.5 s: 0.1 s in the start call, then 0.12 s per frame; the last write before the end
    // has the fraction (0.1 + 4 x 0.12) / 0.5 = 1.16.
    rect.SetAnchoredPosition3D({0, 0, 0});
    TE::TranslateAsync(rect, *runner, {10, 0, 0}, 0.5f, true, Ease::EaseOutQuad);
    EXPECT_GT(rect.AnchoredPosition3D().x, 0.0f);  // first change inside the start call
    Frames(10, 0.12);
    // The fraction is not clamped: a quadratic ease-out at 1.16 gives -10 x 1.16 x (1.16 - 2) =
    // 9.744, so x stays short of 10.
    EXPECT_NEAR(rect.AnchoredPosition3D().x, EasingFunction::EaseOutQuad(0, 10, 1.16f), 1e-3f);
    EXPECT_NE(rect.AnchoredPosition3D().x, 10.0f);

    rect.SetAnchoredPosition3D({0, 0, 0});
    TE::TranslateAsync(rect, *runner, {10, -4, 2}, 0.5f);
    Frames(10, 0.12);
    // Without the two extra arguments the step finishes by writing the exact target, so the
    // comparison needs no tolerance.
    EXPECT_EQ(rect.AnchoredPosition3D(), (Vector3{10, -4, 2}));
}

TEST_F(ScreenObjectExtensionsTest, ScaleStepsWriteFlatEndScales) {
    TE::ScaleToAsync(rect, *runner, {2, 2}, 0.3f);
    Frames(6);
    // The target has only x and y, and z ends at 0 instead of keeping its 1.
    EXPECT_EQ(rect.LocalScale(), (Vector3{2, 2, 0}));
    TE::ScaleFromXToOneAsync(rect, *runner, 0.5f, 0.3f);
    EXPECT_GT(rect.LocalScale().x, 0.5f);
    Frames(6);
    EXPECT_EQ(rect.LocalScale(), (Vector3{1, 1, 0}));
    // The factor multiplies the scale passed in, not the current one: 3 x {1, 2, 1} is {3, 6, 3},
    // while the current z of 0 would have stayed 0.
    TE::ScaleToFactorAsync(rect, *runner, 3.0f, 0.2f, {1, 2, 1});
    Frames(5);
    EXPECT_EQ(rect.LocalScale(), (Vector3{3, 6, 3}));
    TE::ResizeToAsync(rect, *runner, {40, 30}, 0.0f);  // no duration: end value at once
    EXPECT_EQ(rect.SizeDelta(), (Vector2{40, 30}));
}

TEST_F(ScreenObjectExtensionsTest, RotationsChangeOnlyMovingAxesAndSpinsSnapBack) {
    rect.SetLocalEulerAngles({15, 25, 0});
    // Start and end agree on x and y, so the running step leaves 15 and 25 alone; the closing
    // write sets the whole target and brings both to 0.
    TE::GoToRotationAsync(rect, *runner, 0.5f, {0, 0, 0}, {0, 0, 90});
    Frame(0.2);
    EXPECT_FLOAT_EQ(rect.LocalEulerAngles().x, 15);
    EXPECT_FLOAT_EQ(rect.LocalEulerAngles().y, 25);
    Frames(6, 0.2);
    EXPECT_EQ(rect.LocalEulerAngles(), (Vector3{0, 0, 90}));

    rect.SetLocalEulerAngles({0, 0, 10});
    TE::RotateAsync(rect, *runner, 1.0f, 30.0f);
    Frames(3);
    EXPECT_NE(rect.LocalEulerAngles().z, 10.0f);
    Frames(12);
    // After 1.5 s the spin is over and z is back at exactly the angle it had before the call.
    EXPECT_EQ(rect.LocalEulerAngles(), (Vector3{0, 0, 10}));
}

TEST_F(ScreenObjectExtensionsTest, InactiveExecutorOrTargetStartsNothing) {
    item->SetActive(false);
    TE::ScaleToAsync(rect, *runner, {2, 2}, 0.1f);
    // Reactivating the item does not revive the request: a step refused at the start is dropped,
    // not postponed.
    item->SetActive(true);
    Frames(3);
    EXPECT_EQ(rect.LocalScale(), (Vector3{1, 1, 1}));
    // An executor deactivated midway leaves the value where it was.
    TE::ResizeToAsync(rect, *runner, {300, 300}, 1.0f);
    Frames(2);
    // This deactivates the executor's object, not the item; the 2 s that follow would be ample for
    // the 1 s resize to finish.
    object->SetActive(false);
    const Vector2 stopped = rect.SizeDelta();
    Frames(20);
    EXPECT_EQ(rect.SizeDelta(), stopped);
    EXPECT_LT(stopped.x, 300.0f);
}

TEST_F(ScreenObjectExtensionsTest, HierarchyIdentifierIsTheStoredKeyForm) {
    // The scene is loaded before the objects are created so that they belong to it and the
    // identifier begins with its name.
    runtime.Scenes().RegisterScene("Menu", [](platform::Scene&) {});
    runtime.Scenes().LoadScene("Menu");
    auto* canvas = SceneObject::Create("Canvas");
    auto* panel = SceneObject::Create("Panel", canvas);
    for (int i = 0; i < 4; ++i) SceneObject::Create("Spacer", panel);
    auto* toggle = SceneObject::Create("Toggle", panel);
    auto* filter = SceneObject::Create("Filter");
    auto* script = filter->AddComponent<testsupport::RunnerComponent>();
    // The parts are the scene, the path from the root, the sibling index and the script's object.
    // Toggle comes after four spacers, so its index is 4.
    EXPECT_EQ(TE::GetObjectHierarchyIdentifier(*toggle, script), "Menu-Canvas-Panel-Toggle-4-Filter");
    EXPECT_EQ(TE::GetObjectHierarchyIdentifier(*toggle), "Menu-Canvas-Panel-Toggle-4");
    EXPECT_EQ(TE::GetHierarchyAsString(*toggle, "/"), "Canvas/Panel/Toggle");

    TE::DestroyAllChildren(*panel);
    // The count is already 0 without a frame in between, and a second call on the emptied panel is
    // harmless.
    EXPECT_EQ(panel->ChildCount(), 0u);
    TE::DestroyAllChildren(*panel);
}

TEST_F(ScreenObjectExtensionsTest, SettersCopiesAndGlobalScale) {
    TE::SetX(rect, 3);
    TE::SetHeight(rect, 7);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{3, 0}));
    EXPECT_EQ(rect.SizeDelta().y, 7.0f);
    auto* parent = SceneObject::Create("parent");
    RectTransform::Of(*parent).SetLocalScale({2, 4, 1});
    item->SetParent(parent);
    TE::SetGlobalScale(rect, {1, 1, 1});
    // The local scale is the wanted global scale divided by the parent's: 1/2, 1/4 and 1/1.
    EXPECT_EQ(rect.LocalScale(), (Vector3{0.5f, 0.25f, 1}));
    // Repeating the call must not divide again; the result depends on the target and the parent,
    // not on the present local scale.
    TE::SetGlobalScale(rect, {1, 1, 1});
    EXPECT_EQ(rect.LocalScale(), (Vector3{0.5f, 0.25f, 1}));

    auto* other = SceneObject::Create("other");
    RectTransform& from = RectTransform::Of(*other);
    from.SetSizeDelta({11, 12});
    from.SetPivot({0, 1});
    auto* copy = SceneObject::Create("copy", parent);
    TE::CopyPositionFrom(RectTransform::Of(*copy), from);
    // The source has no parent, and the copy leaves its own parent to match.
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(RectTransform::Of(*copy).SizeDelta(), (Vector2{11, 12}));
    EXPECT_EQ(RectTransform::Of(*copy).Pivot(), (Vector2{0, 1}));
}

TEST_F(ScreenObjectExtensionsTest, GraphicFadesFromCurrentAlphaAndDeactivatesAtFrameEnd) {
    auto* image = item->AddComponent<platform::Image>();
    image->color.a = 0.6f;
    GraphicExtensions::FadeOut(image, 0.5f);
    EXPECT_LT(image->color.a, 0.6f);
    Frames(4);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    // The start call and four frames cover the 0.5 s, so alpha is 0 while the item is still
    // active; switching it off takes one more frame.
    EXPECT_TRUE(item->ActiveSelf());
    Frame();
    EXPECT_FALSE(item->ActiveSelf());

    GraphicExtensions::FadeIn(image, 0.4f);
    // FadeIn reactivates the item within the call, before any frame has run.
    EXPECT_TRUE(item->ActiveSelf());
    Frames(5);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    GraphicExtensions::Fade(image, 0.2f, 1.0f, 0.25f);
    Frames(4);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    // A null graphic is accepted by both calls and simply has no effect.
    GraphicExtensions::SetAlpha(nullptr, 1);
    GraphicExtensions::FadeOut(nullptr, 1);
}

TEST_F(ScreenObjectExtensionsTest, CanvasGroupFadeOutRunsFromOneAndWarnsOnDisabledExecutor) {
    testsupport::ScopedLogCapture log;
    auto* group = item->AddComponent<platform::CanvasGroup>();
    group->alpha = 0.6f;
    CanvasGroupExtensions::FadeOut(*group, *runner, 1.0f);
    // The first 0.1 s of a 1 s fade from 1 gives 0.9, regardless of the 0.6 set before.
    EXPECT_NEAR(group->alpha, 0.9f, 1e-5f);  // jumps up first: counts down from 1
    Frames(10);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(item->ActiveSelf());

    object->SetActive(false);
    group->alpha = 0.3f;
    CanvasGroupExtensions::FadeIn(*group, *runner, 1.0f);
    // With the executor inactive, neither the alpha nor the item's inactive state changes; the one
    // trace is the logged warning.
    EXPECT_EQ(group->alpha, 0.3f);
    EXPECT_FALSE(item->ActiveSelf());
    ASSERT_EQ(log.recorder->lines.size(), 1u);
    EXPECT_EQ(log.recorder->lines[0], "Unable to fade in: Executor is disabled.");
}

TEST_F(ScreenObjectExtensionsTest, SelectedTextFollowsTheCarets) {
    testsupport::ScopedLogCapture log;
    auto* events = SceneObject::Create("events")->AddComponent<platform::EventSystem>();
    auto* input = item->AddComponent<platform::InputField>();
    input->SetText("hello world");
    input->SetSelection(6, 11);
    EXPECT_EQ(RichTextInputExtensions::GetSelectedText(*input), "world");
    // The carets are swapped, as when selecting backwards, and the text still comes out in reading
    // order.
    input->SetSelection(11, 6);
    EXPECT_EQ(RichTextInputExtensions::GetSelectedText(*input), "world");
    input->SetSelection(4, 4);
    EXPECT_EQ(RichTextInputExtensions::GetSelectedText(*input), "");

    EXPECT_FALSE(MiscFunctions::AnyInputFieldSelected());
    events->SetSelectedGameObject(item);
    EXPECT_TRUE(MiscFunctions::AnyInputFieldSelected());
    // Being the selected object is not enough: a field that is not interactable does not count.
    input->SetInteractable(false);
    EXPECT_FALSE(MiscFunctions::AnyInputFieldSelected());
    EXPECT_TRUE(log.recorder->lines.empty());
}

}  // namespace
}  // namespace scrivora
