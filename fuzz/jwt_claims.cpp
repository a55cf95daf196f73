// Outside bytes as an ID token: read or refused with a reason, never a fault.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/codec/JwtClaims.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora::platform;
    const std::string token(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto claims = ReadJwtClaims(token, &error);
    if (!claims) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!claims->payload.is_object()) std::abort();
    for (const std::string& audience : claims->audiences)
        if (!claims->HasAudience(audience)) std::abort();
    (void)claims->TextClaim("preferred_username");
    return 0;
}
