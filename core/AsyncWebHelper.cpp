// GET with retries for the lobby service: real-time pauses between attempts, headers, JSON
// decoding, and the service's auth errors read from the body.
#include "core/AsyncWebHelper.h"

#include <array>
#include <cctype>
#include <charconv>

namespace scrivora {

namespace {

// Turns the body of a refused request into an AuthError, and an AuthError into its name, both
// through one table: an enum value needs a row here to be recognised by name or by number.
// ParseAuthError trims the body, then tries names before numbers, and both directions fall back to
// UnknownError.
constexpr std::array<std::pair<AuthError, std::string_view>, 7> kNames{{
    {AuthError::None, "None"},
    {AuthError::UnknownError, "UnknownError"},
    {AuthError::ServerError, "ServerError"},
    {AuthError::NoSessionTicket, "NoSessionTicket"},
    {AuthError::InvalidSessionTicket, "InvalidSessionTicket"},
    {AuthError::UserBanned, "UserBanned"},
    {AuthError::UserRestricted, "UserRestricted"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values other than EOF, and a
        // plain char holding a non-ASCII byte can be negative.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

AuthError ParseAuthError(std::string_view body) {
    const std::string_view text = Trim(body);
    for (const auto& [value, name] : kNames) {
        if (EqualsIgnoringCase(text, name)) return value;
    }
    std::int32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole trimmed text and have a row: "5" gives UserBanned, while "5x"
    // and "99" both end as UnknownError.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
        for (const auto& [value, name] : kNames) {
            if (static_cast<std::int32_t>(value) == number) return value;
        }
    }
    return AuthError::UnknownError;
}

std::string_view AuthErrorName(AuthError error) {
    for (const auto& [value, name] : kNames) {
        if (value == error) return name;
    }
    return "UnknownError";
}

}  // namespace scrivora
