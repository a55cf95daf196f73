#pragma once
// One client: every service the game keeps "once" for a player, built in order and torn
// down in reverse, so several clients (tests, bots, a second window) run in one process
// without sharing state. The composition root makes one per client (app/Bootstrap).
//
// Build order: the client's file layout (its folder, ZoIO), its core services (preference store, service
// addresses, URL opener, platform integration), its drawing store,
// its match state (start message, running match controller), its relay logger, its
// session counters (SessionStatsLog), the hooks its relay client calls and its muted set.
// Teardown runs the other way: the preference store is saved and closed last among them.
//
// The lower layers never see this type and never look a client up: they are handed their
// client's services (constructor parameters, bags the roots in client/ fill). A singleton
// component's Instance() is its runtime's, and each client has its own runtime.
//
// Main thread of the client only. A match controller must not outlive its context.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ClientRelayHooks.h"
#include "app/services/SessionStatsLog.h"
#include "core/ClientServices.h"
#include "core/DesignEvents.h"
#include "core/InstalledKeyboardShortcuts.h"
#include "core/GameClock.h"
#include "core/TextLookup.h"
#include "core/ZoIO.h"
#include "core/persistence/PersistentCollections.h"
#include "drawing/DrawingContainerLookup.h"
#include "net/relay/SkiffLogger.h"
#include "net/relay/SkiffStatLogger.h"
#include "net/sync/ClientMatchState.h"

namespace scrivora {

class IUrlOpener;

struct ClientContextConfig {
    // The client's name: its profile's, or a bot's. Shown in its relay log lines; empty
    // for the default profile.
    std::string name;
    // Where this client keeps its files (its profile folder); empty: the process's app
    // data folder when the client is made.
    std::filesystem::path appDataFolder;
    // False keeps preferences in memory (tests, bots that leave no files).
    bool persistentPreferences = true;
    ServiceEndpoints endpoints;
    std::shared_ptr<IUrlOpener> urlOpener;         // none: the system opener
    std::shared_ptr<RelayClientHooks> relayHooks;  // none: this client's ClientRelayHooks
};

class ClientContext {
public:
    explicit ClientContext(ClientContextConfig config = {});
    ~ClientContext();
    ClientContext(const ClientContext&) = delete;
    ClientContext& operator=(const ClientContext&) = delete;

    const std::string& Name() const { return name_; }
    // This client's app data folder; the log file of the process is not in it unless the
    // root put it there.
    const std::filesystem::path& AppDataFolder() const { return files_.DefaultRootPath(); }
    // The client's file layout under that folder, handed to what reads or writes its files.
    ZoIO& Files() { return files_; }
    ClientServices& Core() { return core_; }
    // The client's keyboard shortcuts, handed to what uses them; the root installs its
    // keyboard configuration into them.
    InstalledKeyboardShortcuts& Shortcuts() { return shortcuts_; }
    // The installed preference store, or the memory store.
    platform::KeyValueStore& Preferences();
    // Where the preference file went when it could not be used at start and a fresh one
    // took its place (the player is told once); none otherwise.
    const std::optional<std::filesystem::path>& PreferencesSetAside() const { return preferencesSetAside_; }
    DrawingContainerLookup& Drawings() { return drawings_; }
    ClientMatchState& Match() { return match_; }
    // "muted_users" in this client's preferences: the account ids the player muted, for the
    // lobby's slots and the match's player lists.
    PersistentHashSet<std::string>& MutedPlayers() { return *mutedPlayers_; }
    // For the relay client's connection handler; it carries the client's name.
    const std::shared_ptr<SkiffLogger>& RelayLogger() const { return relayLogger_; }
    // The relay connections' statistics per match for the run, shown when the app quits.
    const std::shared_ptr<SkiffStatLogger>& RelayStats() const { return relayStats_; }
    // For the relay client's connection handler (SkiffConnectionHandler::Create).
    const std::shared_ptr<RelayClientHooks>& RelayHooks() const { return relayHooks_; }
    // This client's own hooks when they fill the relay client's (no hooks were given in
    // the config), else nullptr. The application connects its log upload to them.
    ClientRelayHooks* OwnRelayHooks() const { return ownRelayHooks_.get(); }
    // The named counters of this client's session.
    SessionStatsLog& SessionStats() { return *sessionStats_; }
    // The interfaces every bag shares instead of repeating a hook: UI texts, design
    // events, the frame clocks. The application installs its own once (ClientApp); a
    // client without one (tools, headless tests) keeps the named nulls.
    const TextLookup& Text() const { return *text_; }
    DesignEvents& Design() const { return *design_; }
    const GameClock& Clock() const { return *clock_; }
    void InstallShared(const TextLookup& text, DesignEvents& design, const GameClock& clock);
    void RemoveShared();

private:
    const std::string name_;
    ZoIO files_;
    ClientServices core_;
    InstalledKeyboardShortcuts shortcuts_;
    DrawingContainerLookup drawings_;
    ClientMatchState match_{drawings_};
    const std::shared_ptr<SkiffLogger> relayLogger_;
    const std::shared_ptr<SkiffStatLogger> relayStats_ = std::make_shared<SkiffStatLogger>();
    // Shared with the relay hooks, which the connection handler may keep a little longer.
    const std::shared_ptr<SessionStatsLog> sessionStats_ = std::make_shared<SessionStatsLog>();
    std::shared_ptr<ClientRelayHooks> ownRelayHooks_;
    std::shared_ptr<RelayClientHooks> relayHooks_;
    std::optional<std::filesystem::path> preferencesSetAside_;
    // Made once the preference store is installed, over it.
    std::optional<PersistentHashSet<std::string>> mutedPlayers_;
    NullTextLookup nullText_;
    NullDesignEvents nullDesign_;
    NullGameClock nullClock_;
    const TextLookup* text_ = &nullText_;
    DesignEvents* design_ = &nullDesign_;
    const GameClock* clock_ = &nullClock_;
};

}  // namespace scrivora
