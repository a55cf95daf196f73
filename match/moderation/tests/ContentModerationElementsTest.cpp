// The moderated text and drawing elements over the client's moderation manager: masking,
// acceptance spreading to every element with the same content, line-object identity,
// re-block with the decency verdict, drawings handed over stroke by stroke against the
// whole drawing, and the phone rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>

#include "match/moderation/DrawingKey.h"
#include "match/moderation/ModerationStore.h"
#include "match/moderation/tests/ModerationFixture.h"

namespace scrivora::moderation_test {
namespace {

using ModeratedText = ModerationFixture;
using ModeratedDrawing = ModerationFixture;

TEST_F(ModeratedText, AcceptingOneTextReleasesEveryEqualTextAndBlanksNeverBlock) {
    StartManager();
    TextView a = MakeText("A"), b = MakeText("B"), other = MakeText("Other"), blank = MakeText("Blank");
    a.element->SetText("Cat");
    b.element->SetText("cat ");
    other.element->SetText("Dog");
    blank.element->SetText("  ");
    EXPECT_EQ(a.label->Text(), "***");
    EXPECT_EQ(b.label->Text(), "****");
    EXPECT_TRUE(a.element->IsBlocked());
    EXPECT_FALSE(blank.element->IsBlocked());
    EXPECT_EQ(blank.label->Text(), "  ");

    b.element->UnblockText();
    EXPECT_FALSE(a.element->IsBlocked());
    EXPECT_EQ(a.label->Text(), "Cat");
    EXPECT_EQ(b.label->Text(), "cat ");
    EXPECT_TRUE(other.element->IsBlocked());
    // A later element with an equal text is not masked at all.
    TextView later = MakeText("Later");
    later.element->SetText("CAT");
    EXPECT_FALSE(later.element->IsBlocked());
}

TEST_F(ModeratedText, MaskCountsUtf16UnitsAndMarkupStaysPlain) {
    EXPECT_EQ(ConModText::GetObfuscated(""), "");
    EXPECT_EQ(ConModText::GetObfuscated("h\xC3\xA9"), "**");         // e-acute: one unit
    EXPECT_EQ(ConModText::GetObfuscated("\xF0\x9F\x98\x80"), "**");  // an emoji: two units
    StartManager();
    match.Safety().ModerateTexts.SetValue(false);
    TextView t = MakeText("T");
    t.element->SetText("<b>hi</b>");
    EXPECT_FALSE(t.element->IsBlocked());
    EXPECT_EQ(t.label->Text(), "<b>hi</b>");
    EXPECT_FALSE(t.label->RichTextEnabled());
}

TEST_F(ModeratedText, RecolourTargetsFollowTheBlockAndAMissingGraphicIsSkipped) {
    StartManager();
    TextView t = MakeText("T");
    auto* tint = scene.Make("Tint", nullptr, {10, 10}).Object().AddComponent<platform::Image>();
    const platform::Color irregular{1, 0, 0, 1}, normal{0, 0, 1, 1};
    t.element->RecolorTargets = {{tint, irregular, normal}, {nullptr, irregular, normal}};
    t.element->SetText("rude");
    EXPECT_EQ(tint->color, irregular);
    t.element->UnblockText();
    EXPECT_EQ(tint->color, normal);
}

TEST_F(ModeratedText, TheImageVariantSwapsSpritesAndRestoresThemWhenAnAcceptedTextComes) {
    StartManager();
    auto& rt = scene.Make("Img", nullptr, {100, 20});
    auto* label = rt.Object().AddComponent<platform::Label>();
    auto* image = scene.Make("Icon", nullptr, {10, 10}).Object().AddComponent<platform::Image>();
    auto* element = rt.Object().AddComponent<ConModTextImage>(match);
    element->TargetText = label;
    auto irregular = std::make_shared<platform::Sprite>(), normal = std::make_shared<platform::Sprite>();
    element->RespriteTargets = {{image, irregular, normal}};
    element->SetText("rude");
    EXPECT_EQ(image->GetSprite(), irregular);
    manager->GreenLightString("fine");
    element->SetText("fine");  // shown unmasked: the normal sprite again
    EXPECT_FALSE(element->IsBlocked());
    EXPECT_EQ(image->GetSprite(), normal);
    element->SetText("rude");
    element->UnblockText();
    EXPECT_EQ(image->GetSprite(), normal);
}

TEST_F(ModeratedText, WithoutAManagerABlockedTextStaysBlocked) {
    match.Safety().ModerateContent.SetValue(true);
    TextView t = MakeText("T");
    t.element->SetText("Cat");
    t.element->UnblockText();
    EXPECT_FALSE(t.element->IsBlocked());  // shown, but nothing was greenlit
    t.element->SetText("Cat");
    EXPECT_TRUE(t.element->IsBlocked());
}

TEST_F(ModeratedDrawing, AcceptedLineObjectsShowOnAnotherScreenButACopyIsBlocked) {
    StartManager();
    const std::vector<LineInformation> drawing = Strokes(3);
    DrawingView first = MakeDrawing("First"), second = MakeDrawing("Second"), copy = MakeDrawing("Copy");
    first.element->SetLines(drawing);
    EXPECT_TRUE(first.element->IsBlocked());
    EXPECT_FALSE(first.lines->ActiveSelf());
    EXPECT_TRUE(first.sign->Object().ActiveSelf());

    first.element->UnblockDrawing();
    EXPECT_FALSE(first.element->IsBlocked());
    EXPECT_TRUE(first.lines->ActiveSelf());
    EXPECT_FALSE(first.sign->Object().ActiveSelf());

    second.element->SetLines(drawing);
    EXPECT_FALSE(second.element->IsBlocked());
    const std::vector<LineInformation> sameContent = drawing;
    ASSERT_EQ(sameContent, drawing);
    copy.element->SetLines(sameContent);
    EXPECT_TRUE(copy.element->IsBlocked());

    // A drawing that gains a line is another drawing.
    std::vector<LineInformation> grown = Strokes(3);
    const std::int32_t before = DrawingKey(grown);
    grown.emplace_back();
    EXPECT_NE(DrawingKey(grown), before);
}

TEST_F(ModeratedDrawing, ABlockedElementIsReleasedWhenItsDrawingIsAcceptedElsewhere) {
    StartManager();
    const std::vector<LineInformation> drawing = Strokes(2);
    DrawingView a = MakeDrawing("A"), b = MakeDrawing("B");
    a.element->SetLines(drawing);
    b.element->SetLines(drawing);
    ASSERT_TRUE(b.element->IsBlocked());
    a.element->UnblockDrawing();
    EXPECT_FALSE(b.element->IsBlocked());
    EXPECT_TRUE(b.lines->ActiveSelf());
}

TEST_F(ModeratedDrawing, LineIdentityIsNeverReused) {
    std::uint64_t firstId = 0;
    {
        LineInformation line;
        firstId = line.ObjectId.Value();
    }
    LineInformation next;  // may well take the freed line's storage
    EXPECT_NE(next.ObjectId.Value(), firstId);
    LineInformation copy = next;
    EXPECT_NE(copy.ObjectId.Value(), next.ObjectId.Value());
    EXPECT_EQ(copy, next);
    const std::uint64_t moved = copy.ObjectId.Value();
    LineInformation target = std::move(copy);
    EXPECT_EQ(target.ObjectId.Value(), moved);
    EXPECT_NE(copy.ObjectId.Value(), moved);  // NOLINT: the emptied source is another object
}

TEST_F(ModeratedDrawing, AGrownAcceptedDrawingIsJudgedAndBlockedAgainWhenNotDecent) {
    bool decent = true;
    int judged = 0;
    match.Safety().isCapableOfOnnx = [] { return true; };
    match.Moderation().decencyCheck = [&](const std::vector<LineInformation>&) {
        ++judged;
        return decent;
    };
    StartManager();
    DrawingView d = MakeDrawing("Stream", /*enableReblock=*/true);
    std::vector<LineInformation> lines = Strokes(2);
    d.element->SetLines(lines);
    d.element->UnblockDrawing();
    EXPECT_TRUE(d.reblock->ActiveSelf());
    EXPECT_TRUE(d.element->SkipAutoBlockOnNextUpdate());

    lines.emplace_back();
    d.element->SetLines(lines);  // judged decent: stays shown and is greenlit
    EXPECT_EQ(judged, 1);
    EXPECT_FALSE(d.element->IsBlocked());
    EXPECT_TRUE(manager->IsImageGreenlit(&lines));

    decent = false;
    lines.emplace_back();
    d.element->SetLines(lines);
    EXPECT_EQ(judged, 2);
    EXPECT_TRUE(d.element->IsBlocked());
    EXPECT_FALSE(d.lines->ActiveSelf());
    EXPECT_FALSE(d.element->SkipAutoBlockOnNextUpdate());
}

TEST_F(ModeratedDrawing, WithoutTheDecencyModelAGrownAcceptedDrawingStaysShown) {
    StartManager();
    DrawingView d = MakeDrawing("Stream", /*enableReblock=*/true);
    std::vector<LineInformation> lines = Strokes(2);
    d.element->SetLines(lines);
    d.element->UnblockDrawing();
    lines.emplace_back();
    d.element->SetLines(lines);
    EXPECT_FALSE(d.element->IsBlocked());
    EXPECT_TRUE(d.reblock->ActiveSelf());

    d.element->ReblockDrawing();
    EXPECT_TRUE(d.element->IsBlocked());
    EXPECT_FALSE(d.reblock->ActiveSelf());
}

TEST(DrawingKeyBuilder, ExtendedLineByLineItGivesTheKeyOfTheWholeDrawing) {
    for (const int count : {1, 2, 7, 31, 500}) {
        const std::vector<LineInformation> drawing = Strokes(count);
        DrawingKeyBuilder oneByOne;
        for (const LineInformation& line : drawing) oneByOne.Add(line);
        EXPECT_EQ(oneByOne.Value(), DrawingKey(drawing)) << count;
        // Split anywhere: the first part, then the rest.
        DrawingKeyBuilder split;
        const std::span<const LineInformation> all(drawing);
        split.Add(all.first(all.size() / 2));
        split.Add(all.subspan(all.size() / 2));
        EXPECT_EQ(split.Value(), DrawingKey(drawing)) << count;
        EXPECT_EQ(split.Count(), drawing.size());
    }
}

// A decency judge that keeps its state (a running verdict: indecent once a red stroke
// came) and records what it was fed; the whole-drawing check applies the same rule.
constexpr std::int32_t kRude = 0xFF0000;
struct RecordingJudge final : DecencyJudge {
    std::vector<std::size_t>* appended;
    int* restarts;
    bool decent = true;
    RecordingJudge(std::vector<std::size_t>* a, int* r) : appended(a), restarts(r) {}
    void Take(std::span<const LineInformation> lines) {
        for (const LineInformation& line : lines) decent = decent && line.Color != kRude;
    }
    void Restart(std::span<const LineInformation> lines) override {
        ++*restarts;
        decent = true;
        Take(lines);
    }
    void Append(std::span<const LineInformation> lines) override {
        appended->push_back(lines.size());
        Take(lines);
    }
    bool Decent() override { return decent; }
};

bool WholeDrawingDecent(const std::vector<LineInformation>& lines) {
    return std::none_of(lines.begin(), lines.end(), [](const LineInformation& l) { return l.Color == kRude; });
}

// One cover handed each new stroke (AddLines, SetLines after an undo or a clear), one
// handed the whole drawing at every step (SetLines), both accepted at the start so the
// decency judge decides: after every step they hold the same lines under the same key
// (the key of the caller's lines) and agree on blocking, and the appending cover's judge
// was fed each stroke once. Steps: a stroke, a red (indecent) stroke, undo, clear.
TEST_F(ModeratedDrawing, AppendingStrokesGivesTheKeyAndVerdictOfSettingTheWholeDrawing) {
    struct Case {
        const char* steps;
        bool blockedAtEnd;
    };
    const Case cases[] = {
        {"aaaaa", false},  {"aaauaa", false}, {"aaacaa", false}, {"aaraa", true},  // blocked stays blocked
        {"aaruaa", false},  // the undo brings back lines accepted before: shown and judged again
        {"aaauuar", true}, {"aacr", true},    {"raa", true},
    };
    match.Safety().isCapableOfOnnx = [] { return true; };
    std::vector<std::size_t> appended;
    int restarts = 0;
    match.Moderation().decencyJudge = [&] { return std::make_unique<RecordingJudge>(&appended, &restarts); };
    match.Moderation().decencyCheck = WholeDrawingDecent;
    StartManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        DrawingView incremental = MakeDrawing(std::string("Inc") + c.steps, true);
        DrawingView whole = MakeDrawing(std::string("Whole") + c.steps, true);
        std::vector<LineInformation> picture = Strokes(1);
        incremental.element->SetLines(picture);
        whole.element->SetLines(picture);
        incremental.element->UnblockDrawing();
        whole.element->UnblockDrawing();
        appended.clear();
        bool replaceNext = false;
        std::int32_t nextId = 100;
        for (const char* step = c.steps; *step != '\0'; ++step) {
            if (*step == 'u') {
                picture.pop_back();
                replaceNext = true;
            } else if (*step == 'c') {
                picture.clear();
                replaceNext = true;
            } else {
                LineInformation line = Strokes(1).front();
                line.Ident = nextId++;
                line.Color = *step == 'r' ? kRude : 0x000000;
                picture.push_back(std::move(line));
            }
            if (picture.empty()) continue;  // the covers keep what they hold
            if (replaceNext) incremental.element->SetLines(picture);
            else
                incremental.element->AddLines(std::span<const LineInformation>(picture).last(1));
            replaceNext = false;
            whole.element->SetLines(picture);
            EXPECT_EQ(incremental.element->StoredKey(), DrawingKey(picture));
            EXPECT_EQ(whole.element->StoredKey(), DrawingKey(picture));
            EXPECT_EQ(incremental.element->StoredDrawing(), picture);
            EXPECT_EQ(incremental.element->IsBlocked(), whole.element->IsBlocked());
            EXPECT_EQ(incremental.element->IsBlocked(), !incremental.element->SkipAutoBlockOnNextUpdate());
        }
        EXPECT_EQ(incremental.element->IsBlocked(), c.blockedAtEnd);
        EXPECT_EQ(whole.element->IsBlocked(), c.blockedAtEnd);
        for (const std::size_t fed : appended) EXPECT_EQ(fed, 1U);  // only the new stroke
    }
    EXPECT_GT(restarts, 0);
}

TEST_F(ModeratedDrawing, AppendingToNothingSetsAndAcceptedGrowthIsBlockedWithoutReblock) {
    StartManager();
    DrawingView d = MakeDrawing("Grow");
    std::vector<LineInformation> picture = Strokes(2);
    d.element->AddLines(picture);  // nothing held yet: the same as SetLines
    EXPECT_TRUE(d.element->IsBlocked());
    EXPECT_EQ(d.element->StoredKey(), DrawingKey(picture));
    d.element->UnblockDrawing();
    EXPECT_TRUE(manager->IsImageGreenlit(&picture));
    picture.push_back(Strokes(1).front());
    d.element->AddLines(std::span<const LineInformation>(picture).last(1));
    EXPECT_TRUE(d.element->IsBlocked());  // a grown drawing is another drawing
    EXPECT_FALSE(manager->IsImageGreenlit(&picture));
    d.element->AddLines({});
    EXPECT_EQ(d.element->StoredDrawing().size(), 3U);
    // Accepting the grown drawing elsewhere releases this one: the keys agree.
    DrawingView other = MakeDrawing("Other");
    other.element->SetLines(picture);
    other.element->UnblockDrawing();
    EXPECT_FALSE(d.element->IsBlocked());
}

TEST_F(ModeratedDrawing, OnAPhoneNothingBlocksAndTheManagerOnlyPublishesItself) {
    StartManager(/*mobile=*/true);
    EXPECT_EQ(match.Moderation().Manager(), manager);
    TextView t = MakeText("T");
    t.element->SetText("Cat");
    EXPECT_FALSE(t.element->IsBlocked());
    DrawingView d = MakeDrawing("D");
    d.element->SetLines(Strokes(2));
    EXPECT_FALSE(d.element->IsBlocked());
    d.lines->SetActive(false);
    d.element->Disable(true);  // does nothing on a phone
    EXPECT_FALSE(d.lines->ActiveSelf());
    manager->ActivateEdit();
    EXPECT_FALSE(manager->EditActive());
}

}  // namespace
}  // namespace scrivora::moderation_test
