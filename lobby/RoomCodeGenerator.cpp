// Makes and checks room codes, counting characters rather than bytes; codes go into the path as one
// encoded segment.
#include "lobby/RoomCodeGenerator.h"

#include <chrono>
#include <ctime>
#include <random>

#include "core/log/LogHelper.h"
#include "platform/codec/TextEncoding.h"

namespace scrivora {

namespace {

// Characters, not bytes: a UTF-8 continuation byte does not start one.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    return count;
}

bool IsBlank(std::string_view text) {
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

// Ticks (100 ns) of the local wall clock since 0001-01-01.
std::int64_t LocalTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    constexpr std::int64_t kEpochTicks = 621355968000000000LL;
    return kEpochTicks + sinceEpoch + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000LL;
}

}  // namespace

bool RoomCodeGenerator::IsValidRoomCode(std::string_view code) {
    return CharacterCount(code) == 4 && !IsBlank(code) && code.find(' ') == std::string_view::npos;
}

std::optional<std::int64_t> RoomCodeGenerator::RoomCodeToLong(std::string_view code) {
    if (code.size() != 4) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : code) {
        const auto index = Alpha.find(c);
        if (index == std::string_view::npos) return std::nullopt;
        value = (value << 8) | static_cast<std::uint32_t>(index);
    }
    return static_cast<std::int64_t>(static_cast<std::int32_t>(value));
}

bool RoomCodeGenerator::TryLongToRoomCode(std::int64_t id, std::string& roomCode) {
    const auto low = static_cast<std::uint32_t>(id);
    std::string code;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto index = (low >> shift) & 0xFFu;
        if (index > 25) {
            roomCode.clear();
            LogHelper::Error("Got bad input to LongToRoomCode! Can't convert id " + std::to_string(id) +
                             " to roomCode");
            return false;
        }
        code.push_back(Alpha[index]);
    }
    roomCode = std::move(code);
    return true;
}

std::string RoomCodeGenerator::RandomString(bool alpha, bool num, int length) {
    std::string set;
    if (alpha) set += Alpha;
    if (num) set += Numbers;
    return RandomCode(set, length);
}

std::string RoomCodeGenerator::RandomCode(std::string_view characterSet, int length) {
    if (characterSet.empty() || length <= 0) return {};
    const auto seed = static_cast<std::uint32_t>(static_cast<std::uint64_t>(LocalTicks()) << 10);
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, characterSet.size() - 1);
    std::string code;
    for (int i = 0; i < length; ++i) code.push_back(characterSet[pick(random)]);
    return code;
}

std::string RoomCodePathSegment(std::string_view code) { return platform::UrlEncode(code); }

}  // namespace scrivora
