// Accepts a gateway's URLs only as plain HTTP to a private or loopback IPv4 address matching the
// sender.
#include "transport/upnp/UpnpUrl.h"

#include <cctype>

namespace scrivora {

namespace {

// Splits, checks and joins the URLs a gateway sends, in functions that share no state.
// CheckGatewayUrl tests the sender's address first, then lets ParseHttpUrl split the URL and
// compares its host with that sender; the result is empty or the reason for refusal. CombineUrls
// makes a control URL absolute but does not check it, so its result needs its own CheckGatewayUrl
// pass before use.
constexpr std::string_view kScheme = "http://";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<HttpUrlParts> ParseHttpUrl(std::string_view url) {
    if (!StartsWithNoCase(url, kScheme)) return std::nullopt;
    std::string_view rest = url.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    HttpUrlParts parts;
    parts.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    // No user information, and no IPv6 brackets: the host must be an IPv4 literal anyway.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        // Five digits keep the value at 99999 or less, so the sum cannot overflow; 70000 passes
        // here and fails the range check below.
        if (port.empty() || port.size() > 5) return std::nullopt;
        unsigned value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) return std::nullopt;
        parts.port = static_cast<std::uint16_t>(value);
        authority = authority.substr(0, colon);
    }
    if (authority.empty()) return std::nullopt;
    parts.host = std::string(authority);
    for (char c : parts.path) {
        // A blank or CR LF in the path could end an HTTP request line early. Bytes from 0x80 up
        // pass.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return std::nullopt;
    }
    return parts;
}

bool IsPrivateOrLoopbackV4(const platform::IpAddress& address) {
    if (!address.IsV4()) return false;
    const auto b = address.Bytes();
    // The mask keeps the high four bits of the second byte, so 172.16 to 172.31 match: 20 & 0xF0
    // is 16, but 32 & 0xF0 is 32.
    return b[0] == 10 || b[0] == 127 || (b[0] == 172 && (b[1] & 0xF0) == 16) || (b[0] == 192 && b[1] == 168);
}

std::string CheckGatewayUrl(std::string_view url, const platform::IpAddress& sender) {
    // An IPv4 sender may be reported in IPv6-mapped form, which would fail both the IsV4 test and
    // the comparison with the parsed host.
    const platform::IpAddress from = sender.Unmapped();
    if (!IsPrivateOrLoopbackV4(from))
        return "the answer came from " + from.ToString() + ", not a local network address";
    const auto parts = ParseHttpUrl(url);
    if (!parts) return "not a plain http URL: " + std::string(url);
    const auto host = platform::IpAddress::Parse(parts->host);
    if (!host || *host != from) return "the URL names " + parts->host + ", not the answering " + from.ToString();
    return {};
}

std::string CombineUrls(std::string_view gatewayUrl, std::string_view subUrl) {
    if (StartsWithNoCase(subUrl, kScheme)) return std::string(subUrl);
    std::string_view gateway = gatewayUrl;
    if (StartsWithNoCase(gateway, kScheme)) gateway.remove_prefix(kScheme.size());
    gateway = gateway.substr(0, gateway.find('/'));
    std::string combined = std::string(kScheme) + std::string(gateway);
    if (subUrl.empty() || subUrl.front() != '/') combined += '/';
    combined += subUrl;
    return combined;
}

}  // namespace scrivora
