// Imports the old "*.zo" drawings once: each file is read as outside input, and one that does not
// decode is logged and skipped.
#include "app/services/LegacyImporter.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/log/LogHelper.h"
#include "drawing/DrawInformation.h"

namespace scrivora {
namespace {

// On false only `error` is set and `text` is left as it was. An empty file counts as read and
// gives an empty text.
bool ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The size is tested before anything is read, so an oversized file is never loaded into
    // memory.
    if (size > LegacyImporter::kMaxFileBytes) {
        error = "file too large";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

// A stored value other than 1 counts as not yet imported, as does a missing one.
bool LegacyImporter::ConversionRequired() const { return !isMobile_ && store_.GetInt(PP_LEGACYCONV, 0) != 1; }

std::optional<std::vector<LineInformation>> LegacyImporter::DecodeLegacyDrawing(const std::string& text,
                                                                                std::string& error) {
    DrawInformation info;
    if (!DrawInformation::FromJson(text, info, error)) return std::nullopt;
    // Must come before the numbering: with 28671 elements the last index is 28670, and 4097 +
    // 28670 = 32767 is the highest order an int16_t holds. One more would not fit the cast below.
    if (info.Drawing.size() > kMaxElements) {
        error = "too many elements (" + std::to_string(info.Drawing.size()) + ")";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < info.Drawing.size(); ++i) {
        auto& line = info.Drawing[i];
        // The index counts fills and other elements together, so each group keeps its relative
        // order but has gaps: stroke, fill, stroke become 4097, 2, 4099.
        const int base = line.IsFill() ? kFillOrderBase : kElementOrderBase;
        line.SortingOrder = static_cast<std::int16_t>(base + static_cast<int>(i));
    }
    // The explicit move is needed because a member of a local object is not moved implicitly;
    // without it all strokes would be copied.
    return std::move(info.Drawing);
}

int LegacyImporter::Import(LegacySketchHost& host) {
    if (!ConversionRequired()) return 0;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (std::filesystem::is_directory(imageFolder_, ec)) {
        // A failed open or increment sets `ec` and ends the loop, while the files found so far are
        // still imported.
        for (std::filesystem::directory_iterator it(imageFolder_, ec), end; !ec && it != end; it.increment(ec)) {
            // A separate error code keeps one entry whose type cannot be read from ending the
            // whole listing; that entry is just left out.
            std::error_code typeError;
            if (it->path().extension() == ".zo" && it->is_regular_file(typeError)) files.push_back(it->path());
        }
        if (ec) LogHelper::Warn("Legacy import: listing '" + imageFolder_.string() + "' stopped: " + ec.message());
    }
    std::sort(files.begin(), files.end());  // a stable order of the new sketches
    int saved = 0;
    for (const auto& file : files) {
        std::string text, error;
        if (!ReadWholeFile(file, text, error)) {
            LogHelper::Warn("Legacy import: skipped '" + file.filename().string() + "': " + error);
            continue;
        }
        auto lines = DecodeLegacyDrawing(text, error);
        if (!lines) {
            LogHelper::Warn("Legacy import: skipped '" + file.filename().string() + "': " + error);
            continue;
        }
        if (!host.SaveDuplicate(*lines)) {
            LogHelper::Warn("Legacy import: skipped '" + file.filename().string() + "': the sketch was not saved");
            continue;
        }
        ++saved;
    }
    // Set even when files were skipped or the folder does not exist, so a skipped file is not
    // tried again at the next start. It comes after the loop, so a run cut short before this point
    // is not marked as done.
    store_.SetInt(PP_LEGACYCONV, 1);
    LogHelper::Debug("Legacy import: " + std::to_string(saved) + " of " + std::to_string(files.size()) +
                     " drawings imported");
    return saved;
}

}  // namespace scrivora
