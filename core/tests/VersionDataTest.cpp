// Tests version ordering as a pair and its text form and parsing.
#include "core/VersionData.h"

#include <gtest/gtest.h>

#include "platform/codec/ProtoCodec.h"

namespace scrivora {
namespace {

// Checks that a version is ordered by its first number and then its second, as integers and not as
// a decimal, and that its text and protobuf forms convert both ways. Tables pair inputs with
// expected results, and a text that cannot be parsed yields no value.
TEST(VersionDataTest, ComparesAsMajorMinorPair) {
    struct Case {
        VersionData a, b;
        bool less;
    };
    // For {2, 1022} and {1, 5000} the 2 against 1 already decides, so the larger 5000 does not
    // count.
    const Case cases[] = {
        {{2, 1022}, {2, 1023}, true},  {{2, 1022}, {3, 0}, true},     {{3, 0}, {2, 1022}, false},
        {{2, 1022}, {2, 1022}, false}, {{2, 1022}, {1, 5000}, false}, {{2, 9}, {2, 1022}, true},
        {{-1, 0}, {0, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IsLessThan(c.b), c.less) << c.a.ToString() << " vs " << c.b.ToString();
        EXPECT_EQ(c.a.IsEqualOrHigherThan(c.b), !c.less) << c.a.ToString() << " vs " << c.b.ToString();
    }
    // The decimal reading would order 2.9 above 2.1022; the pair does not.
    EXPECT_GT((VersionData{2, 9}.ToDouble()), (VersionData{2, 1022}.ToDouble()));
}

TEST(VersionDataTest, TextFormAndParsing) {
    // The current version comes from the build; the texts follow it.
    EXPECT_EQ(VersionData::CurrentVersion().ToString(), build::kVersionText);
    EXPECT_EQ(VersionNumberText(), std::string("v") + build::kVersionText + "G");
    EXPECT_EQ(VersionNumberText(VersionData{2, 1022}), "v2.1022G");
    EXPECT_DOUBLE_EQ((VersionData{2, 1022}.ToDouble()), 2.1022);
    struct Case {
        const char* text;
        std::optional<VersionData> expected;
    };
    // Two parts are needed and a third is ignored; blanks around a part and a sign are accepted.
    // 99999999999 is beyond the 32-bit range, and the leading v that VersionNumberText adds is not
    // read back.
    const Case cases[] = {
        {"2.1022", VersionData{2, 1022}},
        {" 3 . 0 ", VersionData{3, 0}},
        {"2.1022.7", VersionData{2, 1022}},
        {"-1.+5", VersionData{-1, 5}},
        {"21022", std::nullopt},
        {"", std::nullopt},
        {"2.", std::nullopt},
        {".5", std::nullopt},
        {"2.x", std::nullopt},
        {"2.99999999999", std::nullopt},
        {"v2.1022", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(VersionData::FromString(c.text), c.expected) << c.text;
}

TEST(VersionDataTest, ProtobufFields) {
    const auto bytes = platform::proto::Encode(VersionData{2, 1022});
    // 0x08 and 0x10 are the varint tags of fields 1 and 2. 1022 is 7 * 128 + 126, so the low seven
    // bits, 0x7E, go first with the continuation bit as 0xFE, followed by 0x07.
    EXPECT_EQ(bytes, (platform::Bytes{0x08, 0x02, 0x10, 0xFE, 0x07}));
    VersionData decoded;
    ASSERT_TRUE(platform::proto::DecodeInto(bytes, decoded));
    EXPECT_EQ(decoded, (VersionData{2, 1022}));
    // A tag with no value after it is a cut message and must fail.
    VersionData broken;
    EXPECT_FALSE(platform::proto::DecodeInto(platform::Bytes{0x08}, broken));
}

}  // namespace
}  // namespace scrivora
