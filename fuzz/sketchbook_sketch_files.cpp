// Arbitrary text as a sketch file. Nothing may crash; what decodes encodes to a text that
// decodes to the same drawing and encodes to the same text again; and the list's summary
// of every text that decodes has the same fields, without the strokes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sketchbook/sketches/SketchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto summary = SketchFile::DecodeSummary(text);
    if (summary && !summary->Lines.empty()) std::abort();
    if (auto drawing = SketchFile::Decode(text)) {
        if (!summary || summary->Title != drawing->Title || summary->DateTicks != drawing->DateTicks ||
            summary->PngThumbnail != drawing->PngThumbnail || summary->IsPixelArt != drawing->IsPixelArt ||
            summary->PixelArtCanvasWidth != drawing->PixelArtCanvasWidth ||
            summary->PixelArtCanvasHeight != drawing->PixelArtCanvasHeight ||
            summary->Granularity != drawing->Granularity)
            std::abort();
        const std::string once = SketchFile::Encode(*drawing);
        const auto again = SketchFile::Decode(once);
        if (!again) std::abort();
        if (SketchFile::Encode(*again) != once) std::abort();
        (void)SketchFile::NumberOf(drawing->Title + ".zod");
    }
    return 0;
}
