#pragma once
// SVG document of a vector drawing: one "path" per stroke, shape or fill and one
// "circle" per disc, at 100 SVG units per world unit, placed inside its view box.
// Stateless: safe to run on a worker thread.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "drawing/LineInformation.h"

namespace scrivora {

class SVGExporter {
public:
    static constexpr float SCALE_FIX = 100.0f;

    // The document, or nothing when no record adds an element (pixel art only).
    static std::optional<std::string> BuildDocument(std::span<const LineInformation> lines);
    // False for an empty list, a document without elements or a failed write (logged).
    static bool ExportToFile(const std::filesystem::path& path, std::span<const LineInformation> lines);
};

}  // namespace scrivora
