#include "client/ClientComposition.h"

#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "match/MatchMessageCatalog.h"
#include "match/trackers/MatchTrackers.h"
#include "modes/chain/ChainModeMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void DeclareAllPartyMessages() {
    DeclareNetPartyMessages();
    DeclareSyncPartyMessages();
    DeclareLobbyPartyMessages();
    DeclareMatchPartyMessages();
    DeclareChainPartyMessages();
}

ClientComposition::ClientComposition(const std::filesystem::path& assets) : matchScope_(match_) {
    if (!match_.LoadAssets(assets))
        LogHelper::Error("The match framework's assets did not load from " + assets.string());
    match_.InstallClientHooks();
}

ClientComposition::~ClientComposition() = default;

OnlineServices* ClientComposition::Online() {
    const auto above = above_.lock();
    return above ? above->online.get() : nullptr;
}

LobbyFlow* ClientComposition::Lobby() {
    const auto above = above_.lock();
    return above ? above->lobby.get() : nullptr;
}

void ClientComposition::PrepareStartup(ClientStartupConfig& config) {
    // The gate asks the lobby service client, which exists once the application does;
    // nothing asks before the first frame.
    config.versionFor = [this](ClientApp&) {
        VersionCheckServices services;
        services.getVersion = [this](std::string_view endpoint, VersionCheckServices::VersionCallback done) {
            if (OnlineServices* online = Online())
                return online->VersionServices().getVersion(endpoint, std::move(done));
            done(std::nullopt);
        };
        services.lobbyAddressCount =
            std::max<int>(1, static_cast<int>(OnlineSettings::FromEnvironment().lobby.addresses.size()));
        return services;
    };
    config.quit.leaveLobby = [this] {
        if (LobbyFlow* lobby = Lobby()) lobby->LeaveLobby();
    };
    config.quit.leaveRelayMatch = [this] {
        if (LobbyFlow* lobby = Lobby()) lobby->LeaveRelayMatch();
    };
}

void ClientComposition::Build(Bootstrap& root, PingService& pingFacility,
                              std::shared_ptr<SystemTransportRuntime> transport, OnlineSettings settings,
                              const std::optional<std::string>& invitation) {
    ClientApp& app = *root.App();
    ClientStartup& startup = *root.Startup();
    platform::Runtime& runtime = root.Runtime();
    auto above = std::make_shared<AboveApp>();
    AboveApp* parts = above.get();
    above->online = std::make_unique<OnlineServices>(
        OnlineDependencies{app.Http(), root.Client().Preferences(), app.TimedSteps(), pingFacility, *startup.Pings(),
                           [&runtime] { return runtime.RealtimeSinceStartup(); },
                           [&startup] { return startup.Version().VersionCheckInProgress(); },
                           [&startup] { return startup.Version().ClientHasMinVersion(); },
                           [parts](const RelayServer& relay) {
                               if (parts->lobby) parts->lobby->SetPreferredRelay(relay);
                           },
                           [&app](const std::string& event) { app.Analytics().NewDesignEvent(event); },
                           GlobalVars::IsMobile()},
        std::move(settings));
    above->lobby = std::make_unique<LobbyFlow>(
        LobbyFlowDependencies{runtime, root.Client(), app, startup, *above->online, std::move(transport)});

    WordLoaderHooks& words = match_.Words().Hooks();
    words.uiLanguage = [&app] { return app.Loc().ActiveLanguage(); };
    words.markShouldSendLogs = [&app](const std::string& reason) { app.Logs().MarkShouldSendLogs(reason); };
    auto* focus = app.Persistent()->AddComponent<GameFocusListener>();
    focus->counter = &match_.FocusLosses();

    above_ = above;
    root.KeepAboveApp(std::move(above));
    parts->online->Start();
    if (invitation) parts->lobby->JoinInvitation(*invitation);
}

}  // namespace scrivora
