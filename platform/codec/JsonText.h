#pragma once
// JSON text helpers: parsing outside input without exceptions, and the float form the
// records' JSON uses. Objects keep their key order (ordered_json), as the files expect.
#include <optional>
#include <string>
#include <string_view>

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

// A float as the JSON number with the shortest text that reads back as the same float
// (1.7777778, not 1.7777777910232544).
Json JsonFromFloat(float value);

}  // namespace scrivora::platform
