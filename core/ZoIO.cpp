// The program's file places: the product folder and its kinds of files, safe file names kept inside
// their folder, and the save flow's prompts.
#include "core/ZoIO.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {

namespace fs = std::filesystem;
using platform::FileHelper;

namespace {

// Apart from DefaultZoFolder, the folder getters try to create their folder on each call and
// return the path even if that failed. NamedPath and GetCachedWordlistPath check a name or id
// before handing out a path, and answer a refusal with an empty optional. GenericSave chooses the
// target and settles what happens to an existing file, then ExecuteSave runs the matching writer,
// at once or when a prompt is answered. Folders that could not be used are remembered in the
// object, while the time stamp override is shared by the whole process.
std::function<std::string()>& StampOverride() {
    static std::function<std::string()> stamp;
    return stamp;
}

// `folder` / (name + "." + extension), if the name is acceptable and stays in the folder.
std::optional<fs::path> NamedPath(const fs::path& folder, std::string_view name, std::string_view extension,
                                  bool& exists) {
    // Cleared first, so a refused name cannot leave an old true with the caller.
    exists = false;
    if (!ZoIO::IsValidFileName(name)) {
        LogHelper::Warn("Refusing file name that is not a plain name: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    fs::path path = folder / (std::string(name) + "." + std::string(extension));
    // The check above looks only at the characters of the name; this one tests the finished path,
    // extension included.
    if (!FileHelper::IsInsideFolder(folder, path)) {
        LogHelper::Warn("Refusing file name that leaves its folder: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    exists = FileHelper::Exists(path);
    return path;
}

void ReplaceAll(std::string& text, char from, char to) { std::replace(text.begin(), text.end(), from, to); }

// Also true for empty text, since all_of holds for no characters. GenericSave relies on this to
// refuse a missing title.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

ZoIO::ZoIO(fs::path appDataFolder) : appDataFolder_(std::move(appDataFolder)) {}

fs::path ZoIO::DefaultZoFolder() const { return appDataFolder_ / platform::AppFolders::kProductFolderName; }

fs::path ZoIO::GetPaletteFolder() {
    const fs::path folder = DefaultZoFolder();
    ValidateAndCreateFilePath(folder);
    return folder;
}
// Word lists, matches and drawings share the product folder with the palettes, so only their
// extensions tell them apart.
fs::path ZoIO::GetWordlistFolder() { return GetPaletteFolder(); }
fs::path ZoIO::GetMatchFolder() { return GetPaletteFolder(); }
fs::path ZoIO::GetSBDrawingFolder() { return GetPaletteFolder(); }

fs::path ZoIO::GetCachedWordlistFolder() {
    const fs::path folder = DefaultZoFolder() / std::string(kCachedFolderName);
    ValidateAndCreateFilePath(folder);
    return folder;
}

fs::path ZoIO::GetExportFolder() {
    const fs::path folder = DefaultZoFolder() / std::string(kExportFolderName);
    ValidateAndCreateFilePath(folder);
    return folder;
}

fs::path ZoIO::GetScreenshotFolder() {
    const fs::path folder = DefaultZoFolder() / std::string(kScreenshotFolderName);
    ValidateAndCreateFilePath(folder);
    return folder;
}

fs::path ZoIO::GetImageFolder() {
    // Only a phone lacks the folder; a desktop start reads it on every launch, so saying so
    // there would be an error on every start.
    if (GlobalVars::IsMobile()) LogHelper::Error("We currently do not support mobile for image paths!");
    // The error above does not end the call: a phone still gets the path.
    return GetPaletteFolder();
}

// The limit counts bytes, not letters: ten two-byte letters use up 20. The extension is added
// later and is not part of the count.
bool ZoIO::IsValidFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative. Without the cast they would fall
        // below 0x20, and UTF-8 names would be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
    });
}

bool ZoIO::IsValidWordlistId(std::string_view id) {
    // The code length is an upper bound only, so shorter ids pass too.
    if (id.empty() || id.size() > static_cast<std::size_t>(GlobalVars::WORDLIST_CODE_LENGTH)) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// The folder argument is evaluated before NamedPath runs, so the folder is created even when the
// name is then refused. The three methods below work the same way.
std::optional<fs::path> ZoIO::PalettePath(std::string_view name, bool& exists) {
    return NamedPath(GetPaletteFolder(), name, kPaletteExtension, exists);
}
std::optional<fs::path> ZoIO::WordlistPath(std::string_view name, bool& exists) {
    return NamedPath(GetWordlistFolder(), name, kWordlistExtension, exists);
}
std::optional<fs::path> ZoIO::MatchPath(std::string_view name, bool& exists) {
    return NamedPath(GetMatchFolder(), name, kMatchExtension, exists);
}
std::optional<fs::path> ZoIO::DrawingPath(std::string_view name, bool& exists) {
    return NamedPath(GetSBDrawingFolder(), name, kDrawingExtension, exists);
}

// The file name is fixed, so no name check is needed and there is no refusal to report.
fs::path ZoIO::MatchMetaPath(bool& exists) {
    const fs::path path = GetPaletteFolder() / std::string(kMatchMetaName);
    exists = FileHelper::Exists(path);
    return path;
}

std::optional<fs::path> ZoIO::GetCachedWordlistPath(std::string_view id) {
    if (!IsValidWordlistId(id)) {
        LogHelper::Warn("Refusing word list id that is not a word list code: \"" + std::string(id) + "\"");
        return std::nullopt;
    }
    const fs::path folder = GetCachedWordlistFolder();
    fs::path path = folder / (std::string(id) + "." + std::string(kWordlistExtension));
    if (!FileHelper::IsInsideFolder(folder, path)) return std::nullopt;
    return path;
}

// True means that the file exists and is recent enough. Once the id is accepted, `path` is set
// even if the result is false, so it then names a file that is absent or expired.
bool ZoIO::TryGetCachedWordlistPath(std::string_view id, fs::path& path) {
    auto cached = GetCachedWordlistPath(id);
    if (!cached) return false;
    path = *cached;
    const auto written = FileHelper::LastWriteTime(path);
    if (!written) return false;
    const auto age = fs::file_time_type::clock::now() - *written;
    // Age is cut to whole hours and then to whole days: 47 hours 59 minutes counts as 1 day and 48
    // hours as 2. A write time in the future gives zero or less and so counts as recent.
    const auto wholeDays = std::chrono::duration_cast<std::chrono::hours>(age).count() / 24;
    if (wholeDays < GlobalVars::CACHE_WORDLIST_DAYS) return true;
    // A failed delete is only logged; the expired file is reported as not cached either way.
    if (auto status = FileHelper::Delete(path); !status.Ok()) LogHelper::Warn(status.message);
    return false;
}

// These patterns are written out separately from the extension constants used to build paths. Both
// must agree, or saved files would not be listed.
std::vector<fs::path> ZoIO::GetAllPaletteFiles() { return TryEnumerateFiles(GetPaletteFolder(), "*.zop"); }
std::vector<fs::path> ZoIO::GetAllWordlists() { return TryEnumerateFiles(GetWordlistFolder(), "*.zowl"); }
std::vector<fs::path> ZoIO::GetAllMatchFiles() { return TryEnumerateFiles(GetMatchFolder(), "*.zom"); }
std::vector<fs::path> ZoIO::GetAllSBDrawingFiles() { return TryEnumerateFiles(GetSBDrawingFolder(), "*.zod"); }

// Keeps each folder once, in the order of first failure. Folders are compared as text, so two
// spellings of one folder count as two.
void ZoIO::RecordNoAccess(const fs::path& folder) {
    const std::string text = folder.string();
    if (std::find(dirsWithoutAccess_.begin(), dirsWithoutAccess_.end(), text) == dirsWithoutAccess_.end())
        dirsWithoutAccess_.push_back(text);
}

// A folder that could not be listed or created: logged, and remembered when access is the cause.
void ZoIO::ReportFolderFailure(const fs::path& folder, const platform::FileStatus& status) {
    if (status.IsAccessDenied()) {
        RecordNoAccess(folder);
        LogHelper::Error("Unable to access " + folder.string());
    } else if (status.IsNotFound()) {
        // A missing folder goes into the same record as one with refused access; other failures
        // are only logged.
        RecordNoAccess(folder);
        LogHelper::Error("Path not found: " + folder.string());
    } else {
        LogHelper::Error("Unknown ZoIO Error: " + status.message);
    }
}

// On failure the result is empty, even if some files had been collected, so callers need no error
// handling but cannot tell a failure from an empty folder by the result.
std::vector<fs::path> ZoIO::TryEnumerateFiles(const fs::path& folder, std::string_view pattern) {
    std::vector<fs::path> files;
    const platform::FileStatus status = FileHelper::ListFiles(folder, pattern, files);
    if (status.Ok()) return files;
    ReportFolderFailure(folder, status);
    return {};
}

void ZoIO::ValidateAndCreateFilePath(const fs::path& folder) {
    const platform::FileStatus status = FileHelper::CreateDirectories(folder);
    if (status.Ok()) return;
    ReportFolderFailure(folder, status);
}

std::string_view ZoIO::GetFileExtensionByType(ZoImageExportType type) {
    switch (type) {
        case ZoImageExportType::Png: return "png";
        case ZoImageExportType::Svg: return "svg";
        case ZoImageExportType::Sketchbook: return kDrawingExtension;
    }
    // Reached only by a value that none of the cases names.
    throw std::invalid_argument("Unsupported export type");
}

std::string ZoIO::LocalTimeStamp() {
    // The override is called anew for each stamp. Setting an empty function brings the real clock
    // back.
    if (StampOverride()) return StampOverride()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, unlike localtime, whose shared buffer another
    // thread could overwrite.
    localtime_r(&now, &local);
    char text[32];
    // Eight digits, an underscore and six digits make 15 characters plus the terminator, well
    // within the buffer. The largest unit comes first, so names sort by time.
    std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
    return text;
}

void ZoIO::SetLocalTimeStampForTesting(std::function<std::string()> stamp) { StampOverride() = std::move(stamp); }

// "my pic 1/2" becomes "my_pic_1-2" between the prefix and the extension. Names from GenericSave
// have already lost their slashes and colons, so for them only the blanks change.
std::string ZoIO::ImagePath(std::string_view extension, std::string_view fileName) {
    std::string name = fileName.empty() ? LocalTimeStamp() : std::string(fileName);
    ReplaceAll(name, '/', '-');
    ReplaceAll(name, ' ', '_');
    ReplaceAll(name, ':', '-');
    return std::string(kImagePrefix) + name + "." + std::string(extension);
}

// Does not check the name itself; GenericSave does that before calling.
fs::path ZoIO::ImageExportPath(std::string_view extension, std::string_view fileName, bool& exists) {
    const fs::path path = GetExportFolder() / ImagePath(extension, fileName);
    exists = FileHelper::Exists(path);
    return path;
}

ZoSaveOutcome ZoIO::GenericSave(ZoImageExportType type, std::string fileName, ZoExportMode mode,
                                const ZoSaveWriters& writers, IZoSaveUi& ui, bool silent) {
    // A sketch is named by its number and the given name is ignored. This must come before the
    // blank test, as a sketch may arrive without a title.
    if (type == ZoImageExportType::Sketchbook) fileName = std::to_string(ui.NextSketchNumber());
    if (IsBlank(fileName)) {
        LogHelper::Warn("Unable to export file with empty title!");
        ui.ShowInfo("FileEnterName");
        return ZoSaveOutcome::Refused;
    }
    constexpr std::string_view kRemoved = "\\/:*?\"<>|";
    std::erase_if(fileName, [&](char c) { return kRemoved.find(c) != std::string_view::npos; });

    bool exists = false;
    fs::path path;
    if (type == ZoImageExportType::Sketchbook) {
        auto drawing = DrawingPath(fileName, exists);
        if (!drawing) return ZoSaveOutcome::Refused;
        path = *drawing;
    } else {
        if (fileName.size() > kMaxNameBytes || !IsValidFileName(fileName)) {
            LogHelper::Warn("Refusing export file name: \"" + fileName + "\"");
            return ZoSaveOutcome::Refused;
        }
        path = ImageExportPath(GetFileExtensionByType(type), fileName, exists);
    }

    // Any mode other than Drop or Ask falls through to the save, which then writes to the existing
    // path.
    if (exists) {
        if (mode == ZoExportMode::Drop) return ZoSaveOutcome::Dropped;
        if (mode == ZoExportMode::Ask) {
            // The writers are copied: the prompt answers later, after the caller returned.
            ui.Ask("FileExists", [type, path, writers, &ui, silent] { ExecuteSave(type, path, writers, ui, silent); });
            // Nothing is written yet at this point. `ui` is captured by reference and must outlive
            // the prompt. The outcome of the later save is discarded, so the caller sees only
            // Asked.
            return ZoSaveOutcome::Asked;
        }
    }
    return ExecuteSave(type, path, writers, ui, silent);
}

ZoSaveOutcome ZoIO::ExecuteSave(ZoImageExportType type, const fs::path& path, const ZoSaveWriters& writers,
                                IZoSaveUi& ui, bool silent) {
    // Stays null only if no case matches. A known type whose writer was left empty is a different
    // case, handled at the call.
    const std::function<bool(const fs::path&)>* writer = nullptr;
    switch (type) {
        case ZoImageExportType::Png:
            // Only a warning: the PNG writer still runs.
            if (writers.pngResolutionIsZero) LogHelper::Warn("PNG resolution is zero!");
            writer = &writers.png;
            break;
        case ZoImageExportType::Svg: writer = &writers.svg; break;
        case ZoImageExportType::Sketchbook: writer = &writers.sketchbook; break;
    }
    if (writer == nullptr) {
        LogHelper::Error("Unsupported export type!");
        return ZoSaveOutcome::Failed;
    }
    bool written = false;
    try {
        // Calling an empty std::function would throw, so it is tested first and a missing writer
        // counts as a failed write.
        written = *writer && (*writer)(path);
    } catch (const std::exception& e) {
        // A failed write reaches the player as a message, not as an error in a button handler.
        LogHelper::Exception("Unable to save " + path.string(), e);
        written = false;
        if (type != ZoImageExportType::Png) ui.ShowSaveFailed(path.string());
        return ZoSaveOutcome::Failed;
    }
    if (!written) {
        // As in the handler above, a failed PNG shows no message from here; only the outcome tells
        // of it.
        if (type != ZoImageExportType::Png) ui.ShowSaveFailed(path.string());
        return ZoSaveOutcome::Failed;
    }
    // `silent` holds back only the success message and sound, not the failure messages above.
    if (!silent) {
        ui.ShowInfo("FileImageSaved");
        ui.PlaySaveSound();
    }
    return ZoSaveOutcome::Saved;
}

platform::FileStatus ZoIO::WriteAtomic(const fs::path& path, std::string_view bytes) {
    return FileHelper::WriteAtomic(path, bytes);
}

}  // namespace scrivora
