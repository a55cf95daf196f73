#pragma once
// An archived drawing in its JSON form: the word, the strokes, the language and the game
// mode, enumerations by number:
//   {"Word": "cat", "Drawing": [ {stroke}, ... ], "Language": 0, "GameMode": 0}
// Strokes are in DrawingJson's form. Older desktop versions saved drawings this way in
// "*.zo" files, which the legacy import reads.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/LineInformation.h"

namespace scrivora {

class DrawInformation {
public:
    std::string Word;
    std::vector<LineInformation> Drawing;
    std::uint8_t Language = 0;
    std::uint8_t GameMode = 0;

    std::string ToJson() const;
    // Absent fields keep their constructor values; false with a reason on malformed or
    // mistyped input (a UTF-8 byte-order mark in front is skipped).
    static bool FromJson(const std::string& text, DrawInformation& info, std::string& error);
};

}  // namespace scrivora
