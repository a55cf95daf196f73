// Texts that size their rectangles, and the label post-processing after localisation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/LocalisationTestSupport.h"
#include "platform/ui/tests/UiFixture.h"
#include "ui/text/LocalizeStringEvent.h"
#include "ui/text/TextFittingLayouts.h"
#include "ui/text/TextPostProcessing.h"

namespace scrivora {
namespace {

using namespace platform;

class TextFittingTest : public platform::testing::UiFixture {
protected:
    // A label whose preferred width is 10 per character (headless measurer, size 20).
    Label* MakeLabel(RectTransform& parent, const std::string& text, Vector2 size = {100, 30}) {
        RectTransform& rt = scene.Make("label", parent, size);
        auto* label = rt.Object().AddComponent<Label>();
        label->SetFontSize(20);
        label->SetText(text);
        return label;
    }
    static float Width(Label* l) { return RectTransform::Of(l->Object()).SizeDelta().x; }
    TextChangeRouter texts;
};

TEST_F(TextFittingTest, WeightedRowGivesShortTextsWhatTheyNeed) {
    RectTransform& row = scene.Make("row", *canvas, {400, 30});
    Label* a = MakeLabel(row, std::string(6, 'a'));
    Label* b = MakeLabel(row, std::string(15, 'b'));
    Label* c = MakeLabel(row, std::string(12, 'c'));
    auto* weighted = row.Object().AddComponent<WeightedHorizontalTextsCSF>(texts);
    weighted->SetEnabled(false);
    // The weights add up to 4, so the 400 wide row gives 100 per unit. Text a leaves 40 unused and
    // c leaves 80; together they are the 120 that b may add to its own 100.
    weighted->WeightedRichTexts = {{Handle<Label>(a), 1}, {Handle<Label>(b), 1}, {Handle<Label>(c), 2}};
    // Enabling lays the row out at once: the widths are checked without a frame in between.
    weighted->SetEnabled(true);
    // Shares 100, 100, 200: a and c fit (60, 120), b gets 100 + 120 and takes 150.
    EXPECT_FLOAT_EQ(Width(a), 60);
    EXPECT_FLOAT_EQ(Width(b), 150);
    EXPECT_FLOAT_EQ(Width(c), 120);

    // Unchanged texts: nothing; a change of the row's size lays it out again.
    RectTransform::Of(a->Object()).SetSizeDelta({1, 30});
    // The width of 1 is a marker. A layout pass would put it back to 60, so finding it still there
    // proves that the call did nothing.
    weighted->Recalulate();
    EXPECT_FLOAT_EQ(Width(a), 1);
    scene.Frame();  // starts it and notes the size
    // The shares become 25, 25 and 50, all below the needed 60, 150 and 120, so no unused width is
    // left to hand on.
    row.SetSizeDelta({100, 30});
    scene.Frame();
    // Nothing fits in 100: every text gets its weighted share.
    EXPECT_FLOAT_EQ(Width(a), 25);
    EXPECT_FLOAT_EQ(Width(b), 25);
    EXPECT_FLOAT_EQ(Width(c), 50);

    // Its own text changing lays it out; another label's change does not.
    Label* stranger = MakeLabel(*canvas, "x");
    row.SetSizeDelta({400, 30});
    scene.Frame();
    RectTransform::Of(a->Object()).SetSizeDelta({1, 30});
    stranger->SetText("yy");
    EXPECT_FLOAT_EQ(Width(a), 1);
    // The router reports the change synchronously, so the row is laid out inside SetText and a
    // gets 5 * 10 = 50 without a frame.
    a->SetText(std::string(5, 'a'));
    EXPECT_FLOAT_EQ(Width(a), 50);
}

TEST_F(TextFittingTest, FitterLimitsAndTextScaleSnapping) {
    Label* label = MakeLabel(*canvas, std::string(30, 'x'));
    auto* fitter = label->Object().AddComponent<RichTextContentSizeFitter>();
    fitter->SetLayoutHorizontal();
    EXPECT_FLOAT_EQ(Width(label), 300);  // no limit
    fitter->SetNewMax(120, 0);
    fitter->SetLayoutHorizontal();
    EXPECT_FLOAT_EQ(Width(label), 120);
    Label* one = MakeLabel(*canvas, "x", {100, 5});
    one->SetFontSize(10);
    auto* minY = one->Object().AddComponent<RichTextContentSizeFitter>();
    // No minimum height is set here, so the 25 expected below is the component's own default; the
    // rectangle starts at 5.
    minY->UseMinY = true;
    minY->SetLayoutVertical();
    EXPECT_FLOAT_EQ(RectTransform::Of(one->Object()).SizeDelta().y, 25);

    RectTransform& frame = scene.Make("frame", *canvas, {0, 40});
    auto* useScale = frame.Object().AddComponent<UseTextScale>();
    useScale->TargetText = Handle<Label>(label);
    useScale->SnapWidth = true;
    useScale->SnapValues = {10, 0};
    // Width 20 is already a multiple of 10 and still becomes 30: in these cases the snapped width
    // ends up strictly above the text width. The height stays 40, as just SnapWidth is on.
    for (auto [textWidth, expected] : std::vector<std::pair<float, float>>{{25, 30}, {20, 30}, {21, 30}}) {
        RectTransform::Of(label->Object()).SetSizeDelta({textWidth, 30});
        useScale->UpdateSize();
        EXPECT_FLOAT_EQ(frame.SizeDelta().x, expected) << textWidth;
        EXPECT_FLOAT_EQ(frame.SizeDelta().y, 40);
    }
}

TEST_F(TextFittingTest, AlignmentByWrappingAppliesAtTheAutoSizeMinimum) {
    using HA = HorizontalAlignment;
    struct Case {
        std::string text;
        Vector2 size;
        HA expected;
    };
    // A height of 21 holds the auto-sized font at its minimum of 18, the state in which the
    // alignment is replaced; 400 x 400 leaves room for a larger font.
    const std::vector<Case> cases = {
        {"short", {400, 400}, HA::Right},                                    // font above its minimum: unchanged
        {"short", {400, 21}, HA::Left},                                      // at the minimum, one line
        {"a longer text that needs two lines here", {120, 21}, HA::Center},  // at the minimum, wrapping
    };
    for (const auto& c : cases) {
        Label* label = MakeLabel(*canvas, c.text, c.size);
        auto& s = label->EditSettings();
        s.autoSize = true;
        s.fontSizeMin = 18;
        s.fontSizeMax = 72;
        // Right differs from both replacement values, so an untouched label can be told from one
        // aligned for wrapping or for a single line.
        s.horizontal = HA::Right;
        auto* byWrap = label->Object().AddComponent<ChangeTextAlignmentByWrapping>(texts);
        byWrap->targetText = Handle<Label>(label);
        byWrap->alignmentOptionsNoWrap.horizontal = HA::Left;
        byWrap->alignmentOptionsWrap.horizontal = HA::Center;
        scene.Frame();  // the check scheduled at enable time
        EXPECT_EQ(label->Settings().horizontal, c.expected) << c.text << " used " << label->FontSizeUsed();
        scene.Frame();
        scene.Frame();
        EXPECT_TRUE(label->Enabled());  // flipped, and on again
        label->Object().SetActive(false);
    }
}

TEST_F(TextFittingTest, PostProcessingAfterLocalisation) {
    scrivora::testing::LocalisationRig rig;
    rig.tables.SetTable("en", "UIKeys", {{"UIKey.Chat", "Chat"}, {"UIKey.Mo3", "March"}});
    rig.tables.SetTable("de", "UIKeys", {{"UIKey.Chat", "Plaudern"}, {"UIKey.Mo3", "Maerz"}});
    Label* label = MakeLabel(*canvas, "");
    auto* locEvent = label->Object().AddComponent<LocalizeStringEvent>(*rig.loc);
    locEvent->SetEnabled(false);
    locEvent->StringReference = {"UIKeys", "UIKey.Chat"};
    locEvent->Target = Handle<Label>(label);
    locEvent->SetEnabled(true);
    auto* add = label->Object().AddComponent<AddLocAfterLoc>();
    add->SetEnabled(false);
    add->Text = Handle<Label>(label);
    add->LocEvent = Handle<LocalizeStringEvent>(locEvent);
    add->PostFix = {"UIKeys", "UIKey.Mo3"};
    // The label already reads Chat here, so enabling has to append the postfix itself. The joining
    // space comes from the component, not from the table entries.
    add->SetEnabled(true);
    EXPECT_EQ(label->Text(), "Chat March");
    // On a language change both parts are looked up anew, and the postfix must follow the new text
    // just once.
    rig.loc->SetLanguage(Language::German);
    EXPECT_EQ(label->Text(), "Plaudern Maerz");

    // Opening size tags get 28 whether they held 40 or 12, while closing tags and plain text pass
    // through unchanged.
    EXPECT_EQ(ChangeFontSizeInLocalisation::RewriteSizeTags("<size=40>Big</size> and <size=12>small</size>", 28),
              "<size=28>Big</size> and <size=28>small</size>");
    EXPECT_EQ(ChangeFontSizeInLocalisation::RewriteSizeTags("no tags", 28), "no tags");

    TextPostProcessorAddPostfix* postfix = label->Object().AddComponent<TextPostProcessorAddPostfix>();
    EXPECT_EQ(postfix->ProcessText("text"), "text");
    postfix->Postfix = " %";
    EXPECT_EQ(postfix->ProcessText("50"), "50 %");
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST(TextChangeRouterTest, CallsOnlyTheChangedLabelsLiveListeners) {
    platform::testing::UiTestScene scene;
    auto& a = *scene.Make("a", nullptr, {10, 10}).Object().AddComponent<platform::Label>();
    auto& b = *scene.Make("b", nullptr, {10, 10}).Object().AddComponent<platform::Label>();
    TextChangeRouter router;
    int aCalls = 0, bCalls = 0;
    // Declared before first, because that listener's lambda resets it; it is filled in afterwards.
    // The registrations also come after router, so they are destroyed before it.
    TextChangeRouter::Registration second;
    auto first = router.Listen(&a, [&] {
        ++aCalls;
        second.Reset();  // removing another listener while dispatching
    });
    second = router.Listen(&a, [&] { ++aCalls; });
    auto onB = router.Listen(&b, [&] { ++bCalls; });
    a.SetText("x");
    // The first listener runs, counts 1 and removes the second before its turn, so the second is
    // not called although it was registered when the dispatch began.
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
    first.Reset();
    a.SetText("y");
    // Both listeners on a are gone, so the count stays 1 and the one left in the router is onB.
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(router.ListenerCount(), 1u);
}

}  // namespace
}  // namespace scrivora
