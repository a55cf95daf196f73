// Saves a shown sketchbook drawing as PNG or SVG under a typed name, refusing names with invalid
// file-name characters.
#include "sketchbook/book/DrawingExportFlow.h"

#include <cmath>
#include <optional>

#include "core/log/LogHelper.h"
#include "drawing/SVGExporter.h"

namespace scrivora {
namespace {

// The name check, the type check and the dialogs every save needs; a refusal or failure
// when one does not pass.
std::optional<ZoSaveOutcome> Refusal(const SketchbookServices& services, const std::string& fileName, bool typeOk) {
    // Returns nothing when the save may go on. The name is checked first, so a bad name gives
    // Refused even if the type is wrong or the dialogs are absent.
    if (ContainsInvalidFileNameChars(fileName)) {
        // The box is optional: without a callback the name is still refused, just silently.
        if (services.showInfo) services.showInfo("InvalidChar");
        return ZoSaveOutcome::Refused;
    }
    if (!typeOk) {
        LogHelper::Error("Invalid export type when trying to export pixel image!");
        return ZoSaveOutcome::Failed;
    }
    // Both savers dereference these two pointers right after this check, so it must stay ahead of
    // any use.
    if (services.saveUi == nullptr || services.files == nullptr) {
        LogHelper::Warn("No save dialogs: the drawing is not exported");
        return ZoSaveOutcome::Failed;
    }
    return std::nullopt;
}

}  // namespace

bool ContainsInvalidFileNameChars(const std::string& text) {
    // An empty text passes, since it holds none of these characters.
    return text.find_first_of("\\/:*?\"<>|") != std::string::npos;
}

PNGExport::ZoPNGExportConfig VectorPngConfig(const std::vector<LineInformation>& lines) {
    PNGExport::ZoPNGExportConfig config = PNGExport::DefaultConfig();
    // Without lines, or with a ratio of zero or less, the default height stays, which also avoids
    // a division by zero.
    if (!lines.empty() && lines.front().AspectRatio > 0) {
        // Height is width divided by ratio, rounded up: a width of 1000 and a ratio of 1.5 give
        // 666.67 and so 667. Rounding up keeps a very wide drawing from ending with height 0.
        config.PngResolution.second =
            static_cast<int>(std::ceil(static_cast<float>(config.PngResolution.first) / lines.front().AspectRatio));
    }
    return config;
}

ZoSaveOutcome SaveVectorDrawing(const SketchbookServices& services, const std::string& fileName, ZoImageExportType type,
                                const std::vector<LineInformation>& lines,
                                const PNGExport::ZoPNGExportConfig& pngConfig, ZoExportMode mode, bool silent) {
    if (auto refused = Refusal(services, fileName, type == ZoImageExportType::Png || type == ZoImageExportType::Svg))
        return *refused;
    ZoSaveWriters writers;
    // The writers hold their own copies of the lines and settings, so they do not depend on the
    // caller's objects staying alive.
    writers.svg = [lines](const std::filesystem::path& path) { return SVGExporter::ExportToFile(path, lines); };
    writers.png = [lines, pngConfig](const std::filesystem::path& path) {
        return PNGExport::ExportToFile(lines, path, pngConfig);
    };
    // Tells the save flow that the image would have no pixels in one direction.
    writers.pngResolutionIsZero = pngConfig.PngResolution.first == 0 || pngConfig.PngResolution.second == 0;
    return services.files->GenericSave(type, fileName, mode, writers, *services.saveUi, silent);
}

ZoSaveOutcome SavePixelDrawing(const SketchbookServices& services, const std::string& fileName, ZoImageExportType type,
                               const std::vector<LineInformation>& lines,
                               const PNGExport::ZoPNGExportConfig& paConfig) {
    // Pixel drawings have no SVG form, so PNG is the one type let through.
    if (auto refused = Refusal(services, fileName, type == ZoImageExportType::Png)) return *refused;
    ZoSaveWriters writers;
    writers.png = [lines, paConfig](const std::filesystem::path& path) {
        return PNGExport::ExportPAToFile(lines, path, paConfig);
    };
    // The mode is fixed to Ask and silent to false, whereas SaveVectorDrawing leaves both to its
    // caller.
    return services.files->GenericSave(ZoImageExportType::Png, fileName, ZoExportMode::Ask, writers, *services.saveUi,
                                       false);
}

}  // namespace scrivora
