// Start-up and quit of one client: the version gate and pings driven from a kept-alive component,
// the splash overlays, the invitation and the shutdown order.
#include "app/startup/ClientStartup.h"

#include <cstdio>

#include "app/ClientApp.h"
#include "app/services/TimedStepHelper.h"
#include "app/dialogs/BoxWidgets.h"
#include "app/startup/BootstrapComponent.h"
#include "app/startup/PingHelper.h"
#include "app/startup/AssetBundleStartup.h"
#include "app/startup/SplashScreenErrorMessage.h"
#include "app/startup/SplashScreenUpdateHandler.h"
#include "app/startup/TalvenSplashScreen.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "net/relay/SkiffStatLogger.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

namespace {

constexpr platform::Color kPaper{0.96f, 0.94f, 0.89f, 1};
constexpr platform::Color kInk{0.13f, 0.15f, 0.22f, 1};
constexpr platform::Color kDownloadErrorColour{0.78f, 0.16f, 0.16f, 1};  // a failed download's texts

// Feeds the version gate and the ping service their frame times; kept across scene loads, since the later checks
// and their retry waits outlive the splash.
class VersionCheckDriver final : public platform::Component {
public:
    // Weak pointers keep this component from extending the life of the gate or the ping service. A
    // client without a ping facility passes an empty pointer, whose lock() gives null, so OnUpdate
    // passes over it.
    VersionCheckDriver(std::weak_ptr<VersionCheckHandler> gate, std::weak_ptr<PingHelper> pings)
        : gate_(std::move(gate)), pings_(std::move(pings)) {}

protected:
    void OnUpdate() override {
        // The gate is given both the scaled and the unscaled time, the ping service the real time
        // since start-up; the clocks are not interchangeable once the time scale differs from 1.
        if (auto gate = gate_.lock()) gate->Update(GetRuntime().Time(), GetRuntime().UnscaledTime());
        if (auto pings = pings_.lock()) pings->Update(GetRuntime().RealtimeSinceStartup());
    }

private:
    std::weak_ptr<VersionCheckHandler> gate_;
    std::weak_ptr<PingHelper> pings_;
};

// Builds what a scene here needs to show its interface: a camera that clears to the paper colour
// and a canvas root, which is returned as the parent for the texts and panels. It makes a new
// camera on each call, so call it once per scene.
platform::SceneObject* OverlayCanvas(platform::Runtime& runtime, const std::string& name) {
    platform::SceneObject* camera = platform::SceneObject::Create(runtime, "Main Camera");
    camera->AddComponent<platform::Camera2D>()->backgroundColor = kPaper;
    platform::SceneObject* root = platform::SceneObject::Create(runtime, name);
    platform::RectTransform::Of(*root);
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    // The sizes and offsets in this file are written against this 1920 by 1080 reference, so
    // changing it shifts the whole layout.
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    return root;
}

// Places one unwrapped line of text around the parent's centre, moved by `y`. The box is 1600 wide
// and 1.6 times the font size high: a size of 40 gives 64. Longer texts do not break into a second
// line.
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

// Anchors in opposite corners with a zero size delta make the object fill its parent, whatever the
// parent's size.
void Stretch(platform::SceneObject& object) {
    platform::RectTransform& rect = platform::RectTransform::Of(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
}

}  // namespace

// version_ is built from config_, not from the parameter, which has been moved from by then;
// config_ must therefore be declared before version_ in the class. A versionFor function takes
// precedence over the fixed version.
ClientStartup::ClientStartup(platform::Runtime& runtime, ClientApp& app, ClientStartupConfig config)
    : runtime_(runtime),
      app_(app),
      config_(std::move(config)),
      version_(std::make_shared<VersionCheckHandler>(config_.versionFor ? config_.versionFor(app) : config_.version)) {
    state_.IsTestClient = config_.isTestClient;
    // The invitation is put into the shared state before a splash exists, so it is in place when
    // the start-up steps first read that state.
    if (config_.inviteRoomCode) {
        state_.InvitePending = true;
        state_.RoomCodeToJoinOnInvite = *config_.inviteRoomCode;
    }
    // The driver lives outside the splash, so the gate and the pings go on receiving frames after
    // the scene changes.
    driver_ = platform::SceneObject::Create(runtime_, "VersionCheckHandler");
    driver_->KeepAcrossSceneLoads();
    // Without a ping facility pings_ stays null, which the quit handler tests before it reads the
    // latencies.
    if (config_.pingFacility) pings_ = std::make_shared<PingHelper>(*config_.pingFacility);
    driver_->AddComponent<VersionCheckDriver>(std::weak_ptr<VersionCheckHandler>(version_),
                                              std::weak_ptr<PingHelper>(pings_));
    quitHandler_ = runtime_.AddQuitHandler([this] { return HandleAppQuitRequest(); });
    // The version is checked again whenever the menu is entered, besides the first check that
    // BuildSplash starts.
    onEnterMenu_ = app_.Scenes().OnEnterMenu.Subscribe([this] { version_->CheckVersionInfoFromLobbyServer(); });
    timescaleAfterLoad_ = runtime_.Scenes().SceneLoaded.SubscribeScoped(
        [this](platform::Scene&, platform::LoadSceneMode) { CheckSceneTimescale(); });
    RegisterScenes();
}

// The menu subscription and the quit handler capture `this`, so they are taken back before the
// object goes. The driver is kept across scene loads, so no load would remove it and it has to be
// destroyed here.
ClientStartup::~ClientStartup() {
    app_.Scenes().OnEnterMenu.Unsubscribe(onEnterMenu_);
    runtime_.RemoveQuitHandler(quitHandler_);
    if (driver_) platform::SceneObject::Destroy(driver_);
}

// Registration goes through this function because the name depends on the platform; code that
// loads the splash needs the same postfix to find it.
std::string ClientStartup::SplashSceneName() { return kSplashScene + GlobalVars::MobilePostfixIfMobilePlatform(); }

// The splash is registered unconditionally, the other two scenes just when their names are still
// free. A client that registered its own menu before this point keeps it, and the placeholder is
// not used.
void ClientStartup::RegisterScenes() {
    platform::SceneManager& scenes = runtime_.Scenes();
    scenes.RegisterScene(SplashSceneName(), [this](platform::Scene&) { BuildSplash(); });
    // The splash loads the platform's name ("ExtraDDOL_M" on phones).
    const std::string extra = GlobalVars::SCENE_ACTIVE_PLATFORM_EXTRADDOL();
    if (!scenes.IsRegistered(extra)) {
        scenes.RegisterScene(extra, [this](platform::Scene&) {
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

// Runs at each load of the splash. The scene objects are built anew, while state_, content_,
// version_ and firstCheckStarted_ belong to this class and carry over. That is why the first
// version check and the creation of the content check are guarded, and the panels are not.
void ClientStartup::BuildSplash() {
    using boxwidgets::TextButton;
    platform::SceneObject* root = OverlayCanvas(runtime_, "Splash");
    if (platform::EventSystem::Current() == nullptr)  // the splash's buttons take clicks
        platform::SceneObject::Create(runtime_, "EventSystem")->AddComponent<platform::EventSystem>();
    platform::SceneObject* logo = AddText(runtime_, root, "Logo", "<b>Talven</b>", 140, 60);
    AddText(runtime_, logo, "Presents", "presents", 40, -110);
    SplashParts parts;
    parts.logo = logo->AddComponent<platform::CanvasGroup>();

    platform::SceneObject* cover = platform::SceneObject::Create(runtime_, "Scene", root);
    Stretch(*cover);
    cover->AddComponent<platform::Image>()->color = kPaper;
    parts.scene = cover->AddComponent<platform::CanvasGroup>();
    // The cover starts fully transparent, so it hides nothing until its alpha is raised.
    parts.scene->alpha = 0;

    parts.loadingPanel = AddText(runtime_, root, "LoadingPanel", "Loading…", 48, -300);
    parts.issueReportText =
        AddText(runtime_, root, "IssueReportText", "Taking longer than usual? Tell us about it.", 32, -370);
    // Made with an empty action, because the splash component that handles the click does not
    // exist yet; the click is subscribed once it does.
    platform::Button* reportButton =
        TextButton(*root, "IssueReportButton", {0, -440}, {420, 64}, "Report a problem", {});
    parts.issueReportButton = &reportButton->Object();
    parts.issueSubmittedText =
        AddText(runtime_, root, "IssueSubmittedText", "Thank you, the report was sent.", 32, -440);
    for (auto* panel : {parts.loadingPanel, parts.issueReportText, parts.issueReportButton, parts.issueSubmittedText})
        panel->SetActive(false);

    platform::SceneObject* startup = platform::SceneObject::Create(runtime_, "Bootstrap");
    startup->AddComponent<BootstrapComponent>(
        state_, [this] { SettleDesktopLanguage(); }, &app_.Settings());
    if (!firstCheckStarted_) {  // the gate's first check starts with the first splash
        firstCheckStarted_ = true;
        version_->StartCheckForUpdate();
    }
    SplashServices services;
    services.startup = &state_;
    services.scenes = &app_.Scenes();
    services.logs = &app_.Logs();
    services.timedSteps = &app_.TimedSteps();
    // The configured answer is the fallback: when there is a content service, the check's own
    // Initialized replaces it below.
    services.contentInitialized = config_.contentInitialized;
    if (config_.content) {
        // The hooks given here have no panels yet; BuildContentCheck replaces them on this and
        // each later load. This block must stay ahead of BuildErrorPanel, which chooses its Skip
        // action by whether content_ is set.
        if (!content_)  // the check's state lives for the run, across loads of the splash
            content_ = std::make_shared<AssetBundleManager>(*config_.content, ContentCheckUi(),
                                                            [this] { return version_->ClientHasMinVersion(); });
        services.contentInitialized = [this] { return content_->Initialized(); };
    }
    auto* splash = root->AddComponent<TalvenSplashScreen>(services, parts);
    splash_ = splash;
    // The handle gives null once the splash is gone, so a late click does nothing instead of
    // reaching a destroyed component.
    reportButton->onClick.Subscribe([splash = platform::Handle<TalvenSplashScreen>(splash)] {
        if (auto* s = splash.Get()) s->SendReportButtonDesktop();
    });

    BuildUpdatePanel(*root, splash);
    BuildErrorPanel(*root, *logo, splash);
    if (content_) BuildContentCheck(*root, splash);
}

// The content check's panels (the confirm panel with its size, the downloading panel with
// its bar text and speed) and the component that runs it.
void ClientStartup::BuildContentCheck(platform::SceneObject& root, TalvenSplashScreen* splash) {
    using boxwidgets::TextButton;
    platform::Image* confirm =
        boxwidgets::Panel(root, "DownloadConfirmPanel", {0, -200}, {1200, 360}, boxwidgets::PanelColour());
    // The text starts empty; the confirm hooks fill in the question and the size before they show
    // the panel.
    platform::Label* description = boxwidgets::Text(confirm->Object(), "DescriptionText", {0, 60}, {1100, 160}, "", 40);
    TextButton(confirm->Object(), "ConfirmButton", {180, -110}, {300, 64}, "Download", [this] {
        if (content_) content_->ConfirmDownload();
    });
    // The button object is kept because one panel serves both questions and Skip is shown for just
    // one of them.
    platform::SceneObject& skip = TextButton(confirm->Object(), "SkipButton", {-180, -110}, {300, 64}, "Skip", [this] {
                                      if (content_) content_->SkipCharacterDownload();
                                  })->Object();
    platform::Image* downloading =
        boxwidgets::Panel(root, "DownloadingPanel", {0, -200}, {1200, 200}, boxwidgets::PanelColour());
    platform::Label* size = boxwidgets::Text(downloading->Object(), "ProgressText", {0, 40}, {1100, 60}, "", 36);
    platform::Label* speed = boxwidgets::Text(downloading->Object(), "DownloadSpeedText", {0, -40}, {1100, 60}, "", 30);
    confirm->Object().SetActive(false);
    downloading->Object().SetActive(false);

    // The panels go with the splash, but the content check and its hooks stay. Handles let a hook
    // find out that its panel is gone, where a plain pointer would dangle.
    ContentPanels panels;
    panels.confirm = platform::Handle<platform::SceneObject>(&confirm->Object());
    panels.skip = platform::Handle<platform::SceneObject>(&skip);
    panels.downloading = platform::Handle<platform::SceneObject>(&downloading->Object());
    panels.description = platform::Handle<platform::Label>(description);
    panels.size = platform::Handle<platform::Label>(size);
    panels.speed = platform::Handle<platform::Label>(speed);
    AssetBundleUi ui = ContentCheckUi();
    ConnectContentPanels(ui, panels);
    // Replaces the hooks of an earlier load, whose handles refer to panels that went with their
    // scene.
    content_->UseUi(std::move(ui));

    AssetBundleStartupServices services;
    services.startup = &state_;
    services.isMobile = GlobalVars::IsMobile();
    // A splash that is gone counts as finished, so the start-up step does not wait for an
    // animation that can no longer end.
    services.animOngoing = [splash = platform::Handle<TalvenSplashScreen>(splash)] {
        auto* s = splash.Get();
        return s != nullptr && s->AnimOngoing();
    };
    // Captures the shared pointer itself, so the gate exists for as long as this hook does.
    services.versionCheckInProgress = [version = version_] { return version->VersionCheckInProgress(); };
    services.hasStoredLanguage = [this] { return app_.Loc().HadStoredLanguageAtStart(); };
    services.chooseLanguage = config_.chooseLanguage;
    services.contentFrame = config_.contentFrame;
    root.AddComponent<AssetBundleStartup>(content_, std::move(services));
}

// The confirm and downloading panels' hooks; panels that are gone (or never built, for the
// census) are skipped.
void ClientStartup::ConnectContentPanels(AssetBundleUi& ui, const ContentPanels& panels) const {
    // The handles are copied because `panels` is a reference that may be gone when the hooks run.
    const platform::Handle<platform::SceneObject> confirmPanel = panels.confirm, skipButton = panels.skip,
                                                  downloadingPanel = panels.downloading;
    const platform::Handle<platform::Label> descriptionText = panels.description, sizeText = panels.size,
                                            speedText = panels.speed;
    // Both questions share this helper. The size is written with two decimals, so 1572864 bytes
    // arrive as 1.5 and read "1.50". The text is looked up when the question is asked, so it
    // follows the language active then. The panel is activated last, after its text and Skip
    // button are set for this question.
    auto ask = [this, confirmPanel, skipButton, descriptionText](SmartTLKey key, double megabytes, bool offerSkip) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", megabytes);
        if (auto* label = descriptionText.Get()) label->SetText(app_.Loc().GetLoc(key, {{"size", text}}));
        if (auto* button = skipButton.Get()) button->SetActive(offerSkip);
        if (auto* panel = confirmPanel.Get()) panel->SetActive(true);
    };
    // The preload question hides Skip; the character question shows it again.
    ui.confirmPreload = [ask](double megabytes) { ask(SmartTLKey::DownloadData, megabytes, false); };
    ui.confirmCharacters = [ask](double megabytes) { ask(SmartTLKey::DownloadDataExtra, megabytes, true); };
    // Called on each frame of a download, so the first call also closes the confirm panel that
    // started it.
    ui.showProgress = [confirmPanel, downloadingPanel, sizeText,
                       speedText](const DownloadProgressReadout::Shown& shown) {
        if (auto* panel = confirmPanel.Get()) panel->SetActive(false);
        if (auto* panel = downloadingPanel.Get()) panel->SetActive(true);
        if (auto* label = sizeText.Get()) label->SetText(shown.size);
        // An empty speed leaves the previous text standing, so the figure does not flicker between
        // its updates.
        if (auto* label = speedText.Get(); label && shown.speed) label->SetText(*shown.speed);
    };
    ui.showLoading = [downloadingPanel] {
        if (auto* panel = downloadingPanel.Get()) panel->SetActive(false);
    };
    // The failed step leaves the downloading panel up in the error colour; the error panel
    // above it offers the retry.
    ui.downloadPanelError = [confirmPanel, downloadingPanel, sizeText, speedText] {
        if (auto* panel = confirmPanel.Get()) panel->SetActive(false);
        // The colour is set on the labels themselves, so the last size and speed stay readable in
        // the error state.
        for (const auto& text : {sizeText, speedText})
            if (auto* label = text.Get()) label->color = kDownloadErrorColour;
        if (auto* panel = downloadingPanel.Get()) panel->SetActive(true);
    };
}

// Builds the panels of the version gate and hands them to SplashScreenUpdateHandler in `parts`.
// The failed and confirm panels are children of the checking panel and share its area, so the
// texts would overlap if both were shown at once.
void ClientStartup::BuildUpdatePanel(platform::SceneObject& root, TalvenSplashScreen* splash) {
    using boxwidgets::Place;
    using boxwidgets::TextButton;
    SplashUpdateParts parts;
    parts.UpdateCheckingPanel = &Place(root, "UpdateCheckingPanel", {0, 380}, {1600, 200}).Object();
    parts.LoadingPanel = AddText(runtime_, parts.UpdateCheckingPanel, "LoadingPanel", "Checking for updates…", 36, 0);
    parts.UpdateCheckFailedPanel =
        &Place(*parts.UpdateCheckingPanel, "UpdateCheckFailedPanel", {0, 0}, {1600, 200}).Object();
    AddText(runtime_, parts.UpdateCheckFailedPanel, "Text", "The update check failed.", 36, 40);
    // Retry here and Update below are made without an action; the handler gets the buttons in
    // `parts`.
    parts.RetryButton = TextButton(*parts.UpdateCheckFailedPanel, "RetryButton", {0, -40}, {300, 64}, "Retry", {});
    parts.ConfirmUpdatePanel = &Place(*parts.UpdateCheckingPanel, "ConfirmUpdatePanel", {0, 0}, {1600, 200}).Object();
    AddText(runtime_, parts.ConfirmUpdatePanel, "Text", "A new version is available.", 36, 40);
    parts.UpdateRedirectButton =
        TextButton(*parts.ConfirmUpdatePanel, "UpdateRedirectButton", {0, -40}, {300, 64}, "Update", {});
    // The three panels start inactive, so the splash opens without an update message.
    for (auto* panel : {parts.UpdateCheckingPanel, parts.UpdateCheckFailedPanel, parts.ConfirmUpdatePanel})
        panel->SetActive(false);

    SplashUpdateServices services;
    services.startup = &state_;
    // A plain pointer: version_ has to outlive the component that holds it.
    services.gate = version_.get();
    // As in the content check, a splash that is gone counts as having no animation.
    services.animOngoing = [splash = platform::Handle<TalvenSplashScreen>(splash)] {
        auto* s = splash.Get();
        return s != nullptr && s->AnimOngoing();
    };
    // Goes through the runtime's quit request, so HandleAppQuitRequest runs its shutdown steps
    // first.
    services.quit = [this] { runtime_.RequestQuit(); };
    root.AddComponent<SplashScreenUpdateHandler>(services, parts);
}

void ClientStartup::BuildErrorPanel(platform::SceneObject& root, platform::SceneObject& startupPanel,
                                    TalvenSplashScreen* splash) {
    using boxwidgets::TextButton;
    SplashErrorParts parts;
    parts.startupPanel = &startupPanel;
    platform::Image* panel =
        boxwidgets::Panel(root, "ErrorMessagePanel", {0, 0}, {1200, 520}, boxwidgets::PanelColour());
    parts.errorMessagePanel = &panel->Object();
    parts.errorMessageText =
        boxwidgets::Text(*parts.errorMessagePanel, "ErrorMessageText", {0, 110}, {1100, 200}, "", 40);
    // The buttons reach the component, which is made once its parts are.
    auto handle = std::make_shared<platform::Handle<SplashScreenErrorMessage>>();
    // Quit and Skip take the same place on the panel, as do Back and "Allow access", so just one
    // button of each pair may be active at a time.
    parts.cancelButton = &TextButton(*parts.errorMessagePanel, "CancelButton", {-280, -140}, {300, 64}, "Quit", [this] {
                              runtime_.RequestQuit();
                          })->Object();
    // The action is chosen when the panel is built: the configured one, or the content check's
    // when there is one. The shared pointer is copied into the button, which keeps the check alive
    // while the button exists.
    std::function<void()> skip = config_.skipCharacterDownload;
    if (content_) skip = [check = content_] { check->SkipCharacterDownload(); };
    parts.skipButton = &TextButton(*parts.errorMessagePanel, "SkipButton", {-280, -140}, {300, 64}, "Skip", [skip] {
                            if (skip) skip();
                        })->Object();
    // Captures the shared pointer, not a copy of the handle inside it. That handle is filled after
    // AddComponent below, and a copy taken here would stay empty.
    parts.returnButton = &TextButton(*parts.errorMessagePanel, "ReturnButton", {0, -140}, {300, 64}, "Back", [handle] {
                              if (auto* e = handle->Get()) e->HideErrorPanel();
                          })->Object();
    parts.AuthorizePermissionButton =
        TextButton(*parts.errorMessagePanel, "AuthorizePermissionButton", {0, -140}, {300, 64}, "Allow access", {});
    TextButton(*parts.errorMessagePanel, "ReportButton", {280, -140}, {300, 64}, "Report", [handle] {
        if (auto* e = handle->Get()) e->ManuallyReportIssue();
    });
    // Hidden before the component is added, so the panel does not show on a start without errors.
    parts.errorMessagePanel->SetActive(false);
    parts.AuthorizePermissionButton->Object().SetActive(false);

    SplashErrorServices services;
    services.loc = &app_.Loc();
    services.permissions = config_.storagePermissions;
    // Reports go through the splash, which may be gone by then; the report is dropped in that
    // case.
    services.report = [splash = platform::Handle<TalvenSplashScreen>(splash)](const std::string& reason) {
        if (auto* s = splash.Get()) s->ManuallySendReport(reason);
    };
    auto* errors = root.AddComponent<SplashScreenErrorMessage>(services, parts);
    *handle = errors;
    // Kept for the hooks of ContentCheckUi, which find the error component through this member.
    // Each load of the splash replaces it.
    errors_ = errors;
}

// Makes the hooks that need no content panel. The error and report hooks read errors_ and splash_
// when they are called, so they may be made before either is set and they follow a rebuilt splash.
// The rest come from ConnectContentPanels; loadFonts is optional and stays empty here.
AssetBundleUi ClientStartup::ContentCheckUi() const {
    AssetBundleUi ui;
    ui.showError = [this](ContentErrorType type, bool offerSkip) {
        if (auto* e = errors_.Get()) e->TriggerShowErrorFlow(type, offerSkip);
    };
    ui.askForAccess = [this] {
        if (auto* e = errors_.Get()) e->TriggerAskForAccessFlow();
    };
    ui.report = [this](const std::string& reason) {
        if (auto* s = splash_.Get()) s->ManuallySendReport(reason);
    };
    ui.fallBackToEnglish = [this] { app_.Loc().SetLanguage(Language::English); };
    return ui;
}

// Lets `gaps` look at the hooks a client has to supply, without building a scene.
void ClientStartup::ListWiring(WiringGaps& gaps) const {
    gaps.Check(config_.quit.leaveLobby, config_.quit.leaveRelayMatch, config_.quit.stopTraceRoutes,
               config_.serverRegionForLanguage);
    // The content check runs on phones only, but its panels are connected here on every
    // platform: an unbuilt panel set shows which hooks the check would lack.
    AssetBundleUi ui = ContentCheckUi();
    // An empty panel set gives empty handles: the hooks are set and can be checked, but would find
    // no panel if called.
    ConnectContentPanels(ui, {});
    gaps.Check(ui.confirmPreload, ui.confirmCharacters, ui.showError, ui.askForAccess, ui.report, ui.fallBackToEnglish,
               ui.downloadPanelError, ui.showProgress, ui.showLoading);
}

// Called after each scene load, so a pause or slow motion in one scene does not carry over into
// the next.
void ClientStartup::CheckSceneTimescale() { runtime_.SetTimeScale(1.0); }

// BootstrapComponent calls this on desktop at its first frame. A stored language is applied again
// and needs no refresh; without one English is set and LanguageNeedRefresh is raised. The region
// comes last because it is derived from the language just settled.
void ClientStartup::SettleDesktopLanguage() {
    Localisation& loc = app_.Loc();
    if (loc.HadStoredLanguageAtStart()) {
        loc.SetLanguage(loc.ActiveLanguage());
        state_.LanguageNeedRefresh = false;
    } else {
        loc.SetLanguage(Language::English);
        state_.LanguageNeedRefresh = true;
    }
    SetServerRegionForInitialisation();
}

// Writes a region at most once: when a region is already stored the method returns, so a later
// change of language does not replace it.
void ClientStartup::SetServerRegionForInitialisation() {
    MenuSettings& settings = app_.Settings();
    // Without the region table (a client without the characters' tables) nothing is stored,
    // and the setting keeps reading its default.
    if (settings.HasServerRegionLimiter() || !config_.serverRegionForLanguage) return;
    const std::string region = config_.serverRegionForLanguage(app_.Loc().ActiveLanguage());
    LogHelper::Debug("Initialising preferred server region based on language ... " + region);
    settings.SetServerRegionLimiter(region);
}

// Runs the shutdown once. The flag is raised before the first step, so a quit request made during
// a step returns at once instead of starting the steps again. Both paths return true.
bool ClientStartup::HandleAppQuitRequest() {
    if (state_.IsShuttingDown) return true;
    state_.IsShuttingDown = true;
    // A step whose subsystem the client has not is skipped.
    if (config_.quit.leaveLobby) config_.quit.leaveLobby();
    if (config_.quit.leaveRelayMatch) config_.quit.leaveRelayMatch();
    // Written before SendLogsAtQuit, so the summary is already logged when the logs go out.
    LogHelper::Debug(app_.Client().RelayStats()->GetSummary());
    if (pings_) {
        // Files one event per address, made of the prefix, the address and the name of its average
        // latency level, joined by colons.
        for (const auto& [address, level] : pings_->GetAverageLatencyPerIp())
            app_.Analytics().NewDesignEvent("PingLevels:" + address + ":" + std::string(LatencyLevelName(level)));
    }
    // A test client runs the other steps but sends no logs.
    if (!state_.IsTestClient) app_.SendLogsAtQuit();
    if (config_.quit.stopTraceRoutes) config_.quit.stopTraceRoutes();
    return true;
}

}  // namespace scrivora
