#include "platform/ui/TextMeasurer.h"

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
std::shared_ptr<const TextMeasurer>& Installed() {
    static std::shared_ptr<const TextMeasurer> installed;
    return installed;
}
}  // namespace

const TextMeasurer& TextMeasurement::Current() {
    static const HeadlessTextMeasurer headless;
    const auto& installed = Installed();
    return installed ? *installed : headless;
}

void TextMeasurement::Install(std::shared_ptr<const TextMeasurer> measurer) { Installed() = std::move(measurer); }

}  // namespace scrivora::platform
