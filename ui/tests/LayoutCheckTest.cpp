// The layout check finds each kind of unreadable screen it is meant to catch, and passes
// a screen laid out well.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "testsupport/ui/LayoutCheck.h"
#include "ui/tests/KitFixture.h"

namespace scrivora::testing {
namespace {

// Builds small canvases of buttons, captions and panels, runs the layout check on them for an 800
// by 600 screen and compares its findings as text. The rig's helpers place widgets under the root
// canvas, and Kinds runs one frame before asking for the faults, so a test must place its widgets
// first. Findings that LayoutAllowed accepts are dropped, and the rest become "kind widget other"
// strings. The tests cover a clean screen, one planted fault at a time, and a panel on a second
// canvas that leaves part of the menu showing.
struct LayoutCheckRig : KitFixture {
    platform::SceneObject* root = nullptr;
    LayoutCheckRig() { root = &Canvas(); }

    // A button with its caption filling it; returns the caption.
    platform::Label& ButtonAt(const std::string& name, platform::Rect r, const std::string& caption = "Play") {
        platform::Image& image = ImageAt(name, *root, r);
        auto* button = image.Object().AddComponent<platform::Button>();
        button->targetGraphic = platform::Handle<platform::Graphic>(&image);
        return LabelIn(image.Object(), caption);
    }
    platform::Label& LabelIn(platform::SceneObject& parent, const std::string& text) {
        auto& object = Make("Caption", &parent);
        auto& rt = platform::RectTransform::Of(object);
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        auto* label = object.AddComponent<platform::Label>();
        // The caption spans the whole button, so it must not take pointer hits; the image beneath
        // stays the hit area.
        label->raycastTarget = false;
        label->SetFontSize(20);
        // Without wrapping a long caption stays on one line and runs out sideways, which the
        // overflow case relies on; the broken-word case turns wrapping back on.
        label->EditSettings().wrapping = false;
        label->SetText(text);
        return *label;
    }
    std::vector<std::string> Kinds() {
        // The frame lets the toolkit lay out the new widgets before they are measured.
        Frame();
        std::vector<std::string> kinds;
        for (const auto& f : testsupport::FindLayoutFaults(800, 600))
            if (!testsupport::LayoutAllowed(f)) kinds.push_back(f.kind + " " + f.widget + " " + f.other);
        return kinds;
    }
};

TEST(LayoutCheck, AWellLaidOutScreenHasNoFinding) {
    LayoutCheckRig rig;
    rig.ButtonAt("Host", {100, 100, 200, 60});
    rig.ButtonAt("Join", {320, 100, 200, 60});
    // Ends exactly on the screen corner, 740 + 60 = 800 and 540 + 60 = 600, so touching the edge
    // must not count as off-screen.
    rig.ButtonAt("Corner", {740, 540, 60, 60}, "X");
    EXPECT_TRUE(rig.Kinds().empty());
}

TEST(LayoutCheck, FindsEachPlantedFault) {
    struct Case {
        const char* what;
        std::function<void(LayoutCheckRig&)> plant;
        // Widget and other are joined by a space, so a fault with no second widget leaves a
        // trailing space here that has to stay.
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"two buttons overlapping",
         [](LayoutCheckRig& r) {
             r.ButtonAt("Host", {100, 100, 200, 60});
             // Join starts at x 250 while Host reaches 300, so they share a strip 50 wide.
             r.ButtonAt("Join", {250, 120, 200, 60});
         },
         "overlap canvas/Host canvas/Join"},
        {"a button off the screen",
         [](LayoutCheckRig& r) {
             // Runs from 760 to 960 on a screen 800 wide.
             r.ButtonAt("Quit", {760, 100, 200, 60});
         },
         "off-screen canvas/Quit "},
        {"a caption wider than its button",
         [](LayoutCheckRig& r) {
             r.ButtonAt("Redeem", {100, 100, 80, 40}, "Redeem coupon now");
         },
         "overflow canvas/Redeem/Caption "},
        {"a word broken across lines",
         [](LayoutCheckRig& r) {
             // One word with no space in it, so at a width of 60 wrapping can only split it inside
             // the word.
             r.ButtonAt("Fill", {100, 100, 60, 80}, "Background").EditSettings().wrapping = true;
         },
         "broken-word canvas/Fill/Caption "},
        {"a caption wider than the button it lies on",
         [](LayoutCheckRig& r) {
             platform::Label& caption = r.ButtonAt("Redeem", {100, 100, 80, 40}, "Redeem coupon");
             // Widens the stretched caption to 80 + 100 = 180, so the text is measured against a
             // box larger than the button and the finding is a spill, not an overflow.
             platform::RectTransform::Of(caption.Object()).SetSizeDelta({100, 0});
         },
         "spill canvas/Redeem/Caption "},
        {"a raw text key",
         [](LayoutCheckRig& r) {
             // The button is wide enough for the text, so the key is the one fault found.
             r.ButtonAt("Drew", {100, 100, 300, 40}, "UIKey.ChainDrew");
         },
         "raw-key canvas/Drew/Caption "},
        {"an accolade key",
         [](LayoutCheckRig& r) {
             r.ButtonAt("Card", {100, 100, 600, 40}, "Acco.Draw_Rainbow.Title");
         },
         "raw-key canvas/Card/Caption "},
        {"a button without its word",
         [](LayoutCheckRig& r) {
             r.ButtonAt("Blank", {100, 100, 200, 60}, "");
         },
         "empty canvas/Blank/Caption "},
        {"a button half under a panel",
         [](LayoutCheckRig& r) {
             r.ButtonAt("Hidden", {100, 100, 200, 60});
             // Covers x 150 to 300 of a button spanning 100 to 300, and its full height. It is a
             // plain image without a button, and the finding is "hidden", not "overlap".
             r.ImageAt("Card", *r.root, {150, 80, 200, 100});
         },
         "hidden canvas/Hidden canvas/Card"},
    };
    for (const auto& c : cases) {
        // A new rig for every case keeps the widgets of one from causing findings in the next.
        LayoutCheckRig rig;
        c.plant(rig);
        const auto kinds = rig.Kinds();
        // Exactly one finding is required, so a planted fault must not set off a second kind as
        // well. The assertion also guards front() below, which needs a non-empty list.
        ASSERT_EQ(kinds.size(), 1u) << c.what << (kinds.empty() ? "" : ": " + kinds.front());
        EXPECT_EQ(kinds.front(), c.expected) << c.what;
    }
}

TEST(LayoutCheck, AModalPanelMustCoverTheScreenBelow) {
    LayoutCheckRig rig;
    rig.ButtonAt("Badge", {600, 500, 150, 60});
    rig.ButtonAt("Play", {100, 100, 150, 60});
    // The settings: its own canvas drawn above, its panel over most but not all of the menu.
    auto& settings = rig.Make("settings");
    settings.AddComponent<platform::Canvas>()->UpdateRootRect();
    auto* canvas = settings.GetComponent<platform::Canvas>();
    // The sorting order takes effect for this canvas through the override, which puts the panel
    // above the menu.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(5);
    // Spans x 0 to 560: Play, at 100 to 250, is fully covered and gives no finding, while Badge,
    // from 600 on, stays in view beside the panel and is reported.
    rig.ImageAt("Panel", settings, {0, 0, 560, 600});
    const auto kinds = rig.Kinds();
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds.front(), "modal canvas/Badge settings/Panel");
}

}  // namespace
}  // namespace scrivora::testing
