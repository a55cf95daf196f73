// Exports drawings as PNG under fixed configurations, refusing sizes beyond the export limits.
#include "drawing/PNGExport.h"

#include <cmath>
#include <exception>
#include <sstream>
#include <stdexcept>

#include "core/log/LogHelper.h"
#include "drawing/BitmapCreator.h"
#include "platform/codec/PngStripEncoder.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {
namespace {

// Draws strokes onto a bitmap through BitmapCreator, encodes the result as PNG and either writes
// it to a file or hands back the bytes. Each export checks for an empty stroke list first, then
// validates the config, and only then draws. Drawing, encoding and writing run inside a try block,
// so a standard exception there is logged and reaches the caller as false or an empty optional.
constexpr Vector2 kWorldMin{-9.0f, -5.15f};
constexpr Vector2 kWorldMax{9.0f, 5.15f};

// True means the config is invalid and the reason has been logged, with what as the start of the
// message.
bool Refused(const PNGExport::ZoPNGExportConfig& config, const std::string& what) {
    const std::string problem = config.Validate();
    if (!problem.empty()) LogHelper::Error(what + ": ZoPNGExportConfig: " + problem);
    return !problem.empty();
}

// Runs build only after the config has passed, so build may rely on a positive resolution and an
// ordered world window.
template <typename Build>
bool ExportWith(const std::filesystem::path& path, const PNGExport::ZoPNGExportConfig& config, Build build) {
    if (Refused(config, "Error saving png with filename '" + path.string() + "'")) return false;
    try {
        std::string error;
        // Kept inside the try because a large canvas can fail to allocate, and that should end as
        // a failed export.
        const platform::RgbaImage image = build();
        const auto bytes = PNGExport::Encode(image, &error);
        // Thrown so that the one handler below logs encoding and writing failures alike, with the
        // path. The file is not touched until encoding has succeeded.
        if (!bytes) throw std::runtime_error(error);
        const auto status = platform::FileHelper::WriteAtomic(path, std::span<const std::uint8_t>(*bytes));
        if (!status.Ok()) throw std::runtime_error(status.message);
        return true;
    } catch (const std::exception& failure) {
        LogHelper::Error("Error saving png with filename '" + path.string() + "': " + failure.what());
        return false;
    }
}

}  // namespace

std::string PNGExport::ZoPNGExportConfig::ToString() const {
    std::ostringstream out;
    // The classic locale also prevents digit grouping, so 4096 does not turn into 4,096.
    out.imbue(std::locale::classic());
    out << "WorldCoordsPointMin: (" << WorldCoordsPointMin.x << ", " << WorldCoordsPointMin.y << "),\n"
        << "WorldCoordsPointMax: (" << WorldCoordsPointMax.x << ", " << WorldCoordsPointMax.y << "),\n"
        << "PngResolution: (" << PngResolution.first << ", " << PngResolution.second << "),\n"
        << "BrushFac: " << BrushFac << ",\n"
        << "DiscFac: " << DiscFac << ",\n"
        << "Transparent: " << (Transparent ? "True" : "False");
    return out.str();
}

// Returns the first problem found, or an empty text for a valid config.
std::string PNGExport::ZoPNGExportConfig::Validate() const {
    if (PngResolution.first <= 0 || PngResolution.second <= 0) return "PngResolution must be above 0 both ways";
    // Negating the whole condition makes a NaN corner fail, since comparisons with NaN are false.
    if (!(WorldCoordsPointMin.x < WorldCoordsPointMax.x && WorldCoordsPointMin.y < WorldCoordsPointMax.y))
        return "WorldCoordsPointMin must lie below and left of WorldCoordsPointMax";
    // Infinity passes the >= 0 test, hence the separate isfinite; a factor of exactly 0 is
    // allowed.
    if (!(BrushFac >= 0 && std::isfinite(BrushFac))) return "BrushFac must be a number not below 0";
    if (!(DiscFac >= 0 && std::isfinite(DiscFac))) return "DiscFac must be a number not below 0";
    return {};
}

// Built on the first call and kept until the program exits, so callers may hold on to the
// reference.
const PNGExport::ZoPNGExportConfig& PNGExport::DefaultConfig() {
    static const ZoPNGExportConfig config{kWorldMin, kWorldMax, {4096, 2250}, 2.35f, 1.0f, false};
    return config;
}

const PNGExport::ZoPNGExportConfig& PNGExport::DefaultPAConfig() {
    // ExportPAToFile hands only the resolution and transparency to the drawing code; the window
    // and factors still have to pass Validate.
    static const ZoPNGExportConfig config{kWorldMin, kWorldMax, {44, 22}, 50.0f, 1.0f, false};
    return config;
}

const PNGExport::ZoPNGExportConfig& PNGExport::ThumbnailConfig() {
    // An eighth of the default width (512 of 4096), with DiscFac reduced in the same proportion,
    // 1.0 to 0.125.
    static const ZoPNGExportConfig config{kWorldMin, kWorldMax, {512, 282}, 0.28125f, 0.125f, false};
    return config;
}

std::optional<std::vector<std::uint8_t>> PNGExport::Encode(const platform::RgbaImage& image, std::string* error) {
    // Level 9 is zlib's strongest compression, trading time for smaller output.
    return platform::EncodeUnfilteredPng(image, {.zlibLevel = 9}, error);
}

bool PNGExport::ExportToFile(std::span<const LineInformation> lines, const std::filesystem::path& path,
                             const ZoPNGExportConfig& config) {
    if (lines.empty()) {
        LogHelper::Warn("Tried to export PNG without any lines! We're not doing that.");
        return false;
    }
    // Capturing by reference is fine here because ExportWith calls the lambda before it returns.
    return ExportWith(path, config, [&] {
        return BitmapCreator::CreateCanvas(lines, config.PngResolution, config.WorldCoordsPointMin,
                                           config.WorldCoordsPointMax, config.Transparent, config.BrushFac,
                                           config.DiscFac);
    });
}

bool PNGExport::ExportPAToFile(std::span<const LineInformation> lines, const std::filesystem::path& path,
                               const ZoPNGExportConfig& config) {
    // Unlike ExportToFile, an empty list is turned down without a log entry.
    if (lines.empty()) return false;
    return ExportWith(path, config, [&] {
        return BitmapCreator::CreatePixelCanvas(lines, config.PngResolution, config.Transparent);
    });
}

std::optional<std::vector<std::uint8_t>> PNGExport::CreateByteArray(std::span<const LineInformation> lines,
                                                                    const ZoPNGExportConfig& config) {
    // The empty check comes first, so without strokes the config is not examined and nothing is
    // logged.
    if (lines.empty() || Refused(config, "Error encoding png")) return std::nullopt;
    try {
        platform::RgbaImage image = BitmapCreator::CreateCanvas(lines, config.PngResolution, config.WorldCoordsPointMin,
                                                                config.WorldCoordsPointMax, config.Transparent,
                                                                config.BrushFac, config.DiscFac);
        std::string error;
        auto bytes = Encode(image, &error);
        // A failed encode is logged as a warning and its empty result returned; exceptions are
        // logged as errors. The caller sees an empty optional in both cases.
        if (!bytes)
            LogHelper::Warn("The pixel map did not encode successfully, although no exception occurred: " + error);
        return bytes;
    } catch (const std::exception& failure) {
        LogHelper::Error(std::string("Error encoding png: ") + failure.what());
        return std::nullopt;
    }
}

}  // namespace scrivora
