#pragma once
// Random keys: Latin letter-and-digit keys from the cryptographic random source, and the
// Chinese bot names.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace scrivora {

class RandomStringGen {
public:
    static constexpr std::string_view Chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

    // size characters from Chars, each from four bytes of the cryptographic random source.
    // A size of 0 or less gives the empty text.
    static std::string GetUniqueKey(int size);
    // The mapping behind GetUniqueKey: character i is Chars[the little-endian unsigned
    // 32-bit value of bytes 4i..4i+3, modulo 62]; trailing bytes short of four are unused.
    static std::string KeyFromRandomBytes(std::span<const std::uint8_t> bytes);

    // "机器人" followed by size - 3 characters (size when below 4) picked at random from
    // 24 fixed characters.
    static std::string GetUniqueChineseKey(int size);
};

}  // namespace scrivora
