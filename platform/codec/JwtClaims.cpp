// Reads a JSON web token's claims without checking the signature; oversized tokens are refused
// before decoding.
#include "platform/codec/JwtClaims.h"

#include <algorithm>

#include "platform/codec/TextEncoding.h"

namespace scrivora::platform {

namespace {

// Tokens are small; a larger one is refused before it is decoded.
constexpr std::size_t kMaxTokenBytes = 16 * 1024;

// Returning nullopt_t lets a caller set the reason and return nothing in one statement.
std::nullopt_t Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

// Shared by header and payload: strips padding, decodes, parses, and accepts only a JSON object.
// It gives no reason itself; ReadJwtClaims names the part that failed.
std::optional<Json> DecodePart(std::string_view part) {
    // Some issuers pad their parts although the format does not.
    while (!part.empty() && part.back() == '=') part.remove_suffix(1);
    const auto bytes = Base64Decode(part, Base64Alphabet::Url);
    if (!bytes) return std::nullopt;
    const std::string text(bytes->begin(), bytes->end());
    // A tighter nesting limit than ParseJson's default of 256.
    auto json = ParseJson(text, nullptr, JsonParseLimits{32});
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

// "exp" and "iat" are NumericDate values: seconds, possibly with a fraction.
bool ReadTime(const Json& payload, const char* name, std::optional<std::int64_t>& out) {
    // An absent claim is a success that leaves `out` empty; false means present but unusable.
    const auto found = payload.find(name);
    if (found == payload.end()) return true;
    if (found->is_number_integer()) {
        out = found->get<std::int64_t>();
        return true;
    }
    if (found->is_number_float()) {
        const double value = found->get<double>();
        // Keeps the cast below defined, as converting a double outside the int64 range is not. The
        // fraction is cut toward zero: 1700000000.9 becomes 1700000000.
        if (!(value > -9.0e15 && value < 9.0e15)) return false;
        out = static_cast<std::int64_t>(value);
        return true;
    }
    return false;
}

}  // namespace

// Exact, case-sensitive match; false when the token named no audience.
bool JwtClaims::HasAudience(std::string_view audience) const {
    return std::find(audiences.begin(), audiences.end(), audience) != audiences.end();
}

// Absent, of another type and really empty all look the same here; read `payload` directly to tell
// them apart.
std::string JwtClaims::TextClaim(std::string_view name) const {
    return JsonGet<std::string>(payload, name).value_or("");
}

// Checks run from cheap to costly: length, dots, decoding, then claim types. The first failure
// ends the read, so callers get a full set of claims or none.
std::optional<JwtClaims> ReadJwtClaims(std::string_view token, std::string* error) {
    if (token.size() > kMaxTokenBytes) return Fail(error, "token too long");
    const auto first = token.find('.');
    // Without a first dot this stays npos, so the one test below covers no dot and one dot alike.
    // In "a.b.c" the dots are at 1 and 3, and the payload length is 3 - 1 - 1 = 1.
    const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        return Fail(error, "not three parts");
    const auto header = DecodePart(token.substr(0, first));
    if (!header) return Fail(error, "unreadable header");
    auto payload = DecodePart(token.substr(first + 1, second - first - 1));
    if (!payload) return Fail(error, "unreadable payload");
    // The signature is not checked, but it must at least be Base64url.
    std::string_view signature = token.substr(second + 1);
    while (!signature.empty() && signature.back() == '=') signature.remove_suffix(1);
    if (!signature.empty() && !Base64Decode(signature, Base64Alphabet::Url)) return Fail(error, "unreadable signature");

    JwtClaims claims;
    if (const auto iss = payload->find("iss"); iss != payload->end()) {
        if (!iss->is_string()) return Fail(error, "issuer is not a text");
        claims.issuer = iss->get<std::string>();
    }
    if (const auto aud = payload->find("aud"); aud != payload->end()) {
        // A single text becomes a list of one, so HasAudience need not know which form was sent.
        if (aud->is_string()) {
            claims.audiences.push_back(aud->get<std::string>());
        } else if (aud->is_array()) {
            // One entry that is not a text refuses the whole token; an empty list is accepted and
            // leaves no audiences.
            for (const Json& one : *aud) {
                if (!one.is_string()) return Fail(error, "audience is not a text");
                claims.audiences.push_back(one.get<std::string>());
            }
        } else {
            return Fail(error, "audience is not a text");
        }
    }
    // A token without "exp" passes with `expiresAt` empty, so callers have to decide what a
    // missing expiry means.
    if (!ReadTime(*payload, "exp", claims.expiresAt)) return Fail(error, "expiry is not a number");
    if (!ReadTime(*payload, "iat", claims.issuedAt)) return Fail(error, "issue time is not a number");
    // Moved last, because the claim reads above still look into it.
    claims.payload = std::move(*payload);
    return claims;
}

}  // namespace scrivora::platform
