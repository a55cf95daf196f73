// The JSON form of records and the JSON text helpers.
#include "platform/codec/ProtoJson.h"

#include <gtest/gtest.h>

#include "platform/codec/tests/CodecTestRecords.h"

namespace scrivora::platform::codectest {
namespace {

TEST(ProtoJson, WritesEveryFieldByNameInOrder) {
    Stroke stroke;
    stroke.Points = {{0.5F, 1.0F}};
    stroke.Owner = "me";
    // Fields that were not set are written too, so the expected text also pins the record's
    // defaults, such as Layer at -1. AspectRatio must appear as the short text of a float; widened
    // to double it would print as 1.7777777910232544.
    EXPECT_EQ(DumpJson(proto::ToJson(stroke)),
              R"({"DrawElementType":0,"Points":[{"x":0.5,"y":1.0}],"BrushSize":0,"Color":0,"Owner":"me",)"
              R"("SortingOrder":0,"Layer":-1,"IsNormalized":false,"AspectRatio":1.7777778})");
}

TEST(ProtoJson, RoundTripsAndLeavesOutNoJsonFields) {
    VectorDrawing drawing;
    drawing.DrawingId = -4;
    drawing.Lines.resize(2);
    // The record is passed as its base type, and its two Lines must leave no trace in the text.
    const Json json = proto::ToJson(static_cast<const Drawing&>(drawing));
    EXPECT_EQ(DumpJson(json), R"({"DrawingId":-4,"Version":0})");

    Holder holder;
    holder.IdToHash = {{-1, 5}, {3, 0}};
    holder.Names = {"b", "a"};
    holder.Maybe = 9;
    holder.Ratio = 0.25;
    // `back` starts from its defaults, so the values assigned above can only match if they
    // travelled through the JSON. Ids and Word are not assigned in this test and must come back
    // unchanged as well.
    Holder back;
    ASSERT_TRUE(proto::FromJson(proto::ToJson(holder), back));
    EXPECT_EQ(back.IdToHash, holder.IdToHash);
    EXPECT_EQ(back.Names, holder.Names);
    EXPECT_EQ(back.Ids, holder.Ids);
    EXPECT_EQ(back.Maybe, 9);
    EXPECT_EQ(back.Ratio, 0.25);
    EXPECT_EQ(back.Word, "unset");
}

TEST(ProtoJson, MapsWithRecordKeysArePairs) {
    ChainTable table;
    // A record cannot be the name of a JSON member, so the map becomes an array of Key and Value
    // objects.
    table.ByKey[ChainKey{2, 1}].push_back(std::make_unique<PngDrawing>());
    EXPECT_EQ(DumpJson(proto::ToJson(table)),
              R"({"ByKey":[{"Key":{"Round":2,"Starter":1},"Value":[{"DrawingId":0,"Version":0}]}]})");
}

TEST(ProtoJson, WrongTypesAreErrorsNamingTheField) {
    Stroke stroke;
    // Dereferencing the parse result relies on the literal being well-formed JSON; the failure
    // under test comes from FromJson.
    auto result = proto::FromJson(*ParseJson(R"({"Color":"red"})"), stroke);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error(), "Color: expected an integer");
    // A JSON true does not count as the number 1.
    EXPECT_FALSE(proto::FromJson(*ParseJson(R"({"Points":[{"x":true}]})"), stroke));
    Holder holder;
    // The member name "x" cannot be read as an integer key.
    EXPECT_FALSE(proto::FromJson(*ParseJson(R"({"IdToHash":{"x":1}})"), holder));
    EXPECT_FALSE(proto::FromJson(*ParseJson(R"({"Drawn":{}})"), holder));  // abstract, no subtype
    EXPECT_FALSE(proto::FromJson(*ParseJson("[1]"), holder));
}

TEST(JsonText, ParseFailuresAreReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(ParseJson("{\"a\":", &error));
    EXPECT_EQ(error, "malformed JSON");
    // The brackets balance, so only the depth of 300 can cause the error.
    EXPECT_FALSE(ParseJson(std::string(300, '[') + std::string(300, ']'), &error));
    EXPECT_EQ(error, "JSON nested too deeply");
    // Brackets inside a string add no depth: this text nests one level, within the limit of 2.
    EXPECT_TRUE(ParseJson(R"({"s":"[[[[[[["})", &error, JsonParseLimits{.maxDepth = 2}));
    // The byte FF never occurs in UTF-8, so it is written as the replacement character U+FFFD,
    // whose bytes are EF BF BD.
    EXPECT_EQ(DumpJson(Json("\xFF")), "\"\xEF\xBF\xBD\"");
}

TEST(JsonText, TypedMembersOfOutsideJson) {
    const Json json = *ParseJson(R"({"n":300,"neg":-1,"f":1.5,"s":"x","b":true,"big":1e40})");
    EXPECT_EQ(JsonGet<int>(json, "n"), 300);
    EXPECT_EQ(JsonGet<std::uint8_t>(json, "n"), std::nullopt);  // out of range
    EXPECT_EQ(JsonGet<std::uint32_t>(json, "neg"), std::nullopt);
    EXPECT_EQ(JsonGet<std::int64_t>(json, "neg"), -1);
    // A fraction is refused, not cut down to 1, while the whole number below may be read as a
    // double.
    EXPECT_EQ(JsonGet<int>(json, "f"), std::nullopt);
    EXPECT_EQ(JsonGet<double>(json, "n"), 300.0);
    EXPECT_EQ(JsonGet<std::string>(json, "s"), "x");
    EXPECT_EQ(JsonGet<std::string>(json, "n"), std::nullopt);
    EXPECT_EQ(JsonGet<bool>(json, "b"), true);
    EXPECT_EQ(JsonGet<int>(json, "missing"), std::nullopt);
    // Asking a value that is not an object gives nothing, just like a missing member.
    EXPECT_EQ(JsonGet<int>(Json::array(), "n"), std::nullopt);
}

}  // namespace
}  // namespace scrivora::platform::codectest
