// The words field cleaned into a list's words and the bounds of a publishable list.
#include <gtest/gtest.h>

#include "core/text/TalvenStringExt.h"
#include "sketchbook/wordlists/editor/WordlistValidation.h"

namespace scrivora {
namespace {

TEST(WordlistValidation, FiveLinesBecomeThreeWords) {
    const CleanedWords cleaned = WordlistValidation::CleanWords("cat\n  dog \n\ncat\nCat");
    EXPECT_EQ(cleaned.words, (std::vector<std::string>{"cat", "dog", "Cat"}));
    EXPECT_EQ(cleaned.shown, cleaned.words);
}

// Repeats are found after sanitising, and words that sanitise to nothing do not count:
// otherwise a stored list could hold duplicates and empty words and still reach 80.
TEST(WordlistValidation, RepeatsAndEmptiesAreFoundAfterSanitising) {
    const CleanedWords cleaned = WordlistValidation::CleanWords("<b>cat</b>\ncat\n<i></i>\n\t \r\ndog\r");
    EXPECT_EQ(cleaned.words, (std::vector<std::string>{"cat", "dog"}));
    // The field keeps what the player typed.
    EXPECT_EQ(cleaned.shown, (std::vector<std::string>{"<b>cat</b>", "dog"}));

    std::string text;
    for (int i = 0; i < 80; ++i) text += "word" + std::to_string(i % 79) + "\n";
    EXPECT_EQ(WordlistValidation::CleanWords(text).words.size(), 79u);
}

// Plain words skip the sanitiser; the result must be what the sanitiser gives.
TEST(WordlistValidation, EveryWordEndsAsTheSanitiserLeavesIt) {
    const char* words[] = {"cat",
                           "ice cream",
                           "ice  cream",
                           "a\tb",
                           "x<b>y</b>",
                           "1 < 2",
                           "caf\xC3\xA9",
                           "zero\xE2\x80\x8Bwidth",
                           "del\x7F",
                           "tab\x01",
                           "~!@#$%^&*()_+{}|:\"?>",
                           "a >b"};
    for (const char* word : words) {
        SCOPED_TRACE(word);
        const CleanedWords cleaned = WordlistValidation::CleanWords(word);
        const std::string sanitised = TalvenStringExt::SanitizeWord(word);
        EXPECT_EQ(cleaned.words, sanitised.empty() ? std::vector<std::string>{} : std::vector<std::string>{sanitised});
    }
}

TEST(WordlistValidation, TitleAndDescriptionBounds) {
    struct Case {
        const char* text;
        bool title, description;
    };
    const Case cases[] = {{"Cat ", false, false},
                          {" Cats", true, false},
                          {"Cats!", true, true},
                          {"    ", false, false},
                          {"Ñandú", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WordlistValidation::TitleValid(c.text), c.title);
        EXPECT_EQ(WordlistValidation::DescriptionValid(c.text), c.description);
    }
}

TEST(WordlistValidation, RawLinesCountEmptyOnes) {
    EXPECT_EQ(WordlistValidation::RawLineCount(""), 0u);
    EXPECT_EQ(WordlistValidation::RawLineCount("a"), 1u);
    EXPECT_EQ(WordlistValidation::RawLineCount("a\n"), 2u);
    EXPECT_EQ(WordlistValidation::RawLineCount("a\n\nb"), 3u);
}

}  // namespace
}  // namespace scrivora
