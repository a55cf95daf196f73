// The accolade parsing framework and the Sync and ML parsers over stores filled by hand:
// the value trackers, the chat step, the drawing step by stroke mode, the speed drawer's
// bounds, the timing rules and Sync's message counting.
#include <gtest/gtest.h>

#include <set>

#include "match/accolades/parsing/MLAccoladeParser.h"
#include "match/accolades/parsing/SyncAccoladeParser.h"
#include "testsupport/match/AccoladeStores.h"

namespace scrivora {
namespace {

using testsupport::AccoladeStores;
using A = AccoladeEnum;
using Report = AccoladeMessages::ClientAccoladeData;

// A repeated key keeps its last value, because insert_or_assign overwrites: {key, 0.0f} followed
// by {key, 4.2f} leaves 4.2 in the report. A plain insert would keep the first.
Report Ints(std::initializer_list<std::pair<A, std::int32_t>> ints,
            std::initializer_list<std::pair<A, float>> floats = {}) {
    Report report;
    for (const auto& [key, value] : ints) report.Ints.insert_or_assign(key, value);
    for (const auto& [key, value] : floats) report.Floats.insert_or_assign(key, value);
    return report;
}
Report Floats(std::initializer_list<std::pair<A, float>> floats) { return Ints({}, floats); }

// Feeds run in list order, since the result depends on it. A clearly better value, or one better
// by a hair, takes over alone, while one worse by a hair joins the holders and also becomes the
// tracker's value. So 5.0 then 5.0004 leaves b alone at 5.0004, but 5.0004 then 5.0 leaves a and b
// sharing 5.0.
TEST(AccoladeTrackers, ToleranceInBothOrdersAndBounds) {
    struct Feed {
        double value;
        const char* id;
    };
    struct Case {
        const char* name;
        std::vector<Feed> feeds;
        std::set<std::string> holders;
        double value;
        // The max cases pass this as the smallest value that counts; the min cases build their
        // tracker with a fixed upper limit of 5 instead.
        double bound = 5;
    };
    // In the third row 12 from a stands, 9 from b is too low, 12 from c ties and 11 from d is too
    // far off to join. In the last row 7.9 and 3 both miss the minimum of 8, so there is no holder
    // and the value stays 0.
    const std::vector<Case> maxCases = {
        {"better within tolerance replaces", {{5.0, "a"}, {5.0004, "b"}}, {"b"}, 5.0004},
        {"worse within tolerance joins", {{5.0004, "a"}, {5.0, "b"}}, {"a", "b"}, 5.0},
        {"equal values share", {{12, "a"}, {9, "b"}, {12, "c"}, {11, "d"}}, {"a", "c"}, 12},
        {"below the minimum counts for nothing", {{7.9, "a"}, {3, "b"}}, {}, 0, 8},
    };
    for (const Case& c : maxCases) {
        MaxValueTracker tracker(0, c.bound);
        for (const Feed& feed : c.feeds) tracker.SaveIfLarger(feed.value, feed.id);
        EXPECT_EQ(tracker.PlayerIds, c.holders) << c.name;
        EXPECT_DOUBLE_EQ(tracker.Value, c.value) << c.name;
    }
    // In the first row 0 from a is no measurement, 4.2 from b leads, 2.1 from c replaces it and 6
    // from d is over the limit of 5. The last row shows that joining can make a minimum worse: 3.0
    // becomes 3.0004.
    const std::vector<Case> minCases = {
        {"zero ignored, above the maximum ignored", {{0, "a"}, {4.2, "b"}, {2.1, "c"}, {6, "d"}}, {"c"}, 2.1},
        {"better within tolerance replaces", {{3.0004, "a"}, {3.0, "b"}}, {"b"}, 3.0},
        {"worse within tolerance joins", {{3.0, "a"}, {3.0004, "b"}}, {"a", "b"}, 3.0004},
    };
    for (const Case& c : minCases) {
        MinValueTracker tracker(0, 5, true);
        for (const Feed& feed : c.feeds) tracker.SaveIfSmaller(feed.value, feed.id);
        EXPECT_EQ(tracker.PlayerIds, c.holders) << c.name;
        EXPECT_DOUBLE_EQ(tracker.Value, c.value) << c.name;
    }
}

// Equal line counts share the accolade, so a and c both hold it with 7 while b has 3. In the
// second match a leads with 5 lines and still gets nothing: being the most talkative is not enough
// below the threshold.
TEST(AccoladeChatStep, ChattyTiesAtSevenAndNobodyAtFive) {
    AccoladeStores stores({"a", "b", "c"});
    stores.Say("a", 7);
    stores.Say("b", 3);
    stores.Say("c", 7);
    stores.chat.ReceiveSystemChat("system lines do not count");
    MLAccoladeParser parser;
    EXPECT_FALSE(parser.Evaluate(stores.view, stores.Sources()));
    EXPECT_EQ(stores.Holders(A::Chat_Chatty), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(stores.ValueOf("a", A::Chat_Chatty), "7");

    AccoladeStores five({"a", "b"});
    five.Say("a", 5);
    five.Say("b", 2);
    MLAccoladeParser().Evaluate(five.view, five.Sources());
    EXPECT_TRUE(five.Holders(A::Chat_Chatty).empty());
}

// Three players' drawings: a with 12 colours in two sizes, b with 9 colours in one size,
// c with 12 colours in three sizes, each with one undo and one erase.
struct DrawingStepCase {
    const char* name;
    GameSpecialMode strokeMode;
    bool multipleBrushes;
    // False for invisible strokes: the players report the same counts there, but neither the most
    // nor the none accolades may come out.
    bool undoErase;      // undo and erase accolades appear
    bool lineWeights;    // line-weight accolades appear
    // True needs two things: several brushes to choose from, and a stroke mode in which line
    // weights count. With one brush everybody would draw in one size, so the accolade would say
    // nothing about b.
    bool singleSizeFor;  // b gets Draw_LineWeights_SingleOne_TotalGame
};

TEST(AccoladeDrawingStep, ByStrokeModeAndBrushes) {
    const std::vector<DrawingStepCase> cases = {
        {"normal, several brushes", GameSpecialMode::Normal, true, true, true, true},
        {"normal, one brush", GameSpecialMode::Normal, false, true, true, false},
        {"invisible strokes", GameSpecialMode::Invisible, true, false, true, true},
        {"pixel art", GameSpecialMode::PixelArt, true, true, false, false},
    };
    for (const DrawingStepCase& c : cases) {
        // Stores and parser are new for each case, because both gather data and would carry one
        // mode's drawings into the next.
        AccoladeStores stores({"a", "b", "c"});
        stores.view.spec.BrushOptions.StrokeMode = c.strokeMode;
        stores.view.spec.BrushOptions.MultipleBrushes = c.multipleBrushes;
        MLAccoladeParser parser;
        const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> sizes = {
            {"a", {1, 2}}, {"b", {1}}, {"c", {1, 2, 3}}};
        const std::vector<int> colours = {12, 9, 12};
        // The index p ties the three lists together: sizes[p], colours[p] and drawing id 100 + p,
        // so a, b and c own drawings 100, 101 and 102.
        for (std::size_t p = 0; p < 3; ++p) {
            const auto& [id, brushSizes] = sizes[p];
            std::vector<LineInformation> lines;
            // Each line gets its own colour, 0x100 * k, so the number of lines is also the number
            // of colours. The sizes repeat in turn through the modulo: a's 12 lines alternate
            // between 1 and 2, and c's run 1, 2, 3, 1 and so on.
            for (int k = 0; k < colours[p]; ++k)
                lines.push_back(
                    AccoladeStores::Line(2, 0x100 * k, brushSizes[static_cast<std::size_t>(k) % brushSizes.size()]));
            const std::int32_t drawingId = 100 + static_cast<std::int32_t>(p);
            stores.Drawing(drawingId, lines);
            // The report carries the id its drawing was stored under, which is how lines and
            // counters meet. Player a reports 0 undos and erases and the others 4 each, so a can
            // earn the None accolades while b and c compete for the Most ones.
            parser.PersistClientData(id, drawingId,
                                     Ints({{A::Draw_Undo_Most_SingleRound, p == 0 ? 0 : 4},
                                           {A::Draw_Erase_Most_SingleRound, p == 0 ? 0 : 4}}));
        }
        parser.Evaluate(stores.view, stores.Sources());
        // The colour count does not depend on the stroke mode or the brushes: a and c tie at 12 in
        // every case, and b's 9 falls short.
        EXPECT_EQ(stores.Holders(A::Draw_Rainbow_TotalGame), (std::vector<std::string>{"a", "c"})) << c.name;
        EXPECT_EQ(stores.ValueOf("a", A::Draw_Rainbow_TotalGame), "12") << c.name;
        EXPECT_EQ(!stores.Holders(A::Draw_Undo_Most_SingleRound).empty(), c.undoErase) << c.name;
        EXPECT_EQ(stores.Has("a", A::Draw_Undo_None_TotalGame), c.undoErase) << c.name;
        EXPECT_EQ(stores.Has("a", A::Draw_Erase_None_SingleRound), c.undoErase) << c.name;
        // Holds in every mode, either because b reported 4 undos or because undo accolades are off
        // altogether.
        EXPECT_FALSE(stores.Has("b", A::Draw_Undo_None_TotalGame)) << c.name;
        EXPECT_FALSE(stores.Has("a", A::Draw_LineWeights_MostDifferent_TotalGame)) << c.name;  // 2 < 10
        EXPECT_EQ(stores.Has("b", A::Draw_LineWeights_SingleOne_TotalGame), c.singleSizeFor) << c.name;
        EXPECT_EQ(stores.Has("c", A::Draw_LineCount_SingleDrawing), true) << c.name;  // 12 lines, with a
    }
}

// A speed drawer needs at least two lines and a submit time above 0.1 s and up to 10 s, with 10
// itself included. Each failing row breaks just one of these conditions.
TEST(AccoladeDrawingStep, SpeedDrawerBounds) {
    struct Case {
        const char* name;
        int lines;
        float submitSeconds;
        bool counts;
    };
    // The 0.1 s row is sensitive to the type of the comparison: 0.1f widened to double is slightly
    // more than 0.1, so testing it as greater than a double 0.1 would let the row through.
    const std::vector<Case> cases = {
        {"two lines at 3.4 s", 2, 3.4f, true}, {"one line", 1, 3.4f, false}, {"0.1 s", 2, 0.1f, false},
        {"just above 0.1 s", 2, 0.11f, true},  {"10 s", 2, 10.0f, true},     {"above 10 s", 2, 10.01f, false},
    };
    for (const Case& c : cases) {
        AccoladeStores stores({"a", "b"});
        MLAccoladeParser parser;
        // The lines are identical copies, as only their number matters to this rule.
        stores.Drawing(1, std::vector<LineInformation>(static_cast<std::size_t>(c.lines), AccoladeStores::Line(2)));
        parser.PersistClientData("a", 1, Floats({{A::Draw_SpeedDrawer_SingleRound, c.submitSeconds}}));
        // b is slower, or has one line only.
        stores.Drawing(2, {AccoladeStores::Line(2)});
        // At 1.0 s b is within the time bounds and quicker than a's 3.4 s, so the single line is
        // what rules b out. Were lines not checked, b would win here.
        parser.PersistClientData("b", 2, Floats({{A::Draw_SpeedDrawer_SingleRound, 1.0f}}));
        parser.Evaluate(stores.view, stores.Sources());
        EXPECT_EQ(stores.Has("a", A::Draw_SpeedDrawer_SingleRound), c.counts) << c.name;
        EXPECT_FALSE(stores.Has("b", A::Draw_SpeedDrawer_SingleRound)) << c.name;
    }
    // ML's value is the whole seconds: 3.4 s shows as 3.
    AccoladeStores stores({"a"});
    MLAccoladeParser parser;
    stores.Drawing(1, {AccoladeStores::Line(2), AccoladeStores::Line(2)});
    parser.PersistClientData("a", 1, Floats({{A::Draw_SpeedDrawer_SingleRound, 3.4f}}));
    parser.Evaluate(stores.view, stores.Sources());
    EXPECT_EQ(stores.ValueOf("a", A::Draw_SpeedDrawer_SingleRound), "3");
}

// Drawing 5 is never put into the stores. What the client counted or timed itself is still
// awarded, but everything that needs the drawing's lines is not.
TEST(AccoladeDrawingStep, UnstoredDrawingCountsOnlyItsCounters) {
    AccoladeStores stores({"a"});
    MLAccoladeParser parser;
    parser.PersistClientData(
        "a", 5,
        Ints({{A::Draw_ClearedMostOften_SingleRound, 4}, {A::Draw_Gravity_Bouncer_SingleRound, 2}},
             {{A::Draw_TookTheirTimeToPlan_SingleRound, 12.0f}, {A::Draw_SpeedDrawer_SingleRound, 2.0f}}));
    parser.Evaluate(stores.view, stores.Sources());
    EXPECT_EQ(stores.ValueOf("a", A::Draw_ClearedMostOften_SingleRound), "4");
    EXPECT_EQ(stores.ValueOf("a", A::Draw_Gravity_Bouncer_SingleRound), "2");
    EXPECT_EQ(stores.ValueOf("a", A::Draw_TookTheirTimeToPlan_SingleRound), "12");
    // 2.0 s is within the time bounds, but without a stored drawing there are no two lines to go
    // with it.
    EXPECT_FALSE(stores.Has("a", A::Draw_SpeedDrawer_SingleRound));
    EXPECT_FALSE(stores.Has("a", A::Draw_LineCount_TotalGame));
    EXPECT_FALSE(stores.Has("a", A::Draw_Rainbow_SingleRound));
}

TEST(AccoladeTimingStep, BootedPlayerIsSkippedByTheLeavePromptRule) {
    AccoladeStores stores({"a", "b", "c"});
    MLAccoladeParser parser;
    for (const char* id : {"a", "b", "c"}) parser.PersistClientData(id, 1, Ints({{A::Misc_Distracted, 1}}));
    // b kept the prompt open 30 s, a 20 s, c 5 s; b was booted.
    auto promptOpen = [&](const std::string& id, double from, double to) {
        stores.now = from;
        stores.announced.PlayerAnnouncedDC(id, true);
        stores.now = to;
        stores.announced.PlayerAnnouncedDC(id, false);
    };
    promptOpen("a", 0, 20);
    promptOpen("b", 100, 130);
    promptOpen("c", 200, 205);
    // Must come before Evaluate, which reads the booted ids from the view. The accolade is not
    // handed down: a's 20 s would be the next longest, yet nobody gets it.
    stores.view.bootedPlayerIds.insert("b");
    parser.Evaluate(stores.view, stores.Sources());
    EXPECT_TRUE(stores.Holders(A::Misc_CloseToLeave).empty());  // b held it, and b is skipped
    stores.view.bootedPlayerIds.clear();
    AccoladeStores again({"a", "b"});
    MLAccoladeParser second;
    // For Unfazed the smaller time wins, so a's 2.1 beats b's 4.2. The 0.0 listed first for b is
    // overwritten while the report is built and never reaches the parser.
    second.PersistClientData("a", 1, Ints({{A::Misc_Distracted, 21}}, {{A::WordChoice_Unfazed_TotalGame, 2.1f}}));
    second.PersistClientData(
        "b", 1, Floats({{A::WordChoice_Unfazed_TotalGame, 0.0f}, {A::WordChoice_Unfazed_TotalGame, 4.2f}}));
    // Here b is the only one to open the prompt and is not booted, so the 12 s are awarded.
    again.now = 0;
    again.announced.PlayerAnnouncedDC("b", true);
    again.now = 12;
    again.announced.PlayerAnnouncedDC("b", false);
    second.Evaluate(again.view, again.Sources());
    EXPECT_EQ(again.ValueOf("a", A::Misc_Distracted), "21");
    EXPECT_EQ(again.Holders(A::WordChoice_Unfazed_TotalGame), std::vector<std::string>{"a"});
    EXPECT_EQ(again.ValueOf("b", A::Misc_CloseToLeave), "12");
}

// Drawer has a stored drawing and nothing else; the other four report on drawing 2, which is not
// stored. What then separates them is whether they sent a visible message or guessed correctly.
TEST(SyncAccolades, MessagesGuessesAndThePresenceRule) {
    AccoladeStores stores({"drawer", "talker", "hidden", "guesser", "away"});
    SyncAccoladeParser parser;
    stores.Drawing(1, {AccoladeStores::Line(2)});
    parser.PersistClientData("drawer", 1, Report());
    for (const char* id : {"talker", "hidden", "guesser", "away"}) parser.PersistClientData(id, 2, Report());
    // A second report for the same player and drawing. The speed-guess time makes it one correct
    // guess, which is enough to keep guesser from counting as away. The speed-drawer time is there
    // to prove that Sync ignores it.
    parser.PersistClientData(
        "guesser", 2, Floats({{A::Guess_SpeedGuesser_TotalGame, 4.0f}, {A::Draw_SpeedDrawer_SingleRound, 1.0f}}));
    stores.Say("talker", 1);
    stores.Say("hidden", 6, true);  // hidden lines: Chat_Chatty, not messages
    stores.Say("stranger", 2);      // no record: not counted, none made
    EXPECT_FALSE(parser.Evaluate(stores.view, stores.Sources()));
    EXPECT_TRUE(stores.Has("drawer", A::Misc_OnlyHereForDrawing));
    EXPECT_FALSE(stores.Has("talker", A::Misc_OnlyHereForDrawing));
    EXPECT_FALSE(stores.Has("talker", A::Misc_AwayFromDevice));
    EXPECT_EQ(stores.ValueOf("hidden", A::Chat_Chatty), "6");
    // Six hidden lines are enough for Chat_Chatty but leave the message count at 0, so hidden is
    // talkative and away at once.
    EXPECT_TRUE(stores.Has("hidden", A::Misc_AwayFromDevice));
    EXPECT_FALSE(stores.Has("guesser", A::Misc_AwayFromDevice));
    EXPECT_TRUE(stores.Has("away", A::Misc_AwayFromDevice));
    EXPECT_EQ(parser.GetDataForPlayer("guesser").GuessData.NrOfCorrectGuesses, 1);
    EXPECT_EQ(parser.GetDataForPlayer("talker").GuessData.NrOfMessagesSent, 1);
    EXPECT_EQ(parser.GetDataForPlayer("hidden").GuessData.NrOfMessagesSent, 0);
    // No speed drawer and no guess accolade (300 to 314) in Sync.
    for (const auto& [id, list] : stores.candidates.AwardedToPlayerId()) {
        for (const auto& candidate : list) {
            // The guess accolades are checked by number so that the whole range is covered, both
            // ends included, and not just the one that guesser's report could trigger.
            const auto value = static_cast<std::int32_t>(candidate.Accolade);
            EXPECT_FALSE(value >= 300 && value <= 314) << id;
            EXPECT_NE(candidate.Accolade, A::Draw_SpeedDrawer_SingleRound) << id;
        }
    }
    EXPECT_EQ(stores.candidates.AwardedToPlayerId().find_value("stranger"), nullptr);
    parser.ResetData();
    // After a reset the parser still answers for a known id, with a record that holds no drawings.
    EXPECT_EQ(parser.GetDataForPlayer("drawer").DataPerDrawing.size(), 0U);
}

}  // namespace
}  // namespace scrivora
