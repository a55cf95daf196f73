// Palette files and what the colour editor's fields take, and archived drawings as the
// image archive receives them: every decoder must take any bytes, and whatever decodes
// must encode to bytes that decode to the same thing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "drawing/DrawInformation.h"
#include "canvas/palette/PaletteColorText.h"
#include "canvas/palette/PaletteRecords.h"

using namespace scrivora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    Palette palette;
    std::string error;
    if (Palette::FromJson(text, palette, error)) {
        Palette again;
        if (!Palette::FromJson(palette.ToJson(), again, error)) std::abort();
        if (again.PaletteName != palette.PaletteName || again.ContainedColors != palette.ContainedColors) std::abort();
    }

    if (const auto c = PaletteColorText::ParseHex(text)) {
        if (!PaletteColorText::ParseHex(PaletteColorText::HexText(*c))) std::abort();
    }
    if (const auto c = PaletteColorText::ParseRGB(text)) {
        if (PaletteColorText::ParseRGB(PaletteColorText::RGBText(*c)) != c) std::abort();
    }

    DrawInformation info;
    if (DrawInformation::FromProto(std::span<const std::uint8_t>(data, size), info, error)) {
        DrawInformation again;
        if (!DrawInformation::FromProto(info.ToProto(), again, error)) std::abort();
        if (again.Word != info.Word || again.Drawing.size() != info.Drawing.size()) std::abort();
    }
    return 0;
}
