// The group that lays out only listed children, scaling with the auto-sized font, the
// fixed postfix after a localised string and the raycaster switch of a text input.
#include <gtest/gtest.h>

#include "app/tests/LocalisationTestSupport.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/tests/UiFixture.h"
#include "ui/layout/ScreenPlacement.h"
#include "ui/text/LocalizeStringEvent.h"
#include "ui/text/TextFittingLayouts.h"
#include "ui/text/TextPostProcessing.h"

namespace scrivora {
namespace {

using namespace platform;

class TextLayoutExtrasTest : public platform::testing::UiFixture {};

TEST_F(TextLayoutExtrasTest, SpecifiedChildrenAreTheOnlyOnesPlaced) {
    RectTransform& row = scene.Make("row", *canvas, {300, 50});
    auto* group = row.Object().AddComponent<HorizontalLayoutGroupOnSpecified>();
    group->setSpacing(10);
    group->setChildForceExpandWidth(false);
    std::vector<RectTransform*> cells;
    for (float w : {50.0f, 70.0f, 90.0f}) {
        RectTransform& cell = scene.Make("cell", row, {1, 1});
        cell.Object().AddComponent<LayoutElement>()->SetPreferredSize(w, 20);
        // The far-off position marks cells that no layout has touched; the middle one must still
        // have it at the end.
        cell.SetAnchoredPosition({-999, -999});
        cells.push_back(&cell);
    }
    // Cells of 50 and 90 plus a single spacing of 10 make 150, and the third starts at 50 + 10 =
    // 60. Had the 70 wide middle cell counted, it would start at 140.
    group->SpecifiedChildren = {Handle<RectTransform>(cells[0]), Handle<RectTransform>(cells[2])};
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 50 + 10 + 90);
    EXPECT_FLOAT_EQ(cells[0]->SizeDelta().x, 50);
    EXPECT_FLOAT_EQ(cells[2]->SizeDelta().x, 90);
    EXPECT_FLOAT_EQ(platform::testing::RectIn(*cells[2], row).x - platform::testing::RectIn(*cells[0], row).x, 60);
    EXPECT_EQ(cells[1]->AnchoredPosition(), (Vector2{-999, -999}));  // not listed: left alone
    EXPECT_FLOAT_EQ(cells[0]->SizeDelta().y, 50);                    // cross axis expands
}

TEST_F(TextLayoutExtrasTest, ScaleFollowsTheAutoSizedFontBetweenItsLimits) {
    // The scaler is given this event directly, so a language change can be signalled without a
    // localisation rig.
    Event<> languageChanged;
    // A height of 21 holds the auto-sized font at its minimum of 18.
    RectTransform& text = scene.Make("text", *canvas, {400, 21});
    auto* label = text.Object().AddComponent<Label>();
    label->EditSettings().autoSize = true;
    label->EditSettings().fontSizeMin = 18;
    label->EditSettings().fontSizeMax = 72;
    label->SetText("short");
    RectTransform& target = scene.Make("icon", *canvas, {10, 10});
    auto* scaler = target.Object().AddComponent<ScaleRelativeToText>(languageChanged);
    scaler->ScaleTarget = Handle<RectTransform>(&target);
    scaler->ReferenceText = Handle<Label>(label);
    scene.Frame();                                 // starts, rescales at the end of the frame
    EXPECT_FLOAT_EQ(target.LocalScale().x, 0.5f);  // at the minimum: MinSize
    // Room for the maximum font size of 72. The two expected scales, 0.5 and 1, are the
    // component's defaults, since the test sets neither.
    text.SetSizeDelta({4000, 4000});
    // This asks for a new scale, which is applied in the frame that follows.
    languageChanged.Invoke();
    scene.Frame();
    EXPECT_FLOAT_EQ(target.LocalScale().x, 1.0f);  // at the maximum: Maxsize
}

TEST_F(TextLayoutExtrasTest, FixedPostfixFollowsTheLanguage) {
    scrivora::testing::LocalisationRig rig;
    Label* label = scene.Make("label", *canvas, {100, 30}).Object().AddComponent<Label>();
    auto* loc = label->Object().AddComponent<LocalizeStringEvent>(*rig.loc);
    loc->SetEnabled(false);
    // No tables are set in this test, so Chat and Plaudern come from the rig itself.
    loc->StringReference = {"UIKeys", "UIKey.Chat"};
    loc->Target = Handle<Label>(label);
    loc->SetEnabled(true);
    auto* add = label->Object().AddComponent<AddStringAfterLoc>();
    add->SetEnabled(false);
    add->Text = Handle<Label>(label);
    add->LocEvent = Handle<LocalizeStringEvent>(loc);
    // A plain string, so it is the same in both languages; it is appended directly, without a
    // joining space.
    add->PostFix = ":";
    add->SetEnabled(true);
    EXPECT_EQ(label->Text(), "Chat:");
    // The new text replaces the old one together with its postfix, and the colon is added again,
    // once.
    rig.loc->SetLanguage(Language::German);
    EXPECT_EQ(label->Text(), "Plaudern:");
}

TEST_F(TextLayoutExtrasTest, EditingATextInputSwitchesTheCanvasRaycasterOff) {
    Canvas* rootCanvas = canvas->Object().GetComponent<Canvas>();
    RectTransform& field = MakeAt("field", *canvas, {10, 10, 200, 40});
    field.Object().AddComponent<InputField>();
    auto* guard = field.Object().AddComponent<InputField_DisableRaycaster_M>();
    // Selecting the field starts editing, and the guard switches off raycasting on the canvas
    // above it; clearing the selection restores it.
    events->SetSelectedGameObject(&field.Object());
    EXPECT_FALSE(rootCanvas->RaycastEnabled());
    events->SetSelectedGameObject(nullptr);
    EXPECT_TRUE(rootCanvas->RaycastEnabled());
    events->SetSelectedGameObject(&field.Object());
    // The guard is destroyed while the field is still selected. It has to turn raycasting back on
    // as it goes, or the canvas would stay without pointer input.
    Component::DestroyImmediate(guard);
    EXPECT_TRUE(rootCanvas->RaycastEnabled());
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST_F(TextLayoutExtrasTest, SizeTagsAreRewrittenAfterEveryLocalisedUpdate) {
    scrivora::testing::LocalisationRig rig;
    rig.tables.SetTable("en", "UIKeys", {{"UIKey.Chat", "<size=40>Big</size> <size=12>small</size>"}});
    rig.tables.SetTable("de", "UIKeys", {{"UIKey.Chat", "<size=50>Gross</size>"}});
    // Built inactive, as scenes build their objects, so the fields are set before creation.
    platform::SceneObject& object = scene.Make("label", *canvas, {100, 30}).Object();
    object.SetActive(false);
    auto* label = object.AddComponent<platform::Label>();
    auto* loc = object.AddComponent<LocalizeStringEvent>(*rig.loc);
    loc->StringReference = {"UIKeys", "UIKey.Chat"};
    loc->Target = platform::Handle<platform::Label>(label);
    auto* sizes = object.AddComponent<ChangeFontSizeInLocalisation>();
    sizes->FontSize = 28;
    sizes->LocaliseStringEvent = platform::Handle<LocalizeStringEvent>(loc);
    sizes->TextTarget = platform::Handle<platform::Label>(label);
    // Enables the components together, with their fields complete. The text is expected to be
    // rewritten straight away, with no frame run.
    object.SetActive(true);
    EXPECT_EQ(label->Text(), "<size=28>Big</size> <size=28>small</size>");
    // The new text brings its own size of 50, so the rewrite has to run after the localised text
    // has been set, not just at enable time.
    rig.loc->SetLanguage(Language::German);
    EXPECT_EQ(label->Text(), "<size=28>Gross</size>");
}

}  // namespace
}  // namespace scrivora
