#pragma once
// The sign-in stand-ins send their result (a login result, a token, a code) to the address
// the request names; only the client on this machine may receive it. The address is read as
// a URL, not as a text prefix: "http://127.0.0.1:@evil.example/cb" starts like a loopback
// address but its host is evil.example.
#include <string_view>

namespace scrivora {

// True for "http://" + (127.0.0.1 | localhost) + ":" + port 1-65535, then nothing or a path
// and query: no user part, no other host, no fragment (the stand-ins add their own), no blanks,
// quotes, angle brackets, backslashes or control characters.
bool IsLoopbackReturnAddress(std::string_view uri);

}  // namespace scrivora
