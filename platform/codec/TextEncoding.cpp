// Base64 in both alphabets and percent-encoding; padding is accepted only where it completes the
// last group.
#include "platform/codec/TextEncoding.h"

#include <array>

namespace scrivora::platform {

namespace {

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::uint8_t kInvalid = 0xFF;

std::string_view Letters(Base64Alphabet alphabet) { return alphabet == Base64Alphabet::Url ? kUrl : kStandard; }

std::array<std::uint8_t, 256> ReverseTable(std::string_view letters) {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < letters.size(); ++i)
        table[static_cast<unsigned char>(letters[i])] = static_cast<std::uint8_t>(i);
    return table;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> data, Base64Alphabet alphabet) {
    const std::string_view letters = Letters(alphabet);
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += letters[(v >> 18) & 63];
        out += letters[(v >> 12) & 63];
        out += letters[(v >> 6) & 63];
        out += letters[v & 63];
    }
    const std::size_t rest = data.size() - i;
    if (rest != 0) {
        std::uint32_t v = std::uint32_t{data[i]} << 16;
        if (rest == 2) v |= std::uint32_t{data[i + 1]} << 8;
        out += letters[(v >> 18) & 63];
        out += letters[(v >> 12) & 63];
        if (rest == 2) out += letters[(v >> 6) & 63];
        if (alphabet == Base64Alphabet::Standard) out.append(rest == 1 ? "==" : "=");
    }
    return out;
}

std::string Base64Encode(std::string_view text, Base64Alphabet alphabet) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), alphabet);
}

std::optional<Bytes> Base64Decode(std::string_view text, Base64Alphabet alphabet) {
    static const auto standard = ReverseTable(kStandard);
    static const auto url = ReverseTable(kUrl);
    const auto& table = alphabet == Base64Alphabet::Url ? url : standard;

    // Padding only at the end, only to complete the last group of four.
    std::size_t length = text.size();
    std::size_t padding = 0;
    while (length > 0 && text[length - 1] == '=' && padding < 2) {
        --length;
        ++padding;
    }
    if (padding != 0 && text.size() % 4 != 0) return std::nullopt;
    if (length % 4 == 1) return std::nullopt;
    if (padding != 0 && (length % 4) + padding != 4) return std::nullopt;

    Bytes out;
    out.reserve(length / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t value = table[static_cast<unsigned char>(text[i])];
        if (value == kInvalid) return std::nullopt;
        bits = (bits << 6) | value;
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 2) {
        out.push_back(static_cast<std::uint8_t>(bits >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

std::string UrlPathSegment(std::string_view text) {
    std::string encoded = UrlEncode(text);
    if (encoded == "." || encoded == "..") {
        std::string dots;
        for (std::size_t i = 0; i < encoded.size(); ++i) dots += "%2E";
        return dots;
    }
    return encoded;
}

std::string UrlEncode(std::string_view text, SpaceEncoding spaces) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else if (c == ' ' && spaces == SpaceEncoding::Plus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> UrlDecode(std::string_view text, SpaceEncoding spaces) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>((high << 4) | low);
            i += 2;
        } else if (c == '+' && spaces == SpaceEncoding::Plus) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace scrivora::platform
