// Byte fixtures of the drawing records' Protocol Buffers form, and malformed input.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "drawing/DrawingWire.h"

namespace scrivora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins the parts in order, so a fixture can be laid out one field per part and can reuse
// kDefaultLine and kMinusOneVarint whole.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A negative integer is sign-extended to 64 bits before it is cut into 7-bit groups: nine bytes
// carry 63 one bits and the last byte holds the one that remains. Layer and DrawingId share this
// form.
const Bytes kMinusOneVarint = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};

// A constructed stroke: only Layer (-1, ten bytes), AspectRatio 16/9 and ScaleFactorWidth 1.
const Bytes kDefaultLine =
    Concat({{0x40}, kMinusOneVarint, {0x55, 0x39, 0x8E, 0xE3, 0x3F, 0x5D, 0x00, 0x00, 0x80, 0x3F}});

// A key is the field number times 8 plus the wire type, so 0x0D is field 1 as fixed32 and 0x15 is
// field 2. The floats follow in little-endian order: 1.0f is 0x3F800000, written 00 00 80 3F.
TEST(DrawingWireTest, PointFixtureAndZeroOmitted) {
    EXPECT_EQ(DrawingWire::EncodePoint({1.0f, -2.0f}),
              (Bytes{0x0D, 0x00, 0x00, 0x80, 0x3F, 0x15, 0x00, 0x00, 0x00, 0xC0}));
    EXPECT_TRUE(DrawingWire::EncodePoint({0.0f, 0.0f}).empty());
}

TEST(DrawingWireTest, LineFixtures) {
    EXPECT_EQ(DrawingWire::EncodeLine(LineInformation{}), kDefaultLine);

    LineInformation line;
    line.DrawElementType = DrawElementT::Disc;
    line.Points = {{0.5f, 0.0f}};
    // 200 needs two varint bytes: its low seven bits, 0x48, plus the continuation bit give 0xC8,
    // and the rest is 0x01.
    line.BrushSize = 200;
    line.Color = 0xFF0000;
    // Negative Ident and SortingOrder values take the ten-byte two's complement form, not zigzag,
    // which would turn -5 into the single byte 0x09.
    line.Ident = -5;
    line.Owner = "ab";
    line.SortingOrder = -2;
    line.Layer = 3;
    line.IsNormalized = true;
    line.AspectRatio = 0.0f;  // not written, reads back as 16/9
    line.IsMobileLine = true;
    // Fields stand in ascending number. Field 10, AspectRatio, is absent while field 11,
    // ScaleFactorWidth, is present with its constructed value 1: for these floats a zero is left
    // out, not a default.
    const Bytes expected = Concat({{0x08, 0x01},
                                   {0x12, 0x05, 0x0D, 0x00, 0x00, 0x00, 0x3F},
                                   {0x18, 0xC8, 0x01},
                                   {0x20, 0x80, 0x80, 0xFC, 0x07},
                                   {0x28, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
                                   {0x32, 0x02, 'a', 'b'},
                                   {0x38, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
                                   {0x40, 0x03},
                                   {0x48, 0x01},
                                   {0x5D, 0x00, 0x00, 0x80, 0x3F},
                                   {0x60, 0x01}});
    const Bytes bytes = DrawingWire::EncodeLine(line);
    EXPECT_EQ(bytes, expected);

    LineInformation back;
    std::string error;
    ASSERT_TRUE(DrawingWire::DecodeLine(bytes, back, error)) << error;
    // The round trip loses one thing, the zero AspectRatio, so the expected record differs from
    // the input in that field alone.
    LineInformation want = line;
    want.AspectRatio = DEFAULT_ASPECT_RATIO;
    EXPECT_EQ(back, want);
}

TEST(DrawingWireTest, LayerZeroAndZeroFloatsReadBackAsDefaults) {
    LineInformation line;
    line.Layer = 0;
    line.AspectRatio = 0.0f;
    line.ScaleFactorWidth = 0.0f;
    const Bytes bytes = DrawingWire::EncodeLine(line);
    EXPECT_EQ(bytes, (Bytes{0x40, 0x00}));  // Layer is written even when 0
    LineInformation back;
    std::string error;
    ASSERT_TRUE(DrawingWire::DecodeLine(bytes, back, error));
    // Must come back as 0, distinct from the -1 that a constructed line holds.
    EXPECT_EQ(back.Layer, 0);
    EXPECT_EQ(back.AspectRatio, DEFAULT_ASPECT_RATIO);
    EXPECT_EQ(back.ScaleFactorWidth, 1.0f);
    // An empty owner is written (it hashes differently from a missing one).
    line.Owner = "";
    // Owner is field 6 and Layer field 8, so the key 0x32 with length 0 goes ahead of the Layer
    // bytes.
    EXPECT_EQ(DrawingWire::EncodeLine(line), (Bytes{0x32, 0x00, 0x40, 0x00}));
}

TEST(DrawingWireTest, DrawingFixtures) {
    VectorDrawingContainer empty;
    // The key bytes 0xBA 0x06 decode to 826, which is field 103 with wire type 2. The empty body
    // is still written, since this field is what marks the drawing as a vector one.
    EXPECT_EQ(DrawingWire::EncodeDrawing(empty), (Bytes{0xBA, 0x06, 0x00}));

    VectorDrawingContainer vector({LineInformation{}});
    vector.DrawingId = -1;
    vector.FinalHash = 7;
    vector.Mode = DrawingContainer::RecordMode::Append;
    vector.Version = 3;
    vector.IsPixelArt = true;
    // The lengths nest: a default line is 1 + 10 + 10 = 21 bytes (0x15), and its own key and
    // length make the subtype body 23 (0x17). Changing the line fixture means changing both.
    const Bytes expected = Concat({{0xBA, 0x06, 0x17, 0x0A, 0x15},
                                   kDefaultLine,
                                   {0x08},
                                   kMinusOneVarint,
                                   {0x10, 0x07, 0x18, 0x02, 0x20, 0x03, 0x28, 0x01}});
    EXPECT_EQ(DrawingWire::EncodeDrawing(vector), expected);

    RasterizedDrawingContainer raster;
    raster.SetPngBytes({1, 2, 3});
    raster.DrawingId = 5;
    // Field 104 marks a raster drawing. Its body is 5 bytes, key, length and three PNG bytes, and
    // the base field DrawingId follows it.
    EXPECT_EQ(DrawingWire::EncodeDrawing(raster), (Bytes{0xC2, 0x06, 0x05, 0x0A, 0x03, 1, 2, 3, 0x08, 0x05}));
}

TEST(DrawingWireTest, DecodeAcceptsAnyFieldOrderAndPicksSubtype) {
    // Base fields before the subtype field.
    const Bytes bytes = Concat({{0x08, 0x2A, 0x20, 0x09}, {0xBA, 0x06, 0x17, 0x0A, 0x15}, kDefaultLine});
    auto result = DrawingWire::DecodeDrawing(bytes);
    ASSERT_TRUE(result) << result.error;
    auto* vector = dynamic_cast<VectorDrawingContainer*>(result.drawing.get());
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector->DrawingId, 42);
    EXPECT_EQ(vector->Version, 9u);
    ASSERT_EQ(vector->NumLines(), 1u);
    EXPECT_EQ(vector->GetLines()[0], LineInformation{});
    // Re-encoding writes the canonical order: subtype first.
    EXPECT_EQ(DrawingWire::EncodeDrawing(*vector),
              Concat({{0xBA, 0x06, 0x17, 0x0A, 0x15}, kDefaultLine, {0x08, 0x2A, 0x20, 0x09}}));

    // The subtype body ends after 0x07, so 0x28 0x01 belongs to the base record and sets
    // IsPixelArt.
    auto raster = DrawingWire::DecodeDrawing(Bytes{0xC2, 0x06, 0x03, 0x0A, 0x01, 0x07, 0x28, 0x01});
    ASSERT_TRUE(raster) << raster.error;
    auto* r = dynamic_cast<RasterizedDrawingContainer*>(raster.drawing.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->PngBytes(), Bytes{0x07});
    EXPECT_TRUE(r->IsPixelArt);
}

// With no subtype field in the bytes, decoding needs the caller's declared kind. A declared kind
// that contradicts the subtype in the bytes is an error, not a preference.
TEST(DrawingWireTest, DeclaredSubtype) {
    const Bytes headerOnly = {0x08, 0x01};
    EXPECT_FALSE(DrawingWire::DecodeDrawing(headerOnly));
    auto typed = DrawingWire::DecodeDrawing(headerOnly, DrawingKind::Vector);
    ASSERT_TRUE(typed);
    EXPECT_NE(dynamic_cast<VectorDrawingContainer*>(typed.drawing.get()), nullptr);
    EXPECT_FALSE(DrawingWire::DecodeDrawing(Bytes{0xC2, 0x06, 0x00}, DrawingKind::Vector));
}

TEST(DrawingWireTest, MalformedInputFailsWithReason) {
    // Each entry breaks one rule, at the top level or in a nested message. In the last one the
    // lengths 4 and 2 fit, but the point claims 5 bytes and none are left.
    const std::vector<Bytes> cases = {
        {0xBA},                                                                    // truncated key
        {0xBA, 0x06, 0x05, 0x0A},                                                  // length beyond the end
        {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},  // eleven-byte varint
        {0x0B},                                                                    // group wire type
        {0x00, 0x00},                                                              // field number 0
        {0xBA, 0x06, 0x00, 0xC2, 0x06, 0x00},                                      // both subtypes
        {0x0D, 0x00, 0x00, 0x00, 0x00},                                            // DrawingId as fixed32
        {0xBA, 0x06, 0x02, 0x0A, 0x05},                                            // truncated line inside the subtype
        {0xBA, 0x06, 0x04, 0x0A, 0x02, 0x12, 0x05},                                // truncated point inside a line
    };
    for (const auto& bytes : cases) {
        auto result = DrawingWire::DecodeDrawing(bytes);
        EXPECT_FALSE(result);
        // A failed decode has to carry a reason as well as the false result.
        EXPECT_FALSE(result.error.empty());
    }
}

}  // namespace
}  // namespace scrivora
