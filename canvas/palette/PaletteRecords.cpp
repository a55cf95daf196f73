// A saved palette and its JSON form; floats are written so they read back as the same values.
#include "canvas/palette/PaletteRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace scrivora {
namespace {

using Json = nlohmann::ordered_json;

// The tolerance scales with the larger magnitude: 0.5 and 0.5000004 differ by about 4e-7, under a
// tolerance of about 5e-7, and count as equal. The fixed floor matters at zero, because the
// comparison is strict and 0 < 0 would make two zeros unequal. A NaN equals nothing, not even
// itself.
bool Approximately(float a, float b) {
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

// On failure the error names the channel and `out` keeps its earlier value. Integers count as
// numbers; booleans and quoted digits do not.
bool ReadChannel(const Json& color, const char* key, float& out, std::string& error) {
    const auto it = color.find(key);
    if (it == color.end() || !it->is_number()) {
        error = std::string("colour channel \"") + key + "\" is not a number";
        return false;
    }
    const double value = it->get<double>();
    // Checked while still a double, since narrowing a value beyond float's range, such as 1e300,
    // is undefined. The bound is float's own range, not 0..1.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        error = std::string("colour channel \"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

}  // namespace

bool PaletteColor::Equals(const PaletteColor& o) const {
    return Approximately(R, o.R) && Approximately(G, o.G) && Approximately(B, o.B);
}

// An empty palette equals any other, as no colour of it can fail the test.
bool Palette::Equals(const Palette& other) const {
    return std::all_of(ContainedColors.begin(), ContainedColors.end(), [&](const PaletteColor& mine) {
        return std::any_of(other.ContainedColors.begin(), other.ContainedColors.end(),
                           [&](const PaletteColor& theirs) { return mine.Equals(theirs); });
    });
}

bool Palette::SameColorsAs(const Palette& other) const {
    // The sizes must be compared first: std::equal walks the second list as far as the first one
    // reaches.
    return ContainedColors.size() == other.ContainedColors.size() &&
           std::equal(ContainedColors.begin(), ContainedColors.end(), other.ContainedColors.begin(),
                      [](const PaletteColor& a, const PaletteColor& b) { return a.Equals(b); });
}

std::string Palette::ToJson() const {
    Json colors = Json::array();
    for (const PaletteColor& c : ContainedColors) {
        Json entry = Json::object();
        // A float widened to double is exact, and the writer prints doubles with the
        // digits that read back to the same double, hence to the same float.
        entry["R"] = static_cast<double>(c.R);
        entry["G"] = static_cast<double>(c.G);
        entry["B"] = static_cast<double>(c.B);
        colors.push_back(std::move(entry));
    }
    // The ordered JSON type keeps insertion order, so the name is written before the colours.
    Json j = Json::object();
    j["PaletteName"] = PaletteName;
    j["ContainedColors"] = std::move(colors);
    // One line without indentation; non-ASCII text stays UTF-8, and invalid UTF-8 in the name is
    // replaced instead of throwing.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool Palette::FromJson(const std::string& text, Palette& palette, std::string& error) {
    std::string_view body(text);
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    // With exceptions off, a syntax error gives a discarded value, tested below.
    const Json j = Json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = j.is_discarded() ? "malformed JSON" : "not a JSON object";
        return false;
    }
    Palette read;
    // A missing or null name or colour list keeps its empty default, so `{}` reads as an empty
    // palette.
    if (const auto name = j.find("PaletteName"); name != j.end() && !name->is_null()) {
        if (!name->is_string()) {
            error = "\"PaletteName\" is not a text";
            return false;
        }
        read.PaletteName = name->get<std::string>();
    }
    if (const auto colors = j.find("ContainedColors"); colors != j.end() && !colors->is_null()) {
        if (!colors->is_array()) {
            error = "\"ContainedColors\" is not a list";
            return false;
        }
        for (const Json& color : *colors) {
            if (!color.is_object()) {
                error = "a colour is not an object";
                return false;
            }
            PaletteColor c;
            if (!ReadChannel(color, "R", c.R, error) || !ReadChannel(color, "G", c.G, error) ||
                !ReadChannel(color, "B", c.B, error))
                return false;
            read.ContainedColors.push_back(c);
        }
    }
    // Handed over only once everything has been read, so a refused text leaves the caller's
    // palette as it was.
    palette = std::move(read);
    return true;
}

}  // namespace scrivora
