// Outside input of the web and network layer: header lines and status lines of HTTP answers,
// and address or endpoint texts from service answers and settings. None may crash, and what
// parses must print back to something that parses the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/netio/IpAddress.h"
#include "platform/web/HttpHeaderParsing.h"

using namespace scrivora::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    ParseStatusLine(text);
    if (auto header = ParseHeaderLine(text)) {
        if (!IsValidHeader(*header)) std::abort();  // what we accept we could also send
    }

    if (auto address = IpAddress::Parse(text)) {
        const auto again = IpAddress::Parse(address->ToString());
        if (!again || *again != *address) std::abort();
        if (address->MappedToV6().Unmapped() != address->Unmapped()) std::abort();
    }
    if (auto endpoint = IpEndpoint::Parse(text)) {
        const auto again = IpEndpoint::Parse(endpoint->ToString());
        if (!again || *again != *endpoint) std::abort();
    }
    return 0;
}
