// Tests which sign-in return addresses are accepted.
#include <gtest/gtest.h>

#include "tools/services/LoopbackReturnAddress.h"

namespace scrivora {
namespace {

TEST(LoopbackReturnAddress, AcceptsOnlyALoopbackHostWithAPort) {
    struct Case {
        const char* uri;
        bool accepted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:5123/cb", true},
        {"http://localhost:5123", true},
        {"http://127.0.0.1:65535/cb?x=1", true},
        {"http://127.0.0.1:@evil.example/cb", false},
        {"http://127.0.0.1:80@evil.example/cb", false},
        {"http://user@127.0.0.1:80/cb", false},
        {"http://127.0.0.1.evil.example:80/cb", false},
        {"http://localhost.evil.example:80/", false},
        {"http://127.0.0.1:0/cb", false},
        {"http://127.0.0.1:65536/cb", false},
        {"http://127.0.0.1/cb", false},
        {"http://127.0.0.1:80:81/cb", false},
        {"http://127.0.0.1:80\\@evil.example/", false},
        {"http://127.0.0.1:80/cb\r\nSet-Cookie: x", false},
        {"http://127.0.0.1:80/c b", false},
        {"https://127.0.0.1:80/cb", false},
        {"HTTP://127.0.0.1:80/cb", false},
        {"http://127.0.0.1:80/cb#frag", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLoopbackReturnAddress(c.uri), c.accepted) << c.uri;
}

}  // namespace
}  // namespace scrivora
