#pragma once
// The sketch file ".zod": one compact JSON object per own sketch, named by the sketch
// number ("12.zod" in the sketchbook folder). Keys in this order: "Lines" (stroke objects
// with twelve keys each, points as {"x","y"}), "DateTicks", "Title", "PngThumbnail" (the
// PNG bytes as an array of integers), "IsPixelArt", "PixelArtCanvasWidth",
// "PixelArtCanvasHeight", "Granularity". The form is described in docs/sketch-files.md.
//
// Files are outside input (they can be copied in or edited): reading never throws, a file
// that does not decode gives a reason, and the title inside a file never chooses a path.
// A sketch is read from and written to the path the folder listing gave it, and its
// Title is that path's base name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sketchbook/matches/SavedMatch.h"

namespace scrivora {

class SketchFile {
public:
    // Larger files are not sketches (a full-screen drawing with its thumbnail is far below).
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    static std::string Encode(const SavedDrawing& drawing);
    // Absent keys keep their defaults; a mistyped or out-of-range value fails.
    static std::optional<SavedDrawing> Decode(std::string_view text, std::string* error = nullptr);
    // Every field but the strokes, which are stepped over without being decoded (Lines
    // stays empty): what a list of sketches shows. Every text Decode accepts gives the
    // same values here; damaged strokes inside a well-formed "Lines" array pass here and
    // fail when the whole sketch is decoded.
    static std::optional<SavedDrawing> DecodeSummary(std::string_view text, std::string* error = nullptr);

    // Reads and decodes the file; Title becomes the file's base name (logged when the
    // file says otherwise). Nothing, with the reason, when it cannot be read or decoded.
    static std::optional<SavedDrawing> Read(const std::filesystem::path& path, std::string* error = nullptr);
    // The same with DecodeSummary.
    static std::optional<SavedDrawing> ReadSummary(const std::filesystem::path& path, std::string* error = nullptr);
    // Replaces the file atomically; false (logged) when it could not be written.
    static bool Write(const SavedDrawing& drawing, const std::filesystem::path& path);

    // The sketch number of a file name ("12.zod" -> 12); nothing when the base name is
    // not a decimal 32-bit integer.
    static std::optional<std::int32_t> NumberOf(const std::filesystem::path& path);
};

}  // namespace scrivora
