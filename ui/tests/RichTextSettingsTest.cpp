// The text engine's settings file: values, defaults and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/fonts/RichTextSettings.h"

namespace scrivora {
namespace {

TEST(RichTextSettingsTest, ReadsValuesAndRefusesBadFiles) {
    auto s = RichTextSettings::Parse(R"({"defaultFontSize": 30, "emojiSupport": false})");
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->defaultFontSize, 30);
    EXPECT_FLOAT_EQ(s->autoSizeMin, 18);  // default kept
    EXPECT_FALSE(s->emojiSupport);
    // The refused inputs are empty text, a root that is not an object, unfinished JSON, a minimum
    // above its maximum, a wrong type and a number too large for a float (1e40 against about
    // 3.4e38). Each must also fill the error string.
    for (const std::string bad : {"", "[1]", "{", R"({"autoSizeMin": 80, "autoSizeMax": 2})",
                                  R"({"defaultFontSize": "big"})", R"({"defaultFontSize": 1e40})"}) {
        std::string error;
        EXPECT_FALSE(RichTextSettings::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
}  // namespace scrivora
