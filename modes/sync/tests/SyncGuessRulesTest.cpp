// The guess chat's rules: who sees lines the host hid, the closeness hint for own
// guesses, and the phone's counter of correct guessers.
#include <gtest/gtest.h>

#include "modes/sync/screens/SyncGuessModule.h"

namespace scrivora {
namespace {

TEST(SyncGuessRules, HiddenLinesPerRoleOnDesktopAndPhone) {
    struct Case {
        bool correct, drawer, phone, shown;
    };
    for (const Case& c :
         {Case{true, false, false, true}, Case{false, false, false, false}, Case{false, true, false, true},
          Case{true, false, true, true}, Case{false, false, true, false}, Case{false, true, true, false}})
        EXPECT_EQ(SyncShowsHiddenLine(c.correct, c.drawer, c.phone), c.shown)
            << "correct " << c.correct << " drawer " << c.drawer << " phone " << c.phone;
}

TEST(SyncGuessRules, CloseGuessesByEditDistanceAndGuessLength) {
    struct Case {
        const char* word;
        const char* guess;
        bool hint;
    };
    for (const Case& c : {
             Case{"house", "hous", true},         // d 1, floor(4 * 0.25) = 1
             Case{"horse", "hose", true},         // d 1, threshold 1
             Case{"house", "ho", false},          // threshold 0
             Case{"House", "hOUSE", false},       // the word itself in another case
             Case{"house", "house", false},       // exact
             Case{"giraffe", "girafe", true},     // 6 units: threshold 1
             Case{"elephant", "elefant", false},  // 7 units: threshold 1, "ph" -> "f" is 2 edits
             Case{"elephant", "elephamt", true},  // 8 units: d 1 <= 2
             Case{"cat", "cap", false},           // 3 units never get a hint
             Case{"Straße", "strase", true},      // lower case over UTF-16, d 1, 6 units
         }) {
        EXPECT_EQ(SyncGuessIsClose(c.word, c.guess), c.hint) << c.word << " / " << c.guess;
    }
}

TEST(SyncGuessRules, EditDistance) {
    EXPECT_EQ(SyncEditDistance(u"kitten", u"sitting"), 3U);
    EXPECT_EQ(SyncEditDistance(u"", u"abc"), 3U);
    EXPECT_EQ(SyncEditDistance(u"abc", u"abc"), 0U);
}

TEST(SyncGuessRules, PhoneCounterLeavesTheDrawerOut) {
    EXPECT_EQ(SyncPhoneCounterText(8, 2, 5), "<size=+8><b>2</b></size>/4");
    EXPECT_EQ(SyncPhoneCounterText(8, 3, 4), "<size=+8><b>3</b></size>/3");
}

}  // namespace
}  // namespace scrivora
