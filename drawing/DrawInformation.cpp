// Reads and writes an archived drawing in its Protocol Buffers and JSON forms; malformed fields are
// errors.
#include "drawing/DrawInformation.h"

#include <nlohmann/json.hpp>

#include "drawing/DrawingJson.h"
#include "platform/codec/ProtoCodec.h"

namespace scrivora {
namespace {

using Json = nlohmann::ordered_json;

// A missing or null field counts as success and leaves out as it was, which is how defaults
// survive.
bool ReadByte(const Json& j, const char* key, std::uint8_t& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    // The range is tested on the 64-bit value before narrowing, so 256 is refused and does not
    // wrap to 0. A number written as 2.0 is refused too, as it is not stored as an integer.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 255) {
        error = std::string("\"") + key + "\" is not a small number";
        return false;
    }
    out = static_cast<std::uint8_t>(it->get<std::int64_t>());
    return true;
}

}  // namespace

std::vector<std::uint8_t> DrawInformation::ToProto() const { return platform::proto::Encode(*this); }

bool DrawInformation::FromProto(std::span<const std::uint8_t> bytes, DrawInformation& info, std::string& error) {
    // Decoding goes into a separate object that is moved over on success, which keeps the caller's
    // record intact after a failure.
    DrawInformation fresh;
    if (auto status = platform::proto::DecodeInto(bytes, fresh); !status) {
        error = "archived drawing: " + status.Error();
        return false;
    }
    info = std::move(fresh);
    return true;
}

std::string DrawInformation::ToJson() const {
    Json j;
    j["Word"] = Word;
    // LinesToJson returns text; parsing it again nests the strokes as a JSON array, where
    // assigning the text would store one quoted string.
    j["Drawing"] = Json::parse(DrawingJson::LinesToJson(Drawing));
    j["Language"] = Language;
    j["GameMode"] = GameMode;
    return j.dump();
}

bool DrawInformation::FromJson(const std::string& text, DrawInformation& info, std::string& error) {
    std::string_view body(text);
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, tested next.
    const Json j = Json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = j.is_discarded() ? "malformed JSON" : "not a JSON object";
        return false;
    }
    if (const auto word = j.find("Word"); word != j.end() && !word->is_null()) {
        if (!word->is_string()) {
            error = "\"Word\" is not a text";
            return false;
        }
        info.Word = word->get<std::string>();
    }
    // Values go straight into info as they are read, and the first bad field ends the reading.
    if (!ReadByte(j, "Language", info.Language, error) || !ReadByte(j, "GameMode", info.GameMode, error)) return false;
    if (const auto drawing = j.find("Drawing"); drawing != j.end() && !drawing->is_null()) {
        if (!drawing->is_array()) {
            error = "\"Drawing\" is not a list";
            return false;
        }
        // LinesFromJson takes text, so the array is written out again for it; the reason for a
        // failure comes from there.
        if (!DrawingJson::LinesFromJson(drawing->dump(), info.Drawing, error)) return false;
    }
    return true;
}

}  // namespace scrivora
