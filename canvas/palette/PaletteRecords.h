#pragma once
// A palette as the player saves it: a name and the colours of its buttons in order, each
// channel a float in 0..1 (no alpha). Its file form is JSON (docs/palette-files.md):
//   {"PaletteName":"Sea","ContainedColors":[{"R":0.1,"G":0.5,"B":1.0}, ...]}
// Every float is written with enough digits to read back to the same float.
#include <string>
#include <vector>

#include "platform/ui/UiMath.h"

namespace scrivora {

struct PaletteColor {
    float R = 0, G = 0, B = 0;

    static PaletteColor Of(const platform::Color& c) { return {c.r, c.g, c.b}; }
    platform::Color ToColor() const { return {R, G, B, 1}; }
    // Each channel approximately equal (relative 1e-6, at least eight times the smallest
    // positive float).
    bool Equals(const PaletteColor& other) const;
    bool operator==(const PaletteColor&) const = default;
};

struct Palette {
    std::string PaletteName;
    std::vector<PaletteColor> ContainedColors;

    // True when every colour of this palette is approximately equal to some colour of the
    // other one: names, order and counts are not compared and the test goes one way only,
    // so a palette holds "the same" colours as any palette that adds to them.
    bool Equals(const Palette& other) const;
    // Same colours in the same order (the test saving relies on).
    bool SameColorsAs(const Palette& other) const;

    std::string ToJson() const;
    // False with a reason on anything but the file form above (a UTF-8 byte-order mark in
    // front is skipped; extra keys are ignored; every channel must be a finite number).
    static bool FromJson(const std::string& text, Palette& palette, std::string& error);
};

}  // namespace scrivora
