// The moderated text and drawing elements over the client's moderation manager: masking,
// acceptance spreading to every element with the same content, line-object identity,
// re-block with the decency verdict, and the phone rules.
#include <gtest/gtest.h>

#include "match/moderation/DrawingKey.h"
#include "match/moderation/tests/ModerationFixture.h"

namespace scrivora::moderation_test {
namespace {

using ModeratedText = ModerationFixture;
using ModeratedDrawing = ModerationFixture;

// Equality here ignores letter case and a trailing blank: "Cat", "cat " and "CAT" count as one
// text, while "Dog" needs its own acceptance.
TEST_F(ModeratedText, AcceptingOneTextReleasesEveryEqualTextAndBlanksNeverBlock) {
    StartManager();
    TextView a = MakeText("A"), b = MakeText("B"), other = MakeText("Other"), blank = MakeText("Blank");
    a.element->SetText("Cat");
    b.element->SetText("cat ");
    other.element->SetText("Dog");
    blank.element->SetText("  ");
    EXPECT_EQ(a.label->Text(), "***");
    // The mask is as long as the raw text, trailing blank included, so "cat " gives four stars
    // although it matches the three-letter "Cat".
    EXPECT_EQ(b.label->Text(), "****");
    EXPECT_TRUE(a.element->IsBlocked());
    EXPECT_FALSE(blank.element->IsBlocked());
    EXPECT_EQ(blank.label->Text(), "  ");

    // Accepting through b, whose spelling differs from a's, shows that the release goes by the
    // matched text; each label then gets back its own spelling, not the accepted one.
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
    // Three UTF-8 bytes but two UTF-16 units. With the emoji below (four bytes, one code point,
    // two units), counting bytes would give 3 and 4 stars and counting code points 2 and 1; only
    // UTF-16 units give 2 and 2.
    EXPECT_EQ(ConModText::GetObfuscated("h\xC3\xA9"), "**");         // e-acute: one unit
    EXPECT_EQ(ConModText::GetObfuscated("\xF0\x9F\x98\x80"), "**");  // an emoji: two units
    StartManager();
    match.Safety().ModerateTexts.SetValue(false);
    TextView t = MakeText("T");
    // Rich text has to be off even for a text that is shown unmasked, otherwise the label would
    // interpret a player's tags instead of printing them.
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
    // The null entry stays in the list for the block and for the release, so both recolour passes
    // have to get past it.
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
    auto* element = rt.Object().AddComponent<ConModTextImage>();
    element->TargetText = label;
    auto irregular = std::make_shared<platform::Sprite>(), normal = std::make_shared<platform::Sprite>();
    element->RespriteTargets = {{image, irregular, normal}};
    element->SetText("rude");
    EXPECT_EQ(image->GetSprite(), irregular);
    // Accepted directly at the manager while the element still holds "rude", so the sprite can
    // only come back through the next SetText, not through UnblockText.
    manager->GreenLightString("fine");
    element->SetText("fine");  // shown unmasked: the normal sprite again
    EXPECT_FALSE(element->IsBlocked());
    EXPECT_EQ(image->GetSprite(), normal);
    // "rude" itself was never accepted, so it blocks again; this covers the second way back to the
    // normal sprite, the element's own release.
    element->SetText("rude");
    element->UnblockText();
    EXPECT_EQ(image->GetSprite(), normal);
}

TEST_F(ModeratedText, WithoutAManagerABlockedTextStaysBlocked) {
    // No manager is started in this test, so moderation is switched on by hand.
    match.Safety().ModerateContent.SetValue(true);
    TextView t = MakeText("T");
    t.element->SetText("Cat");
    t.element->UnblockText();
    EXPECT_FALSE(t.element->IsBlocked());  // shown, but nothing was greenlit
    // Setting the same text again is the proof: had the release been recorded as an acceptance,
    // this call would show it unmasked.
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
    // Copying the vector copies each line, and a copied line gets a new ObjectId. Equality
    // compares content and leaves the id out, so the two drawings are equal and yet the copy is
    // not covered by the acceptance.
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
    // Both elements are given the same line objects, so they share one key; b is never released
    // directly below.
    b.element->SetLines(drawing);
    ASSERT_TRUE(b.element->IsBlocked());
    a.element->UnblockDrawing();
    EXPECT_FALSE(b.element->IsBlocked());
    EXPECT_TRUE(b.lines->ActiveSelf());
}

TEST_F(ModeratedDrawing, LineIdentityIsNeverReused) {
    std::uint64_t firstId = 0;
    {
        // The scope ends this line's life before the next is built, so an identity taken from the
        // address could repeat here.
        LineInformation line;
        firstId = line.ObjectId.Value();
    }
    LineInformation next;  // may well take the freed line's storage
    EXPECT_NE(next.ObjectId.Value(), firstId);
    LineInformation copy = next;
    EXPECT_NE(copy.ObjectId.Value(), next.ObjectId.Value());
    EXPECT_EQ(copy, next);
    const std::uint64_t moved = copy.ObjectId.Value();
    // A move hands the id to the target and leaves the source with a different one, so a line that
    // is moved rather than copied keeps its part in its drawing's identity.
    LineInformation target = std::move(copy);
    EXPECT_EQ(target.ObjectId.Value(), moved);
    EXPECT_NE(copy.ObjectId.Value(), moved);  // NOLINT: the emptied source is another object
}

TEST_F(ModeratedDrawing, AGrownAcceptedDrawingIsJudgedAndBlockedAgainWhenNotDecent) {
    bool decent = true;
    int judged = 0;
    match.Safety().isCapableOfOnnx = [] { return true; };
    // Captures by reference, so flipping `decent` later changes the verdict and `judged` counts
    // the calls.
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
    // Acceptance sets this flag, which lets the next, grown drawing reach the judge instead of
    // being blocked at once as an unknown one.
    EXPECT_TRUE(d.element->SkipAutoBlockOnNextUpdate());

    lines.emplace_back();
    d.element->SetLines(lines);  // judged decent: stays shown and is greenlit
    // One call in total: neither the first SetLines nor the acceptance asked for a verdict, only
    // the growth from two to three lines did.
    EXPECT_EQ(judged, 1);
    EXPECT_FALSE(d.element->IsBlocked());
    EXPECT_TRUE(manager->IsImageGreenlit(&lines));

    decent = false;
    lines.emplace_back();
    d.element->SetLines(lines);
    EXPECT_EQ(judged, 2);
    EXPECT_TRUE(d.element->IsBlocked());
    EXPECT_FALSE(d.lines->ActiveSelf());
    // The refusal also withdraws the flag, so the earlier acceptance no longer carries over to
    // later updates.
    EXPECT_FALSE(d.element->SkipAutoBlockOnNextUpdate());
}

// Counterpart of the previous test with no decency check installed: growth after an acceptance
// passes without a verdict, and blocking again is left to an explicit ReblockDrawing.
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
    // The reblock control goes with the shown state: it is hidden again once the drawing is
    // blocked.
    EXPECT_FALSE(d.reblock->ActiveSelf());
}

TEST_F(ModeratedDrawing, OnAPhoneNothingBlocksAndTheManagerOnlyPublishesItself) {
    StartManager(/*mobile=*/true);
    EXPECT_EQ(ContentModerationManager::Instance(), manager);
    TextView t = MakeText("T");
    t.element->SetText("Cat");
    EXPECT_FALSE(t.element->IsBlocked());
    DrawingView d = MakeDrawing("D");
    d.element->SetLines(Strokes(2));
    EXPECT_FALSE(d.element->IsBlocked());
    // Switched off by hand first, so that a Disable(true) which did act and showed the lines would
    // be noticed.
    d.lines->SetActive(false);
    d.element->Disable(true);  // does nothing on a phone
    EXPECT_FALSE(d.lines->ActiveSelf());
    // The request for edit mode is made on the running manager and has to leave it inactive.
    manager->ActivateEdit();
    EXPECT_FALSE(manager->EditActive());
}

}  // namespace
}  // namespace scrivora::moderation_test
