// The client's archive of saved matches: the meta table checked against the files at start-up; only
// GUID ids name files.
#include "sketchbook/matches/MatchDAO.h"

#include <algorithm>
#include <string_view>

#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "core/MiscFunctions.h"
#include "lobby/settings/GameModeNames.h"
#include "match/chain/ChainSummary.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/crypto/CryptoRandom.h"
#include "platform/runtime/FileHelper.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "sketchbook/matches/LocalTicks.h"

namespace scrivora {

namespace fs = std::filesystem;
using platform::FileHelper;

namespace {

// Match ids are GUID texts (8-4-4-4-12 lower-case hex); only those name files.
bool IsGuid(std::string_view id) { return platform::IsGuidText(id); }

// Migrate uses this on the character ids of old chain files. Text of nothing but blanks gives an
// empty string; otherwise a last non-blank is sure to exist once a first one was found.
std::string Trim(const std::string& text) {
    constexpr std::string_view kBlank = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

// Gives every drawing of a Sync or ML record the match-wide mode of a version-0 file.
template <class Meta>
void SetDrawModes(WireOrderedMap<std::int32_t, std::vector<Meta>>& content, GameSpecialMode mode) {
    WireOrderedMap<std::int32_t, std::vector<Meta>> migrated;
    for (const auto& [round, metas] : content) {
        auto copy = metas;
        for (auto& meta : copy) meta.DrawMode = mode;
        migrated.insert_or_assign(round, std::move(copy));
    }
    // The content is swapped only after every round has been copied, each under its own round
    // number.
    content = std::move(migrated);
}

}  // namespace

// Any hook may be left unset. Each is tested before it is called, and where a value is needed a
// default steps in, such as LocalTicks::Now for the time.
MatchDAO::MatchDAO(ZoIO& files, MatchArchiveHooks hooks) : files_(files), hooks_(std::move(hooks)) {}

MatchDAO::~MatchDAO() = default;

std::int64_t MatchDAO::Ticks() const { return hooks_.localTicks ? hooks_.localTicks() : LocalTicks::Now(); }

std::optional<std::string> MatchDAO::NewId() const {
    if (hooks_.newId) return hooks_.newId();
    std::string error;
    std::optional<std::string> id = platform::RandomGuidText(&error);
    // No id means no match: EnsureCurrent passes the failure on as null, and the round is then not
    // recorded.
    if (!id) LogHelper::Error("Could not create a match id: " + error);
    return id;
}

void MatchDAO::Initialise(platform::SceneManager* scenes) {
    // The table is checked before any round can be recorded, so that saves add to a table that
    // agrees with the files. Without a scene manager nothing clears the current match on the way
    // back to the lobby.
    VerifyMetaTable(files_.GetAllMatchFiles());
    if (scenes != nullptr) {
        sceneSubscription_ = platform::Event<platform::Scene*, platform::Scene*>::Scoped(
            scenes->ActiveSceneChanged, [this](platform::Scene*, platform::Scene* now) {
                if (now != nullptr) OnActiveScene(now->Name());
            });
    }
}

void MatchDAO::OnActiveScene(const std::string& sceneName) {
    // Forgetting the match makes the next recorded round start a new one with a new id. Recorded
    // rounds are not lost by this, as each was flushed when it came in.
    if (sceneName == GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY()) current_.reset();
}

// ---- the meta table -----------------------------------------------------------------

void MatchDAO::VerifyMetaTable(const std::vector<fs::path>& matchFiles) {
    // Compares the stored table with the files by count and by id, without decoding a single
    // match. Only when they disagree does Rebuild take the slower way and read every file.
    bool exists = false;
    const fs::path path = files_.MatchMetaPath(exists);
    if (!exists) {
        Rebuild(matchFiles);
        return;
    }
    std::vector<std::uint8_t> bytes;
    if (const auto status = FileHelper::ReadBytes(path, bytes); !status.Ok()) {
        // The file stays as it is; the sketchbook works on an empty table this run.
        LogHelper::Error("Unable to access " + path.string() + ": " + status.message);
        table_ = MatchMetaInfoTable{};
        return;
    }
    MatchMetaInfoTable decoded;
    // Content that can be read but not decoded is replaced by a rebuilt table, unlike a file that
    // could not be read at all.
    if (!MiscFunctions::Deserialize(bytes, decoded)) {
        Rebuild(matchFiles);
        return;
    }
    // Empty entries go first: they would spoil the count, and the loop below uses each entry
    // without a test.
    std::erase(decoded.Entries, nullptr);
    if (decoded.Entries.size() != matchFiles.size()) {
        Rebuild(matchFiles);
        return;
    }
    for (const auto& entry : decoded.Entries) {
        bool fileExists = false;
        // Equal counts are not enough. With files A and B and entries A and C both sides count
        // two, but C has no file, so the table is rebuilt.
        if (!files_.MatchPath(entry->Id, fileExists) || !fileExists) {
            Rebuild(matchFiles);
            return;
        }
    }
    // Taken over only after every check has passed, so a rejected table never shows up in table_.
    table_ = std::move(decoded);
}

void MatchDAO::Rebuild(const std::vector<fs::path>& matchFiles) {
    // Emptied before the loop because parsing can add to it: an old file is migrated, and
    // FlushToDisk then enters it in table_.
    table_ = MatchMetaInfoTable{};
    for (const fs::path& path : matchFiles) {
        std::shared_ptr<SavedMatch> match;
        if (!TryParseFile(path, match)) continue;
        // A migrated file has added its entry while it was rewritten.
        const bool listed = std::any_of(table_.Entries.begin(), table_.Entries.end(),
                                        [&](const auto& entry) { return entry->SavedMatch == match; });
        // The test above compares the match objects, not their ids: Migrate flushes the very
        // object that TryParseFile hands back. On a test client the flush writes nothing and adds
        // no entry, so the match is added here instead.
        if (!listed) table_.Entries.push_back(MatchMetaInfoTableEntry::FromSavedMatch(match));
    }
    WriteMetaTable();
}

// Writes the whole table each time. A failure is only logged and table_ keeps its entries in
// memory; the comparison at the next start can then find the difference and rebuild.
void MatchDAO::WriteMetaTable() {
    bool exists = false;
    const fs::path path = files_.MatchMetaPath(exists);
    const auto bytes = MiscFunctions::GetProtobuf(table_);
    const auto status = FileHelper::WriteAtomic(path, bytes);
    if (!status.Ok()) LogHelper::Error("Failed to write match meta file: " + status.message);
}

// ---- match files --------------------------------------------------------------------

bool MatchDAO::TryParseFile(const fs::path& path, std::shared_ptr<SavedMatch>& match) {
    // Cleared at the start, so every failure leaves the caller with null and not with an earlier
    // match.
    match.reset();
    const std::string actualFilename = path.filename().string();
    std::vector<std::uint8_t> bytes;
    if (const auto status = FileHelper::ReadBytes(path, bytes); !status.Ok()) {
        LogHelper::Error("[" + actualFilename + "] Unable to read match file: " + status.message);
        return false;
    }
    // Counts files that were read, whether or not they can be decoded afterwards.
    ++filesParsed_;
    std::string error;
    std::shared_ptr<SavedMatch> parsed = DecodeSavedMatch(bytes, &error);
    if (parsed == nullptr) {
        LogHelper::Error("[" + actualFilename + "] Unable to parse match file: " + error);
        return false;
    }
    // The id inside the file decides which file the match is saved to later, so it is checked
    // here, before Migrate may write or the rename may use it.
    if (!IsGuid(parsed->Id)) {
        LogHelper::Error("[" + actualFilename + "] Match file with an id that is not a GUID is ignored");
        return false;
    }
    if (!Migrate(parsed, actualFilename)) return false;

    // Files are looked up by id, so one with another name is moved to the name its id gives. A
    // file already at that place is not replaced. If the move fails the match is still returned,
    // since its content was read without trouble.
    if (path.stem().string() != parsed->Id) {
        bool taken = false;
        const auto target = files_.MatchPath(parsed->Id, taken);
        if (target && !taken) {
            if (const auto status = FileHelper::Rename(path, *target); !status.Ok())
                LogHelper::Warn("[" + actualFilename + "] Could not move match file to its id: " + status.message);
        }
    }
    match = std::move(parsed);
    return true;
}

bool MatchDAO::Migrate(const std::shared_ptr<SavedMatch>& shared, const std::string& actualFilename) {
    SavedMatch& match = *shared;
    // Current files, and those of a later version, pass through untouched.
    if (match.Version >= SavedMatch::LATEST) return true;
    // Old files hold one mode for the whole match, as the first modifier. Without it the drawings
    // cannot be given a mode, so the file is turned down and TryParseFile fails.
    if (match.Modifiers.empty()) {
        LogHelper::Error("[" + actualFilename +
                         "] Unable to migrate match file to latest version: No modifiers in old file");
        return false;
    }
    const GameSpecialMode mode = match.Modifiers.front();
    // Chain steps lie one level deeper than the records of the other two kinds and also need their
    // character ids trimmed, so they do not go through SetDrawModes.
    if (auto* chain = dynamic_cast<SavedChainMatch*>(&match)) {
        WireOrderedMap<std::int32_t, SavedChainMatch::RoundChains> migrated;
        for (const auto& [round, chains] : chain->Chains) {
            SavedChainMatch::RoundChains copy = chains;
            for (SavedChain& c : copy) {
                for (SavedChainMatchMeta& step : c.Steps) {
                    step.DrawMode = mode;
                    step.GuessChar = Trim(step.GuessChar);
                    step.DrawerChar = Trim(step.DrawerChar);
                }
            }
            migrated.insert_or_assign(round, std::move(copy));
        }
        chain->Chains = std::move(migrated);
    } else if (auto* sync = dynamic_cast<SavedSyncMatch*>(&match)) {
        SetDrawModes(sync->Content, mode);
    } else if (auto* ml = dynamic_cast<SavedMLMatch*>(&match)) {
        SetDrawModes(ml->Content, mode);
    }
    // Raised before the flush so that the file on disk carries the new version and is not migrated
    // again at the next read.
    match.Version = SavedMatch::LATEST;
    FlushToDisk(shared);
    return true;
}

void MatchDAO::FlushToDisk(const std::shared_ptr<SavedMatch>& match) {
    if (match == nullptr) return;
    // A test client keeps its matches in memory only: neither the match file nor the table is
    // written.
    if (hooks_.isTestClient && hooks_.isTestClient()) return;
    if (!IsGuid(match->Id)) {
        LogHelper::Error("Not writing a match whose id is not a GUID: " + match->Id);
        return;
    }
    bool exists = false;
    const auto path = files_.MatchPath(match->Id, exists);
    if (!path) return;
    // Written whole to a temporary file and renamed over the old one: a crash keeps the
    // previous round's file. A failure is logged and the round goes on.
    if (const auto status = FileHelper::WriteAtomic(*path, EncodeSavedMatch(*match)); !status.Ok()) {
        LogHelper::Error("Failed to write match file " + path->string() + ": " + status.message);
        // The file is written before the table. Leaving here after a failure keeps a match without
        // a file from being listed.
        return;
    }
    std::shared_ptr<MatchMetaInfoTableEntry> entry;
    for (const auto& candidate : table_.Entries) {
        if (candidate->Id == match->Id) {
            entry = candidate;
            break;
        }
    }
    if (entry == nullptr) {
        entry = MatchMetaInfoTableEntry::FromSavedMatch(match);
        table_.Entries.push_back(entry);
    }
    // An entry that was already listed gets only its favourite mark renewed; its other fields stay
    // as they were. The table is written after every flush, even if nothing in it changed.
    entry->Favorited = match->Favorited;
    WriteMetaTable();
}

void MatchDAO::FlushToDisk(bool exportImages) {
    if (current_ == nullptr) return;
    // Saved first, so the match is on disk before its pictures are queued. With no autosave hook
    // the mode is None, for which the export does nothing.
    FlushToDisk(current_);
    if (exportImages)
        ExportImagesFromCurrentMatch(hooks_.autosaveSetting ? hooks_.autosaveSetting() : MatchImageExport::None);
}

void MatchDAO::DeleteFromDisk(const std::string& matchId) {
    if (!IsGuid(matchId)) {
        LogHelper::Error("Not deleting a match whose id is not a GUID: " + matchId);
        return;
    }
    bool exists = false;
    const auto path = files_.MatchPath(matchId, exists);
    // A match without a file is left alone, its table entry included.
    if (!path || !exists) return;
    if (const auto status = FileHelper::Delete(*path); !status.Ok()) {
        LogHelper::Error("Failed to delete match file " + path->string() + ": " + status.message);
        // The entry stays if the file could not be deleted, so that table and files still agree.
        return;
    }
    std::erase_if(table_.Entries, [&](const auto& entry) { return entry->Id == matchId; });
    WriteMetaTable();
}

// Loads a match when it is first asked for and keeps it in the entry, so later calls return the
// same object without reading again. Null means that it could not be loaded, which callers have to
// handle.
std::shared_ptr<SavedMatch> MatchDAO::Get(MatchMetaInfoTableEntry& entry) {
    if (entry.SavedMatch != nullptr) return entry.SavedMatch;
    bool exists = false;
    const auto path = IsGuid(entry.Id) ? files_.MatchPath(entry.Id, exists) : std::nullopt;
    std::shared_ptr<SavedMatch> match;
    // This can write as well as read: a match of an old version is migrated on the way and flushed
    // together with the table.
    if (path && exists && TryParseFile(*path, match)) entry.SavedMatch = match;
    if (entry.SavedMatch == nullptr)
        LogHelper::Error(
            "Could not retrieve match for match meta file, the user has likely deleted a match file while the app "
            "was running o_O");
    return entry.SavedMatch;
}

// ---- recording rounds ---------------------------------------------------------------

template <class T>
T* MatchDAO::EnsureCurrent(const std::string& wordlist, std::int32_t width, std::int32_t height, bool replaceSize) {
    // The cast also gives null when there is no current match, so a first round and a change of
    // match type both go on to create a new one. Otherwise the round joins the running match,
    // which keeps its id, date and word list.
    if (auto* same = dynamic_cast<T*>(current_.get())) {
        // A size is taken over only if both sides are positive; a call with 0 by 0 leaves the
        // stored canvas size as it was.
        if (replaceSize && width > 0 && height > 0) {
            same->PixelArtCanvasWidth = width;
            same->PixelArtCanvasHeight = height;
        }
        return same;
    }
    const auto id = NewId();
    if (!id) return nullptr;
    auto created = std::make_shared<T>();
    created->Id = *id;
    created->MatchDate = Ticks();
    created->Wordlist = wordlist;
    created->PixelArtCanvasWidth = width;
    created->PixelArtCanvasHeight = height;
    created->Version = SavedMatch::LATEST;
    // Taken before the move, which empties `created`. The pointer is good only as long as current_
    // holds this match.
    T* raw = created.get();
    current_ = std::move(created);
    return raw;
}

void MatchDAO::StartOrSetChain(std::int32_t gameRound, const std::string& wordlist,
                               const std::vector<std::shared_ptr<ChainSummary>>& summaries,
                               std::int32_t pixelArtCanvasWidth, std::int32_t pixelArtCanvasHeight, bool exportImages,
                               const ChainRoundLookups& lookups) {
    SavedChainMatch* match = EnsureCurrent<SavedChainMatch>(wordlist, pixelArtCanvasWidth, pixelArtCanvasHeight, true);
    if (match == nullptr) return;
    match->GameMode = GameMode::Chain;
    // The match has become the current one by now, but nothing is written until a round with
    // summaries arrives.
    if (summaries.empty()) return;

    SavedChainMatch::RoundChains round;
    for (const auto& summary : summaries) {
        if (summary == nullptr) continue;
        const std::uint8_t starterIdx = summary->ChainStarterIdx;
        const auto prefix = "[Sketchbook][" + std::to_string(gameRound) + "][" + std::to_string(starterIdx) + "]";
        const auto starter =
            lookups.playerById ? lookups.playerById(summary->ChainStarterId) : std::optional<ArchivedPlayer>{};
        if (!starter) LogHelper::Warn(prefix + " Unable to retrieve playerData from chain starter!");
        // A chain is filed under its starter's nick, or under the starter's id if the player is
        // unknown or has no nick.
        const std::string key = starter && !starter->nick.empty() ? starter->nick : summary->ChainStarterId;

        std::vector<SavedChainMatchMeta> steps;
        // The prompt is handed from step to step: the start word first, then each guess. With
        // start word "cat" and guesses "dog" and "log" the steps read cat to dog, then dog to log.
        std::string prompt = summary->StartInfo.ChainStartWord;
        // A summary without segments gives an empty list, and so a chain with no steps. The
        // reference keeps the temporary list alive through the loop.
        const auto& parts = summary->ChainSegments ? *summary->ChainSegments : std::vector<GameChainPart>{};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const GameChainPart& part = parts[i];
            const auto at = prefix + "[" + std::to_string(i) + "]";
            const auto drawer =
                lookups.playerByIndex ? lookups.playerByIndex(part.DrawerIdx) : std::optional<ArchivedPlayer>{};
            const auto guesser =
                lookups.playerByIndex ? lookups.playerByIndex(part.GuesserIdx) : std::optional<ArchivedPlayer>{};
            if (!drawer) LogHelper::Warn(at + " Unable to retrieve playerData from drawer!");
            if (!guesser) LogHelper::Warn(at + " Unable to retrieve playerData from guesser!");
            SavedChainMatchMeta step;
            step.Prompt = prompt;
            step.Guess = part.WordFromGuesser;
            // A player who cannot be found does not cost the step. It is kept with placeholder
            // nicks and empty ids, so the chain has no gap and the prompts still follow on.
            step.DrawerNick = drawer ? drawer->nick : "???";
            step.GuessNick = guesser ? guesser->nick : "???";
            step.ByID = drawer ? drawer->accountId : "";
            step.DrawerChar = drawer ? drawer->characterId : "";
            step.GuessChar = guesser ? guesser->characterId : "";
            if (lookups.drawingLines) {
                // When no lines are found the step keeps an empty drawing instead of being
                // dropped.
                if (auto lines = lookups.drawingLines(part.GameDrawingId)) step.Drawing = std::move(*lines);
            }
            step.DrawMode = summary->DrawingMode;
            steps.push_back(std::move(step));
            prompt = part.WordFromGuesser;
        }
        SavedChainMatch::SetChain(round, key, std::move(steps));
    }
    // The round is put together apart and then replaces whatever was stored under its number, so
    // sending a round again does not double its chains.
    match->Chains.insert_or_assign(gameRound, std::move(round));
    FlushToDisk(exportImages);
}

void MatchDAO::StartOrSetSync(std::int32_t gameRound, const std::vector<LineInformation>& lines,
                              const std::string& nick, const std::string& byId, const std::string& prompt,
                              const std::string& wordlist, const std::string& characterId, GameSpecialMode mode,
                              std::int32_t pixelArtCanvasWidth, std::int32_t pixelArtCanvasHeight) {
    SavedSyncMatch* match = EnsureCurrent<SavedSyncMatch>(wordlist, pixelArtCanvasWidth, pixelArtCanvasHeight, true);
    if (match == nullptr) return;
    match->GameMode = GameMode::Sync;
    SavedSyncMatchMeta meta;
    meta.Prompt = prompt;
    meta.DrawerNick = nick;
    meta.Drawing = lines;
    meta.ByID = byId;
    // The character passed in beside the drawer's nick is stored in GuessChar, as in the ML
    // records.
    meta.GuessChar = characterId;
    meta.DrawMode = mode;
    // Appends, so a round can hold several drawings. Unlike a chain round, a repeated call adds a
    // further record.
    match->Content[gameRound].push_back(std::move(meta));
    FlushToDisk(true);
}

void MatchDAO::StartOrSetML(std::int32_t gameRound, const std::vector<LineInformation>& lines, const std::string& nick,
                            const std::string& byId, const std::string& prompt, const std::string& characterId,
                            bool correct, GameSpecialMode mode, float confidence, bool exportImages) {
    // These rounds bring no word list and no canvas size; passing false leaves the size of a
    // running match alone.
    SavedMLMatch* match = EnsureCurrent<SavedMLMatch>("", 0, 0, false);
    if (match == nullptr) return;
    match->GameMode = GameMode::ML;
    SavedMLMatchMeta meta;
    meta.Prompt = prompt;
    meta.DrawerNick = nick;
    meta.ByID = byId;
    meta.Drawing = lines;
    meta.GuessChar = characterId;
    meta.Confidence = confidence;
    meta.Correct = correct;
    meta.DrawMode = mode;
    match->Content[gameRound].push_back(std::move(meta));
    FlushToDisk(exportImages);
}

// ---- image export -------------------------------------------------------------------

std::string MatchDAO::ExportFileName(const SavedMatch& match, const DrawingExport& record) const {
    const std::string modeName =
        hooks_.localisedModeName ? hooks_.localisedModeName(match.GameMode) : EnumToString(match.GameMode);
    std::string name = match.FileNameOnExport(modeName, record.Identifier());
    constexpr std::string_view kRemoved = "\\/:*?\"<>|";
    // These characters are not allowed in Windows file names. A name like "a/b?" turns into "ab";
    // a name left empty is refused later by ExportImagesAsync.
    std::erase_if(name, [&](char c) { return kRemoved.find(c) != std::string_view::npos; });
    return name;
}

void MatchDAO::ExportImagesFromCurrentMatch(MatchImageExport mode) {
    if (GlobalVars::IsMobile()) return;
    // Only Own and All export anything; None and any other value end here.
    if (mode != MatchImageExport::Own && mode != MatchImageExport::All) return;
    if (current_ == nullptr) return;
    std::vector<DrawingExport> records =
        mode == MatchImageExport::All
            ? current_->GetAllImages()
            : current_->GetAllImagesOf(hooks_.localPlayerId ? hooks_.localPlayerId() : std::string());
    for (DrawingExport& record : records) {
        record.FileName = ExportFileName(*current_, record);
        if (record.IsPixelArt) {
            // Pixel art needs the grid size of the match to be drawn, and the record is given it
            // here. Stroke drawings are exported without it.
            record.PixelArtCanvasWidth = current_->PixelArtCanvasWidth;
            record.PixelArtCanvasHeight = current_->PixelArtCanvasHeight;
        }
    }
    // Silent, because this runs by itself after a round: with nothing to export no message
    // appears.
    ExportImagesAsync(std::move(records), ZoExportMode::Drop, true);
}

void MatchDAO::ExportImagesAsync(std::vector<DrawingExport> drawingsToExport, ZoExportMode exportMode, bool silent) {
    if (drawingsToExport.empty()) {
        if (!silent && hooks_.showInfo) {
            // The message goes through the main thread and carries its own copy of the hook, so it
            // does not need this object when it runs.
            if (hooks_.postToMainThread) hooks_.postToMainThread([show = hooks_.showInfo] { show("FileImageSaved"); });
        }
        return;
    }
    // The worker runs apart from its caller, so the failure of an earlier job comes to light here,
    // when the next export starts.
    if (const std::string failure = worker_.TakeLastFailure(); !failure.empty())
        LogHelper::Error("Previous export task failed: " + failure);

    MatchExportJob job;
    job.mode = exportMode;
    job.silent = silent;
    job.post = hooks_.postToMainThread;
    job.showInfo = hooks_.showInfo;
    // Asking needs both hooks. If one is missing, askOverwrite stays unset and the job goes out
    // without a way to ask.
    if (hooks_.ask && hooks_.postToMainThread) {
        job.askOverwrite = [this](MatchExportItem item) {
            hooks_.ask("FileExists",
                       [this, record = item.record] { ExportImagesAsync({record}, ZoExportMode::Force, false); });
        };
    }
    // Paths are resolved here: the file layout is the main thread's.
    for (DrawingExport& record : drawingsToExport) {
        // Names are checked before a path is made from them. A refused name drops only its own
        // drawing; the others are still exported.
        if (record.FileName.empty() || record.FileName.size() > ZoIO::kMaxNameBytes ||
            !ZoIO::IsValidFileName(record.FileName)) {
            LogHelper::Warn("Refusing export file name: \"" + record.FileName + "\"");
            continue;
        }
        bool exists = false;
        MatchExportItem item;
        item.path =
            files_.ImageExportPath(ZoIO::GetFileExtensionByType(ZoImageExportType::Png), record.FileName, exists);
        // The config is worked out from the record, so this has to come before the record is moved
        // into the item.
        item.config = MatchExportWorker::ConfigFor(record);
        item.record = std::move(record);
        job.items.push_back(std::move(item));
    }
    // The job is handed over whole, even if every name was refused and it has no items left.
    worker_.Enqueue(std::move(job));
}

}  // namespace scrivora
