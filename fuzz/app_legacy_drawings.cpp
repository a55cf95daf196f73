// Fuzzes the decoder of the old version's "*.zo" drawings (the archived drawing's JSON
// form and the new sorting orders of the legacy import). Besides crashes it checks what
// the sketchbook relies on: every element of an accepted drawing gets a positive sorting
// order that fits its 16-bit field, fills below all other elements.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/services/LegacyImporter.h"
#include "core/log/LogHandler.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setUp = [] {
        scrivora::EngineLog::SetHandler(std::make_shared<scrivora::SilentLogHandler>());
        return true;
    }();
    (void)setUp;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto lines = scrivora::LegacyImporter::DecodeLegacyDrawing(text, error);
    if (!lines) {
        Require(!error.empty());
        return 0;
    }
    Require(lines->size() <= scrivora::LegacyImporter::kMaxElements);
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const auto& line = (*lines)[i];
        const int expected = (line.IsFill() ? 1 : 4097) + static_cast<int>(i);
        Require(line.SortingOrder == expected);
        Require(line.SortingOrder > 0);
    }
    return 0;
}
