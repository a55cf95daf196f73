// Content hash, record edits, raster/vector pixel conversions and the JSON form.
#include <gtest/gtest.h>

#include <limits>

#include "core/DeterministicHasher.h"
#include "drawing/DrawingJson.h"
#include "drawing/RasterizedDrawingContainer.h"
#include "drawing/VectorDrawingContainer.h"
#include "platform/codec/PngImage.h"

namespace scrivora {
namespace {

// The owner stays unset and the points run along the x axis: (0, 0), (1, 0) and so on. The point
// count can be chosen because position edits and pixels depend on it.
LineInformation Stroke(std::int32_t ident, std::int32_t color = 0, std::size_t points = 2) {
    LineInformation line;
    line.Ident = ident;
    line.Color = color;
    for (std::size_t i = 0; i < points; ++i) line.Points.push_back({static_cast<float>(i), 0.0f});
    return line;
}

// Keeps the stored order and any repeated idents, so comparing the result also checks the order.
std::vector<std::int32_t> Idents(const VectorDrawingContainer& d) {
    std::vector<std::int32_t> ids;
    for (const auto& l : d.GetLines()) ids.push_back(l.Ident);
    return ids;
}

// The literal numbers pin the hash itself. Tests that compare two computed hashes would still pass
// if the algorithm changed on both sides; these would not.
TEST(DrawingHashTest, Fixtures) {
    // A hasher resumed from a saved value continues exactly as the original would.
    DeterministicHasher core;
    core.Add(-7).Add(std::uint8_t{200}).Add("abc").Add(nullptr);
    const std::int32_t saved = core.GetHashCode();
    EXPECT_EQ(DeterministicHasher(saved).GetHashCode(), saved);
    EXPECT_EQ(DeterministicHasher(saved).Add(5).GetHashCode(), core.Add(5).GetHashCode());

    VectorDrawingContainer drawing;
    EXPECT_EQ(drawing.Hash(), 527);
    // Hash() has just been called, so this direct change to the list must make the next call
    // compute a new value.
    drawing.MutableLines().push_back(Stroke(1));
    EXPECT_EQ(drawing.Hash(), -2092276814);

    // Owner enters by its text hash; a missing owner adds 0, an empty one does not.
    LineInformation owned = Stroke(1);
    owned.Owner = "";
    EXPECT_NE(VectorDrawingContainer::Hash(std::vector{owned}, 0), -2092276814);
    // Points, brush size, layer and flags do not enter the hash; the order does.
    LineInformation moved = Stroke(1);
    moved.Points[1] = {5.0f, 7.0f};
    moved.BrushSize = 30;
    moved.Layer = 2;
    EXPECT_EQ(VectorDrawingContainer::Hash(std::vector{moved}, 0), -2092276814);
    EXPECT_NE(VectorDrawingContainer::Hash(std::vector{Stroke(1), Stroke(2)}, 0),
              VectorDrawingContainer::Hash(std::vector{Stroke(2), Stroke(1)}, 0));
}

// Compares the container's hash after each kind of change with one computed from scratch over a
// plain reference list, which must get the same change by hand.
TEST(DrawingHashTest, CachedHashFollowsEveryChange) {
    VectorDrawingContainer drawing;
    drawing.DrawingId = 4;
    std::vector<LineInformation> reference;
    // Captures by reference, so each call sees the current list and the current DrawingId.
    auto check = [&] { EXPECT_EQ(drawing.Hash(), VectorDrawingContainer::Hash(reference, drawing.DrawingId)); };
    for (int i = 1; i <= 5; ++i) {
        // Checking after every stroke means that each later append starts from a drawing whose
        // hash was already computed.
        drawing.Append(VectorDrawingContainer({Stroke(i)}));
        reference.push_back(Stroke(i));
        check();
    }
    drawing.UpdateColor(UpdateColorPreciseEdit{.LineId = 3, .Color = 0x123456});
    // Idents start at 1, so stroke 3 is at index 2. A change in the middle makes a hash that only
    // covers appended strokes wrong.
    reference[2].Color = 0x123456;
    check();
    drawing.Delete(DeletePreciseEdit{.LineInfoId = 1});
    reference.erase(reference.begin());
    check();
    // The id is assigned as a plain field, with no method call that could mark the hash as
    // outdated. Hash() has to take the id into account by itself.
    drawing.DrawingId = 9;
    check();
}

// Append() returns the number of strokes it really added, not the number it was given.
TEST(VectorDrawingContainerTest, AppendSkipsKnownIdentsAndFinalRecords) {
    VectorDrawingContainer drawing({Stroke(1), Stroke(2)});
    const std::int32_t before = drawing.Hash();
    EXPECT_EQ(drawing.Append(VectorDrawingContainer({Stroke(2), Stroke(1)})), 0u);
    EXPECT_EQ(drawing.Hash(), before);
    // The duplicate is inside the batch: the first 3 is added and makes the ident known, so the
    // second is skipped although it has five points.
    EXPECT_EQ(drawing.Append(VectorDrawingContainer({Stroke(3), Stroke(3, 5)})), 1u);
    EXPECT_EQ(Idents(drawing), (std::vector{1, 2, 3}));

    // A record is final once its own hash equals FinalHash. From then on even the unknown ident 4
    // is refused.
    drawing.FinalHash = drawing.Hash();
    EXPECT_EQ(drawing.Append(VectorDrawingContainer({Stroke(4)})), 0u);
    EXPECT_EQ(drawing.NumLines(), 3u);
}

// Each edit starts from idents 1, 2, 3, 2, 4. The repeated 2 shows whether an edit stops at the
// first match.
TEST(VectorDrawingContainerTest, EditsByIdAndRange) {
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::function<bool(VectorDrawingContainer&)> edit;
        std::vector<std::int32_t> idents;
    };
    // Deleting by id removes both strokes with ident 2. Ranges include both ends, so 2 to 3 leaves
    // {1, 4}, and a range whose start is above its end matches nothing. An empty keep list keeps
    // nothing and empties the drawing.
    const std::vector<Case> cases = {
        {"precise", [](auto& d) { return d.Delete(DeletePreciseEdit{.LineInfoId = 2}); }, {1, 3, 4}},
        {"precise missing", [](auto& d) { return d.Delete(DeletePreciseEdit{.LineInfoId = 9}); }, {1, 2, 3, 2, 4}},
        {"bulk keep",
         [](auto& d) {
             // The keep list is given as 4, 1 but the result is 1, 4: it only selects strokes and
             // doesn't reorder them.
             return d.Delete(DeleteBulkEdit{.LineInfoIdsToKeep = {4, 1}});
         },
         {1, 4}},
        {"bulk empty", [](auto& d) { return d.Delete(DeleteBulkEdit{}); }, {}},
        {"row", [](auto& d) { return d.Delete(DeleteRowEdit{.From = 2, .To = 3}); }, {1, 4}},
        {"row reversed", [](auto& d) { return d.Delete(DeleteRowEdit{.From = 3, .To = 2}); }, {1, 2, 3, 2, 4}},
        // The whole int32 range must not drive a loop: it is tested per line.
        {"row huge", [=](auto& d) { return d.Delete(DeleteRowEdit{.From = kMin, .To = kMax}); }, {}},
        {"clear", [](auto& d) { return d.Clear(); }, {}},
    };
    for (const auto& c : cases) {
        VectorDrawingContainer drawing({Stroke(1), Stroke(2), Stroke(3), Stroke(2), Stroke(4)});
        c.edit(drawing);
        EXPECT_EQ(Idents(drawing), c.idents) << c.name;
    }
}

// Unlike deletion, recolouring stops at the first stroke with a given ident, and that holds for
// ranges as well.
TEST(VectorDrawingContainerTest, RecolourAndMove) {
    VectorDrawingContainer drawing({Stroke(1), Stroke(2), Stroke(2), Stroke(3)});
    EXPECT_TRUE(drawing.UpdateColor(UpdateColorPreciseEdit{.LineId = 2, .Color = 7}));
    EXPECT_EQ(drawing.GetLines()[1].Color, 7);
    EXPECT_EQ(drawing.GetLines()[2].Color, 0);  // only the first match

    // The range covers idents 1 and 2. Index 1 goes from 7 to 9, the second stroke with ident 2
    // keeps 0, and ident 3 lies outside.
    EXPECT_TRUE(
        drawing.UpdateColor(UpdateColorRowEdit{.Color = 9, .From = std::numeric_limits<std::int32_t>::min(), .To = 2}));
    EXPECT_EQ(drawing.GetLines()[0].Color, 9);
    EXPECT_EQ(drawing.GetLines()[1].Color, 9);
    EXPECT_EQ(drawing.GetLines()[2].Color, 0);
    EXPECT_EQ(drawing.GetLines()[3].Color, 0);

    // Three points against the stored two: a move may shift points but not change their number.
    LineInformation other = Stroke(3, 0, 3);
    EXPECT_FALSE(drawing.UpdatePosition(UpdatePositionPreciseEdit{.LineId = 3, .DrawId = 0, .Line = {}},
                                        other));  // point count differs
    other = Stroke(3);
    other.Points[0] = {4.0f, 4.0f};
    // Taken before the move, to show that going from (0, 0) to (4, 4) leaves the hash as it was.
    // Peers therefore can't tell from the hash alone that a stroke has moved.
    const std::int32_t hash = drawing.Hash();
    EXPECT_TRUE(drawing.UpdatePosition(UpdatePositionPreciseEdit{.LineId = 3, .DrawId = 0, .Line = {}}, other));
    EXPECT_EQ(drawing.GetLines()[3].Points[0], (SerializableV2{4.0f, 4.0f}));
    EXPECT_EQ(drawing.Hash(), hash);
}

// The strokes arrive as 11, 10, 12, so all are present but the hash doesn't match until they are
// back in the order 10, 11, 12.
TEST(VectorDrawingContainerTest, RestoresSenderOrderWhenFinalHashNeedsIt) {
    const std::vector<LineInformation> sent = {Stroke(10), Stroke(11), Stroke(12)};
    VectorDrawingContainer received({Stroke(11), Stroke(10), Stroke(12)});
    received.FinalHash = VectorDrawingContainer::Hash(sent, 0);
    EXPECT_FALSE(received.IsFinal());
    EXPECT_TRUE(received.TryRestoreSenderOrder());
    EXPECT_TRUE(received.IsFinal());
    EXPECT_EQ(Idents(received), (std::vector{10, 11, 12}));

    // An order that the final hash does not confirm is kept.
    VectorDrawingContainer other({Stroke(2), Stroke(1)});
    other.FinalHash = 12345;
    // A failed attempt must leave no trace, because the stroke order also decides the drawing's
    // own hash.
    EXPECT_FALSE(other.TryRestoreSenderOrder());
    EXPECT_EQ(Idents(other), (std::vector{2, 1}));
}

// Takes a picture from pixels to strokes and back. Each pixel that isn't fully transparent becomes
// one stroke with a single point.
TEST(PixelConversionTest, RasterToVectorAndBack) {
    platform::RgbaImage image(2, 2);
    // Four bytes per pixel: red, green, blue, alpha. 0x12, 0x34, 0x56 become Color 0x123456. Alpha
    // 128 is enough for the pixel to count, but its value isn't part of the colour.
    std::uint8_t* px = image.Pixel(1, 0);
    px[0] = 0x12;
    px[1] = 0x34;
    px[2] = 0x56;
    px[3] = 128;
    platform::RgbaImage second(2, 2);
    second = image;
    second.Pixel(0, 1)[3] = 255;  // a second pixel for the block index

    RasterizedDrawingContainer raster;
    raster.DrawingId = 3;
    raster.Version = 2;
    // The size is not set by hand; Width() and Height() follow from the PNG.
    raster.SetPngBytes(*platform::EncodePng(image));
    EXPECT_EQ(raster.Width(), 2);
    EXPECT_EQ(raster.Height(), 2);
    const VectorDrawingContainer vector = raster.AsVector();
    ASSERT_EQ(vector.NumLines(), 1u);
    const LineInformation& line = vector.GetLines()[0];
    EXPECT_EQ(line.DrawElementType, DrawElementT::PixelArt);
    EXPECT_EQ(line.Points, (std::vector<SerializableV2>{{1.0f, 0.0f}}));
    EXPECT_EQ(line.Color, 0x123456);
    EXPECT_EQ(line.Ident, 1);
    EXPECT_EQ(vector.DrawingId, 3);

    // New bytes must replace the earlier result. Pixel (0, 1) gets ident 0 + 1 * 2 = 2 and pixel
    // (1, 0) gets 1 + 0 * 2 = 1; column 0 is read first, hence the order 2, 1.
    raster.SetPngBytes(*platform::EncodePng(second));
    const VectorDrawingContainer two = raster.AsVector();
    EXPECT_EQ(Idents(two), (std::vector{2, 1}));  // column by column; Ident = x + y * width

    // The image size is taken from the strokes: the only one is at (1, 0), which gives width 2 and
    // height 1. The empty second row of the source is lost, the pixel and its colour are not.
    const RasterizedDrawingContainer back = vector.AsRasterized();
    EXPECT_EQ(back.Width(), 2);
    EXPECT_EQ(back.Height(), 1);
    const VectorDrawingContainer again = back.AsVector();
    ASSERT_EQ(again.NumLines(), 1u);
    EXPECT_EQ(again.GetLines()[0].Color, 0x123456);
}

// Without a readable picture the result is Lazy, so merging it can't replace a stored drawing with
// an empty one.
TEST(PixelConversionTest, MissingOrCorruptPngGivesLazyEmptyRecord) {
    RasterizedDrawingContainer raster;
    EXPECT_EQ(raster.Width(), 0);
    EXPECT_EQ(raster.AsVector().Mode, DrawingContainer::RecordMode::Lazy);
    // Starts like a PNG, so checking the first bytes isn't enough; decoding itself has to fail
    // cleanly.
    raster.SetPngBytes({0x89, 'P', 'N', 'G', 1, 2, 3});
    const VectorDrawingContainer vector = raster.AsVector();
    EXPECT_EQ(vector.Mode, DrawingContainer::RecordMode::Lazy);
    EXPECT_EQ(vector.NumLines(), 0u);
    EXPECT_TRUE(VectorDrawingContainer().AsRasterized().PngBytes().empty());
}

// The image is 2 by 1. The point at x = 5 would write past the row, and the stroke without points
// has no position at all; both must be skipped while the valid one is still drawn.
TEST(PixelConversionTest, PixelOutsideImageIsSkipped) {
    LineInformation inside = Stroke(0, 0xFF, 1);
    LineInformation outside = Stroke(1, 0xFF, 1);
    outside.Points[0] = {5.0f, 0.0f};
    LineInformation none = Stroke(2, 0xFF, 0);
    const auto bytes = VectorDrawingContainer::AsPixelPngBytes(std::vector{inside, outside, none}, 2, 1);
    const auto image = platform::DecodePng(bytes);
    ASSERT_TRUE(image);
    // The colour 0xFF holds no alpha, yet a drawn pixel comes out opaque. An untouched pixel keeps
    // alpha 0.
    EXPECT_EQ(image->Pixel(0, 0)[3], 255);
    EXPECT_EQ(image->Pixel(1, 0)[3], 0);
}

TEST(PixelConversionTest, BlockIndexSquare) {
    LineInformation pixel = Stroke(0, 0, 1);
    // Cells are 1/44 wide and 1/22 high, with 22 rows. Pixel rows count from the top and
    // normalized y grows upward, so row 0 spans y from 21/22 to 1.
    const LineInformation square = VectorDrawingContainer::CreateFromBlockIndex(pixel, 1.0f / 44, 1.0f / 22, 22);
    EXPECT_EQ(square.DrawElementType, DrawElementT::Shape);
    EXPECT_TRUE(square.IsNormalized);
    ASSERT_EQ(square.Points.size(), 4u);
    EXPECT_FLOAT_EQ(square.Points[0].x, 0.0f);
    EXPECT_FLOAT_EQ(square.Points[0].y, 21.0f / 22);
    // Points[0] and Points[2] are opposite corners, so these four values fix the whole square.
    EXPECT_FLOAT_EQ(square.Points[2].x, 1.0f / 44);
    EXPECT_FLOAT_EQ(square.Points[2].y, 1.0f);
    EXPECT_EQ(VectorDrawingContainer::ConvertPixelArtToVector({}, 44, 22).size(), 0u);
}

TEST(DrawingJsonTest, RoundTripAndForm) {
    LineInformation line = Stroke(-3, 0xABCDEF, 2);
    // 0.1f has no exact decimal form of its own, so the text needs enough digits to read back the
    // same float.
    line.Points[1] = {0.1f, -2.5f};
    line.Owner = "player-1";
    line.DrawElementType = DrawElementT::Fill;
    line.SortingOrder = -28671;
    line.BrushSize = 255;
    const std::string text = DrawingJson::LinesToJson({line, LineInformation{}});
    // Position 1 is right after the opening bracket, so DrawElementType must be the first key.
    // Fill is written as the number 3 and whole floats keep their ".0".
    EXPECT_EQ(text.find("{\"DrawElementType\":3,\"Points\":[{\"x\":0.0,\"y\":0.0}"), 1u);
    EXPECT_NE(text.find("\"Layer\":-1"), std::string::npos);
    EXPECT_NE(text.find("\"Owner\":null"), std::string::npos);
    std::vector<LineInformation> back;
    std::string error;
    ASSERT_TRUE(DrawingJson::LinesFromJson(text, back, error)) << error;
    // The second, default line has to survive as well, including its missing owner, which is
    // written as null.
    EXPECT_EQ(back, (std::vector{line, LineInformation{}}));

    // Broken input is reported through the return value: cut-off text, an element that isn't an
    // object, wrong types for Points and Owner, and numbers too large for their field.
    for (const char* bad :
         {"{", "[1]", "[{\"Points\":3}]", "[{\"Layer\":300}]", "[{\"Owner\":5}]", "[{\"AspectRatio\":1e300}]"}) {
        EXPECT_FALSE(DrawingJson::LinesFromJson(bad, back, error)) << bad;
    }
    VectorDrawingContainer header;
    header.DrawingId = 2;
    // The header leaves out the strokes. Comparing the whole text fixes the key order and shows
    // that Mode is written as a number.
    EXPECT_EQ(DrawingJson::HeaderToJson(header),
              "{\"DrawingId\":2,\"FinalHash\":0,\"Mode\":0,\"Version\":0,\"IsPixelArt\":false}");
}

TEST(DrawingJsonTest, InvalidUtf8FromAPeerStillPrints) {
    LineInformation line = Stroke(1, 0x112233, 2);
    // 0xC3 opens a two-byte UTF-8 sequence and the second byte is missing. A writer that insists
    // on valid text would throw here.
    line.Owner = "bad\xC3";  // a truncated sequence, as a peer may send it
    std::string text;
    ASSERT_NO_THROW(text = DrawingJson::LineToJson(line));
    // Checks only the text before the broken byte and leaves open what is written in its place.
    EXPECT_NE(text.find("\"Owner\":\"bad"), std::string::npos);
}

}  // namespace
}  // namespace scrivora
