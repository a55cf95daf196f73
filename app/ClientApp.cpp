// Assembles one client's application: texts, scene flow and the services kept across scene loads,
// each built from the client's context rather than a global.
#include "app/ClientApp.h"

#include <utility>

#include "app/audio/ClientAudio.h"
#include "app/audio/MenuSounds.h"
#include "app/dialogs/DefaultBoxTemplates.h"
#include "app/services/MobileOrientation.h"
#include "app/services/TimedStepHelper.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "drawing/elements/ElementHoverDriver.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora {
namespace {

ReportSettings ReadReportSettings(const ClientAppConfig& config, ClientContext& client) {
    const auto environment = config.environment ? config.environment : ReportSettings::ProcessEnvironment();
    return ReportSettings::FromEnvironment(environment, client.Core().endpoints.JIRA_SERVER_ADDRESS);
}

LocalisationHooks TextHooks(const ClientAppConfig& config) {
    LocalisationHooks hooks;
    // The text layer's locale is per process: with several clients the last change wins.
    hooks.setTextLocale = [](const std::string& icuLocaleId) { platform::SetCurrentLocale(icuLocaleId); };
    hooks.systemLocale = [locale = config.systemLocale] { return locale.empty() ? std::string("en") : locale; };
    // markShouldSendLogs is filled once the log upload exists (below).
    return hooks;
}

StringTableDatabase& Started(StringTableDatabase& tables, const std::filesystem::path& folder) {
    tables.Start(folder);
    return tables;
}

// The old version's image folder, asked for only while its import is still to run: asking
// logs that phones have no such folder, which every start would otherwise repeat.
std::filesystem::path LegacyImageFolder(platform::KeyValueStore& store, ZoIO& files) {
    LegacyImporter probe(store, {}, GlobalVars::IsMobile());
    return probe.ConversionRequired() ? files.GetImageFolder() : std::filesystem::path();
}

// The screen settings' cursor is the window's; headless it is a plain value.
void ShowCursor(const CursorPicture& picture) {
    platform::ScreenSettings::Main().SetCustomCursor(picture.imageId, picture.hotspot);
}

}  // namespace

ClientApp::ClientApp(platform::Runtime& runtime, ClientContext& client, ClientAppConfig config)
    : runtime_(runtime),
      client_(client),
      config_(std::move(config)),
      http_(runtime.Queue()),
      reportSettings_(ReadReportSettings(config_, client)),
      tables_(Localisation::LocaleCodes()),
      loc_(client.Preferences(), Started(tables_, config_.assetFolder / "texts"), TextHooks(config_)),
      deepl_(http_, reportSettings_.translation),
      jira_(http_, deepl_, reportSettings_.tracker, JiraServices()),
      logging_(jira_, LoggingServices()),
      scenes_(runtime.Scenes()),
      tracker_(runtime.Scenes()),
      cursors_(ShowCursor),
      gamesPlayed_(client.Preferences()),
      legacy_(client.Preferences(), LegacyImageFolder(client.Preferences(), client.Files()), GlobalVars::IsMobile()),
      menuSettings_(client.Preferences()),
      analytics_(client.Preferences(), analyticsSink_),
      audioSettings_(client.Preferences()),
      audio_(audioSettings_, [&runtime] { return runtime.QuitAccepted(); }),
      inputDevices_(config_.input != nullptr ? *config_.input : platform::Input::Main()),
      drawing_(client.Preferences(), inputDevices_, frameHooks_) {
    client_.InstallShared(uiTexts_, analytics_, clock_);
    loc_.Hooks().markShouldSendLogs = [this](const std::string& reason) { logging_.MarkShouldSendLogs(reason); };
    if (!GlobalVars::IsMobile()) loc_.SetLanguage(loc_.ActiveLanguage());
    if (ClientRelayHooks* hooks = client_.OwnRelayHooks()) {
        hooks->ConnectLogUpload(runtime_.Queue(),
                                [this](const std::string& reason) { logging_.MarkShouldSendLogs(reason); });
    }

    persistent_ = platform::SceneObject::Create(runtime_, "ClientServices");
    persistent_->KeepAcrossSceneLoads();
    timedSteps_ = persistent_->AddComponent<TimedStepHelper>();
    frameHooks_.SetSteps(timedSteps_);
    persistent_->AddComponent<ElementHoverDriver>(drawing_);
    frameRates_ = persistent_->AddComponent<PerformanceMonitor>();
    if (GlobalVars::IsMobile()) persistent_->AddComponent<MobileOrientation>(platform::ScreenSettings::Main());

    cursorAfterLoad_ = runtime_.Scenes().SceneLoaded.SubscribeScoped(
        [this](platform::Scene&, platform::LoadSceneMode) { cursors_.SetCursor(ZoCursor::Default); });

    analytics_.TryInit();  // desktop: no tracking authorisation to wait for
    audioRoot_ = BuildClientAudio(runtime_, audio_, (config_.assetFolder / "audio").string(),
                                  config_.mixer ? config_.mixer : platform::AudioMixer::CreateDefault());
    boxes_ = persistent_->AddComponent<BoxManager>(DialogServicesOfThisClient(), DefaultBoxTemplates());
    loc_.Hooks().raiseAgainOnDialogManager = boxes_->RaiseAgainHook();
    if (ClientRelayHooks* hooks = client_.OwnRelayHooks()) {
        hooks->ConnectInfoBox([this](const std::string& key) {
            if (boxes_ != nullptr) boxes_->ShowInfoBoxForKey(key);
        });
    }
    LogHelper::Debug("Client application ready");
}

ClientApp::~ClientApp() {
    // Nothing may reach the log upload once it is going.
    if (ClientRelayHooks* hooks = client_.OwnRelayHooks()) {
        hooks->DisconnectLogUpload();
        hooks->DisconnectInfoBox();
    }
    loc_.Hooks().markShouldSendLogs = {};
    loc_.Hooks().raiseAgainOnDialogManager = {};
    cursorAfterLoad_ = {};
    // Elements and components hold raw pointers into the drawing context and the audio
    // context: every scene object goes before the members do.
    runtime_.Scenes().UnloadAllForShutdown();
    persistent_ = nullptr;
    timedSteps_ = nullptr;
    boxes_ = nullptr;
    audioRoot_ = nullptr;
    client_.RemoveShared();
}

void ClientApp::SendLogsAtQuit() {
    runtime_.Steps().RunToCompletion(logging_.MaybeSendLogs(false), [] { return false; });
}

JiraBridgeServices ClientApp::JiraServices() {
    JiraBridgeServices services;
    // The identity comes from the login, above the application: the composition root
    // connects it (Jira().Services().identity).
    services.uiLanguageIsEnglish = [this] { return loc_.ActiveLanguage() == Language::English; };
    services.logData = [this](ReportLogType type) { return logging_.GetLogData(type); };
    if (!config_.headless) services.captureScreen = config_.captureScreen;
    return services;
}

LoggingClientServices ClientApp::LoggingServices() {
    LoggingClientServices services;
    services.isInBattleRoyaleScene = [this] { return scenes_.IsInBRMLScene(); };
    services.dumpPerformance = [this] {
        if (const PerformanceMonitor* monitor = frameRates_.Get()) monitor->DumpToConsole();
    };
    return services;
}

DialogServices ClientApp::DialogServicesOfThisClient() {
    DialogServices services;
    services.loc = &loc_;
    services.sounds.click = [this] {
        if (auto* menu = audio_.Menu()) menu->ButtonClickSound();
    };
    services.sounds.back = [this] {
        if (auto* menu = audio_.Menu()) menu->ButtonBackSound();
    };
    services.sounds.toggle = [this] {
        if (auto* menu = audio_.Menu()) menu->ToggleSound();
    };
    services.design = &analytics_;
    services.sendIssue = [this](JiraTicket ticket, JiraSendSettings settings, JiraBridge::OutcomeCallback done) {
        return jira_.SendIssue(std::move(ticket), settings, std::move(done));
    };
    services.uiLanguageIsEnglish = [this] { return loc_.ActiveLanguage() == Language::English; };
    services.beforeSceneChange = &scenes_.BeforeSceneChange;
    return services;
}

}  // namespace scrivora
