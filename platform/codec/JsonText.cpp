// Parses JSON from outside input without exceptions and with a nesting limit, and prints floats in
// the records' form.
#include "platform/codec/JsonText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace scrivora::platform {

namespace {

// Deepest bracket nesting outside string literals.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, JsonParseLimits limits) {
    if (NestingDepth(text) > limits.maxDepth) {
        if (error != nullptr) *error = "JSON nested too deeply";
        return std::nullopt;
    }
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        if (error != nullptr) *error = "malformed JSON";
        return std::nullopt;
    }
    return value;
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json JsonFromFloat(float value) {
    if (!std::isfinite(value)) return Json(nullptr);  // JSON has no NaN or infinity
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double wide = 0;
    std::from_chars(text, written.ptr, wide);
    return Json(wide);
}

}  // namespace scrivora::platform
