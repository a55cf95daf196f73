// Random keys from the kernel's cryptographic source (a failure throws rather than give a weak key)
// and Chinese bot names.
#include "core/text/RandomStringGen.h"

#include "platform/text/Utf.h"

#include <cerrno>
#include <random>
#include <stdexcept>
#include <vector>

#include <sys/random.h>

namespace scrivora {
namespace {

constexpr std::u16string_view kChineseChars = u"甲乙丙丁戊己庚辛壬癸喜怒哀乐苦辣酸甜咸淡鸡鸭鹅狗";
constexpr std::string_view kBotPrefix = "机器人";

// The kernel's cryptographic random source. It only fails for a caller's mistake, so a
// failure is thrown rather than handed back as a weak key.
void FillRandom(std::span<std::uint8_t> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the cryptographic random source failed");
        }
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace

std::string RandomStringGen::KeyFromRandomBytes(std::span<const std::uint8_t> bytes) {
    std::string key;
    key.reserve(bytes.size() / 4);
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        const std::uint32_t value =
            static_cast<std::uint32_t>(bytes[i]) | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
            static_cast<std::uint32_t>(bytes[i + 2]) << 16 | static_cast<std::uint32_t>(bytes[i + 3]) << 24;
        key += Chars[value % Chars.size()];
    }
    return key;
}

std::string RandomStringGen::GetUniqueKey(int size) {
    if (size <= 0) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) * 4);
    FillRandom(bytes);
    return KeyFromRandomBytes(bytes);
}

std::string RandomStringGen::GetUniqueChineseKey(int size) {
    // Bot names need no strong randomness: the ordinary generator, seeded once per thread.
    thread_local std::mt19937 engine{std::random_device{}()};
    const int count = size < 4 ? size : size - 3;
    std::u16string picked;
    std::uniform_int_distribution<std::size_t> pick(0, kChineseChars.size() - 1);
    for (int i = 0; i < count; ++i) picked += kChineseChars[pick(engine)];
    return std::string(kBotPrefix) + platform::Utf16ToUtf8(picked);
}

}  // namespace scrivora
