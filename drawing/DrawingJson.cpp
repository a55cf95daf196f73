// Writes and reads stroke records as JSON, floats optionally in their shortest form that reads back
// as the same 32-bit value.
#include "drawing/DrawingJson.h"

#include <nlohmann/json.hpp>

#include "platform/codec/JsonText.h"

#include <cmath>
#include <limits>

namespace scrivora {
namespace {

using Json = nlohmann::ordered_json;

// Floats as nlohmann widens them, or (shortestFloats) with the shortest text that reads
// back as the same 32-bit float.
Json LineObject(const LineInformation& line, bool shortestFloats = false) {
    // Json(v) widens the float to a double, so 0.1f would print as 0.10000000149011612; the
    // shortest form prints 0.1 and still reads back as the same float.
    const auto number = [shortestFloats](float v) { return shortestFloats ? platform::JsonFromFloat(v) : Json(v); };
    Json points = Json::array();
    for (const auto& p : line.Points) {
        Json point = Json::object();
        point["x"] = number(p.x);
        point["y"] = number(p.y);
        points.push_back(std::move(point));
    }
    // An ordered_json keeps its keys in the order they are first assigned, so the order of these
    // statements is the order of the fields in the text.
    Json j;
    j["DrawElementType"] = static_cast<int>(line.DrawElementType);
    j["Points"] = std::move(points);
    j["BrushSize"] = static_cast<int>(line.BrushSize);
    j["Color"] = line.Color;
    j["Ident"] = line.Ident;
    // A missing owner becomes null and an empty one becomes "". ReadLine keeps the two apart
    // again, which matters because they hash differently.
    j["Owner"] = line.Owner ? Json(*line.Owner) : Json(nullptr);
    j["SortingOrder"] = static_cast<int>(line.SortingOrder);
    j["Layer"] = static_cast<int>(line.Layer);
    j["IsNormalized"] = line.IsNormalized;
    j["AspectRatio"] = number(line.AspectRatio);
    j["ScaleFactorWidth"] = number(line.ScaleFactorWidth);
    j["IsMobileLine"] = line.IsMobileLine;
    return j;
}

// An absent or null key counts as success and leaves out at its earlier value, which is how
// defaults survive. The value is read at 64 bits and compared with the limits of T before it is
// narrowed: a BrushSize of 300 is refused, where a plain cast to a byte would store 44. A number
// written as 5.0 is refused too, because the parser holds it as a float.
template <typename T>
bool ReadInt(const Json& j, const char* key, T& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_number_integer()) {
        error = std::string("\"") + key + "\" is not an integer";
        return false;
    }
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<T>(value);
    return true;
}

// Follows ReadInt's rule for absent and null keys, but takes whole numbers as well as fractions.
bool ReadFloat(const Json& j, const char* key, float& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    const double value = it->get<double>();
    // Converting a finite double beyond the float range is undefined behaviour, so a value such as
    // 1e39 has to be refused before the cast below.
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Only true and false are accepted; a 0 or 1 in the text is an error.
bool ReadBool(const Json& j, const char* key, bool& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_boolean()) {
        error = std::string("\"") + key + "\" is not a boolean";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Fills the record in place, field by field, and stops at the first problem, so a failure leaves
// the earlier fields already changed. Points are appended to those the record holds and absent
// keys keep its values, so callers need to pass a freshly constructed record.
bool ReadLine(const Json& j, LineInformation& line, std::string& error) {
    if (!j.is_object()) {
        error = "stroke record is not an object";
        return false;
    }
    // Read through a byte because ReadInt needs the numeric limits of an integer type, which the
    // enumeration lacks. When the key is absent, the 0 set here makes the stroke a Line.
    std::uint8_t type = 0;
    if (!ReadInt(j, "DrawElementType", type, error)) return false;
    line.DrawElementType = static_cast<DrawElementT>(type);
    if (auto it = j.find("Points"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "\"Points\" is not an array";
            return false;
        }
        for (const auto& p : *it) {
            if (!p.is_object()) {
                error = "a point is not an object";
                return false;
            }
            // Built anew for each entry, so a missing coordinate gets the constructor's value and
            // not that of the previous point.
            SerializableV2 point;
            if (!ReadFloat(p, "x", point.x, error) || !ReadFloat(p, "y", point.y, error)) return false;
            line.Points.push_back(point);
        }
    }
    // The || chain ends at the first field that fails, so error names that field. In a fresh
    // record an absent Layer stays -1 (not set) and an absent AspectRatio stays 16/9.
    if (!ReadInt(j, "BrushSize", line.BrushSize, error) || !ReadInt(j, "Color", line.Color, error) ||
        !ReadInt(j, "Ident", line.Ident, error) || !ReadInt(j, "SortingOrder", line.SortingOrder, error) ||
        !ReadInt(j, "Layer", line.Layer, error) || !ReadBool(j, "IsNormalized", line.IsNormalized, error) ||
        !ReadFloat(j, "AspectRatio", line.AspectRatio, error) ||
        !ReadFloat(j, "ScaleFactorWidth", line.ScaleFactorWidth, error) ||
        !ReadBool(j, "IsMobileLine", line.IsMobileLine, error)) {
        return false;
    }
    if (auto it = j.find("Owner"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) {
            error = "\"Owner\" is not a text";
            return false;
        }
        line.Owner = it->get<std::string>();
    }
    return true;
}

}  // namespace

std::string DrawingJson::LineToJson(const LineInformation& line) { return platform::DumpJson(LineObject(line)); }

std::string DrawingJson::LinesToJson(const std::vector<LineInformation>& lines) {
    // Created explicitly as an array, since a default-constructed Json is null and an empty stroke
    // list would then not read back through LinesFromJson.
    Json array = Json::array();
    for (const auto& line : lines) array.push_back(LineObject(line));
    return platform::DumpJson(array);
}

std::string DrawingJson::HeaderToJson(const DrawingContainer& drawing) {
    Json j;
    j["DrawingId"] = drawing.DrawingId;
    j["FinalHash"] = drawing.FinalHash;
    j["Mode"] = static_cast<std::int32_t>(drawing.Mode);
    j["Version"] = drawing.Version;
    j["IsPixelArt"] = drawing.IsPixelArt;
    return platform::DumpJson(j);
}

platform::Json DrawingJson::LineToJsonValue(const LineInformation& line, bool shortestFloats) {
    return LineObject(line, shortestFloats);
}

bool DrawingJson::LineFromJsonValue(const platform::Json& value, LineInformation& line, std::string& error) {
    return ReadLine(value, line, error);
}

bool DrawingJson::LineFromJson(const std::string& text, LineInformation& line, std::string& error) {
    // The last argument turns parse exceptions off; malformed text gives a discarded value
    // instead, which has to be checked before any other use.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "malformed JSON";
        return false;
    }
    return ReadLine(j, line, error);
}

bool DrawingJson::LinesFromJson(const std::string& text, std::vector<LineInformation>& lines, std::string& error) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        error = j.is_discarded() ? "malformed JSON" : "stroke list is not an array";
        return false;
    }
    // Cleared only once the text is known to be an array, so malformed text leaves the caller's
    // list as it was. A bad stroke further in does not: if the third record fails, lines holds the
    // first two.
    lines.clear();
    for (const auto& item : j) {
        LineInformation line;
        if (!ReadLine(item, line, error)) return false;
        lines.push_back(std::move(line));
    }
    return true;
}

}  // namespace scrivora
