// Makes and initialises the match archive, records Chain matches into it and drives the GIF export,
// whose assets load at the first export only.
#include "client/MatchArchiveRoot.h"

#include <system_error>

#include "app/ClientApp.h"
#include "app/dialogs/BoxManager.h"
#include "app/startup/ClientStartup.h"
#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "core/persistence/PersistentEnum.h"
#include "core/UrlOpener.h"
#include "catalogue/ClientCharacters.h"
#include "cosmetics/tables/SceneLookupTables.h"
#include "drawing/DrawingContainerLookup.h"
#include "drawing/archive/ArchiveImage.h"
#include "lobby/settings/GameModeNames.h"
#include "menus/settings/MenuGameSettingValues.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainMatchSceneScreens.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/ChainZoPlayer.h"
#include "modes/chain/presentation/ChainPresentationServices.h"
#include "modes/ai/ml/screens/MLMatchScene.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "platform/render/FontLibrary.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

namespace {

// The stored choice, with None as the setting's default. The cast goes by number, so AutoSaveImage
// and MatchImageExport must keep the same value for the same choice; reordering one of them alone
// would change what is exported.
MatchImageExport AutosaveSetting(platform::KeyValueStore& preferences) {
    PersistentEnum<AutoSaveImage> setting{preferences, MenuGameSettingKeys::AutosaveImage, AutoSaveImage::None};
    return static_cast<MatchImageExport>(setting.Value());
}

// A null player becomes nullopt, so the lookups below can pass on the result of a failed search
// without a check of their own.
std::optional<ArchivedPlayer> Archived(const ChainZoPlayer* player) {
    if (player == nullptr) return std::nullopt;
    return ArchivedPlayer{player->Nick, player->ObjectOwnerPlayfabUserId, player->CharacterName};
}

// The players of the Chain match running in `match` and the drawing store of this client.
ChainRoundLookups ChainLookups(MatchContext& match, const DrawingContainerLookup& drawings) {
    // The lookups hold references to the match and the drawing store, so both must outlive every
    // copy of them.
    ChainRoundLookups lookups;
    lookups.playerById = [&match](const std::string& id) -> std::optional<ArchivedPlayer> {
        // The round manager is looked up at each call, not kept, because the active one can
        // change. dynamic_cast gives null both when no round manager is active and when it belongs
        // to another mode, and either case ends as nullopt.
        auto* rm = dynamic_cast<ChainRoundManager*>(match.Round().activeRoundManager);
        return rm != nullptr ? Archived(rm->PlayerIdToPlayer(id)) : std::nullopt;
    };
    lookups.playerByIndex = [&match](std::uint8_t index) -> std::optional<ArchivedPlayer> {
        auto* rm = dynamic_cast<ChainRoundManager*>(match.Round().activeRoundManager);
        return rm != nullptr ? Archived(rm->PlayerIndexToPlayer(index)) : std::nullopt;
    };
    // An unknown drawing id gives nullopt, while a drawing without strokes gives an empty list, so
    // the caller can tell the two apart. The strokes are returned by value and do not depend on
    // the store afterwards.
    lookups.drawingLines = [&drawings](std::int32_t drawingId) -> std::optional<std::vector<LineInformation>> {
        const auto drawing = drawings.GetDrawing(drawingId);
        if (drawing == nullptr) return std::nullopt;
        return drawing->GetLines();
    };
    return lookups;
}

// Runs the GIF export's per-frame step.
class ChainGifDriver final : public platform::Component {
public:
    // Keeps a reference without owning the export, so this component must be destroyed before the
    // export is.
    explicit ChainGifDriver(ChainGifExport& gif) : gif_(gif) {}

protected:
    void OnUpdate() override { gif_.Update(); }

private:
    ChainGifExport& gif_;
};

}  // namespace

// The returned function shares ownership of the tables, so they live as long as any copy of it.
// The app is held by reference and must outlive it.
std::function<std::string(GameMode)> LocalisedModeNames(ClientApp& app,
                                                        std::shared_ptr<const SceneLookupTables> tables) {
    return [&app, tables = std::move(tables)](GameMode mode) {
        // The localisation is asked at each call, so no name is cached here. Without tables,
        // GameMode::Chain comes out as its enum member name.
        return tables ? tables->Modes.GetLocalisedModeName(app.Loc(), mode) : EnumToString(mode);
    };
}

ChainGifHooks MakeChainGifHooks(platform::Runtime& runtime, ClientApp& app, ClientCharacters* characters,
                                const std::filesystem::path& assets, std::shared_ptr<const SceneLookupTables> tables) {
    ChainGifHooks hooks;
    hooks.localisedChainName = [name = LocalisedModeNames(app, std::move(tables))] { return name(GameMode::Chain); };
    hooks.runtime = &runtime;
    hooks.files = &app.Client().Files();
    // Without characters the hook stays null, which is why the wiring check below does not list
    // it.
    hooks.characters = characters != nullptr ? &characters->Dictionary() : nullptr;
    // Loaded once, at the first export: a client that never exports never holds them.
    hooks.fonts = [folder = assets / "fonts", loaded = std::shared_ptr<platform::FontLibrary>()]() mutable {
        // The cache sits inside the lambda, hence mutable. Copies of the hook made before the
        // first load each load their own library; copies made afterwards share the loaded one.
        if (loaded) return loaded;
        platform::FontLibraryConfig config;
        config.fontFolder = folder.string();
        std::string error;
        loaded = platform::FontLibrary::Load(config, &error);
        // Only a successful load is kept. After a failure `loaded` stays null, so the caller gets
        // null and the next call tries again, with another warning if it fails again.
        if (!loaded) LogHelper::Warn("GIF export without fonts: " + error);
        return loaded;
    };
    hooks.showWait = [&app](const std::string& key) -> std::function<void()> {
        // The key comes without its prefix: "Foo" is looked up as "UIKey.Foo". The info box below
        // takes the bare key instead.
        return app.Boxes().ShowWaitBox(app.Loc().GetLoc("UIKey." + key));
    };
    hooks.showInfo = [&app](const std::string& key) { app.Boxes().ShowInfoBoxForKey(key); };
    hooks.promptOpenFolder = [&app](const std::string& key, const std::filesystem::path& folder) {
        // The folder is captured by value, since the box may be answered after this call has
        // returned and its reference parameter is gone.
        app.Boxes().ShowPromptBox(app.Loc().GetLoc("UIKey." + key), [folder] {
            // With the error code, is_directory reports a failure as false instead of throwing, so
            // accepting the prompt for a folder deleted meanwhile does nothing.
            std::error_code ec;
            // The folder is one argument of the file browser, never a shell text.
            if (std::filesystem::is_directory(folder, ec)) SystemUrlOpener().Open(folder.string());
        });
    };
    return hooks;
}

ChainGifRoot::ChainGifRoot(platform::Runtime& runtime, ClientApp& app, ClientCharacters* characters,
                           const std::filesystem::path& assets, std::shared_ptr<const SceneLookupTables> tables)
    : export_(
          std::make_unique<ChainGifExport>(MakeChainGifHooks(runtime, app, characters, assets, std::move(tables)))) {
    // The driver is made in the body, once export_ exists, because its component binds a reference
    // to the export. Keeping the object across scene loads lets an export go on being stepped when
    // the scene changes.
    platform::SceneObject* driver = platform::SceneObject::Create(runtime, "GifExportDriver");
    driver->KeepAcrossSceneLoads();
    driver->AddComponent<ChainGifDriver>(*export_);
    driver_ = driver;
}

// Members are destroyed after this body, so export_ is still alive here. The destruction has to be
// immediate: a deferred one would leave the component with a dangling reference. If the handle no
// longer finds the object, there is nothing to destroy.
ChainGifRoot::~ChainGifRoot() {
    // The driver goes first: it must never step an export that is gone.
    if (platform::SceneObject* driver = driver_.Get()) platform::SceneObject::DestroyImmediate(driver);
}

// The hooks keep references to the runtime, the app and the start-up, so all three must outlive
// the returned archive.
std::unique_ptr<MatchDAO> MakeMatchArchive(platform::Runtime& runtime, ClientApp& app, ClientStartup& startup,
                                           std::function<std::string()> localPlayerId,
                                           std::shared_ptr<const SceneLookupTables> tables) {
    MatchArchiveHooks hooks;
    hooks.localisedModeName = LocalisedModeNames(app, std::move(tables));
    // Read at each call, so a state set after the archive is made still counts.
    hooks.isTestClient = [&startup] { return startup.State().IsTestClient; };
    // The capture binds the store itself, not a value, so a changed setting applies the next time
    // it is asked for.
    hooks.autosaveSetting = [&preferences = app.Client().Preferences()] { return AutosaveSetting(preferences); };
    hooks.localPlayerId = std::move(localPlayerId);
    hooks.postToMainThread = [&runtime](std::function<void()> action) { runtime.Queue().Post(std::move(action)); };
    hooks.showInfo = [&app](const std::string& key) { app.Boxes().ShowInfoBoxForKey(key); };
    hooks.ask = [&app](const std::string& key, std::function<void()> onAccept) {
        // The callback moves into the box, which may be answered long after this call. It must not
        // be empty, as calling an empty std::function throws.
        app.Boxes().ShowPromptBox(app.Loc().GetLoc("UIKey." + key), [accept = std::move(onAccept)] { accept(); });
    };
    // Every hook must be filled before this line, which moves them into the archive; Initialise
    // then runs with all of them in place.
    auto archive = std::make_unique<MatchDAO>(app.Client().Files(), std::move(hooks));
    archive->Initialise(&runtime.Scenes());
    return archive;
}

// A null archive or export adds no gaps. The export's runtime, files and characters are plain
// pointers and are not checked here.
void ListArchiveWiring(const MatchDAO* archive, const ChainGifRoot* gif, WiringGaps& gaps) {
    if (archive != nullptr) {
        const MatchArchiveHooks& h = archive->WiringHooks();
        gaps.Check(h.isTestClient, h.autosaveSetting, h.localPlayerId, h.localisedModeName, h.postToMainThread,
                   h.showInfo, h.ask);
    }
    if (gif != nullptr) {
        const ChainGifHooks& h = gif->Export().WiringHooks();
        gaps.Check(h.fonts, h.localisedChainName, h.showWait, h.showInfo, h.promptOpenFolder);
    }
}

void ConnectChainArchive(MatchDAO& archive, MatchContext& match, const DrawingContainerLookup& drawings,
                         platform::KeyValueStore& preferences, ChainMatchSceneConfig& chain) {
    // Taken before the assignment below and captured by value. If the new function read
    // chain.playerHooks instead, it would call itself without end.
    auto previous = chain.playerHooks;
    chain.playerHooks = [&archive, &match, &drawings, &preferences, previous] {
        // Hooks set by earlier connectors are built first and the archive's three are written over
        // them, so other fields survive and the last connector wins for a shared one.
        ChainPlayerHooks hooks = previous ? previous() : ChainPlayerHooks{};
        hooks.startOrSetChain = [&archive, &match, &drawings](
                                    std::uint32_t round, const std::string& wordList,
                                    const std::vector<std::shared_ptr<ChainSummary>>& summaries, std::int32_t width,
                                    std::int32_t height) {
            // The false turns off the image export for this per-turn recording; the presentation's
            // overload passes on its own flag. The lookups are built anew at each call.
            archive.StartOrSetChain(static_cast<std::int32_t>(round), wordList, summaries, width, height, false,
                                    ChainLookups(match, drawings));
        };
        hooks.exportOwnImages = [&archive] { archive.ExportImagesFromCurrentMatch(MatchImageExport::Own); };
        // A second cast by number: ChainAutosave must match MatchImageExport, and so AutoSaveImage
        // too.
        hooks.autosaveSetting = [&preferences] { return static_cast<ChainAutosave>(AutosaveSetting(preferences)); };
        return hooks;
    };
}

// This hook edits the presentation in place instead of returning a new set. The earlier extension
// runs first, so the startOrSetChain set here replaces any it has set.
void ConnectChainArchive(MatchDAO& archive, MatchContext& match, const DrawingContainerLookup& drawings,
                         ChainSceneScreenSources& sources) {
    auto previous = sources.extendPresentation;
    sources.extendPresentation = [&archive, &match, &drawings, previous](ChainPresentationServices& presentation) {
        if (previous) previous(presentation);
        presentation.startOrSetChain = [&archive, &match, &drawings](
                                           std::uint32_t round, const std::string& wordList,
                                           const std::vector<std::shared_ptr<ChainSummary>>& chains, int width,
                                           int height, bool exportImages) {
            archive.StartOrSetChain(static_cast<std::int32_t>(round), wordList, chains, width, height, exportImages,
                                    ChainLookups(match, drawings));
        };
    };
}

void ConnectSyncArchive(MatchDAO& archive, SyncMatchSceneConfig& sync) {
    auto previous = sync.playerHooks;
    sync.playerHooks = [&archive, previous] {
        SyncPlayerHooks hooks = previous ? previous() : SyncPlayerHooks{};
        // No lookups are needed as for Chain: the caller hands over the strokes, names and ids
        // directly.
        hooks.startOrSetSync = [&archive](std::uint32_t round, const std::vector<LineInformation>& lines,
                                          const std::string& nick, const std::string& byId, const std::string& prompt,
                                          const std::string& wordList, const std::string& character,
                                          GameSpecialMode mode, std::int32_t pixelWidth, std::int32_t pixelHeight) {
            archive.StartOrSetSync(static_cast<std::int32_t>(round), lines, nick, byId, prompt, wordList, character,
                                   mode, pixelWidth, pixelHeight);
        };
        return hooks;
    };
}

void ConnectSyncImageArchive(platform::HttpClient& http, platform::KeyValueStore& preferences,
                             std::function<std::uint8_t()> language, std::function<std::string()> baseUrl,
                             SyncMatchSceneConfig& sync) {
    auto previousBuilt = sync.onBuilt;
    // Runs for each round manager built, and gives each its own ArchiveImage. The language and
    // address functions are copied into it, while the HTTP client and the preferences are held by
    // reference and must outlive the scenes.
    sync.onBuilt = [&http, &preferences, language, baseUrl, previousBuilt](SyncRoundManager& rm) {
        auto* archive = rm.Object().AddComponent<ArchiveImage>(preferences);
        archive->Http = &http;
        archive->Language = language;
        archive->BaseUrl = baseUrl;
        // The upload reads the canvas of this scene's round manager, which owns the hook.
        rm.SyncHooks.archiveOwnDrawing = [&rm](const std::string& word) {
            // The canvas and the uploader are looked up when the drawing is sent, not when the
            // scene is built, so either may be absent by then or not yet present at build time.
            ISyncDrawScreen* draw = rm.LocalScreens.DrawModule;
            auto* uploader = rm.Object().GetComponent<ArchiveImage>();
            if (draw == nullptr || uploader == nullptr) return;  // a headless peer has no canvas to send
            uploader->SendImage(word, draw->GetDrawingAsLineInfo(true, true), ArchiveGameMode::Sync);
        };
        // Unlike the player hooks, the earlier callback runs last here: it finds the uploader and
        // the upload hook in place and may replace them.
        if (previousBuilt) previousBuilt(rm);
    };
}

void ConnectMLArchive(MatchDAO& archive, MLMatchSceneConfig& ml) {
    auto previous = ml.playerHooks;
    // Same chaining as for Chain and Sync: the earlier hooks are kept and only startOrSetML is
    // replaced.
    ml.playerHooks = [&archive, previous] {
        MLPlayerHooks hooks = previous ? previous() : MLPlayerHooks{};
        hooks.startOrSetML = [&archive](std::uint32_t round, const std::vector<LineInformation>& lines,
                                        const std::string& nick, const std::string& byId, const std::string& word,
                                        const std::string& character, bool correct, GameSpecialMode mode,
                                        float confidence, bool last) {
            // The verdict, its confidence and the last flag go through unchanged; nothing is
            // filtered here, so wrong guesses reach the archive too.
            archive.StartOrSetML(static_cast<std::int32_t>(round), lines, nick, byId, word, character, correct, mode,
                                 confidence, last);
        };
        return hooks;
    };
}

}  // namespace scrivora
