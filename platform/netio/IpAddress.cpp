// Parses and prints IP addresses and endpoints; dotted decimal is formatted by hand since it runs
// for every datagram.
#include "platform/netio/IpAddress.h"

#include <arpa/inet.h>
#include <net/if.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace scrivora::platform {
namespace {

// Longest IPv6 literal with an interface scope we accept ("ffff:...%" plus a name).
constexpr std::size_t kMaxLiteralChars = INET6_ADDRSTRLEN + IF_NAMESIZE;

// Takes an interface index in digits or an interface name. The size limit leaves room for the
// terminating zero in name. An index too large for 32 bits, such as 4294967296, is refused by
// from_chars.
bool ParseScope(std::string_view scope, std::uint32_t& out) {
    if (scope.empty() || scope.size() >= IF_NAMESIZE) return false;
    if (std::all_of(scope.begin(), scope.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        auto [ptr, ec] = std::from_chars(scope.data(), scope.data() + scope.size(), out);
        return ec == std::errc() && ptr == scope.data() + scope.size();
    }
    char name[IF_NAMESIZE] = {};
    std::memcpy(name, scope.data(), scope.size());
    out = if_nametoindex(name);
    // if_nametoindex returns 0 for a name it does not know.
    return out != 0;
}

}  // namespace

IpAddress IpAddress::FromV4(std::array<std::uint8_t, 4> bytes) {
    IpAddress a;
    a.family_ = AddressFamily::V4;
    // The other 12 bytes stay zero, so the defaulted comparisons, which look at all 16, depend
    // only on the address.
    std::copy(bytes.begin(), bytes.end(), a.bytes_.begin());
    return a;
}

IpAddress IpAddress::FromV6(std::array<std::uint8_t, 16> bytes, std::uint32_t scopeId) {
    IpAddress a;
    a.family_ = AddressFamily::V6;
    a.bytes_ = bytes;
    a.scopeId_ = scopeId;
    return a;
}

std::optional<IpAddress> IpAddress::Parse(std::string_view text) {
    if (text.empty() || text.size() > kMaxLiteralChars) return std::nullopt;
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    // One byte longer than the longest accepted text and zeroed, so the copy is terminated for
    // inet_pton.
    char buffer[kMaxLiteralChars + 1] = {};
    if (text.find(':') == std::string_view::npos) {
        std::memcpy(buffer, text.data(), text.size());
        std::array<std::uint8_t, 4> v4{};
        if (inet_pton(AF_INET, buffer, v4.data()) != 1) return std::nullopt;
        return FromV4(v4);
    }
    std::string_view literal = text;
    std::uint32_t scope = 0;
    // inet_pton does not understand scopes, so "fe80::1%2" is split into "fe80::1" and scope 2. A
    // bad or empty scope refuses the whole text.
    if (auto percent = text.find('%'); percent != std::string_view::npos) {
        literal = text.substr(0, percent);
        if (!ParseScope(text.substr(percent + 1), scope)) return std::nullopt;
    }
    std::memcpy(buffer, literal.data(), literal.size());
    std::array<std::uint8_t, 16> v6{};
    if (inet_pton(AF_INET6, buffer, v6.data()) != 1) return std::nullopt;
    return FromV6(v6, scope);
}

IpAddress IpAddress::Any(AddressFamily family) { return family == AddressFamily::V4 ? FromV4(0, 0, 0, 0) : FromV6({}); }

IpAddress IpAddress::Loopback(AddressFamily family) {
    if (family == AddressFamily::V4) return FromV4(127, 0, 0, 1);
    std::array<std::uint8_t, 16> bytes{};
    bytes[15] = 1;
    return FromV6(bytes);
}

bool IpAddress::IsAny() const {
    const auto b = Bytes();
    return std::all_of(b.begin(), b.end(), [](std::uint8_t x) { return x == 0; });
}

bool IpAddress::IsLoopback() const {
    if (IsV4()) return bytes_[0] == 127;
    if (IsV4Mapped()) return bytes_[12] == 127;
    return *this == Loopback(AddressFamily::V6);
}

bool IpAddress::IsV4Mapped() const {
    if (!IsV6()) return false;
    for (int i = 0; i < 10; ++i) {
        if (bytes_[i] != 0) return false;
    }
    return bytes_[10] == 0xff && bytes_[11] == 0xff;
}

IpAddress IpAddress::Unmapped() const {
    if (!IsV4Mapped()) return *this;
    return FromV4(bytes_[12], bytes_[13], bytes_[14], bytes_[15]);
}

IpAddress IpAddress::MappedToV6() const {
    if (IsV6()) return *this;
    std::array<std::uint8_t, 16> bytes{};
    bytes[10] = 0xff;
    bytes[11] = 0xff;
    std::copy(bytes_.begin(), bytes_.begin() + 4, bytes.begin() + 12);
    return FromV6(bytes);
}

std::string IpAddress::ToString() const {
    if (IsV4()) {
        // Dotted decimal by hand: inet_ntop formats through sprintf, and every received
        // datagram's sender is turned into text.
        char text[16];
        // Four numbers of up to three digits and three dots make at most 15 characters, and the
        // length is kept here, so no terminator is needed.
        std::size_t length = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned value = bytes_[i];
            if (value >= 100) text[length++] = static_cast<char>('0' + value / 100);
            // Tests the whole value and not the digit, so the middle zero of 105 is kept: 1, then
            // 10 % 10 = 0, then 5.
            if (value >= 10) text[length++] = static_cast<char>('0' + value / 10 % 10);
            text[length++] = static_cast<char>('0' + value % 10);
            if (i < 3) text[length++] = '.';
        }
        return std::string(text, length);
    }
    char buffer[INET6_ADDRSTRLEN] = {};
    const int family = IsV4() ? AF_INET : AF_INET6;
    if (inet_ntop(family, bytes_.data(), buffer, sizeof buffer) == nullptr) return {};
    std::string text(buffer);
    // The scope is printed as a number even if it was parsed from an interface name; Parse reads
    // either form.
    if (IsV6() && scopeId_ != 0) text.append("%").append(std::to_string(scopeId_));
    return text;
}

std::optional<IpEndpoint> IpEndpoint::Parse(std::string_view text) {
    std::string_view host;
    std::string_view portText;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        // The bound is tested before the character after the bracket is read, so text ending in
        // "]" is refused without reading past the end.
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') return std::nullopt;
        // In "[::1]:27002" close is 4, so the host is the 3 characters from index 1 and the port
        // starts at index 6.
        host = text.substr(1, close - 1);
        portText = text.substr(close + 2);
        if (host.find(':') == std::string_view::npos) return std::nullopt;  // brackets only around IPv6
    } else {
        const auto colon = text.rfind(':');
        if (colon == std::string_view::npos) return std::nullopt;
        host = text.substr(0, colon);
        portText = text.substr(colon + 1);
        // Without brackets "::1:80" could be an address alone or an address with a port.
        if (host.find(':') != std::string_view::npos) return std::nullopt;  // bare IPv6 needs brackets
    }
    if (portText.empty() || portText.size() > 5) return std::nullopt;
    std::uint32_t port = 0;
    auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The pointer check refuses trailing characters as in "80x". Five digits can reach 99999,
    // hence the upper limit.
    if (ec != std::errc() || ptr != portText.data() + portText.size() || port == 0 || port > 65535) return std::nullopt;
    auto address = IpAddress::Parse(host);
    if (!address) return std::nullopt;
    return IpEndpoint{*address, static_cast<std::uint16_t>(port)};
}

std::string IpEndpoint::ToString() const {
    const std::string host = address.ToString();
    // IPv6 needs the brackets for Parse to find where the port begins. Port 0 is printed too,
    // though Parse refuses it.
    return address.IsV6() ? "[" + host + "]:" + std::to_string(port) : host + ":" + std::to_string(port);
}

}  // namespace scrivora::platform
