#pragma once
// An archived drawing: the word, the strokes, the interface language and the game mode.
// The image archive takes its Protocol Buffers form (1 Word, 2 Drawing as repeated stroke
// records, 3 Language and 4 GameMode as varints; zero values are left out). Its JSON form
// has the enumerations by number:
//   {"Word": "cat", "Drawing": [ {stroke}, ... ], "Language": 0, "GameMode": 0}
// Strokes are in DrawingJson's form. Older desktop versions saved drawings this way in
// "*.zo" files, which the legacy import reads.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "drawing/LineInformation.h"
#include "platform/codec/ProtoFields.h"

namespace scrivora {

class DrawInformation {
public:
    std::string Word;
    std::vector<LineInformation> Drawing;
    std::uint8_t Language = 0;
    std::uint8_t GameMode = 0;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using D = DrawInformation;
        return Fields(Field(1, "Word", &D::Word), Field(2, "Drawing", &D::Drawing), Field(3, "Language", &D::Language),
                      Field(4, "GameMode", &D::GameMode));
    }

    std::vector<std::uint8_t> ToProto() const;
    // False with a reason on bytes that are not such a record; `info` is untouched then.
    static bool FromProto(std::span<const std::uint8_t> bytes, DrawInformation& info, std::string& error);

    std::string ToJson() const;
    // Absent fields keep their constructor values; false with a reason on malformed or
    // mistyped input (a UTF-8 byte-order mark in front is skipped).
    static bool FromJson(const std::string& text, DrawInformation& info, std::string& error);
};

}  // namespace scrivora
