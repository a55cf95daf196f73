#pragma once
// Where the program keeps its files: the product folder "Scrivora" in the app data folder
// holds palettes (.zop), word lists (.zowl, downloaded ones cached in "cached" for 30
// days), saved matches (.zom), sketchbook drawings (.zod) and the match meta table
// "matchMetaInfo"; exported images go to its "exports" folder and screenshots to its
// "screenshots" folder. Also the save flow of drawings (name, exists -> force, drop or ask,
// then the writer of the type).
//
// Names and ids that reach a path can come from outside (a word-list id from the hub or
// from another player's settings, a name typed by the player): they are checked against
// their alphabet and length and the resolved path must stay inside its folder; anything
// else is refused with a logged warning and no path.
//
// One per client, made over its app data folder (its profile folder) and owned by its
// ClientContext; tools and tests make their own over a folder of theirs. Main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/FileStatus.h"

namespace scrivora {

enum class ZoImageExportType { Png = 0, Svg = 1, Sketchbook = 2 };
enum class ZoExportMode { Force = 0, Drop = 1, Ask = 2 };

// What the save flow needs of the dialogs, the sketchbook and the sounds.
class IZoSaveUi {
public:
    virtual ~IZoSaveUi() = default;
    // The low-priority info box with the text of a UI key ("FileEnterName", "FileImageSaved").
    virtual void ShowInfo(std::string_view textKey) = 0;
    // A prompt with the text of `textKey` ("FileExists"); `onAccept` runs when accepted
    // (this object must outlive the prompt).
    virtual void Ask(std::string_view textKey, std::function<void()> onAccept) = 0;
    // Tells the player that the file could not be written.
    virtual void ShowSaveFailed(std::string_view path) = 0;
    virtual void PlaySaveSound() = 0;
    // The next sketch number of the sketchbook (the file name of a new sketch).
    virtual int NextSketchNumber() = 0;
};

// The writers of the drawing being saved, bound by the caller to its strokes and PNG
// configuration. Each writes the file at the path (atomically) and reports success.
// Optional, each: a save fills only the writer of the type it saves; an empty one fails
// that save and tells the player so.
struct ZoSaveWriters {
    OptionalHook<bool(const std::filesystem::path&)> png;
    OptionalHook<bool(const std::filesystem::path&)> svg;
    OptionalHook<bool(const std::filesystem::path&)> sketchbook;
    bool pngResolutionIsZero = false;  // warned about, then written anyway
};

enum class ZoSaveOutcome { Saved, Dropped, Asked, Refused, Failed };

class ZoIO {
public:
    static constexpr std::string_view kPaletteExtension = "zop";
    static constexpr std::string_view kWordlistExtension = "zowl";
    static constexpr std::string_view kMatchExtension = "zom";
    static constexpr std::string_view kDrawingExtension = "zod";
    static constexpr std::string_view kMatchMetaName = "matchMetaInfo";
    static constexpr std::string_view kCachedFolderName = "cached";
    static constexpr std::string_view kExportFolderName = "exports";
    static constexpr std::string_view kScreenshotFolderName = "screenshots";
    static constexpr std::string_view kImagePrefix = "Scrivora";
    // Longest file name (without extension) built from a name, in bytes.
    static constexpr std::size_t kMaxNameBytes = 200;

    // The layout under `appDataFolder`: the product folder is "Scrivora" in it.
    explicit ZoIO(std::filesystem::path appDataFolder);
    // The no-access list is this client's own.
    ZoIO(const ZoIO&) = delete;
    ZoIO& operator=(const ZoIO&) = delete;

    // Folders whose creation or listing failed in this run, first failure first.
    const std::vector<std::string>& DirsWithoutAccess() const { return dirsWithoutAccess_; }
    void ClearDirsWithoutAccess() { dirsWithoutAccess_.clear(); }

    const std::filesystem::path& DefaultRootPath() const { return appDataFolder_; }
    std::filesystem::path DefaultZoFolder() const;
    std::filesystem::path GetPaletteFolder();
    std::filesystem::path GetWordlistFolder();
    std::filesystem::path GetMatchFolder();
    std::filesystem::path GetSBDrawingFolder();
    std::filesystem::path GetCachedWordlistFolder();
    std::filesystem::path GetExportFolder();
    std::filesystem::path GetScreenshotFolder();
    // Logs that phones have no image folder and falls back to the product folder.
    std::filesystem::path GetImageFolder();

    // Paths of named files in their folder (created on the way); none, with a warning,
    // for a name that is empty, holds a separator or control character, is "." or "..",
    // or is too long.
    std::optional<std::filesystem::path> PalettePath(std::string_view name, bool& exists);
    std::optional<std::filesystem::path> WordlistPath(std::string_view name, bool& exists);
    std::optional<std::filesystem::path> MatchPath(std::string_view name, bool& exists);
    std::optional<std::filesystem::path> DrawingPath(std::string_view name, bool& exists);
    std::filesystem::path MatchMetaPath(bool& exists);
    // Cached word lists by hub id: letters and digits, 1 to WORDLIST_CODE_LENGTH of them.
    std::optional<std::filesystem::path> GetCachedWordlistPath(std::string_view id);
    // True when the cached list exists and is less than CACHE_WORDLIST_DAYS whole days
    // old; an older file is deleted. `path` is set whenever the id is valid.
    bool TryGetCachedWordlistPath(std::string_view id, std::filesystem::path& path);
    static bool IsValidWordlistId(std::string_view id);
    static bool IsValidFileName(std::string_view name);

    std::vector<std::filesystem::path> GetAllPaletteFiles();
    std::vector<std::filesystem::path> GetAllWordlists();
    std::vector<std::filesystem::path> GetAllMatchFiles();
    std::vector<std::filesystem::path> GetAllSBDrawingFiles();
    std::vector<std::filesystem::path> TryEnumerateFiles(const std::filesystem::path& folder, std::string_view pattern);
    // Creates the folder when missing; failures are logged and recorded, never thrown.
    void ValidateAndCreateFilePath(const std::filesystem::path& folder);

    // "png", "svg" or "zod".
    static std::string_view GetFileExtensionByType(ZoImageExportType type);
    // "Scrivora" + the name ("/" and ":" to "-", blanks to "_"; the local time
    // "yyyyMMdd_HHmmss" when empty) + "." + extension: a bare file name.
    static std::string ImagePath(std::string_view extension, std::string_view fileName);
    // ImagePath in the export folder, and whether a file is there.
    std::filesystem::path ImageExportPath(std::string_view extension, std::string_view fileName, bool& exists);

    ZoSaveOutcome GenericSave(ZoImageExportType type, std::string fileName, ZoExportMode mode,
                              const ZoSaveWriters& writers, IZoSaveUi& ui, bool silent);
    static ZoSaveOutcome ExecuteSave(ZoImageExportType type, const std::filesystem::path& path,
                                     const ZoSaveWriters& writers, IZoSaveUi& ui, bool silent);

    // Replaces the file with `bytes` (temporary file, flush, rename).
    static platform::FileStatus WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

    // The local time text "yyyyMMdd_HHmmss"; tests replace the clock.
    static std::string LocalTimeStamp();
    static void SetLocalTimeStampForTesting(std::function<std::string()> stamp);

private:
    void ReportFolderFailure(const std::filesystem::path& folder, const platform::FileStatus& status);
    void RecordNoAccess(const std::filesystem::path& folder);

    const std::filesystem::path appDataFolder_;
    std::vector<std::string> dirsWithoutAccess_;
};

}  // namespace scrivora
