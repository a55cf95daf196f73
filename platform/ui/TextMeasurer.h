#pragma once
// Text measurement used by label layout. The renderer implements it with real fonts;
// headless, HeadlessTextMeasurer gives a deterministic metric so layout is testable.
// Called on the main thread only.
#include <memory>
#include <string_view>

namespace scrivora::platform {

struct GlyphStyle {
    float fontSize = 10.0f;  // points, 1 point = 1 UI unit
    bool bold = false;
    bool italic = false;
    std::string_view fontAsset;  // the label's font asset name; empty: the default face
};

struct LineMetrics {
    float ascent = 0;      // above the baseline
    float descent = 0;     // below the baseline, positive
    float lineHeight = 0;  // baseline to baseline
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Horizontal advance of one code point.
    virtual float Advance(char32_t codePoint, const GlyphStyle& style) const = 0;
    virtual LineMetrics Metrics(const GlyphStyle& style) const = 0;
};

// Every code point advances half the font size, wide (East Asian) ones the full size,
// bold ones 10 % more; a line is 1.2 font sizes high (ascent 0.9, descent 0.3).
class HeadlessTextMeasurer final : public TextMeasurer {
public:
    float Advance(char32_t codePoint, const GlyphStyle& style) const override;
    LineMetrics Metrics(const GlyphStyle& style) const override;
    static bool IsWide(char32_t codePoint);
};

// The measurer labels use: the one installed by the renderer, else the headless one.
class TextMeasurement {
public:
    static const TextMeasurer& Current();
    // Installs `measurer` (null restores the headless one). Main thread only.
    static void Install(std::shared_ptr<const TextMeasurer> measurer);
};

}  // namespace scrivora::platform
