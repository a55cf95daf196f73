// Loads, saves and deletes "<id>.zop" palette files; a file that does not parse, or whose name is
// not an id, is skipped with a logged error.
#include "canvas/palette/PaletteFiles.h"

#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "canvas/palette/PaletteId.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;
using platform::FileHelper;

// Shared first step of Save and Delete. The id is checked before it becomes part of a path, and
// the layout only after that. An empty result has already been logged, so callers just return
// false. The exists flag is written only on the path that reaches the layout.
std::optional<fs::path> PathOf(ZoIO* files, const std::string& id, bool& exists) {
    if (!PaletteId::IsValid(id)) {
        LogHelper::Error("Refusing palette id that is not a GUID: \"" + id + "\"");
        return std::nullopt;
    }
    if (files == nullptr) {
        LogHelper::Error("No palette folder: palette " + id + " is not kept");
        return std::nullopt;
    }
    return files->PalettePath(id, exists);
}

}  // namespace

std::vector<StoredPalette> PaletteFiles::LoadAll(ZoIO* files) {
    std::vector<StoredPalette> palettes;
    if (files == nullptr) return palettes;
    for (const fs::path& path : files->GetAllPaletteFiles()) {
        // The id is the file name without its extension, so "<id>.zop" gives back the id that Save
        // was called with.
        std::string id = path.stem().string();
        std::string text;
        std::string error;
        Palette palette;
        // Reading, name check and parsing run in this order, and the first that fails leaves its
        // reason in error for the log line below. Only a parsed palette reaches the continue, so
        // one bad file never stops the others.
        if (const auto status = FileHelper::ReadText(path, text); !status.Ok()) {
            error = status.message;
        } else if (!PaletteId::IsValid(id)) {
            error = "the file name is not a palette id";
        } else if (Palette::FromJson(text, palette, error)) {
            palettes.push_back({std::move(palette), std::move(id)});
            continue;
        }
        LogHelper::Error("Could not load palette " + path.string() + ", " + error);
    }
    return palettes;
}

bool PaletteFiles::Save(ZoIO* files, const std::string& id, const Palette& palette) {
    bool exists = false;
    const auto path = PathOf(files, id, exists);
    if (!path) return false;
    // The exists flag is not consulted here: a new file and a replaced one are written the same
    // way.
    if (const auto status = FileHelper::WriteAtomic(*path, palette.ToJson()); !status.Ok()) {
        LogHelper::Error("Could not save palette " + path->string() + ", " + status.message);
        return false;
    }
    return true;
}

bool PaletteFiles::Delete(ZoIO* files, const std::string& id) {
    bool exists = false;
    const auto path = PathOf(files, id, exists);
    if (!path) return false;
    // The wanted end state already holds, so a repeated delete succeeds.
    if (!exists) return true;
    if (const auto status = FileHelper::Delete(*path); !status.Ok()) {
        LogHelper::Error("Could not delete palette " + path->string() + ", " + status.message);
        return false;
    }
    return true;
}

}  // namespace scrivora
