#pragma once
// Reads the claims of a JSON web token ("header.payload.signature", each Base64url). It only
// reads: the signature is not checked, so nothing read here proves who issued the token.
// Callers use the claims for plausibility checks (issuer, audience, expiry) and take
// identities from a source they can trust.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/JsonText.h"

namespace scrivora::platform {

struct JwtClaims {
    std::string issuer;                     // "iss"; empty when absent
    std::vector<std::string> audiences;     // "aud", a text or a list of texts
    std::optional<std::int64_t> expiresAt;  // "exp", seconds since the Unix epoch
    std::optional<std::int64_t> issuedAt;   // "iat"
    Json payload;                           // every claim, as sent

    bool HasAudience(std::string_view audience) const;
    // A text claim; empty when absent or not a text.
    std::string TextClaim(std::string_view name) const;
};

// Nothing (and `error` set) when the token is not three dot-separated parts, a part is not
// Base64url, the header or payload is not a JSON object, or a registered claim has the
// wrong type.
std::optional<JwtClaims> ReadJwtClaims(std::string_view token, std::string* error = nullptr);

}  // namespace scrivora::platform
