#pragma once
// Base64 (RFC 4648, standard and URL-safe alphabets) and percent-encoding of URL parts.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/codec/ProtoFields.h"

namespace scrivora::platform {

enum class Base64Alphabet {
    Standard,  // '+' '/', padded with '='
    Url,       // '-' '_', no padding (tokens, code challenges)
};

std::string Base64Encode(std::span<const std::uint8_t> data, Base64Alphabet alphabet = Base64Alphabet::Standard);
std::string Base64Encode(std::string_view text, Base64Alphabet alphabet = Base64Alphabet::Standard);

// Accepts the text with or without its padding; anything outside the alphabet, a wrong
// padding or a dangling single character gives nothing.
std::optional<Bytes> Base64Decode(std::string_view text, Base64Alphabet alphabet = Base64Alphabet::Standard);

enum class SpaceEncoding {
    Percent,  // "%20", for paths and query values
    Plus,     // "+", for form bodies (application/x-www-form-urlencoded)
};

// Every byte except the unreserved characters (letters, digits, '-', '.', '_', '~') becomes
// %XX with upper-case hex digits; the text is taken as UTF-8 bytes.
std::string UrlEncode(std::string_view text, SpaceEncoding spaces = SpaceEncoding::Percent);
// One URL path segment: UrlEncode, and "." or ".." as "%2E" each, so that an id or a name
// can never add segments, queries or a "." / ".." step to a route.
std::string UrlPathSegment(std::string_view text);

// Reverses UrlEncode (with '+' as a space when asked); a broken %-sequence gives nothing.
std::optional<std::string> UrlDecode(std::string_view text, SpaceEncoding spaces = SpaceEncoding::Percent);

}  // namespace scrivora::platform
