// Read-only option pages: collection by hubs, nested hubs tied by a link, and the
// behaviours whose effect is easy to get wrong.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/forms/readonly/DropDownReadonly.h"
#include "ui/forms/readonly/ReadOnlyControls.h"
#include "ui/forms/readonly/ReadOnlyHub.h"
#include "ui/forms/readonly/ToggleReadonly.h"

namespace scrivora {
namespace {

using platform::SceneObject;

// Records every flag it is given, so a test sees who switched it and how often.
class RecordingBehaviour final : public ReadOnlyBehaviour {
public:
    // The oldest call comes first, and an empty list means that no hub has reached this behaviour.
    std::vector<bool> calls;
    void SetReadOnly(bool readOnly) override { calls.push_back(readOnly); }
    // Needs at least one recorded call, because back() on an empty vector is undefined.
    bool Last() const { return calls.back(); }
};

// Hub a covers outerControl and the Inner object, and hub b on Inner covers innerControl. The link
// sits on b's own object and carries a's setting to b. The initialisers run in declaration order,
// so the runtime and the parents have to stay ahead of what uses them.
struct NestedPage {
    testsupport::SteppedRuntime frames;
    SceneObject* outer = SceneObject::Create("Outer");
    ReadOnlyHub* a = outer->AddComponent<ReadOnlyHub>();
    RecordingBehaviour* outerControl = SceneObject::Create("OuterControl", outer)->AddComponent<RecordingBehaviour>();
    SceneObject* inner = SceneObject::Create("Inner", outer);
    ReadOnlyHub* b = inner->AddComponent<ReadOnlyHub>();
    RecordingBehaviour* innerControl = SceneObject::Create("InnerControl", inner)->AddComponent<RecordingBehaviour>();
    ReadOnlyOverrideChildHub* link = inner->AddComponent<ReadOnlyOverrideChildHub>();
    NestedPage() { link->TargetReadOnlyHub = b; }
};

// The outer setting overrides b without replacing b's own, which is how b can return to it when a
// is released.
TEST(ReadOnlyHub, OuterReadOnlyWinsAndInnerReturnsToItsOwnSetting) {
    NestedPage page;
    page.b->SetReadOnly(false);
    page.a->SetReadOnly(true);
    EXPECT_TRUE(page.innerControl->Last());
    // Still the false that b was given directly; the true arriving through the link is not stored
    // as b's setting.
    EXPECT_FALSE(page.b->LastReadonlySetting());
    EXPECT_TRUE(page.outerControl->Last());

    page.a->SetReadOnly(false);
    EXPECT_FALSE(page.innerControl->Last());

    page.b->SetReadOnly(true);
    // b is now read-only by its own setting, so a's false lifts just the override and innerControl
    // stays read-only.
    page.a->SetReadOnly(false);
    EXPECT_TRUE(page.innerControl->Last());
}

TEST(ReadOnlyHub, CollectsOwnAreaAndLinksButLeavesNestedBehaviours) {
    NestedPage page;
    page.a->SetReadOnly(true);
    // A's children: its own control and the link (which sits in B's area), not B's control.
    ASSERT_EQ(page.a->ReadOnlyChildren().size(), 2u);
    EXPECT_EQ(page.a->ReadOnlyChildren()[0].Get(), page.outerControl);
    EXPECT_EQ(page.a->ReadOnlyChildren()[1].Get(), page.link);
    // Switched once, through the link only.
    EXPECT_EQ(page.innerControl->calls, std::vector<bool>{true});

    // B does not drive the link to itself.
    page.b->SetReadOnly(false);
    // A link collected here would send b's setting back into b, so one child is expected although
    // two behaviours sit in its area.
    ASSERT_EQ(page.b->ReadOnlyChildren().size(), 1u);
    EXPECT_EQ(page.b->ReadOnlyChildren()[0].Get(), page.innerControl);
}

TEST(ReadOnlyHub, CollectsOnceAndReApplyOfUnsetHubIsEditable) {
    testsupport::SteppedRuntime frames;
    SceneObject* root = SceneObject::Create("Page");
    auto* hub = root->AddComponent<ReadOnlyHub>();
    SceneObject* hidden = SceneObject::Create("Hidden", root);
    hidden->SetActive(false);
    auto* control = hidden->AddComponent<RecordingBehaviour>();  // inactive ones count
    SceneObject* editOnly = SceneObject::Create("EditOnly", root);
    // Objects in this list follow the inverse of the flag: active after false, inactive after
    // true.
    hub->DeactivateWhenReadonlyGO.emplace_back(editOnly);

    // No setting was given before this call, so false is applied. It is also the call that
    // collects the behaviours.
    hub->ReApply();
    EXPECT_EQ(control->calls, std::vector<bool>{false});
    EXPECT_FALSE(hub->LastReadonlySetting());
    EXPECT_TRUE(editOnly->ActiveSelf());

    // The list already exists and is not built again, so a page has to be complete before its hub
    // is first used.
    auto* late = SceneObject::Create("Late", root)->AddComponent<RecordingBehaviour>();
    hub->SetReadOnly(true);
    EXPECT_TRUE(late->calls.empty());  // added after collection
    EXPECT_FALSE(editOnly->ActiveSelf());
}

// A second read-only call must not take the already changed label for the editable layout, or
// switching back would restore the wrong margin.
TEST(DropDownReadonly, ReadOnlyTwiceKeepsTheLabelLayoutOfOneCall) {
    testsupport::SteppedRuntime frames;
    SceneObject* root = SceneObject::Create("Dropdown");
    auto* dropdown = root->AddComponent<platform::Dropdown>();
    SceneObject* arrow = SceneObject::Create("Arrow", root);
    SceneObject* labelObject = SceneObject::Create("Label", root);
    auto& labelRect = platform::RectTransform::Of(*labelObject);
    labelRect.SetAnchors({0, 0}, {1, 1});
    // With stretched anchors this offset is a margin to the parent's corner: 30 units stay free at
    // the right, where the read-only label later expands.
    labelRect.SetOffsetMax({-30, -4});
    auto* label = labelObject->AddComponent<platform::Label>();
    auto* readonly = root->AddComponent<DropDownReadonly>();
    readonly->Dropdown = dropdown;
    readonly->Arrow = arrow;
    readonly->LabelText = label;

    readonly->SetReadOnly(true);
    // const auto makes copies, so the second call cannot change the values it is compared with.
    const auto offsetMax = labelRect.OffsetMax();
    const auto offsetMin = labelRect.OffsetMin();
    readonly->SetReadOnly(true);
    EXPECT_EQ(labelRect.OffsetMax().x, offsetMax.x);
    EXPECT_EQ(labelRect.OffsetMax().y, -4.0f);
    EXPECT_EQ(labelRect.OffsetMin().x, offsetMin.x);
    EXPECT_EQ(labelRect.OffsetMin().y, offsetMin.y);
    // The right edge moves from -30 to 0 once the arrow is hidden, while the vertical offset keeps
    // its -4.
    EXPECT_EQ(offsetMax.x, 0.0f);
    EXPECT_EQ(label->FontSize(), 27.0f);
    EXPECT_EQ(label->Settings().horizontal, platform::HorizontalAlignment::Right);
    EXPECT_FALSE(dropdown->Enabled());
    EXPECT_FALSE(arrow->ActiveSelf());

    readonly->SetReadOnly(false);
    // Editable again, the label has its old right edge back, and its size goes from 27 to 21.
    EXPECT_EQ(labelRect.OffsetMax().x, -30.0f);
    EXPECT_EQ(label->FontSize(), 21.0f);
    EXPECT_TRUE(arrow->ActiveSelf());
}

TEST(ReadOnlyDisable, StoredInactiveStartStaysInactiveInBothModes) {
    testsupport::SteppedRuntime frames;
    SceneObject* root = SceneObject::Create("Page");
    SceneObject* startsOff = SceneObject::Create("Off", root);
    startsOff->SetActive(false);
    auto* disable = startsOff->AddComponent<ReadOnlyDisable>();
    // StoreValue makes the component respect the state the object started with: begun inactive, it
    // is not switched on in either mode.
    disable->StoreValue = true;
    // false comes both first and after true, which covers an initial call as well as the return
    // from read-only.
    for (bool readOnly : {false, true, false}) {
        disable->SetReadOnly(readOnly);
        EXPECT_FALSE(startsOff->ActiveSelf()) << readOnly;
    }

    SceneObject* plain = SceneObject::Create("Plain", root);
    auto* shown = plain->AddComponent<ReadOnlyDisable>();
    // The inverted form shows the object in read-only mode and hides it while editable. StoreValue
    // keeps its default here, and the object follows the flag.
    shown->EnableInsteadOfDisable = true;
    shown->SetReadOnly(false);
    EXPECT_FALSE(plain->ActiveSelf());
    shown->SetReadOnly(true);
    EXPECT_TRUE(plain->ActiveSelf());
}

// Two paths end in valueChangedEvent. SilentToggleOn() sets the state without raising the toggle's
// own event, while a change made on the toggle reaches the component from there. Both have to swap
// the two marks.
TEST(ToggleReadonly, SilentToggleOnShowsTheMarkAndRaisesOnlyItsOwnEvent) {
    testsupport::SteppedRuntime frames;
    SceneObject* root = SceneObject::Create("Toggle");
    auto* toggle = root->AddComponent<platform::Toggle>();
    SceneObject* on = SceneObject::Create("On", root);
    SceneObject* off = SceneObject::Create("Off", root);
    auto* readonly = root->AddComponent<ToggleReadonly>();
    readonly->Toggle = toggle;
    readonly->ReadOnlyToggledGO = on;
    readonly->ReadOnlyNotToggledGO = off;
    int toggleEvents = 0;
    std::vector<bool> announced;
    // Counting the toggle's event apart from the component's shows which of the two a call raised.
    toggle->onValueChanged.Subscribe([&](bool) { ++toggleEvents; });
    readonly->valueChangedEvent.Subscribe([&](bool v) { announced.push_back(v); });

    readonly->SilentToggleOn(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_EQ(announced, std::vector<bool>{true});
    EXPECT_EQ(toggleEvents, 0);

    // The component follows the toggle itself, so a change that bypasses SilentToggleOn() still
    // swaps the marks and is announced as false.
    toggle->SetIsOn(false);  // a user change is mirrored too
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));

    readonly->SetReadOnly(true);
    EXPECT_FALSE(toggle->Enabled());
}

}  // namespace
}  // namespace scrivora
