// Reads and writes ".zod" sketch files; the list reads only the small members, stepping over the
// strokes undecoded.
#include "sketchbook/sketches/SketchFile.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>

#include "core/log/LogHelper.h"
#include "drawing/DrawingJson.h"
#include "platform/codec/JsonText.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {
namespace {

using platform::Json;

bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
}

template <class T>
bool ReadValue(const Json& j, const char* key, T& out, std::string* error) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    const auto value = platform::JsonGet<T>(j, key);
    if (!value) return Fail(error, std::string("\"") + key + "\" has the wrong type or is out of range");
    out = *value;
    return true;
}

bool ReadThumbnail(const Json& j, std::vector<std::uint8_t>& out, std::string* error) {
    const auto it = j.find("PngThumbnail");
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) return Fail(error, "\"PngThumbnail\" is not an array");
    out.clear();
    out.reserve(it->size());
    for (const Json& byte : *it) {
        if (!byte.is_number_integer()) return Fail(error, "\"PngThumbnail\" holds a value that is not an integer");
        const auto v = byte.get<std::int64_t>();
        if (v < 0 || v > 255) return Fail(error, "\"PngThumbnail\" holds a value outside 0 to 255");
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return true;
}

bool DecodeFields(const Json& j, bool withLines, SavedDrawing& drawing, std::string* error) {
    if (!j.is_object()) return Fail(error, "a sketch is not a JSON object");
    std::string reason;
    if (const auto it = j.find("Lines"); withLines && it != j.end() && !it->is_null()) {
        if (!it->is_array()) return Fail(error, "\"Lines\" is not an array");
        drawing.Lines.reserve(it->size());
        for (const Json& item : *it) {
            LineInformation line;
            if (!DrawingJson::LineFromJsonValue(item, line, reason)) return Fail(error, "a stroke: " + reason);
            drawing.Lines.push_back(std::move(line));
        }
    }
    return ReadValue(j, "DateTicks", drawing.DateTicks, error) && ReadValue(j, "Title", drawing.Title, error) &&
           ReadThumbnail(j, drawing.PngThumbnail, error) && ReadValue(j, "IsPixelArt", drawing.IsPixelArt, error) &&
           ReadValue(j, "PixelArtCanvasWidth", drawing.PixelArtCanvasWidth, error) &&
           ReadValue(j, "PixelArtCanvasHeight", drawing.PixelArtCanvasHeight, error) &&
           ReadValue(j, "Granularity", drawing.Granularity, error);
}

// --- Stepping over a sketch's strokes ---
// The strokes are nearly all of a sketch file. The list needs none of them, so the
// top-level object is split into its members without decoding values; every member but
// "Lines" is then decoded as JSON as usual, so those values are checked exactly as the
// whole file's are, and a repeated key counts by its last occurrence as there. A thumbnail
// in the plain form (integers 0 to 255 only) is read directly, to the same bytes.

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::size_t kMaxDepth = 256;  // as the JSON parser allows

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipBlanks(std::string_view t, std::size_t i) {
    while (i < t.size() && IsBlank(t[i])) ++i;
    return i;
}

// After the object: only blanks, up to the end or a NUL byte (where the JSON parser, too,
// takes the text to end).
bool OnlyBlanksFrom(std::string_view t, std::size_t i) {
    i = SkipBlanks(t, i);
    return i == t.size() || t[i] == '\0';
}

// From the opening quote to just after the closing one; kNone when the text ends first.
std::size_t SkipString(std::string_view t, std::size_t i) {
    const char* const begin = t.data();
    const char* p = begin + i + 1;
    const char* const end = begin + t.size();
    for (;;) {
        // Runs of plain characters are passed over by the library's byte search.
        const char* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
        if (quote == nullptr) return kNone;
        const char* escape = static_cast<const char*>(std::memchr(p, '\\', static_cast<std::size_t>(quote - p)));
        if (escape == nullptr) return static_cast<std::size_t>(quote - begin) + 1;
        p = escape + 2;
        if (p >= end) return kNone;
    }
}

// The characters a value is stepped over by: quotes and brackets.
constexpr std::array<bool, 256> kStructural = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : std::string_view("\"[]{}")) table[c] = true;
    return table;
}();

// One value from its first character to just after it; kNone when the text ends or a
// bracket does not match. Numbers and words are left to the parser of the members read.
std::size_t SkipValue(std::string_view t, std::size_t i) {
    const std::size_t n = t.size();
    std::string closers;
    const std::size_t start = i;
    do {
        if (i >= n) return kNone;
        const char c = t[i];
        if (c == '"') {
            i = SkipString(t, i);
            if (i == kNone) return kNone;
        } else if (c == '[' || c == '{') {
            if (closers.size() >= kMaxDepth) return kNone;
            closers.push_back(c == '[' ? ']' : '}');
            ++i;
        } else if (c == ']' || c == '}') {
            if (closers.empty() || closers.back() != c) return kNone;
            closers.pop_back();
            ++i;
        } else if (closers.empty()) {
            while (i < n && !IsBlank(t[i]) && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ':') ++i;
            if (i == start) return kNone;
        } else {
            ++i;
            while (i < n && !kStructural[static_cast<unsigned char>(t[i])]) ++i;
        }
    } while (!closers.empty());
    return i;
}

// A thumbnail array of plain integers 0 to 255 ("[137, 80, 78]") at the start of `t`,
// read without building JSON values: the thumbnail is most of what a list reads. The
// length of the array text, or kNone for anything else (the JSON parser then decides).
std::size_t ReadPlainByteArray(std::string_view t, std::vector<std::uint8_t>& out) {
    const char* const begin = t.data();
    const char* p = begin;
    const char* const end = p + t.size();
    auto blanks = [&p, end] {
        while (p < end && IsBlank(*p)) ++p;
    };
    if (p == end || *p != '[') return kNone;
    ++p;
    out.clear();
    blanks();
    if (p < end && *p == ']') return static_cast<std::size_t>(p + 1 - begin);
    for (;;) {
        bool negative = false;
        if (p < end && *p == '-') {
            negative = true;
            ++p;
        }
        if (p == end) return kNone;
        unsigned value = static_cast<unsigned char>(*p) - '0';
        if (value > 9) return kNone;
        ++p;
        if (value != 0) {  // a leading zero stands alone
            for (int digits = 1; p < end; ++p) {
                const unsigned digit = static_cast<unsigned char>(*p) - '0';
                if (digit > 9) break;
                if (++digits > 3) return kNone;
                value = value * 10 + digit;
            }
        }
        if (value > 255 || (negative && value != 0)) return kNone;
        if (p == end) return kNone;
        out.push_back(static_cast<std::uint8_t>(value));
        char c = *p;
        if (IsBlank(c)) {
            blanks();
            if (p == end) return kNone;
            c = *p;
        }
        ++p;
        if (c == ',') {
            blanks();
            continue;
        }
        // A fraction, an exponent, a digit after a leading zero, ...: not the plain form.
        return c == ']' ? static_cast<std::size_t>(p - begin) : kNone;
    }
}

// The top-level members of a sketch text, split for its summary.
struct SplitMembers {
    std::string others;                 // every member but "Lines" and "PngThumbnail", as one object text
    std::string_view lines, thumbnail;  // the last values of those two (empty: none)
    bool thumbnailRead = false;         // the last thumbnail was plain and is in `bytes`
    std::vector<std::uint8_t> bytes;
};

bool SplitTopLevel(std::string_view text, SplitMembers& split, std::string* error) {
    std::string& members = split.others;
    auto malformed = [error] { return Fail(error, "malformed JSON"); };
    std::size_t i = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // a byte-order mark, as the parser allows
    i = SkipBlanks(text, i);
    if (i >= text.size() || text[i] != '{') {
        // Not an object: the parser says why.
        std::string reason;
        if (!platform::ParseJson(text, &reason)) return Fail(error, reason);
        return Fail(error, "a sketch is not a JSON object");
    }
    members = "{";
    i = SkipBlanks(text, i + 1);
    if (i < text.size() && text[i] == '}') {
        members += '}';
        return OnlyBlanksFrom(text, i + 1) || malformed();
    }
    for (;;) {
        if (i >= text.size() || text[i] != '"') return malformed();
        const std::size_t keyEnd = SkipString(text, i);
        if (keyEnd == kNone) return malformed();
        const std::string_view key = text.substr(i, keyEnd - i);
        i = SkipBlanks(text, keyEnd);
        if (i >= text.size() || text[i] != ':') return malformed();
        i = SkipBlanks(text, i + 1);
        bool isLines = key == "\"Lines\"";
        bool isThumbnail = key == "\"PngThumbnail\"";
        if (!isLines && !isThumbnail && key.find('\\') != std::string_view::npos) {
            // An escaped key: its text decides.
            const auto decoded = platform::ParseJson(key);
            if (!decoded || !decoded->is_string()) return malformed();
            isLines = decoded->get<std::string>() == "Lines";
            isThumbnail = decoded->get<std::string>() == "PngThumbnail";
        }
        // A plain thumbnail is read as it is passed; anything else is stepped over.
        std::size_t valueEnd = kNone;
        if (isThumbnail) {
            const std::size_t used = ReadPlainByteArray(text.substr(i), split.bytes);
            split.thumbnailRead = used != kNone;
            if (used != kNone) valueEnd = i + used;
        }
        if (valueEnd == kNone) valueEnd = SkipValue(text, i);
        if (valueEnd == kNone) return malformed();
        const std::string_view value = text.substr(i, valueEnd - i);
        if (isLines) {
            split.lines = value;
        } else if (isThumbnail) {
            split.thumbnail = value;
        } else {
            if (members.size() > 1) members += ',';
            members.append(key).append(":").append(value);
        }
        i = SkipBlanks(text, valueEnd);
        if (i < text.size() && text[i] == ',') {
            i = SkipBlanks(text, i + 1);
            continue;
        }
        if (i < text.size() && text[i] == '}') break;
        return malformed();
    }
    members += '}';
    return OnlyBlanksFrom(text, i + 1) || malformed();
}

std::optional<SavedDrawing> ReadWith(const std::filesystem::path& path, std::string* error,
                                     std::optional<SavedDrawing> (*decode)(std::string_view, std::string*)) {
    std::error_code code;
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        Fail(error, "cannot read the file: " + code.message());
        return std::nullopt;
    }
    if (size > SketchFile::kMaxFileBytes) {
        Fail(error, "the file is too large for a sketch");
        return std::nullopt;
    }
    std::string text;
    if (const auto status = platform::FileHelper::ReadText(path, text); !status.Ok()) {
        Fail(error, "cannot read the file: " + status.message);
        return std::nullopt;
    }
    auto drawing = decode(text, error);
    if (!drawing) return std::nullopt;
    const std::string name = path.stem().string();
    if (drawing->Title != name) {
        LogHelper::Warn("Sketch " + path.filename().string() + " names itself \"" + drawing->Title +
                        "\"; it is kept under its file name");
        drawing->Title = name;
    }
    return drawing;
}

}  // namespace

std::string SketchFile::Encode(const SavedDrawing& drawing) {
    Json lines = Json::array();
    for (const auto& line : drawing.Lines) lines.push_back(DrawingJson::LineToJsonValue(line, true));
    Json thumbnail = Json::array();
    for (const std::uint8_t byte : drawing.PngThumbnail) thumbnail.push_back(static_cast<int>(byte));
    Json j = Json::object();
    j["Lines"] = std::move(lines);
    j["DateTicks"] = drawing.DateTicks;
    j["Title"] = drawing.Title;
    j["PngThumbnail"] = std::move(thumbnail);
    j["IsPixelArt"] = drawing.IsPixelArt;
    j["PixelArtCanvasWidth"] = drawing.PixelArtCanvasWidth;
    j["PixelArtCanvasHeight"] = drawing.PixelArtCanvasHeight;
    j["Granularity"] = drawing.Granularity;
    return platform::DumpJson(j);
}

std::optional<SavedDrawing> SketchFile::Decode(std::string_view text, std::string* error) {
    std::string reason;
    auto parsed = platform::ParseJson(text, &reason);
    if (!parsed) {
        Fail(error, reason);
        return std::nullopt;
    }
    SavedDrawing drawing;
    if (!DecodeFields(*parsed, true, drawing, error)) return std::nullopt;
    return drawing;
}

std::optional<SavedDrawing> SketchFile::DecodeSummary(std::string_view text, std::string* error) {
    SplitMembers split;
    if (!SplitTopLevel(text, split, error)) return std::nullopt;
    if (!split.lines.empty() && split.lines.front() != '[' && split.lines != "null") {
        Fail(error, "\"Lines\" is not an array");
        return std::nullopt;
    }
    SavedDrawing drawing;
    std::string& members = split.others;
    if (split.thumbnailRead) {
        drawing.PngThumbnail = std::move(split.bytes);
    } else if (!split.thumbnail.empty()) {
        // Not the plain form: the JSON parser and the whole reading's checks decide.
        members.insert(1,
                       std::string("\"PngThumbnail\":").append(split.thumbnail).append(members.size() > 2 ? "," : ""));
    }
    std::string reason;
    auto parsed = platform::ParseJson(members, &reason);
    if (!parsed) {
        Fail(error, reason);
        return std::nullopt;
    }
    if (!DecodeFields(*parsed, false, drawing, error)) return std::nullopt;
    return drawing;
}

std::optional<SavedDrawing> SketchFile::Read(const std::filesystem::path& path, std::string* error) {
    return ReadWith(path, error, &SketchFile::Decode);
}

std::optional<SavedDrawing> SketchFile::ReadSummary(const std::filesystem::path& path, std::string* error) {
    return ReadWith(path, error, &SketchFile::DecodeSummary);
}

bool SketchFile::Write(const SavedDrawing& drawing, const std::filesystem::path& path) {
    const auto status = platform::FileHelper::WriteAtomic(path, std::string_view(Encode(drawing)));
    if (status.Ok()) return true;
    LogHelper::Error("Unable to write sketch " + path.string() + ": " + status.message);
    return false;
}

std::optional<std::int32_t> SketchFile::NumberOf(const std::filesystem::path& path) {
    const std::string name = path.stem().string();
    std::int32_t number = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, number);
    if (name.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return number;
}

}  // namespace scrivora
