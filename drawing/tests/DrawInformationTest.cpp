// The archived drawing's JSON form: a round trip, and what is refused.
#include <gtest/gtest.h>

#include "drawing/DrawInformation.h"

namespace scrivora {
namespace {

TEST(DrawInformation, RoundTripAndRefusals) {
    DrawInformation info;
    info.Word = "cat";
    info.Language = 1;
    info.GameMode = 2;
    LineInformation line;
    line.DrawElementType = DrawElementT::Fill;
    line.Points = {{0.5f, 0.25f}};
    line.Ident = 7;
    info.Drawing = {line};

    DrawInformation back;
    std::string error;
    // The text starts with a UTF-8 byte order mark, which the reader has to skip before parsing.
    ASSERT_TRUE(DrawInformation::FromJson("\xEF\xBB\xBF" + info.ToJson(), back, error)) << error;
    EXPECT_EQ(back.Word, "cat");
    EXPECT_EQ(back.Language, 1);
    EXPECT_EQ(back.GameMode, 2);
    // Records are compared as a whole, so a field lost in the JSON form shows up here.
    EXPECT_EQ(back.Drawing, info.Drawing);

    // The cases are no text, a wrong root type, wrong member types, a number out of range and an
    // object that is never closed.
    for (const char* bad : {"", "[]", "{\"Word\":3}", "{\"Drawing\":{}}", "{\"Language\":300}",
                            "{\"Drawing\":[{\"Points\":5}]}", "{\"Word\":\"x\""}) {
        SCOPED_TRACE(bad);
        DrawInformation ignored;
        EXPECT_FALSE(DrawInformation::FromJson(bad, ignored, error));
    }
}

}  // namespace
}  // namespace scrivora
