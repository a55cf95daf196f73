// The headless metric that makes layout testable, and the process's measurer slot.
#include "platform/ui/TextMeasurer.h"

#include "platform/runtime/ServiceSlot.h"

namespace scrivora::platform {

bool HeadlessTextMeasurer::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

float HeadlessTextMeasurer::Advance(char32_t codePoint, const GlyphStyle& style) const {
    if (codePoint == U'\n' || codePoint == U'\r') return 0.0f;
    const float base = IsWide(codePoint) ? style.fontSize : style.fontSize * 0.5f;
    return style.bold ? base * 1.1f : base;
}

LineMetrics HeadlessTextMeasurer::Metrics(const GlyphStyle& style) const {
    return {style.fontSize * 0.9f, style.fontSize * 0.3f, style.fontSize * 1.2f};
}

namespace {
// Per process on purpose: the measurer reads the loaded fonts, which every client shares.
ServiceSlot<const TextMeasurer>& Slot() {
    static ServiceSlot<const TextMeasurer> slot([] { return std::make_shared<const HeadlessTextMeasurer>(); });
    return slot;
}
}  // namespace

const TextMeasurer& TextMeasurement::Current() { return *Slot().Get(); }

void TextMeasurement::Install(std::shared_ptr<const TextMeasurer> measurer) { Slot().Install(std::move(measurer)); }

}  // namespace scrivora::platform
