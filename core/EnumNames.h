#pragma once
// Names of enumeration values, for settings stored by name and for enum stepping.
// An enumeration opts in by specialising EnumNames<T> with a table of its defined
// values in declaration order:
//   template <> struct EnumNames<Ease> {
//       static constexpr std::array<std::pair<Ease, std::string_view>, 2> kValues{{
//           {Ease::Linear, "Linear"}, {Ease::EaseInQuad, "EaseInQuad"}}};
//   };
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace scrivora {

template <typename T>
struct EnumNames;  // specialise per enumeration

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumNames<T>::kValues;
};

template <NamedEnum T>
constexpr bool IsDefinedEnumValue(T value) {
    for (const auto& entry : EnumNames<T>::kValues)
        if (entry.first == value) return true;
    return false;
}

// The value's name, or its decimal number when it has none (an empty name in the
// table marks a defined value without a name).
template <NamedEnum T>
std::string EnumToString(T value) {
    for (const auto& entry : EnumNames<T>::kValues)
        if (entry.first == value && !entry.second.empty()) return std::string(entry.second);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(value)));
}

// A name (exact) or a decimal number, surrounding blanks ignored. The number need not
// be a defined value; IsDefinedEnumValue tells.
template <NamedEnum T>
std::optional<T> ParseEnum(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    for (const auto& entry : EnumNames<T>::kValues)
        if (entry.second == text) return entry.first;
    using Underlying = std::underlying_type_t<T>;
    long long number = 0;
    std::string_view digits = text;
    if (digits.front() == '+') digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (number < static_cast<long long>(std::numeric_limits<Underlying>::min()) ||
        number > static_cast<long long>(std::numeric_limits<Underlying>::max()))
        return std::nullopt;
    return static_cast<T>(static_cast<Underlying>(number));
}

}  // namespace scrivora
