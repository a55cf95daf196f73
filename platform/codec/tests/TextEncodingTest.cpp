// Base64 and URL percent-encoding against the standard's vectors and broken input.
#include "platform/codec/TextEncoding.h"

#include <gtest/gtest.h>

namespace scrivora::platform {
namespace {

TEST(Base64, StandardVectorsBothWays) {
    // Lengths 0 to 6 reach each remainder modulo 3 twice or more: one byte left over ends in "==",
    // two end in "=", and none needs no padding.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
        const auto back = Base64Decode(encoded);
        ASSERT_TRUE(back) << encoded;
        EXPECT_EQ(std::string(back->begin(), back->end()), plain);
    }
    // These 24 bits split into the six-bit values 62, 63, 62, 63, the two places where the
    // alphabets differ.
    const Bytes high = {0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64Encode(high), "+/+/");
    EXPECT_EQ(Base64Encode(high, Base64Alphabet::Url), "-_-_");
    // The Url form is written without padding.
    EXPECT_EQ(Base64Encode(Bytes{0xFF}, Base64Alphabet::Url), "_w");
    EXPECT_EQ(Base64Decode("_w", Base64Alphabet::Url), Bytes{0xFF});
    EXPECT_EQ(Base64Decode("Zg"), Bytes{'f'});  // padding may be left out
}

TEST(Base64, BrokenTextIsRejected) {
    // A lone character carries six bits, too few for a byte. The others have short, excess or
    // misplaced padding, or characters outside the standard alphabet.
    for (const char* bad : {"Z", "Zg=", "Z===", "Zm9v!", "Zg==Zg==", "-_", "Zm 9v", "="}) {
        EXPECT_FALSE(Base64Decode(bad)) << bad;
    }
    EXPECT_FALSE(Base64Decode("+/", Base64Alphabet::Url));
}

TEST(UrlEncoding, EncodesAllButUnreservedAndDecodesBack) {
    // Escaping works on UTF-8 bytes, so é becomes two escapes, with upper-case digits.
    EXPECT_EQ(UrlEncode("a b&c=d/é~._-"), "a%20b%26c%3Dd%2F%C3%A9~._-");
    EXPECT_EQ(UrlEncode("a b+c", SpaceEncoding::Plus), "a+b%2Bc");
    // Lower-case digits, as in %3d, decode as well.
    EXPECT_EQ(UrlDecode("a%20b%26c%3dd%2F%C3%A9"), "a b&c=d/é");
    EXPECT_EQ(UrlDecode("a+b%2Bc", SpaceEncoding::Plus), "a b+c");
    // Without SpaceEncoding::Plus a plus sign stays itself.
    EXPECT_EQ(UrlDecode("a+b"), "a+b");
    for (const char* bad : {"%", "%2", "%G0", "abc%"}) EXPECT_FALSE(UrlDecode(bad)) << bad;
}

}  // namespace
}  // namespace scrivora::platform
