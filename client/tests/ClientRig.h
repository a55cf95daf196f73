#pragma once
// One whole client for the composition root's tests: its application and match framework
// on the in-memory relay, hosting a match alone; the Sync variant registers the Sync scene
// the way the lobby flow does, over a scene configuration the test fills.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ClientApp.h"
#include "app/ClientContext.h"
#include "app/dialogs/BoxManager.h"
#include "client/ClientComposition.h"
#include "client/CatalogueCharacterViews.h"
#include "core/ServiceEndpoints.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/ContentLoading.h"
#include "match/MatchContext.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "net/party/MessageDispatcher.h"
#include "net/sync/ClientMatchState.h"
#include "net/sync/CommonMessages.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Input.h"
#include "testsupport/match/MemoryRelay.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora::testing {

inline const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

// The first object named `name` in the tree under `root` (itself included).
inline platform::SceneObject* FindNamed(platform::SceneObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (platform::SceneObject* child : root.Children())
        if (platform::SceneObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// The newest box of the client's dialog manager, when it is a T.
template <class T>
T* LastBox(ClientApp& app) {
    platform::SceneObject* last = nullptr;
    for (platform::SceneObject* canvas : app.Boxes().VariableCanvasContainer()->Children())
        for (platform::SceneObject* box : canvas->Children()) last = box;
    return last != nullptr ? last->GetComponent<T>() : nullptr;
}

inline void DeclareOnce() {
    static const bool declared = [] {
        DeclareAllPartyMessages();
        MessageDispatcher::InitTypes();
        return true;
    }();
    (void)declared;
}

// One client with its application and match framework on the in-memory relay, joined as
// "ann"; the test registers the match scene it needs.
struct MatchClientRig {
    // `archiveUrl`: where the client's service endpoints point; empty: none configured.
    MatchClientRig(const std::filesystem::path& folder, const std::string& archiveUrl = {})
        : context(Config(folder, archiveUrl)) {
        match.LoadAssets(kAssets);
        ClientAppConfig config;
        config.assetFolder = kAssets;
        config.headless = true;
        config.systemLocale = "en_US";
        config.input = &input;
        config.environment = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
        app = std::make_unique<ClientApp>(runtime, context, std::move(config));
        match.Pause().AttachRuntime(&runtime);
        link = relay.Join("ann", "Ann");
    }
    ~MatchClientRig() { app.reset(); }
    MatchClientRig(const MatchClientRig&) = delete;
    MatchClientRig& operator=(const MatchClientRig&) = delete;
    static ClientContextConfig Config(const std::filesystem::path& folder, const std::string& archiveUrl = {}) {
        ClientContextConfig config;
        if (!archiveUrl.empty()) config.endpoints = ServiceEndpoints::AllAt(archiveUrl);
        config.name = "ann";
        config.appDataFolder = folder;
        config.persistentPreferences = false;
        return config;
    }
    // Hosts a match of `mode` alone, as the lobby's start would (of `rounds` rounds).
    void StartMatch(GameMode mode, const std::string& character, std::uint8_t rounds = 0) {
        auto spec = std::make_shared<GameSpec>();
        spec->Mode = mode;
        spec->RoundCount = rounds;
        spec->InMatch = true;
        spec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("ann", character, true));
        context.Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
        app->Scenes().LoadForSpec(*spec);
    }
    void Frame() {
        relay.now += 0.1;
        clock->Advance(0.1);
        link->DeliverDue(relay.now);
        runtime.RunFrame();
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::Input input;
    ClientContext context;
    MatchContext match{context.Match(), context.Preferences(), context.Shortcuts()};
    testsupport::BoundMatch bound{match};
    testsupport::MemoryRelay relay;
    std::shared_ptr<testsupport::MemoryMatchLink> link;
    std::unique_ptr<ClientApp> app;
};

// The client with the Sync scene registered the way the lobby flow does, over a scene
// configuration the test fills, and the client's heads and placed characters.
struct SyncClient : MatchClientRig {
    // `connect` adds the root's wiring to the scene's configuration.
    SyncClient(const std::filesystem::path& folder, const std::string& archiveUrl,
               const std::function<void(SyncClient&, SyncMatchSceneConfig&)>& connect)
        : MatchClientRig(folder, archiveUrl) {
        catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
        content = std::make_unique<FileContentLoader>(kAssets, runtime.Queue());
        dictionary = std::make_unique<CharacterDictionary>(catalogue, *content);
        views = std::make_unique<CatalogueCharacterViews>(*dictionary, kAssets, [] { return false; });
        SyncMatchSceneConfig sync;
        sync.link = [this] { return link; };
        sync.screenSources = [this] {
            SyncSceneScreenSources sources;
            sources.drawing = &app->Drawing();
            if (stage) sources.stage = stage(*this);
            return sources;
        };
        if (connect) connect(*this, sync);
        RegisterSyncMatchScene(runtime, match, std::move(sync));
    }
    void StartMatch(const std::string& character, std::uint8_t rounds = 0) {
        MatchClientRig::StartMatch(GameMode::Sync, character, rounds);
    }

    std::shared_ptr<const CharacterCatalogue> catalogue;
    std::unique_ptr<FileContentLoader> content;
    std::unique_ptr<CharacterDictionary> dictionary;
    std::unique_ptr<CatalogueCharacterViews> views;
    std::function<SyncStageServices(SyncClient&)> stage;
};

}  // namespace scrivora::testing
