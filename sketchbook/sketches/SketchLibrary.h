#pragma once
// The list of one client's sketch files and their numbering: every "*.zod" file directly
// in the sketchbook folder, ordered by the number of its base name (a name that is not a
// number sorts as 0, ties keep the listing order), and the highest number in use.
// Initialise rebuilds both from the folder; NextNumber draws the number of a new sketch
// (a number drawn for a sketch that is never saved is skipped until the next rebuild).
//
// One per client (start-up, the lobby canvas and the sketches tab share it). Main thread
// only; all file access is synchronous.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "drawing/LineInformation.h"
#include "sketchbook/matches/SavedMatch.h"

namespace scrivora {

class ZoIO;

class SketchLibrary {
public:
    // Over the client's file layout, which must outlive it.
    explicit SketchLibrary(ZoIO& files) : files_(files) {}

    // Rebuilds LoadedPaths and MaxNum from the sketchbook folder (ZoIO::GetAllSBDrawingFiles).
    void Initialise();
    // The same from a given listing (tests, benchmarks).
    void Initialise(std::vector<std::filesystem::path> files);

    // Increments MaxNum and returns it.
    std::int32_t NextNumber() { return ++maxNum_; }
    std::int32_t MaxNum() const { return maxNum_; }
    const std::vector<std::filesystem::path>& LoadedPaths() const { return loadedPaths_; }

    // The path of a new sketch titled `title` in the sketchbook folder; nothing (logged)
    // for a title that is not a plain file name.
    std::optional<std::filesystem::path> NewSketchPath(const std::string& title);
    // Deletes a listed sketch file and rebuilds the list; false (logged) when the path is
    // not one of the listed files or could not be deleted.
    bool Delete(const std::filesystem::path& path);

private:
    ZoIO& files_;
    std::vector<std::filesystem::path> loadedPaths_;
    std::int32_t maxNum_ = 0;
};

// Writes `lines` as a new sketch numbered from `library` and rebuilds the list; with the
// layer override every line goes to layer 1 (the middle layer). The written drawing, or
// nothing when it could not be written.
std::optional<SavedDrawing> WriteDuplicateSketch(SketchLibrary& library, std::vector<LineInformation> lines,
                                                 bool isPixelArt, std::int32_t granularity, std::int32_t width,
                                                 std::int32_t height, bool matchDrawingLayerOverride,
                                                 std::filesystem::path* writtenPath = nullptr);

// Writes `lines` as a plain sketch at `path` (a sketch path the file layer chose), titled
// by the file's base name, then rebuilds the list; false (logged) when it was not written.
// The lobby canvas's "save to sketchbook" writes through it.
bool WriteSketchAt(SketchLibrary& library, const std::filesystem::path& path, std::vector<LineInformation> lines);

// Fills the drawing record for a save: lines, the time, the pixel-art fields and the thumbnail.
void PrepareSketchForSave(SavedDrawing& drawing, std::vector<LineInformation> lines, bool isPixelArt,
                          std::int32_t granularity, std::int32_t width, std::int32_t height, std::int64_t nowTicks);

}  // namespace scrivora
