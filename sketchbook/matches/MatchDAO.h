#pragma once
// The store of archived matches of one client: the meta table checked against the match
// files at start-up (rebuilt when they disagree), the record of the match in progress
// (rewritten after every round or turn the modes hand over), parsing with migration of
// old files, deletion, and image export on one worker thread.
//
// Files are replaced atomically, so a crash never loses an archived match or the table.
// A file's `Id` names its path: only a GUID id moves, rewrites or deletes a file, so a
// crafted file cannot reach elsewhere. Main thread only (the worker is internal).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/ZoIO.h"
#include "drawing/LineInformation.h"
#include "platform/runtime/Event.h"
#include "sketchbook/matches/MatchExportWorker.h"
#include "sketchbook/matches/SavedMatch.h"

namespace scrivora {

class ChainSummary;
namespace platform {
class SceneManager;
class Scene;
}  // namespace platform

// The automatic image export setting ("autoimgsave": None 0, Own 1, All 2).
enum class MatchImageExport : std::int32_t { None = 0, Own = 1, All = 2 };

// What the store needs of the client around it; empty hooks (tests) take the stand-in values.
struct MatchArchiveHooks {
    // Bootstrap.IsTestClient as a setting: a test client writes no match files.
    RequiredHook<bool()> isTestClient{"MatchArchiveHooks", "isTestClient"};
    // The player's automatic image export setting (stand-in: None).
    RequiredHook<MatchImageExport()> autosaveSetting{"MatchArchiveHooks", "autosaveSetting"};
    // The local player's title user id (stand-in: "").
    RequiredHook<std::string()> localPlayerId{"MatchArchiveHooks", "localPlayerId"};
    // GameModeDictionary.GetLocalisedModeName (stand-in: the mode's name).
    RequiredHook<std::string(GameMode)> localisedModeName{"MatchArchiveHooks", "localisedModeName"};
    // Queues an action on the main thread (the runtime's main-thread queue); without it
    // results of exports are dropped.
    RequiredHook<void(std::function<void()>)> postToMainThread{"MatchArchiveHooks", "postToMainThread"};
    // Main thread: a low-priority info box by UI key ("FileImageSaved", "FileSaveError").
    RequiredHook<void(const std::string& textKey)> showInfo{"MatchArchiveHooks", "showInfo"};
    // Main thread: the "FileExists" question; `onAccept` overwrites.
    RequiredHook<void(const std::string& textKey, std::function<void()> onAccept)> ask{"MatchArchiveHooks", "ask"};
    // Optional: the local clock in ticks and new match ids; tests fix them, and empty
    // takes LocalTicks::Now and a random GUID.
    OptionalHook<std::int64_t()> localTicks;
    OptionalHook<std::optional<std::string>()> newId;
};

// A player of the round as the store records it.
struct ArchivedPlayer {
    std::string nick;
    std::string accountId;    // title user id
    std::string characterId;  // catalogue id
};

// Where StartOrSetChain looks players and drawings up (the round manager and the drawing
// store of the running match).
struct ChainRoundLookups {
    RequiredHook<std::optional<ArchivedPlayer>(const std::string& playerId)> playerById{"ChainRoundLookups",
                                                                                        "playerById"};
    RequiredHook<std::optional<ArchivedPlayer>(std::uint8_t playerIndex)> playerByIndex{"ChainRoundLookups",
                                                                                        "playerByIndex"};
    RequiredHook<std::optional<std::vector<LineInformation>>(std::int32_t drawingId)> drawingLines{"ChainRoundLookups",
                                                                                                   "drawingLines"};
};

class MatchDAO {
public:
    // Over the client's file layout, which must outlive it.
    explicit MatchDAO(ZoIO& files, MatchArchiveHooks hooks = {});
    // The hooks it was built with, for the composed client's census.
    const MatchArchiveHooks& WiringHooks() const { return hooks_; }
    ~MatchDAO();
    MatchDAO(const MatchDAO&) = delete;
    MatchDAO& operator=(const MatchDAO&) = delete;

    // Start-up: checks the meta table against the match files (ZoIO::GetAllMatchFiles)
    // and clears the record in progress whenever the platform lobby scene becomes active.
    void Initialise(platform::SceneManager* scenes = nullptr);
    void VerifyMetaTable(const std::vector<std::filesystem::path>& matchFiles);
    void OnActiveScene(const std::string& sceneName);

    void StartOrSetChain(std::int32_t gameRound, const std::string& wordlist,
                         const std::vector<std::shared_ptr<ChainSummary>>& summaries, std::int32_t pixelArtCanvasWidth,
                         std::int32_t pixelArtCanvasHeight, bool exportImages, const ChainRoundLookups& lookups);
    void StartOrSetSync(std::int32_t gameRound, const std::vector<LineInformation>& lines, const std::string& nick,
                        const std::string& byId, const std::string& prompt, const std::string& wordlist,
                        const std::string& characterId, GameSpecialMode mode, std::int32_t pixelArtCanvasWidth,
                        std::int32_t pixelArtCanvasHeight);
    void StartOrSetML(std::int32_t gameRound, const std::vector<LineInformation>& lines, const std::string& nick,
                      const std::string& byId, const std::string& prompt, const std::string& characterId, bool correct,
                      GameSpecialMode mode, float confidence, bool exportImages);

    // Writes the match file and its meta entry (nothing for a test client).
    void FlushToDisk(const std::shared_ptr<SavedMatch>& match);
    // Writes Current and, when asked, runs the automatic image export.
    void FlushToDisk(bool exportImages);
    bool TryParseFile(const std::filesystem::path& path, std::shared_ptr<SavedMatch>& match);
    void DeleteFromDisk(const std::string& matchId);
    // The entry's match, parsed on first use; null (logged) when it cannot be read.
    std::shared_ptr<SavedMatch> Get(MatchMetaInfoTableEntry& entry);

    void ExportImagesFromCurrentMatch(MatchImageExport mode);
    void ExportImagesAsync(std::vector<DrawingExport> drawingsToExport, ZoExportMode exportMode, bool silent);
    // The export file name of one record of `match` (the forbidden characters removed).
    std::string ExportFileName(const SavedMatch& match, const DrawingExport& record) const;

    MatchMetaInfoTable& LoadedMatchMetaInfo() { return table_; }
    const std::shared_ptr<SavedMatch>& Current() const { return current_; }
    MatchExportWorker& Exports() { return worker_; }
    // How many match files were parsed (start-up checks and benchmarks).
    std::size_t FilesParsed() const { return filesParsed_; }

private:
    void Rebuild(const std::vector<std::filesystem::path>& matchFiles);
    void WriteMetaTable();
    bool Migrate(const std::shared_ptr<SavedMatch>& match, const std::string& actualFilename);
    std::int64_t Ticks() const;
    std::optional<std::string> NewId() const;
    template <class T>
    T* EnsureCurrent(const std::string& wordlist, std::int32_t width, std::int32_t height, bool replaceSize);

    ZoIO& files_;
    MatchArchiveHooks hooks_;
    MatchMetaInfoTable table_;
    std::shared_ptr<SavedMatch> current_;
    std::size_t filesParsed_ = 0;
    platform::Event<platform::Scene*, platform::Scene*>::Scoped sceneSubscription_;
    // Last member: joined before the rest goes away.
    MatchExportWorker worker_;
};

}  // namespace scrivora
