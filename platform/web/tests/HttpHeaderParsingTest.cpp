// Tests status and header line parsing and the refusal of line breaks in outgoing headers.
#include "platform/web/HttpHeaderParsing.h"

#include <gtest/gtest.h>

#include "platform/web/HttpResponse.h"

namespace scrivora::platform {
namespace {

// Accepted lines may lack the reason phrase and even the line end, as in "HTTP/1.1 200". The
// refused ones cover a missing code, two or four digits, letters, a header line, and 099, which
// has three digits but lies below 100.
TEST(HttpHeaderParsingTest, StatusLines) {
    EXPECT_EQ(ParseStatusLine("HTTP/1.1 404 Not Found\r\n"), 404);
    EXPECT_EQ(ParseStatusLine("HTTP/2 200\r\n"), 200);
    EXPECT_EQ(ParseStatusLine("HTTP/1.1 200"), 200);
    for (const char* bad :
         {"", "HTTP/1.1", "HTTP/1.1 20", "HTTP/1.1 2000 x", "HTTP/1.1 abc", "Content-Type: x", "HTTP/1.1 099 low"}) {
        EXPECT_FALSE(ParseStatusLine(bad)) << bad;
    }
}

TEST(HttpHeaderParsingTest, HeaderLines) {
    const auto h = ParseHeaderLine("Content-Type:  application/json \r\n");
    // h is dereferenced below, so an empty result has to end the test here.
    ASSERT_TRUE(h);
    EXPECT_EQ(h->name, "Content-Type");
    EXPECT_EQ(h->value, "application/json");
    // An empty value still gives a header, unlike a line that does not parse.
    EXPECT_EQ(ParseHeaderLine("X-Empty:\r\n")->value, "");
    for (const char* bad : {"\r\n", ": value", "Bad Name: v", "NoColon\r\n", "HTTP/1.1 200 OK"}) {
        EXPECT_FALSE(ParseHeaderLine(bad)) << bad;
    }
    // The explicit length of 6 keeps the NUL and the c inside the view. Without it the view would
    // end at b, and the line would be an ordinary header.
    EXPECT_FALSE(ParseHeaderLine(std::string_view("A: b\0c", 6)));
}

TEST(HttpHeaderParsingTest, OutgoingHeadersMustNotCarryLineBreaks) {
    EXPECT_TRUE(IsValidHeader({"SessionTicket", "abc-DEF.123"}));
    EXPECT_TRUE(IsValidHeader({"X-Empty", ""}));
    EXPECT_FALSE(IsValidHeader({"SessionTicket", "a\r\nX-Admin: 1"}));
    EXPECT_FALSE(IsValidHeader({"Bad Name", "v"}));
    EXPECT_FALSE(IsValidHeader({"", "v"}));
    EXPECT_FALSE(IsValidHeader({"X", std::string("a\0b", 3)}));
}

TEST(HttpResponseTest, ResultNamesAndHeaderLookup) {
    EXPECT_STREQ(ToString(HttpResult::ProtocolError), "ProtocolError");
    EXPECT_STREQ(ToString(HttpResult::ConnectionError), "ConnectionError");
    EXPECT_STREQ(ToString(HttpMethod::Delete), "DELETE");
    HttpResponse r;
    r.headers = {{"Set-Cookie", "a"}, {"set-cookie", "b"}};
    // Lookup ignores case, and of two equal names the first one wins.
    EXPECT_EQ(r.FindHeader("SET-COOKIE"), "a");
    EXPECT_FALSE(r.FindHeader("Location"));
}

}  // namespace
}  // namespace scrivora::platform
