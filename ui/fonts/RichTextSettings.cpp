// Parses the text engine's settings from JSON as outside input.
#include "ui/fonts/RichTextSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace scrivora {

std::optional<RichTextSettings> RichTextSettings::Parse(std::string_view json, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<RichTextSettings> {
        if (error != nullptr) *error = std::move(why);
        return std::nullopt;
    };
    // The final false turns off exceptions, so malformed text comes back as a discarded value that
    // the next line can test.
    const nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object()) return fail("not a JSON object");
    RichTextSettings s;
    // Returns true for a missing member, which keeps its default, and false for a wrong type or a
    // number outside lo to hi, both bounds included. The field is written only after every check
    // has passed.
    auto number = [&doc](const char* name, float& field, float lo, float hi) -> bool {
        const auto it = doc.find(name);
        if (it == doc.end()) return true;
        if (!it->is_number()) return false;
        const double v = it->get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) return false;
        field = static_cast<float>(v);
        return true;
    };
    if (!number("defaultFontSize", s.defaultFontSize, 1, 1000)) return fail("bad defaultFontSize");
    if (!number("autoSizeMin", s.autoSizeMin, 1, 1000)) return fail("bad autoSizeMin");
    if (!number("autoSizeMax", s.autoSizeMax, 1, 1000)) return fail("bad autoSizeMax");
    // Compared after defaults are filled in, so a file that sets only autoSizeMin to 80 is
    // refused: the default maximum is 72.
    if (s.autoSizeMin > s.autoSizeMax) return fail("autoSizeMin above autoSizeMax");
    if (const auto it = doc.find("emojiSupport"); it != doc.end()) {
        if (!it->is_boolean()) return fail("bad emojiSupport");
        s.emojiSupport = it->get<bool>();
    }
    return s;
}

}  // namespace scrivora
