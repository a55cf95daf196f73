// The token claims reader on a fixed ID token and on broken tokens.
#include "platform/codec/JwtClaims.h"

#include <gtest/gtest.h>

#include "platform/codec/TextEncoding.h"

namespace scrivora::platform {
namespace {

// {"alg":"RS256","typ":"JWT"} . {"aud":"k7x2clientid","exp":1893456000,"iat":1893452400.5,
// "iss":"https://id.twitch.test/oauth2","preferred_username":"streamer_one","sub":"4711"} . "signature"
constexpr const char* kIdToken =
    "eyJhbGciOiJSUzI1NiIsInR5cCI6IkpXVCJ9."
    "eyJhdWQiOiJrN3gyY2xpZW50aWQiLCJleHAiOjE4OTM0NTYwMDAsImlhdCI6MTg5MzQ1MjQwMC41LCJpc3MiOiJodHRwczovL2lkLnR3aXRjaC50"
    "ZXN0L29hdXRoMiIsInByZWZlcnJlZF91c2VybmFtZSI6InN0cmVhbWVyX29uZSIsInN1YiI6IjQ3MTEifQ.c2lnbmF0dXJl";

std::string Token(const std::string& payload) {
    return Base64Encode(std::string_view(R"({"alg":"none"})"), Base64Alphabet::Url) + "." +
           Base64Encode(std::string_view(payload), Base64Alphabet::Url) + ".";
}

TEST(JwtClaims, ReadsTheRegisteredAndOtherClaimsOfAFixedToken) {
    const auto claims = ReadJwtClaims(kIdToken);
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->issuer, "https://id.twitch.test/oauth2");
    EXPECT_EQ(claims->audiences, std::vector<std::string>{"k7x2clientid"});
    EXPECT_TRUE(claims->HasAudience("k7x2clientid"));
    EXPECT_FALSE(claims->HasAudience("k7x2"));
    EXPECT_EQ(claims->expiresAt, 1893456000);
    EXPECT_EQ(claims->issuedAt, 1893452400);
    EXPECT_EQ(claims->TextClaim("preferred_username"), "streamer_one");
    EXPECT_EQ(claims->TextClaim("missing"), "");
}

TEST(JwtClaims, AudienceListsAndAbsentClaims) {
    auto claims = ReadJwtClaims(Token(R"({"aud":["other","k7x2clientid"]})"));
    ASSERT_TRUE(claims);
    EXPECT_TRUE(claims->HasAudience("k7x2clientid"));
    EXPECT_TRUE(claims->issuer.empty());
    EXPECT_FALSE(claims->expiresAt);
    claims = ReadJwtClaims(Token("{}") + "=");  // padding that some issuers add is tolerated
    EXPECT_TRUE(claims);
}

TEST(JwtClaims, RefusesBrokenTokensWithAReason) {
    const std::string cases[] = {
        "",
        "abc",
        "a.b",
        "a.b.c.d",
        std::string(kIdToken).substr(1),  // header no longer Base64url JSON
        Token("[1,2]"),                   // payload not an object
        Token("{\"aud\":5}"),             // wrong types of registered claims
        Token("{\"aud\":[\"a\",5]}"),
        Token("{\"iss\":7}"),
        Token("{\"exp\":\"soon\"}"),
        Token("{\"exp\":1e300}"),
        Token("{}") + "*bad*",                                 // signature outside the alphabet
        Token("{\"x\":\"" + std::string(20000, 'a') + "\"}"),  // too long
    };
    for (const std::string& token : cases) {
        std::string error;
        EXPECT_FALSE(ReadJwtClaims(token, &error)) << token.substr(0, 60);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace scrivora::platform
