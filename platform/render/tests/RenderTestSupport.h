#pragma once
// Helpers of the render tests: a runtime with a manual clock, the fonts from assets/fonts,
// and comparison of a rendered image with a committed reference PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/codec/PngImage.h"
#include "platform/render/FontLibrary.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/ui/LayoutCheck.h"

namespace scrivora::platform::testing {

struct RenderTestScene {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    void Frame() {
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    }
};

inline std::shared_ptr<FontLibrary> LoadTestFonts() {
    FontLibraryConfig config;
    config.fontFolder = std::string(SCRIVORA_SOURCE_DIR) + "/assets/fonts";
    return FontLibrary::Load(config);
}

inline std::string ReferencePath(const std::string& name) {
    return std::string(SCRIVORA_SOURCE_DIR) + "/platform/render/tests/data/" + name;
}

struct ImageDifference {
    std::size_t differingPixels = 0;
    int largestChannelDelta = 0;
};

inline ImageDifference Compare(const RgbaImage& a, const RgbaImage& b, int channelTolerance) {
    ImageDifference d;
    if (a.width != b.width || a.height != b.height) return {std::size_t(-1), 255};
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        d.largestChannelDelta = std::max(d.largestChannelDelta, worst);
        if (worst > channelTolerance) ++d.differingPixels;
    }
    return d;
}

// Compares with the reference PNG: at most `maxDifferingFraction` of the pixels may differ
// by more than `channelTolerance` in a channel (font rasterisers differ a little between
// versions). With SCRIVORA_UPDATE_SCREENSHOTS=1 the reference is (re)written instead.
// On a mismatch the actual image is saved next to the test binary for inspection.
// `folder` is the reference folder below the source tree (another subsystem's screen tests
// keep their own references). The screen shown must also pass the layout check.
inline void ExpectMatchesReferenceIn(const std::string& folder, const RgbaImage& actual, const std::string& name,
                                     int channelTolerance = 24, double maxDifferingFraction = 0.01) {
    scrivora::testsupport::ExpectReadableLayout(name, float(actual.width), float(actual.height));
    const std::string path = std::string(SCRIVORA_SOURCE_DIR) + "/" + folder + "/" + name;
    if (const char* update = std::getenv("SCRIVORA_UPDATE_SCREENSHOTS"); update && std::string(update) == "1") {
        PngWriteOptions options;
        options.zlibLevel = 9;
        auto png = EncodePng(actual, options);
        ASSERT_TRUE(png);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
        GTEST_SKIP() << "reference written: " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing reference " << path << " (run with SCRIVORA_UPDATE_SCREENSHOTS=1)";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto expected = DecodePng(bytes);
    ASSERT_TRUE(expected);
    const ImageDifference d = Compare(actual, *expected, channelTolerance);
    const double fraction = double(d.differingPixels) / double(std::max<std::size_t>(1, actual.pixels.size() / 4));
    if (fraction > maxDifferingFraction) {
        if (auto png = EncodePng(actual))
            std::ofstream("actual-" + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }
    EXPECT_LE(fraction, maxDifferingFraction) << name << ": " << d.differingPixels << " pixels differ (largest delta "
                                              << d.largestChannelDelta << "); actual saved as actual-" << name;
}

inline void ExpectMatchesReference(const RgbaImage& actual, const std::string& name, int channelTolerance = 24,
                                   double maxDifferingFraction = 0.01) {
    ExpectMatchesReferenceIn("platform/render/tests/data", actual, name, channelTolerance, maxDifferingFraction);
}

}  // namespace scrivora::platform::testing
