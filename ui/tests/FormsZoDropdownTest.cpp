// The game's dropdown: the list takes its template's geometry, a dynamic height capped by
// its limit, the sorting layer, and the active and inactive looks.
#include <gtest/gtest.h>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/forms/pickers/ZoDropdown.h"
#include "ui/forms/readonly/ReadOnlyZoDropdown.h"

namespace scrivora {
namespace {

using platform::RectTransform;
using platform::SceneObject;

// Opens and closes a ZoDropdown on a small hand-built page, then compares the list, blocker,
// background and outline with the values set on the template and dropdown. The members build the
// page in declaration order: stepped runtime first, then the canvas, then the dropdown with its
// template, outline and background under it. The constructor fills in the settings, and each test
// makes its own page, so changed options don't carry over. A test changes settings before Open,
// because the list is checked straight after that call.
struct DropdownPage {
    testsupport::SteppedRuntime frames;
    SceneObject* canvasObject = SceneObject::Create("Canvas");
    platform::Canvas* canvas = canvasObject->AddComponent<platform::Canvas>();
    SceneObject* object = SceneObject::Create("Dropdown", canvasObject);
    ZoDropdown* dropdown = object->AddComponent<ZoDropdown>();
    RectTransform* listTemplate = &RectTransform::Of(*SceneObject::Create("Template", object));
    SceneObject* outline = SceneObject::Create("Outline", object);
    platform::Image* bg = object->AddComponent<platform::Image>();

    DropdownPage() {
        listTemplate->SetAnchors({0, 0}, {1, 0});
        listTemplate->SetPivot({0.5f, 1});
        listTemplate->SetAnchoredPosition({0, 2});
        listTemplate->SetSizeDelta({-10, 150});
        listTemplate->SetLocalScale({1, 1, 1});
        listTemplate->Object().SetActive(false);
        // A sibling created after the outline keeps the outline from being the last child already.
        // The sibling check after Open therefore shows that opening moved it.
        SceneObject::Create("Last", object);
        dropdown->Template = listTemplate;
        dropdown->TargetBG = bg;
        dropdown->ActiveColor = {1, 0, 0, 1};
        dropdown->InactiveColor = {0, 0, 1, 1};
        dropdown->ActivateOutline = outline;
        dropdown->config.itemHeight = 40;
        // Five options at 40 each make 200 units of content, the figure the dynamic height cases
        // rely on.
        dropdown->AddOptions(std::vector<std::string>{"a", "b", "c", "d", "e"});
    }
};

TEST(ZoDropdown, ListCopiesTheTemplateGeometryAndTheActiveLook) {
    DropdownPage page;
    page.dropdown->Open();
    ASSERT_NE(page.dropdown->ListRect(), nullptr);
    auto& list = *page.dropdown->ListRect();
    EXPECT_EQ(list.SizeDelta().x, -10.0f);
    // The content would need 200, yet the list keeps the template's 150, since UseDynamicHeight
    // isn't set here.
    EXPECT_EQ(list.SizeDelta().y, 150.0f);
    EXPECT_EQ(list.AnchoredPosition().y, 2.0f);
    EXPECT_EQ(list.AnchorMax().x, 1.0f);
    EXPECT_EQ(list.Pivot().y, 1.0f);
    EXPECT_EQ(page.bg->color, (platform::Color{1, 0, 0, 1}));
    EXPECT_TRUE(page.outline->ActiveSelf());
    EXPECT_EQ(page.outline->SiblingIndex(), page.object->ChildCount() - 1);  // drawn on top

    page.dropdown->Close();
    EXPECT_FALSE(page.dropdown->IsExpanded());
    EXPECT_EQ(page.bg->color, (platform::Color{0, 0, 1, 1}));
    EXPECT_FALSE(page.outline->ActiveSelf());
}

TEST(ZoDropdown, DynamicHeightFollowsTheContentUpToItsLimit) {
    struct Case {
        bool limit;
        int max;
        float height;
    };
    // The content is 5 x 40 = 200 high. With no limit the maximum of 0 is ignored and the list is
    // 200, a limit of 120 cuts it to 120, and a limit of 500 leaves it at 200.
    for (const Case c : {Case{false, 0, 200}, Case{true, 120, 120}, Case{true, 500, 200}}) {
        DropdownPage page;
        page.dropdown->UseDynamicHeight = true;
        page.dropdown->LimitDynamicHeight = c.limit;
        page.dropdown->MaxDynamicHeight = c.max;
        page.dropdown->Open();
        ASSERT_NE(page.dropdown->ListRect(), nullptr);
        EXPECT_EQ(page.dropdown->ListRect()->Height(), c.height) << c.max;
        EXPECT_EQ(page.dropdown->ListRect()->SizeDelta().x, -10.0f);  // width kept
    }
}

TEST(ZoDropdown, SortingLayerAndAChoiceReturnToTheInactiveLook) {
    DropdownPage page;
    auto* layered = SceneObject::Create("Layer")->AddComponent<platform::Canvas>();
    layered->SetSortingLayerName("Popup");
    page.dropdown->SortingLayerCanvas = layered;
    auto* readOnly = page.object->AddComponent<ReadOnlyZoDropdown>();
    readOnly->Dropdown = page.dropdown;
    readOnly->ReadOnlyColor = {0.5f, 0.5f, 0.5f, 1};
    // The read-only grey differs from the dropdown's own blue InactiveColor, so the last check can
    // tell which of the two the closed dropdown ends up with.
    readOnly->SetReadOnly(true);

    page.dropdown->Open();
    ASSERT_NE(page.dropdown->ListCanvas(), nullptr);
    ASSERT_NE(page.dropdown->BlockerCanvas(), nullptr);
    EXPECT_EQ(page.dropdown->ListCanvas()->SortingLayerName(), "Popup");
    EXPECT_EQ(page.dropdown->BlockerCanvas()->SortingLayerName(), "Popup");
    page.dropdown->Hide();  // as a choice or the blocker does
    // The look is checked one frame after Hide, whereas the first test checks it directly after
    // Close.
    page.frames.Frame();
    EXPECT_EQ(page.bg->color, (platform::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace scrivora
