#pragma once
// Saving one shown drawing of the sketchbook as a PNG or SVG file in the export folder,
// under a name the player typed: a name holding one of \ / : * ? " < > | is refused with
// the "InvalidChar" box and nothing is written; otherwise ZoIO's save flow writes it
// (atomically) in the given overwrite mode.
#include <string>
#include <vector>

#include "core/ZoIO.h"
#include "drawing/LineInformation.h"
#include "drawing/PNGExport.h"
#include "sketchbook/book/SketchbookServices.h"

namespace scrivora {

// True when the text holds a character a file name must not have.
bool ContainsInvalidFileNameChars(const std::string& text);

// The default PNG settings with the height following the first line's aspect ratio.
PNGExport::ZoPNGExportConfig VectorPngConfig(const std::vector<LineInformation>& lines);

// PNG or SVG of vector lines; another type logs "Invalid export type when trying to
// export pixel image!".
ZoSaveOutcome SaveVectorDrawing(const SketchbookServices& services, const std::string& fileName, ZoImageExportType type,
                                const std::vector<LineInformation>& lines,
                                const PNGExport::ZoPNGExportConfig& pngConfig, ZoExportMode mode, bool silent);
// PNG of pixel-art cells, one image pixel per cell at the config's resolution.
ZoSaveOutcome SavePixelDrawing(const SketchbookServices& services, const std::string& fileName, ZoImageExportType type,
                               const std::vector<LineInformation>& lines, const PNGExport::ZoPNGExportConfig& paConfig);

}  // namespace scrivora
