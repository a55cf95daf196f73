#include "app/startup/ClientStartup.h"

#include "app/ClientApp.h"
#include "app/services/TimedStepHelper.h"
#include "app/startup/BootstrapComponent.h"
#include "app/startup/PingHelper.h"
#include "app/startup/TalvenSplashScreen.h"
#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "net/relay/SkiffStatLogger.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

namespace {

constexpr platform::Color kPaper{0.96f, 0.94f, 0.89f, 1};
constexpr platform::Color kInk{0.13f, 0.15f, 0.22f, 1};

// Feeds the version gate and the ping service their frame times; kept across scene loads, since the later checks
// and their retry waits outlive the splash.
class VersionCheckDriver final : public platform::Component {
public:
    VersionCheckDriver(std::weak_ptr<VersionCheckHandler> gate, std::weak_ptr<PingHelper> pings)
        : gate_(std::move(gate)), pings_(std::move(pings)) {}

protected:
    void OnUpdate() override {
        if (auto gate = gate_.lock()) gate->Update(GetRuntime().Time(), GetRuntime().UnscaledTime());
        if (auto pings = pings_.lock()) pings->Update(GetRuntime().RealtimeSinceStartup());
    }

private:
    std::weak_ptr<VersionCheckHandler> gate_;
    std::weak_ptr<PingHelper> pings_;
};

platform::SceneObject* OverlayCanvas(platform::Runtime& runtime, const std::string& name) {
    platform::SceneObject* camera = platform::SceneObject::Create(runtime, "Main Camera");
    camera->AddComponent<platform::Camera2D>()->backgroundColor = kPaper;
    platform::SceneObject* root = platform::SceneObject::Create(runtime, name);
    platform::RectTransform::Of(*root);
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    return root;
}

platform::SceneObject* AddText(platform::Runtime& runtime, platform::SceneObject* parent, const std::string& name,
                               const std::string& text, float size, float y) {
    platform::SceneObject* object = platform::SceneObject::Create(runtime, name, parent);
    platform::RectTransform& rect = platform::RectTransform::Of(*object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({1600, size * 1.6f});
    rect.SetAnchoredPosition({0, y});
    auto* label = object->AddComponent<platform::Label>();
    label->EditSettings().horizontal = platform::HorizontalAlignment::Center;
    label->EditSettings().vertical = platform::VerticalAlignment::Middle;
    label->EditSettings().wrapping = false;
    label->SetFontSize(size);
    label->color = kInk;
    label->SetText(text);
    return object;
}

void Stretch(platform::SceneObject& object) {
    platform::RectTransform& rect = platform::RectTransform::Of(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
}

}  // namespace

ClientStartup::ClientStartup(platform::Runtime& runtime, ClientApp& app, ClientStartupConfig config)
    : runtime_(runtime),
      app_(app),
      config_(std::move(config)),
      version_(std::make_shared<VersionCheckHandler>(config_.versionFor ? config_.versionFor(app) : config_.version)) {
    state_.IsTestClient = config_.isTestClient;
    if (config_.inviteRoomCode) {
        state_.InvitePending = true;
        state_.RoomCodeToJoinOnInvite = *config_.inviteRoomCode;
    }
    driver_ = platform::SceneObject::Create(runtime_, "VersionCheckHandler");
    driver_->KeepAcrossSceneLoads();
    if (config_.pingFacility) pings_ = std::make_shared<PingHelper>(*config_.pingFacility);
    driver_->AddComponent<VersionCheckDriver>(std::weak_ptr<VersionCheckHandler>(version_),
                                              std::weak_ptr<PingHelper>(pings_));
    quitHandler_ = runtime_.AddQuitHandler([this] { return HandleAppQuitRequest(); });
    onEnterMenu_ = app_.Scenes().OnEnterMenu.Subscribe([this] { version_->CheckVersionInfoFromLobbyServer(); });
    RegisterScenes();
}

ClientStartup::~ClientStartup() {
    app_.Scenes().OnEnterMenu.Unsubscribe(onEnterMenu_);
    runtime_.RemoveQuitHandler(quitHandler_);
    if (driver_) platform::SceneObject::Destroy(driver_);
}

std::string ClientStartup::SplashSceneName() { return kSplashScene + GlobalVars::MobilePostfixIfMobilePlatform(); }

void ClientStartup::RegisterScenes() {
    platform::SceneManager& scenes = runtime_.Scenes();
    scenes.RegisterScene(SplashSceneName(), [this](platform::Scene&) { BuildSplash(); });
    if (!scenes.IsRegistered(kExtraScene)) {
        scenes.RegisterScene(kExtraScene, [this](platform::Scene&) {
            // The managers kept across scene loads live under this object.
            platform::SceneObject::Create(runtime_, "ExtraDDOL managers")->KeepAcrossSceneLoads();
        });
    }
    const std::string menu = kMenuScene + GlobalVars::MobilePostfixIfMobilePlatform();
    if (!scenes.IsRegistered(menu)) {
        scenes.RegisterScene(menu, [this](platform::Scene&) {
            platform::SceneObject* root = OverlayCanvas(runtime_, "Menu placeholder");
            AddText(runtime_, root, "Placeholder", kMenuPlaceholderText, 40, 0);
            LogHelper::Debug("Loaded the main menu placeholder");
        });
    }
}

void ClientStartup::BuildSplash() {
    platform::SceneObject* root = OverlayCanvas(runtime_, "Splash");
    platform::SceneObject* logo = AddText(runtime_, root, "Logo", "<b>Talven</b>", 140, 60);
    AddText(runtime_, logo, "Presents", "presents", 40, -110);
    SplashParts parts;
    parts.logo = logo->AddComponent<platform::CanvasGroup>();

    platform::SceneObject* cover = platform::SceneObject::Create(runtime_, "Scene", root);
    Stretch(*cover);
    cover->AddComponent<platform::Image>()->color = kPaper;
    parts.scene = cover->AddComponent<platform::CanvasGroup>();
    parts.scene->alpha = 0;

    parts.loadingPanel = AddText(runtime_, root, "LoadingPanel", "Loading…", 48, -300);
    parts.issueReportText =
        AddText(runtime_, root, "IssueReportText", "Taking longer than usual? Tell us about it.", 32, -370);
    parts.issueReportButton = AddText(runtime_, root, "IssueReportButton", "<u>Report a problem</u>", 32, -420);
    parts.issueSubmittedText =
        AddText(runtime_, root, "IssueSubmittedText", "Thank you, the report was sent.", 32, -420);
    for (auto* panel : {parts.loadingPanel, parts.issueReportText, parts.issueReportButton, parts.issueSubmittedText})
        panel->SetActive(false);

    platform::SceneObject* startup = platform::SceneObject::Create(runtime_, "Bootstrap");
    startup->AddComponent<BootstrapComponent>(state_);
    if (!firstCheckStarted_) {  // the gate's first check starts with the first splash
        firstCheckStarted_ = true;
        version_->StartCheckForUpdate();
    }
    SplashServices services;
    services.startup = &state_;
    services.scenes = &app_.Scenes();
    services.logs = &app_.Logs();
    services.timedSteps = &app_.TimedSteps();
    services.contentInitialized = config_.contentInitialized;
    root->AddComponent<TalvenSplashScreen>(services, parts);
}

bool ClientStartup::HandleAppQuitRequest() {
    if (state_.IsShuttingDown) return true;
    state_.IsShuttingDown = true;
    // No lobby connection handler nor relay match is wired to this client yet: those steps
    // are skipped, as for a client that has none.
    LogHelper::Debug(SkiffStatLogger::GetSummary());
    if (pings_) {
        for (const auto& [address, level] : pings_->GetAverageLatencyPerIp())
            app_.Analytics().NewDesignEvent("PingLevels:" + address + ":" + std::string(LatencyLevelName(level)));
    }
    if (!state_.IsTestClient) app_.SendLogsAtQuit();
    return true;
}

}  // namespace scrivora
