#pragma once
// The JSON form of stroke records used by sketchbook and archive files: every field by
// name in declaration order, points as {"x","y"} objects, enumerations and bytes as
// numbers, a missing owner as null. Drawing records dump only their header fields.
#include <string>
#include <vector>

#include "drawing/DrawingContainer.h"
#include "drawing/LineInformation.h"
#include "platform/codec/JsonText.h"

namespace scrivora {

class DrawingJson {
public:
    static std::string LineToJson(const LineInformation& line);
    static std::string LinesToJson(const std::vector<LineInformation>& lines);
    static std::string HeaderToJson(const DrawingContainer& drawing);

    // Fields that are absent keep their constructor values. False with a reason on
    // malformed or mistyped input; line is then unspecified.
    static bool LineFromJson(const std::string& text, LineInformation& line, std::string& error);
    static bool LinesFromJson(const std::string& text, std::vector<LineInformation>& lines, std::string& error);
    // One stroke as a JSON object for files that embed stroke lists; with shortestFloats
    // floats take the shortest text that reads back as the same 32-bit float ("0.1").
    static platform::Json LineToJsonValue(const LineInformation& line, bool shortestFloats);
    // The same for one stroke object already parsed (files that embed stroke lists).
    static bool LineFromJsonValue(const platform::Json& value, LineInformation& line, std::string& error);
};

}  // namespace scrivora
