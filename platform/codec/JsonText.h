#pragma once
// JSON text helpers: parsing outside input without exceptions, and the float form the
// records' JSON uses. Objects keep their key order (ordered_json), as the files expect.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace scrivora::platform {

using Json = nlohmann::ordered_json;

struct JsonParseLimits {
    // Deeper nesting is refused before parsing: printing and copying recurse per level.
    int maxDepth = 256;
};

// Parses text; on failure returns nothing and sets `error` (when given) to a short reason.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, JsonParseLimits limits = {});

// Compact or indented text; invalid UTF-8 in strings is replaced, never thrown on.
std::string DumpJson(const Json& value, int indent = -1);

// A member of a JSON object read from outside input: nothing when the value is not an
// object, the key is missing, or the member has another type (integers must fit T).
// Never throws. T: bool, an integer type, float, double or std::string.
template <class T>
std::optional<T> JsonGet(const Json& object, std::string_view key);

// A float as the JSON number with the shortest text that reads back as the same float
// (1.7777778, not 1.7777777910232544).
Json JsonFromFloat(float value);

template <class T>
std::optional<T> JsonGet(const Json& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    const Json& value = *found;
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(v);
        } else if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if (std::in_range<T>(v)) return static_cast<T>(v);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value.is_number()) return static_cast<T>(value.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    } else {
        static_assert(sizeof(T) == 0, "JsonGet reads bool, integers, floating point numbers and text");
    }
    return std::nullopt;
}

}  // namespace scrivora::platform
