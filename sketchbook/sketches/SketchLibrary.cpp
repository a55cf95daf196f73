// Lists and numbers the client's sketch files and makes paths for new ones.
#include "sketchbook/sketches/SketchLibrary.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "platform/runtime/FileHelper.h"
#include "sketchbook/matches/LocalTicks.h"
#include "sketchbook/sketches/SketchFile.h"

namespace scrivora {

// Keeps a sorted path list and the highest sketch number in step with the folder by scanning it
// again rather than patching the list. Delete, WriteDuplicateSketch and WriteSketchAt all end in
// that rescan, so references into LoadedPaths do not survive them. Both writers fill the record
// through PrepareSketchForSave and hand it to SketchFile::Write.
void SketchLibrary::Initialise() { Initialise(files_.GetAllSBDrawingFiles()); }

void SketchLibrary::Initialise(std::vector<std::filesystem::path> files) {
    maxNum_ = 0;
    // Compares numbers, not text: "10.zod", "2.zod" and "notes.zod" become notes, 2, 10, where a
    // text order would put 10 before 2.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return SketchFile::NumberOf(a).value_or(0) < SketchFile::NumberOf(b).value_or(0);
    });
    for (const auto& file : files) {
        // Names without a number do not raise the maximum. Files 1, 2 and 7 give 7, so the next
        // sketch is 8 and the gap is not filled.
        if (const auto number = SketchFile::NumberOf(file)) maxNum_ = std::max(maxNum_, *number);
    }
    loadedPaths_ = std::move(files);
}

std::optional<std::filesystem::path> SketchLibrary::NewSketchPath(const std::string& title) {
    bool exists = false;
    return files_.DrawingPath(title, exists);
}

bool SketchLibrary::Delete(const std::filesystem::path& path) {
    const auto it = std::find(loadedPaths_.begin(), loadedPaths_.end(), path);
    if (it == loadedPaths_.end()) {
        LogHelper::Warn("Refusing to delete a file that is not a listed sketch: " + path.string());
        return false;
    }
    loadedPaths_.erase(it);
    const auto status = platform::FileHelper::Delete(path);
    if (!status.Ok()) LogHelper::Error("Unable to delete sketch " + path.string() + ": " + status.message);
    // Runs after a failed deletion too, so a file that is still in the folder returns to the list.
    Initialise();
    return status.Ok();
}

void PrepareSketchForSave(SavedDrawing& drawing, std::vector<LineInformation> lines, bool isPixelArt,
                          std::int32_t granularity, std::int32_t width, std::int32_t height, std::int64_t nowTicks) {
    drawing.Lines = std::move(lines);
    drawing.DateTicks = nowTicks;
    drawing.IsPixelArt = isPixelArt;
    // For a plain sketch the three pixel fields keep whatever the record already held; the
    // arguments are ignored.
    if (isPixelArt) {
        drawing.PixelArtCanvasWidth = width;
        drawing.PixelArtCanvasHeight = height;
        drawing.Granularity = granularity;
    }
    // Comes last because the call takes no arguments: the thumbnail can only reflect what the
    // record holds by now.
    drawing.UpdateThumbnail();
}

std::optional<SavedDrawing> WriteDuplicateSketch(SketchLibrary& library, std::vector<LineInformation> lines,
                                                 bool isPixelArt, std::int32_t granularity, std::int32_t width,
                                                 std::int32_t height, bool matchDrawingLayerOverride,
                                                 std::filesystem::path* writtenPath) {
    SavedDrawing drawing(std::to_string(library.NextNumber()), false);
    if (matchDrawingLayerOverride) {
        for (auto& line : lines) line.Layer = 1;
    }
    PrepareSketchForSave(drawing, std::move(lines), isPixelArt, granularity, width, height, LocalTicks::Now());
    const auto path = library.NewSketchPath(drawing.Title);
    // A failure returns before `writtenPath` is touched and before the rescan.
    if (!path || !SketchFile::Write(drawing, *path)) return std::nullopt;
    if (writtenPath != nullptr) *writtenPath = *path;
    library.Initialise();
    return drawing;
}

bool WriteSketchAt(SketchLibrary& library, const std::filesystem::path& path, std::vector<LineInformation> lines) {
    SavedDrawing drawing(path.stem().string(), false);
    PrepareSketchForSave(drawing, std::move(lines), false, 0, 0, 0, LocalTicks::Now());
    const bool written = SketchFile::Write(drawing, path);
    library.Initialise();
    return written;
}

}  // namespace scrivora
