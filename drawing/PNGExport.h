#pragma once
// PNG export of drawings under fixed configurations. PNGs are encoded without row
// filter at zlib level 9, the rows deflated in strips on a few threads of the call's
// own. Stateless: safe to run on a worker thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "drawing/LineInformation.h"
#include "platform/codec/RgbaImage.h"

namespace scrivora {

class PNGExport {
public:
    struct ZoPNGExportConfig {
        Vector2 WorldCoordsPointMin;        // lower-left corner of the world box
        Vector2 WorldCoordsPointMax;        // upper-right corner
        std::pair<int, int> PngResolution;  // pixels; for pixel art the grid in blocks
        float BrushFac = 1.0f;              // brush size -> stroke width in pixels
        float DiscFac = 1.0f;               // brush size -> disc radius in pixels
        bool Transparent = false;

        std::string ToString() const;
        // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h). The
        // exports take a config per call and refuse a bad one by returning nothing.
        std::string Validate() const;
    };

    static const ZoPNGExportConfig& DefaultConfig();
    static const ZoPNGExportConfig& DefaultPAConfig();
    static const ZoPNGExportConfig& ThumbnailConfig();

    // The file is replaced atomically: a failed export never leaves a half-written file.
    static bool ExportToFile(std::span<const LineInformation> lines, const std::filesystem::path& path,
                             const ZoPNGExportConfig& config);
    static bool ExportPAToFile(std::span<const LineInformation> lines, const std::filesystem::path& path,
                               const ZoPNGExportConfig& config);
    static std::optional<std::vector<std::uint8_t>> CreateByteArray(std::span<const LineInformation> lines,
                                                                    const ZoPNGExportConfig& config);

    // Encoding used by every export: no row filter, zlib level 9. Reads the picture in place.
    static std::optional<std::vector<std::uint8_t>> Encode(const platform::RgbaImage& image,
                                                           std::string* error = nullptr);
};

}  // namespace scrivora
