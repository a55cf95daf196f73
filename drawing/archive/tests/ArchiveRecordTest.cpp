// The image archive's record on the wire: byte fixtures of an English Chain drawing (fields
// 1 and 2 only, the owner as recorded) and of a German Sync one, and refused bodies.
#include <gtest/gtest.h>

#include "drawing/DrawInformation.h"

namespace scrivora {
namespace {

using Bytes = std::vector<std::uint8_t>;

DrawInformation Cat() {
    DrawInformation info;
    info.Word = "cat";
    LineInformation line;
    line.Points = {{1.0f, 0.5f}};
    line.BrushSize = 10;
    line.Color = 0xFF0000;
    line.Ident = 3;
    line.Owner = "p1";
    line.Layer = 0;
    line.IsNormalized = true;
    info.Drawing.push_back(line);
    return info;
}

// One stroke record: points, brush, colour, ident, owner, layer (always), normalised,
// aspect ratio 16/9 and width scale 1.
const Bytes kLine = {0x12, 0x0A, 0x0D, 0x00, 0x00, 0x80, 0x3F, 0x15, 0x00, 0x00, 0x00, 0x3F, 0x18,
                     0x0A, 0x20, 0x80, 0x80, 0xFC, 0x07, 0x28, 0x03, 0x32, 0x02, 'p',  '1',  0x40,
                     0x00, 0x48, 0x01, 0x55, 0x39, 0x8E, 0xE3, 0x3F, 0x5D, 0x00, 0x00, 0x80, 0x3F};

TEST(ArchiveRecord, EnglishChainDrawingHoldsOnlyWordAndStrokes) {
    Bytes expected = {0x0A, 0x03, 'c', 'a', 't', 0x12, static_cast<std::uint8_t>(kLine.size())};
    expected.insert(expected.end(), kLine.begin(), kLine.end());
    EXPECT_EQ(Cat().ToProto(), expected);

    DrawInformation sync = Cat();
    sync.Language = 1;  // German
    sync.GameMode = 1;  // Sync
    expected.insert(expected.end(), {0x18, 0x01, 0x20, 0x01});
    EXPECT_EQ(sync.ToProto(), expected);

    DrawInformation back;
    std::string error;
    ASSERT_TRUE(DrawInformation::FromProto(expected, back, error)) << error;
    EXPECT_EQ(back.Word, "cat");
    EXPECT_EQ(back.Language, 1);
    EXPECT_EQ(back.GameMode, 1);
    ASSERT_EQ(back.Drawing.size(), 1u);
    EXPECT_EQ(back.Drawing[0], Cat().Drawing[0]);
}

TEST(ArchiveRecord, BodiesThatDoNotDecodeAreRefused) {
    for (const Bytes& bad : {Bytes{0x0A, 0x05, 'c'}, Bytes{0x12, 0x02, 0x12, 0x09}, Bytes{0xFF},
                             Bytes{0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}}) {
        DrawInformation info;
        info.Word = "keep";
        std::string error;
        EXPECT_FALSE(DrawInformation::FromProto(bad, info, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(info.Word, "keep");
    }
}

}  // namespace
}  // namespace scrivora
