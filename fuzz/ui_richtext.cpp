// Rich-text markup from peers (chat, nicknames, guesses) and typed text: parsing into
// styled runs and laying them out must never crash, hang or lose characters that are
// not part of a well-formed tag.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace scrivora::platform;
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const auto runs = RichText::Parse(markup);
    std::size_t textBytes = 0;
    for (const auto& run : runs) textBytes += run.text.size();
    // Tags only ever remove bytes (a <br> turns four bytes into one).
    if (textBytes > size) __builtin_trap();

    static const HeadlessTextMeasurer measurer;
    TextLayoutSettings settings;
    settings.fontSize = 12;
    settings.autoSize = size % 2 == 0;
    settings.fontSizeMin = 4;
    settings.fontSizeMax = 40;
    settings.overflow = size % 3 == 0 ? TextOverflowMode::Truncate : TextOverflowMode::Overflow;
    const auto layout = TextLayout::Layout(runs, settings, Rect{0, 0, 200, 60}, measurer);
    (void)layout.LinkAt({10, 50}, runs);
    (void)TextLayout::PreferredWidth(runs, settings, measurer);
    return 0;
}
