#pragma once
// The client's match archive (the sketchbook's store of saved matches): made and
// initialised by the composition root before the online services start, and registered
// with the Chain and Sync modes' hooks, which hand it every recorded round (and, for Chain,
// ask it for the automatic image export).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "sketchbook/gif/ChainGifExport.h"
#include "sketchbook/matches/MatchDAO.h"

namespace scrivora {

class ClientApp;
class ClientCharacters;
class ClientStartup;
class DrawingContainerLookup;
class MatchContext;
struct SceneLookupTables;
struct ChainMatchSceneConfig;
struct ChainSceneScreenSources;
struct SyncMatchSceneConfig;
struct MLMatchSceneConfig;
namespace platform {
class HttpClient;
class Runtime;
}  // namespace platform

// Checks the meta table against the match files and subscribes to the lobby scene.
// `localPlayerId` gives the signed-in player's title user id ("" before the login);
// `tables` name the modes in exported file names (none: the modes' member names).
std::unique_ptr<MatchDAO> MakeMatchArchive(platform::Runtime& runtime, ClientApp& app, ClientStartup& startup,
                                           std::function<std::string()> localPlayerId,
                                           std::shared_ptr<const SceneLookupTables> tables = nullptr);
// The current-language name of a mode from the scene tables (none: its member name).
std::function<std::string(GameMode)> LocalisedModeNames(ClientApp& app,
                                                        std::shared_ptr<const SceneLookupTables> tables);

// The GIF export of a saved chain for the sketchbook's matches tab: its stage lives in the
// client's runtime with the client's characters and the shipped fonts, its boxes are the
// client's, and a component kept across scene loads runs its Update once a frame.
class ChainGifRoot {
public:
    ChainGifRoot(platform::Runtime& runtime, ClientApp& app, ClientCharacters* characters,
                 const std::filesystem::path& assets, std::shared_ptr<const SceneLookupTables> tables = nullptr);
    ~ChainGifRoot();
    ChainGifRoot(const ChainGifRoot&) = delete;
    ChainGifRoot& operator=(const ChainGifRoot&) = delete;

    ChainGifExport& Export() { return *export_; }
    const ChainGifExport& Export() const { return *export_; }

private:
    std::unique_ptr<ChainGifExport> export_;
    platform::Handle<platform::SceneObject> driver_;
};

// The required seams of the match store and the GIF export, for the census (either may be
// none).
void ListArchiveWiring(const MatchDAO* archive, const ChainGifRoot* gif, WiringGaps& gaps);

// The export's hooks as the client fills them (also for tests of the wiring).
ChainGifHooks MakeChainGifHooks(platform::Runtime& runtime, ClientApp& app, ClientCharacters* characters,
                                const std::filesystem::path& assets,
                                std::shared_ptr<const SceneLookupTables> tables = nullptr);

// Fills the Chain player's archive hooks (each guessing turn) and the presentation's
// (each chain's round-end presentation, with the automatic export).
// `match`: the client's match context, whose running Chain match names the players;
// `drawings`: the client's drawing store, which gives each turn's strokes; `preferences`:
// the client's store, which keeps the automatic export's choice.
void ConnectChainArchive(MatchDAO& archive, MatchContext& match, const DrawingContainerLookup& drawings,
                         platform::KeyValueStore& preferences, ChainMatchSceneConfig& chain);
void ConnectChainArchive(MatchDAO& archive, MatchContext& match, const DrawingContainerLookup& drawings,
                         ChainSceneScreenSources& sources);
// Fills the Sync player's archive hook (each turn's drawing, once the drawing is known).
void ConnectSyncArchive(MatchDAO& archive, SyncMatchSceneConfig& sync);
// Fills the Sync round manager's upload of the drawer's own canvas to the image archive
// (at the third correct guess), through an ArchiveImage on the round manager's object,
// which sends only while the player allows data collection (kept in `preferences`, the
// client's store). `language` gives the interface language by number, `baseUrl` the
// archive's address (the client's endpoints).
void ConnectSyncImageArchive(platform::HttpClient& http, platform::KeyValueStore& preferences,
                             std::function<std::uint8_t()> language, std::function<std::string()> baseUrl,
                             SyncMatchSceneConfig& sync);
// Each ML verdict into the archive; the round's last one exports its images.
void ConnectMLArchive(MatchDAO& archive, MLMatchSceneConfig& ml);

}  // namespace scrivora
