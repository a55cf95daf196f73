// Builds one client's services in dependency order and tears them down in reverse; Active binds the
// thread's current pointers to this client for a scope.
#include "app/ClientContext.h"

#include <utility>

#include "core/log/LogHelper.h"
#include "core/UrlOpener.h"
#include "net/sync/MatchSyncController.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/FileHelper.h"
#include "platform/runtime/SqliteKeyValueStore.h"

namespace scrivora {

namespace {

std::filesystem::path FolderOf(std::filesystem::path configured) {
    return configured.empty() ? platform::AppFolders::AppDataFolder() : std::move(configured);
}

}  // namespace

ClientContext::ClientContext(ClientContextConfig config)
    : name_(std::move(config.name)),
      files_(FolderOf(std::move(config.appDataFolder))),
      relayLogger_(std::make_shared<SkiffLogger>(name_)) {
    // Services before anything that reads a setting: the core set first, then what uses it.
    if (config.persistentPreferences) {
        const std::filesystem::path product = files_.DefaultZoFolder();
        if (auto status = platform::FileHelper::CreateDirectories(product); !status.Ok()) {
            LogHelper::Warn("Profile folder could not be made: " + status.message);
        }
        auto store =
            std::make_shared<platform::SqliteKeyValueStore>(product / platform::SqliteKeyValueStore::kDefaultFileName);
        if (!store->IsPersistent()) {
            LogHelper::Warn("Preference file could not be opened; settings last for this run only");
        }
        if (const auto& aside = store->SetAside()) preferencesSetAside_ = aside->path;
        core_.store = std::move(store);
    }
    core_.endpoints = std::move(config.endpoints);
    if (config.urlOpener) core_.urlOpener = std::move(config.urlOpener);
    if (config.relayHooks) {
        relayHooks_ = std::move(config.relayHooks);
    } else {
        ownRelayHooks_ = std::make_shared<ClientRelayHooks>(sessionStats_);
        relayHooks_ = ownRelayHooks_;
    }
    mutedPlayers_.emplace(Preferences(), "muted_users");
}

ClientContext::~ClientContext() {
    if (match_.running != nullptr) {
        // Its destructor would reach this state; the owner of the match scene must end it first.
        LogHelper::Error("A match controller outlives its client; it is stopped now");
        match_.running->Destroy();
        match_.running = nullptr;
    }
    relayHooks_.reset();
    ownRelayHooks_.reset();
    match_.startMessageToLoadOnStart.reset();
    drawings_.Clear();
    if (core_.store) core_.store->Save();
}

platform::KeyValueStore& ClientContext::Preferences() { return core_.Preferences(); }

void ClientContext::InstallShared(const TextLookup& text, DesignEvents& design, const GameClock& clock) {
    text_ = &text;
    design_ = &design;
    clock_ = &clock;
}

void ClientContext::RemoveShared() {
    text_ = &nullText_;
    design_ = &nullDesign_;
    clock_ = &nullClock_;
}

}  // namespace scrivora
