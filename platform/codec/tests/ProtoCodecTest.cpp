// Byte fixtures of the record codec's wire rules, and its answers to broken input.
#include "platform/codec/ProtoCodec.h"

#include <gtest/gtest.h>

#include "platform/codec/tests/CodecTestRecords.h"

namespace scrivora::platform::codectest {
namespace {

Bytes B(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

TEST(ProtoCodec, DefaultsAreOmittedButAlwaysWrittenFieldsAreNot) {
    Stroke stroke;
    stroke.Layer = 0;
    stroke.AspectRatio = 0;
    // Only Layer travels, as a zero varint.
    EXPECT_EQ(proto::Encode(stroke), B({0x40, 0x00}));
}

TEST(ProtoCodec, NegativeValuesTakeTenBytesAndFloatsAreFixed32) {
    Stroke stroke;  // Layer -1 is always written; AspectRatio 16/9 is not zero
    stroke.Color = -1;
    stroke.SortingOrder = -2;
    stroke.DrawElementType = Kind::Fill;
    stroke.BrushSize = 200;
    const Bytes expected = B({0x08, 0x03,                                                        // type
                              0x18, 0xC8, 0x01,                                                  // brush
                              0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,  // colour
                              0x38, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,  // order
                              0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,  // layer
                              0x55, 0x39, 0x8E, 0xE3, 0x3F});                                    // 16/9
    EXPECT_EQ(proto::Encode(stroke), expected);

    Stroke back;
    back.Layer = 5;
    ASSERT_TRUE(proto::DecodeInto(expected, back));
    EXPECT_EQ(back.Color, -1);
    EXPECT_EQ(back.SortingOrder, -2);
    EXPECT_EQ(back.Layer, -1);
    EXPECT_EQ(back.BrushSize, 200);
    EXPECT_EQ(back.DrawElementType, Kind::Fill);
    EXPECT_FLOAT_EQ(back.AspectRatio, 16.0F / 9.0F);
}

TEST(ProtoCodec, StringsNestedRecordsAndRepeatedFieldsOnePerTag) {
    Stroke stroke;
    stroke.Owner = "ab";
    stroke.Points = {{1.0F, 0.0F}, {0.0F, 0.0F}};
    stroke.AspectRatio = 0;
    const Bytes expected = B({0x12, 0x05, 0x0D, 0x00, 0x00, 0x80, 0x3F,  // point (1, 0)
                              0x12, 0x00,                                // point (0, 0): empty but present
                              0x32, 0x02, 'a',  'b',                     // owner
                              0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    EXPECT_EQ(proto::Encode(stroke), expected);

    Stroke back;
    ASSERT_TRUE(proto::DecodeInto(expected, back));
    ASSERT_EQ(back.Points.size(), 2U);
    EXPECT_EQ(back.Points[0].x, 1.0F);
    EXPECT_EQ(back.Owner, "ab");
    EXPECT_FLOAT_EQ(back.AspectRatio, 16.0F / 9.0F);  // absent: constructor value
}

TEST(ProtoCodec, SubtypeSubMessageComesFirstAndIsAcceptedLast) {
    VectorDrawing drawing;
    drawing.DrawingId = -3;
    drawing.Version = 2;
    drawing.Lines.resize(1);
    drawing.Lines[0].AspectRatio = 0;
    // 103 << 3 | 2 = 0x33A -> varint BA 06; the sub-message holds Lines (field 1) = {Layer -1}.
    const Bytes line = B({0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    Bytes sub = B({0x0A, static_cast<int>(line.size())});
    sub.insert(sub.end(), line.begin(), line.end());
    Bytes wire = B({0xBA, 0x06, static_cast<int>(sub.size())});
    wire.insert(wire.end(), sub.begin(), sub.end());
    const Bytes base = B({0x08, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x20, 0x02});
    wire.insert(wire.end(), base.begin(), base.end());

    // Written in the base form, also through a pointer to the base and from the subtype's static type.
    EXPECT_EQ(proto::Encode(drawing), wire);
    const Drawing& asBase = drawing;
    EXPECT_EQ(proto::Encode(asBase), wire);

    // Subtype last: still read, and the subtype decides the class.
    Bytes reordered = base;
    reordered.insert(reordered.end(), wire.begin(), wire.end() - static_cast<std::ptrdiff_t>(base.size()));
    for (const Bytes& input : {wire, reordered}) {
        std::unique_ptr<Drawing> made;
        ASSERT_TRUE(proto::DecodeNew(input, made));
        ASSERT_EQ(made->Kind(), 1);
        EXPECT_EQ(made->DrawingId, -3);
        EXPECT_EQ(made->Version, 2U);
        EXPECT_EQ(static_cast<VectorDrawing&>(*made).Lines.size(), 1U);
    }

    // An empty subtype still names its class.
    PngDrawing empty;
    EXPECT_EQ(proto::Encode(empty), B({0xC2, 0x06, 0x00}));
    std::unique_ptr<Drawing> made;
    ASSERT_TRUE(proto::DecodeNew(B({0xC2, 0x06, 0x00}), made));
    EXPECT_EQ(made->Kind(), 2);
}

TEST(ProtoCodec, SubtypeErrors) {
    std::unique_ptr<Drawing> made;
    auto none = proto::DecodeNew(B({0x08, 0x01}), made);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Error(), "record names none of its subtypes");
    EXPECT_EQ(made, nullptr);

    // A raster record where the vector subtype is expected.
    std::unique_ptr<VectorDrawing> vector;
    EXPECT_FALSE(proto::DecodeNew(B({0xC2, 0x06, 0x00}), vector));
    // Expected as the vector subtype and naming none: read as that subtype.
    ASSERT_TRUE(proto::DecodeNew(B({0x08, 0x01}), vector));
    EXPECT_EQ(vector->DrawingId, 1);
    VectorDrawing byValue;
    EXPECT_FALSE(proto::DecodeInto(B({0xC2, 0x06, 0x00}), byValue));
}

TEST(ProtoCodec, MapsSetsOptionalsAndPointers) {
    Holder holder;
    holder.Ids.clear();
    holder.Kept.clear();
    holder.Word.clear();
    holder.IdToHash = {{-1, 0}};
    holder.Names = {"a"};
    holder.Maybe = 0;  // present, so written although zero
    holder.Ticks = -1;
    const Bytes expected = B({0x0A, 0x0D, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0xFF, 0x01, 0x10, 0x00, 0x12, 0x01, 'a',  // set element
                              0x30, 0x00,                                           // optional
                              0x3A, 0x00,                                           // by-value record, always written
                              0x40, 0x01});                                         // zig-zag -1
    EXPECT_EQ(proto::Encode(holder), expected);

    Holder back;
    back.Word = "kept";
    ASSERT_TRUE(proto::DecodeInto(expected, back));
    EXPECT_EQ(back.IdToHash, (std::map<std::int32_t, std::int32_t>{{-1, 0}}));
    EXPECT_EQ(back.Names, std::set<std::string>{"a"});
    EXPECT_EQ(back.Maybe, 0);
    EXPECT_EQ(back.Ticks, -1);
    EXPECT_EQ(back.Word, "kept");
    EXPECT_EQ(back.Drawn, nullptr);
}

TEST(ProtoCodec, MapWithRecordKeyAndListOfSubtypesAsValue) {
    ChainTable table;
    auto& list = table.ByKey[ChainKey{1, 0}];
    list.push_back(std::make_unique<PngDrawing>());
    list.push_back(std::make_unique<VectorDrawing>());
    // Entry: key {Round 1} as field 1, each list element as a repeated field 2.
    const Bytes expected =
        B({0x0A, 0x0E, 0x0A, 0x02, 0x08, 0x01, 0x12, 0x03, 0xC2, 0x06, 0x00, 0x12, 0x03, 0xBA, 0x06, 0x00});
    EXPECT_EQ(proto::Encode(table), expected);

    ChainTable back;
    ASSERT_TRUE(proto::DecodeInto(expected, back));
    ASSERT_EQ(back.ByKey.size(), 1U);
    const auto& values = back.ByKey.begin()->second;
    EXPECT_EQ(back.ByKey.begin()->first.Round, 1);
    ASSERT_EQ(values.size(), 2U);
    EXPECT_EQ(values[0]->Kind(), 2);
    EXPECT_EQ(values[1]->Kind(), 1);
}

TEST(ProtoCodec, ListsAppendUnlessReplaceAndPackedInputIsAccepted) {
    // Ids: unpacked 1, then packed {2, -1}; Kept: marked Replace.
    const Bytes input = B({0x18, 0x01, 0x1A, 0x0B, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                           0x20, 0x05, 0x20, 0x06});
    Holder back;
    ASSERT_TRUE(proto::DecodeInto(input, back));
    EXPECT_EQ(back.Ids, (std::vector<std::int32_t>{7, 1, 2, -1}));
    EXPECT_EQ(back.Kept, (std::vector<std::int32_t>{5, 6}));

    Holder untouched;  // absent replace list keeps the constructor's list
    ASSERT_TRUE(proto::DecodeInto(B({}), untouched));
    EXPECT_EQ(untouched.Kept, std::vector<std::int32_t>{7});
}

TEST(ProtoCodec, UnknownFieldsOfEveryWireTypeAreSkipped) {
    const Bytes input = B({0x78, 0x05,                                        // 15 varint
                           0x81, 0x01, 1,    2,    3,    4, 5, 6,    7,   8,  // 16 fixed64
                           0x8A, 0x01, 0x02, 0xAA, 0xBB,                      // 17 bytes
                           0x95, 0x01, 1,    2,    3,    4,                   // 18 fixed32
                           0x49, 0,    0,    0,    0,    0, 0, 0xF0, 0x3F});  // Ratio 1.0
    Holder back;
    ASSERT_TRUE(proto::DecodeInto(input, back));
    EXPECT_EQ(back.Ratio, 1.0);
}

TEST(ProtoCodec, BrokenInputReturnsAnError) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"truncated varint", B({0x08, 0xFF})},
        {"truncated length", B({0x32, 0x05, 'a'})},
        {"truncated fixed32", B({0x55, 0x00, 0x00})},
        {"varint too long", B({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
        {"field number zero", B({0x00, 0x01})},
        {"group wire type", B({0x0B})},
        {"wrong wire type", B({0x55 - 0x05, 0x01})},  // field 10 (a float) as a varint
        {"string as varint", B({0x30, 0x01})},
        {"broken nested point", B({0x12, 0x02, 0x0D, 0x00})},
        {"float as length-delimited", B({0x12, 0x03, 0x0A, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        Stroke stroke;
        const auto result = proto::DecodeInto(c.bytes, stroke);
        EXPECT_FALSE(result) << c.what;
        EXPECT_FALSE(result.Error().empty()) << c.what;
    }
}

TEST(ProtoCodec, DeepNestingIsRefused) {
    // 100 nested levels, each "0A <len>" around the next.
    Bytes inner;
    for (int i = 0; i < 100; ++i) {
        Bytes next = B({0x0A});
        std::uint64_t len = inner.size();
        do {
            std::uint8_t byte = len & 0x7F;
            len >>= 7;
            next.push_back(static_cast<std::uint8_t>(byte | (len != 0 ? 0x80 : 0)));
        } while (len != 0);
        next.insert(next.end(), inner.begin(), inner.end());
        inner = std::move(next);
    }
    Chain chain;
    const auto result = proto::DecodeInto(inner, chain);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error(), "records nested too deeply");
}

}  // namespace
}  // namespace scrivora::platform::codectest
