// Outside bytes as the return address of a sign-in request. An accepted address must name
// the loopback host and a port in its authority, whatever else it holds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/services/LoopbackReturnAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view uri(reinterpret_cast<const char*>(data), size);
    if (!scrivora::IsLoopbackReturnAddress(uri)) return 0;
    const std::string_view rest = uri.substr(7);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?"));
    if (authority.find('@') != std::string_view::npos) std::abort();
    if (authority.rfind("127.0.0.1:", 0) != 0 && authority.rfind("localhost:", 0) != 0) std::abort();
    return 0;
}
