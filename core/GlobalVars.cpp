// The game-wide constants and the per-client reset actions run when a match is left.
#include "core/GlobalVars.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <vector>

#include "core/ClientServices.h"

namespace scrivora {
namespace {

// A function-local static is built on first use, so code running during static initialisation can
// already read the flag. One flag serves the whole process, and relaxed order is enough because it
// guards no other data.
std::atomic<bool>& MobileFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

// Gives 0 to 15, or -1 for any other character; FromHTML rejects the -1 before it does arithmetic
// on the digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    platform::Color color;
};

// FromHTML lowercases its input before comparing, so an entry with a capital letter would never
// match. Here "lime" is full green, while "green" is 128 of 255.
constexpr NamedColor kNamedColors[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.0f, 1}},
    {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
    {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / 255.0f, 0, 1}},
    {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
    {"maroon", {128 / 255.0f, 0, 0, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}},
    {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
    {"navy", {0, 0, 128 / 255.0f, 1}},
    {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    {"aqua", {0, 1, 1, 1}},
};

constexpr platform::Color kOpaqueBlack{0, 0, 0, 1};

}  // namespace

bool GlobalVars::IsMobile() { return MobileFlag().load(std::memory_order_relaxed); }
void GlobalVars::SetIsMobile(bool isMobile) { MobileFlag().store(isMobile, std::memory_order_relaxed); }

int GlobalVars::MinPlayers(std::uint8_t mode) {
    switch (mode) {
        case 1: return 2;   // Sync
        case 2: return 1;   // ML
        case 3: return 17;  // OnlyLobbyDrawing: more than MAX_PLAYERS on purpose
        case 4: return 1;   // AIBattleRoyal
        default: return 4;  // Chain and unknown modes
    }
}

std::uint8_t GlobalVars::FloatBrushSizeAsByte(float size) {
    const float scaled = std::ceil(size * 100.0f);
    // NaN has to be caught here: it would pass both range checks, and casting it to an integer is
    // undefined. As ceil rounds up, a tiny positive size still gives 1: 0.001 becomes 0.1, then 1.
    if (std::isnan(scaled) || scaled <= 0.0f) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<std::uint8_t>(scaled);
}

platform::Color GlobalVars::FromHTML(std::string_view html) {
    if (html.empty()) return kOpaqueBlack;
    if (html.front() == '#') {
        const std::string_view hex = html.substr(1);
        for (char c : hex)
            if (HexDigit(c) < 0) return kOpaqueBlack;
        // Alpha starts at 1, so the forms with three or six digits come out opaque.
        float channels[4] = {0, 0, 0, 1};
        if (hex.size() == 3 || hex.size() == 4) {
            // Multiplying by 17 doubles the digit: 8 becomes 136, which is hex 88, so "#F80"
            // equals "#FF8800".
            for (std::size_t i = 0; i < hex.size(); ++i)
                channels[i] = static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f;
        } else if (hex.size() == 6 || hex.size() == 8) {
            for (std::size_t i = 0; i < hex.size() / 2; ++i)
                channels[i] = static_cast<float>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
        } else {
            // A lone "#" also ends here, since the digit check passes on empty text.
            return kOpaqueBlack;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    std::string lower(html);
    // tolower is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& named : kNamedColors)
        if (named.name == lower) return named.color;
    return kOpaqueBlack;
}

platform::Color GlobalVars::GetCorrectColor(const platform::Color& rgb, std::uint8_t colorMode) {
    constexpr std::uint8_t kRgbMode = 3;
    return colorMode == kRgbMode ? rgb : kOpaqueBlack;
}

const std::regex& GlobalVars::SpecialCharRegex() {
    // Compiled once, on the first call, because building a regex is costly.
    static const std::regex regex(SPECIAL_CHARS);
    return regex;
}

namespace {
struct MutedPlayersSet {
    // This initialiser runs when the struct is built, so the set uses the preferences of the
    // client that is current at that moment.
    PersistentHashSet<std::string> set{ClientServices::Current().Preferences(), "muted_users"};
};
}  // namespace

PersistentHashSet<std::string>& GlobalVars::MutedPlayers() {
    return ClientServices::Current().Local<MutedPlayersSet>().set;
}

}  // namespace scrivora
