// Tests the label list file format, difficulties, localised texts and prefixes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "app/text/StringTableDatabase.h"
#include "core/StrongRandom.h"
#include "modes/ai/classifier/LabelDictionary.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Blank lines take no index, so the labels are circle 0, star 1, house 2, tree 3, umbrella 4 and
// moon 5. The tests below rely on these numbers, so a line added in the middle shifts their
// expectations.
constexpr const char* kList =
    "circle,easy\n"
    "\n"
    "  \t\n"
    "star, easy \n"
    "house,Easy\n"
    "tree,difficult,extra field\n"
    "umbrella\n"
    "moon,easy,x\n";

// The two tables differ on purpose: tree has no English text, house an empty one, and German lacks
// house, umbrella and moon, so each kind of gap can be asked for.
struct LabelRig {
    explicit LabelRig(RandomByteSource* random = nullptr) : labels{texts, random} {
        // A {prefix:...} block appears in the text only when the prefix is wanted. Doubled braces
        // stand for literal ones, so {{full}} comes out as {full}.
        texts.SetTable("en", LabelDictionary::ML_TABLE_NAME,
                       {{"circle", "{prefix:a |}circle"},
                        {"star", "{prefix:a |}star"},
                        {"house", ""},
                        {"umbrella", "{prefix:an |}umbrella"},
                        {"moon", "the {{full}} {prefix:a |}moon"}});
        texts.SetTable("de", LabelDictionary::ML_TABLE_NAME,
                       {{"circle", "{prefix:ein |}Kreis"}, {"star", ""}, {"tree", "{prefix:ein |}Baum"}});
        labels.Load(kList);
    }
    // Must stay declared before labels, which is constructed from it and reads it on later calls,
    // such as after a change of locale.
    StringTableDatabase texts{{"en", "de"}};
    LabelDictionary labels;
};

TEST(LabelDictionary, ListFileTable) {
    LabelRig rig;
    ASSERT_TRUE(rig.labels.Initialised());
    EXPECT_EQ(rig.labels.LabelCount(), 6);  // blank lines do not count
    const std::vector<std::string> names{"circle", "star", "house", "tree", "umbrella", "moon"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rig.labels.GetLabelByIndex(i), names[static_cast<std::size_t>(i)]);
    // " easy " is easy, "Easy" is not, a third field is ignored, a line without a comma
    // stays in place as a difficult label.
    EXPECT_EQ(rig.labels.EasyLabels(), (std::vector<std::int16_t>{0, 1, 5}));
    EXPECT_EQ(rig.labels.DifficultLabels(), (std::vector<std::int16_t>{2, 3, 4}));
    // 6 is the first index past the end. -1 is what GetIndexByLabel gives for an unknown name, so
    // passing a failed lookup straight on yields an empty text.
    for (int outside : {-1, 6, 100}) {
        EXPECT_EQ(rig.labels.GetLabelByIndex(outside), "");
        EXPECT_EQ(rig.labels.GetLocalisedLabel(outside, true), "");
    }
    EXPECT_EQ(rig.labels.GetIndexByLabel("tree"), 3);
    EXPECT_EQ(rig.labels.GetIndexByLabel("nope"), -1);
    // Loaded once: a second list is ignored.
    rig.labels.Load("other,easy\n");
    EXPECT_EQ(rig.labels.LabelCount(), 6);
}

TEST(LabelDictionary, LocalisedLabelsAndPrefixes) {
    LabelRig rig;
    auto& l = rig.labels;
    EXPECT_EQ(l.GetLocalisedLabel(0, false), "circle");
    EXPECT_EQ(l.GetLocalisedLabel(0, true), "a circle");
    EXPECT_EQ(l.GetPrefix(0), "a ");
    EXPECT_EQ(l.GetPrefix(4), "an ");
    EXPECT_EQ(l.GetPrefix(-3), "a ");  // negative counts as 0
    // The prefix is placed where its block stands, here in mid-text, not put in front of the whole
    // label.
    EXPECT_EQ(l.GetLocalisedLabel(5, true), "the {full} a moon");
    EXPECT_EQ(l.GetLocalisedLabel(2, true), "");   // an empty text
    EXPECT_EQ(l.GetLocalisedLabel(3, false), "");  // no entry in English
    EXPECT_EQ(l.GetPrefix(3), "");
    EXPECT_EQ(l.GetLocalisedLabel(std::string("umbrella")), "umbrella");
    // The overload taking a name gives the text without its prefix, and hands the name itself back
    // when there is no such label.
    EXPECT_EQ(l.GetLocalisedLabel(std::string("dragon")), "dragon");  // untranslated

    ASSERT_TRUE(rig.texts.SelectLocale("de"));
    // The list is not loaded again: the same dictionary follows the selected locale.
    EXPECT_EQ(l.GetLocalisedLabel(0, true), "ein Kreis");
    EXPECT_EQ(l.GetPrefix(0), "ein ");
    EXPECT_EQ(l.GetLocalisedLabel(3, false), "Baum");
    EXPECT_EQ(l.GetLocalisedLabel(1, true), "a star");  // empty in German: English
    EXPECT_EQ(l.GetLocalisedLabel(std::string("circle")), "Kreis");
    // Nothing is asserted on the outcome. The call has to get through labels such as house, which
    // has no usable text in either language.
    l.ValidateLabels();
}

// Fixed random bytes, so that picks are repeatable (a stand-in for the cryptographic source).
class CountingSource final : public RandomByteSource {
public:
    // Only the first byte changes, going up by one per call and wrapping after 255. The span must
    // not be empty, since bytes[0] is written unconditionally.
    bool Fill(std::span<std::uint8_t> bytes, std::string&) override {
        for (auto& b : bytes) b = 0;
        bytes[0] = next_++;
        return true;
    }

private:
    std::uint8_t next_ = 0;
};

TEST(LabelDictionary, PicksSkipExcludedAndIgnoredLabels) {
    CountingSource random;
    LabelRig rig{&random};
    rig.labels.IgnoreLabelList = {1};
    for (int i = 0; i < 20; ++i) {
        // The easy labels are 0, 1 and 5; 0 is excluded by the argument and 1 by IgnoreLabelList,
        // which leaves 5.
        const auto easy = rig.labels.GetEasyLabel({0});
        EXPECT_EQ(easy, 5);
        const auto difficult = rig.labels.GetDifficultLabel({2});
        EXPECT_TRUE(difficult == 3 || difficult == 4) << difficult;
    }
    std::set<std::int16_t> seen;
    // Twenty picks among three labels must reach all of them. With the counting source the
    // sequence is the same on each run, so this cannot fail by chance.
    for (int i = 0; i < 20; ++i) seen.insert(rig.labels.GetDifficultLabel({}));
    EXPECT_EQ(seen, (std::set<std::int16_t>{2, 3, 4}));
    // Every easy label used or ignored: any other label not used this round, never a repeat.
    for (int i = 0; i < 20; ++i) {
        // Label 1 stays ignored in the fallback too, so of the six labels only 2 and 4 remain.
        const auto fallback = rig.labels.GetEasyLabel({0, 5, 3});
        EXPECT_TRUE(fallback == 2 || fallback == 4) << fallback;
    }
    // Nothing at all left: 0.
    EXPECT_EQ(rig.labels.GetEasyLabel({0, 2, 3, 4, 5}), 0);
}

TEST(LabelDictionary, ShippedListHasTextsForEveryLabel) {
    StringTableDatabase texts{{"en"}};
    texts.Start(SCRIVORA_SOURCE_DIR "/assets/texts");
    LabelDictionary labels{texts};
    std::ifstream file(SCRIVORA_SOURCE_DIR "/assets/ml/labels.txt");
    labels.Load(std::string(std::istreambuf_iterator<char>(file), {}));
    // Also stops the test when the file could not be read: an empty list would let the loop below
    // pass without checking anything.
    ASSERT_GE(labels.LabelCount(), 12);
    EXPECT_FALSE(labels.EasyLabels().empty());
    EXPECT_FALSE(labels.DifficultLabels().empty());
    for (int i = 0; i < labels.LabelCount(); ++i) {
        // The English text without its prefix must equal the name in the list, so renaming a
        // shipped label means changing both files.
        EXPECT_EQ(labels.GetLocalisedLabel(i, false), labels.GetLabelByIndex(i));
        EXPECT_FALSE(labels.GetPrefix(i).empty()) << labels.GetLabelByIndex(i);
    }
}

TEST(LabelDictionary, ValidationWaitsForTheTextsThenWarnsOfEveryMissingOne) {
    StringTableDatabase texts{{"en"}};
    LabelDictionary labels{texts};
    labels.Load("circle,easy\ntree,difficult\n");
    testsupport::SteppedRuntime rt;
    testsupport::ScopedLogCapture log;
    const auto count = [&](const std::string& text) {
        std::size_t n = 0;
        const std::string all = log.Text();
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    };
    // The wait begins inside a frame's update, and the table is still unset at that point.
    rt.runner->duringNextUpdate = [&] { rt.runner->StartStep(labels.ValidateLabelsWhenReady()); };
    rt.Frames(3);
    EXPECT_EQ(count("No loc found for ML"), 0u);
    // Setting the table ends the wait. Tree is left out, so it is the one label to be warned of.
    texts.SetTable("en", LabelDictionary::ML_TABLE_NAME, {{"circle", "{prefix:a |}circle"}});
    rt.Frames(2);
    EXPECT_GE(count("No loc found for ML idx 1, tree."), 1u);
    EXPECT_EQ(count("circle"), 0u);
    // Further frames would reveal a validation that repeats itself, as the count would then exceed
    // three.
    rt.Frames(2);
    // Once: the text, then the two texts the prefix is taken from.
    EXPECT_EQ(count("No loc found for ML idx 1, tree."), 3u);
}

}  // namespace
}  // namespace scrivora
