// Arbitrary text as a bot's stroke file. Nothing may crash; what is taken stays inside the
// limits and the 0..1 square.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/bot/BotStrokes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora::bot;
    std::string error;
    const auto strokes = ParseStrokes(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!strokes) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (strokes->empty() || strokes->size() > kMaxStrokes) std::abort();
    for (const Stroke& stroke : *strokes) {
        if (stroke.size() > kMaxStrokePoints) std::abort();
        for (const StrokePoint p : stroke)
            if (!(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1)) std::abort();
    }
    return 0;
}
