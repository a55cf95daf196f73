// Fuzzes the text engine's settings reader: any bytes either give settings whose sizes
// are finite and ordered, or no settings. Also runs the size-tag rewrite over them.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/fonts/RichTextSettings.h"
#include "ui/text/TextPostProcessing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto settings = RichTextSettings::Parse(text)) {
        if (!std::isfinite(settings->defaultFontSize) || settings->autoSizeMin > settings->autoSizeMax) std::abort();
    }
    (void)ChangeFontSizeInLocalisation::RewriteSizeTags(text, 28);
    return 0;
}
