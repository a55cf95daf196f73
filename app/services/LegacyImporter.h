#pragma once
// One-time import of drawings that an older desktop version saved as "*.zo" files in the
// image folder: each becomes a new own sketch of the sketchbook. The files are outside
// input: a file that cannot be read, parsed or saved is skipped with a log line and the
// import goes on. The preference "legacyconvert_2" is 1 once the import has run.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "drawing/LineInformation.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

// The sketchbook tab that receives the imported drawings (its SaveDuplicate: a new own
// sketch, not pixel art, no layer override). False when the sketch could not be saved.
class LegacySketchHost {
public:
    virtual ~LegacySketchHost() = default;
    virtual bool SaveDuplicate(const std::vector<LineInformation>& lines) = 0;
};

class LegacyImporter {
public:
    static constexpr const char* PP_LEGACYCONV = "legacyconvert_2";
    // Sorting orders: fills first from 1, other elements from 4097, by position.
    static constexpr int kFillOrderBase = 1;
    static constexpr int kElementOrderBase = 4097;
    // Larger files are not drawings of the old version (they held a few hundred strokes).
    static constexpr std::uintmax_t kMaxFileBytes = 32u * 1024u * 1024u;
    // The most elements whose sorting orders still fit the 16-bit field.
    static constexpr std::size_t kMaxElements = 32767 - kElementOrderBase + 1;

    // `imageFolder` is where the old version saved its images (ZoIO's image folder).
    LegacyImporter(platform::KeyValueStore& store, std::filesystem::path imageFolder, bool isMobile)
        : store_(store), imageFolder_(std::move(imageFolder)), isMobile_(isMobile) {}

    // Desktop only, and only until the import has run once.
    bool ConversionRequired() const;
    // Imports every "*.zo" file of the image folder into `host`; returns how many were saved.
    int Import(LegacySketchHost& host);

    // The strokes of one file's text with their new sorting orders, or nothing (with the
    // reason) when the text is not a drawing of the old version.
    static std::optional<std::vector<LineInformation>> DecodeLegacyDrawing(const std::string& text, std::string& error);

private:
    platform::KeyValueStore& store_;
    std::filesystem::path imageFolder_;
    bool isMobile_;
};

}  // namespace scrivora
