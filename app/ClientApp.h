#pragma once
// The application of one client over its ClientContext and its runtime: UI texts, scene
// flow, the services kept across scene loads (timed steps, cursors, counters, analytics,
// legacy import), the issue reports and the automatic log upload, the audio, the dialog
// manager and the drawing context. Built in this order, torn down in reverse; the HTTP client first and
// last, so no request outlives what it reports to.
//
//   ClientContext client(config);
//   ClientApp app(runtime, client, appConfig);  // after the audio backend is installed
//   ... frames ...
//   app.SendLogsAtQuit();                      // before the log file closes
//
// Drawing elements hold a raw DrawingContext*, so teardown first destroys the runtime's
// scenes (and with them every element and component of this client), then the context.
// One application per runtime; main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "app/ClientContext.h"
#include "app/audio/AudioContext.h"
#include "app/audio/AudioSettings.h"
#include "app/dialogs/BoxManager.h"
#include "app/reports/DeepLBridge.h"
#include "app/reports/JiraBridge.h"
#include "app/reports/LogUploadPartner.h"
#include "app/reports/LoggingClient.h"
#include "app/reports/ReportSettings.h"
#include "app/scenes/ModeScenes.h"
#include "app/scenes/SceneAction.h"
#include "app/scenes/SceneTracker.h"
#include "app/services/GameAnalyticsHandler.h"
#include "app/services/GameCursors.h"
#include "app/services/GamesPlayedTracker.h"
#include "app/services/RuntimeGameClock.h"
#include "app/services/LegacyImporter.h"
#include "app/services/TimedStepFrameHooks.h"
#include "app/services/standins/LoggingAnalyticsSink.h"
#include "app/settings/MenuSettingKeys.h"
#include "app/text/Localisation.h"
#include "app/text/LocalisationTextLookup.h"
#include "app/text/StringTableDatabase.h"
#include "core/PerformanceMonitor.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/input/PlatformInputDevices.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Input.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

class TimedStepHelper;

struct ClientAppConfig {
    std::filesystem::path assetFolder;  // holds texts/, audio/, cursors/
    bool headless = false;              // no screen capture for reports
    // The system's locale id, read once at process start ("en_US"); empty: "en".
    std::string systemLocale;
    // The input the drawing reads; none: platform::Input::Main().
    const platform::Input* input = nullptr;
    // Where the report settings come from; none: the process environment.
    ReportSettings::EnvironmentLookup environment;
    // Optional: only a windowed client has a frame to capture for a report's screenshot;
    // none: no screenshot.
    OptionalHook<std::optional<platform::RgbaImage>()> captureScreen;
    // The mixer of this client's audio; none: the default mixer.
    std::shared_ptr<platform::AudioMixer> mixer;
};

class ClientApp {
public:
    // `client` is bound on this thread for as long as this object lives.
    ClientApp(platform::Runtime& runtime, ClientContext& client, ClientAppConfig config);
    ~ClientApp();
    ClientApp(const ClientApp&) = delete;
    ClientApp& operator=(const ClientApp&) = delete;

    // The automatic upload at quit: files the recorded reasons, if any, in place within
    // the HTTP client's quit deadline (5 s).
    void SendLogsAtQuit();

    platform::HttpClient& Http() { return http_; }
    Localisation& Loc() { return loc_; }
    // The client's context, with the shared texts, design events and clock installed.
    ClientContext& Client() { return client_; }
    StringTableDatabase& Texts() { return tables_; }
    ModeScenes& Scenes() { return scenes_; }
    SceneTracker& Tracker() { return tracker_; }
    SceneAction& SceneActions() { return sceneAction_; }
    TimedStepHelper& TimedSteps() { return *timedSteps_; }
    GameCursors& Cursors() { return cursors_; }
    GamesPlayedTracker& GamesPlayed() { return gamesPlayed_; }
    LegacyImporter& Legacy() { return legacy_; }
    MenuSettings& Settings() { return menuSettings_; }
    LoggingAnalyticsSink& AnalyticsSink() { return analyticsSink_; }
    GameAnalyticsHandler& Analytics() { return analytics_; }
    JiraBridge& Jira() { return jira_; }
    LoggingClient& Logs() { return logging_; }
    // For MatchRouterPartners::logUpload of the match routers.
    ILogUpload& LogUpload() { return logUpload_; }
    AudioContext& Audio() { return audio_; }
    // The dialog manager, on the object kept across scene loads.
    BoxManager& Boxes() { return *boxes_; }
    DrawingContext& Drawing() { return drawing_; }
    // The object kept across scene loads that holds the timed steps and the hover driver.
    platform::SceneObject* Persistent() const { return persistent_; }

private:
    JiraBridgeServices JiraServices();
    LoggingClientServices LoggingServices();
    DialogServices DialogServicesOfThisClient();

    platform::Runtime& runtime_;
    ClientContext& client_;
    const ClientAppConfig config_;
    platform::HttpClient http_;  // outlives everything that sends
    const ReportSettings reportSettings_;

    StringTableDatabase tables_;
    Localisation loc_;
    LocalisationTextLookup uiTexts_{loc_};
    DeepLBridge deepl_;
    JiraBridge jira_;
    LoggingClient logging_;
    LogUploadPartner logUpload_{logging_};

    ModeScenes scenes_;
    SceneTracker tracker_;
    SceneAction sceneAction_;
    platform::SceneObject* persistent_ = nullptr;
    TimedStepHelper* timedSteps_ = nullptr;
    platform::Handle<PerformanceMonitor> frameRates_;  // its summary goes into uploaded logs
    GameCursors cursors_;
    platform::Event<platform::Scene&, platform::LoadSceneMode>::Scoped cursorAfterLoad_;
    GamesPlayedTracker gamesPlayed_;
    LegacyImporter legacy_;
    MenuSettings menuSettings_;
    LoggingAnalyticsSink analyticsSink_;
    GameAnalyticsHandler analytics_;
    RuntimeGameClock clock_{runtime_};

    AudioSettings audioSettings_;
    AudioContext audio_;
    platform::SceneObject* audioRoot_ = nullptr;
    BoxManager* boxes_ = nullptr;

    PlatformInputDevices inputDevices_;
    TimedStepFrameHooks frameHooks_;
    DrawingContext drawing_;
};

}  // namespace scrivora
