#include "client/MatchArchiveRoot.h"

#include <stdexcept>

#include "app/ClientApp.h"
#include "app/dialogs/BoxManager.h"
#include "app/startup/ClientStartup.h"
#include "core/PersistentEnum.h"
#include "drawing/DrawingContainerLookup.h"
#include "menus/settings/MenuGameSettingValues.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainMatchSceneScreens.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/ChainZoPlayer.h"
#include "modes/chain/presentation/ChainPresentationServices.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

namespace {

MatchImageExport AutosaveSetting() {
    PersistentEnum<AutoSaveImage> setting{MenuGameSettingKeys::AutosaveImage, AutoSaveImage::None};
    return static_cast<MatchImageExport>(setting.Value());
}

std::optional<ArchivedPlayer> Archived(const ChainZoPlayer* player) {
    if (player == nullptr) return std::nullopt;
    return ArchivedPlayer{player->Nick, player->ObjectOwnerPlayfabUserId, player->CharacterName};
}

// The running Chain match's players and the drawing store of this client.
ChainRoundLookups ChainLookups() {
    ChainRoundLookups lookups;
    lookups.playerById = [](const std::string& id) -> std::optional<ArchivedPlayer> {
        auto* rm = dynamic_cast<ChainRoundManager*>(RoundManager::ActiveRM());
        return rm != nullptr ? Archived(rm->PlayerIdToPlayer(id)) : std::nullopt;
    };
    lookups.playerByIndex = [](std::uint8_t index) -> std::optional<ArchivedPlayer> {
        auto* rm = dynamic_cast<ChainRoundManager*>(RoundManager::ActiveRM());
        return rm != nullptr ? Archived(rm->PlayerIndexToPlayer(index)) : std::nullopt;
    };
    lookups.drawingLines = [](std::int32_t drawingId) -> std::optional<std::vector<LineInformation>> {
        try {
            const auto drawing = DrawingContainerLookup::Instance().GetDrawing(drawingId);
            if (drawing == nullptr) return std::nullopt;
            return drawing->GetLines();
        } catch (const std::logic_error&) {
            return std::nullopt;  // no drawing store bound on this thread: the step keeps no lines
        }
    };
    return lookups;
}

}  // namespace

std::unique_ptr<MatchDAO> MakeMatchArchive(platform::Runtime& runtime, ClientApp& app, ClientStartup& startup,
                                           std::function<std::string()> localPlayerId) {
    MatchArchiveHooks hooks;
    hooks.isTestClient = [&startup] { return startup.State().IsTestClient; };
    hooks.autosaveSetting = [] { return AutosaveSetting(); };
    hooks.localPlayerId = std::move(localPlayerId);
    hooks.postToMainThread = [&runtime](std::function<void()> action) { runtime.Queue().Post(std::move(action)); };
    hooks.showInfo = [&app](const std::string& key) { app.Boxes().ShowInfoBoxForKey(key); };
    hooks.ask = [&app](const std::string& key, std::function<void()> onAccept) {
        app.Boxes().ShowPromptBox(app.Loc().GetLoc("UIKey." + key), [accept = std::move(onAccept)] { accept(); });
    };
    auto archive = std::make_unique<MatchDAO>(std::move(hooks));
    archive->Initialise(&runtime.Scenes());
    return archive;
}

void ConnectChainArchive(MatchDAO& archive, ChainMatchSceneConfig& chain) {
    auto previous = chain.playerHooks;
    chain.playerHooks = [&archive, previous] {
        ChainPlayerHooks hooks = previous ? previous() : ChainPlayerHooks{};
        hooks.startOrSetChain = [&archive](std::uint32_t round, const std::string& wordList,
                                           const std::vector<std::shared_ptr<ChainSummary>>& summaries,
                                           std::int32_t width, std::int32_t height) {
            archive.StartOrSetChain(static_cast<std::int32_t>(round), wordList, summaries, width, height, false,
                                    ChainLookups());
        };
        hooks.exportOwnImages = [&archive] { archive.ExportImagesFromCurrentMatch(MatchImageExport::Own); };
        hooks.autosaveSetting = [] { return static_cast<ChainAutosave>(AutosaveSetting()); };
        return hooks;
    };
}

void ConnectChainArchive(MatchDAO& archive, ChainSceneScreenSources& sources) {
    auto previous = sources.extendPresentation;
    sources.extendPresentation = [&archive, previous](ChainPresentationServices& presentation) {
        if (previous) previous(presentation);
        presentation.startOrSetChain = [&archive](std::uint32_t round, const std::string& wordList,
                                                  const std::vector<std::shared_ptr<ChainSummary>>& chains, int width,
                                                  int height, bool exportImages) {
            archive.StartOrSetChain(static_cast<std::int32_t>(round), wordList, chains, width, height, exportImages,
                                    ChainLookups());
        };
    };
}

}  // namespace scrivora
