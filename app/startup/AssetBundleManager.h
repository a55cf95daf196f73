#pragma once
// The phone content check: before the menu may load, update the content catalogues,
// measure the "Preload" and "Additional Character" content, ask the player to confirm
// each download with its size, download, and turn every failure into an error type and,
// where the cause is not the player's connection, one report per start. `Initialized`
// ends the check (the splash waits for it on phones). Desktop runs only the font step.
//
// The content service and the player's answers arrive through callbacks on the main
// thread; the panels are left to the scene through `AssetBundleUi`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/RequiredHook.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

enum class ContentErrorType { Unknown = 0, ApkError = 1, InternetError = 2, BackendError = 3, AccessDeniedError = 4 };

// What a content failure means and which report reason it files; no reason: no report.
struct ContentFailure {
    ContentErrorType type = ContentErrorType::Unknown;
    std::optional<std::string> reportReason;
    bool askForAccess = false;
};
// Classifies a failure's web error text (case-insensitive contains); none: no text.
ContentFailure ClassifyDownloadError(const std::optional<std::string>& errorText, bool clientHasMinVersion);

// The platform's catalogue of downloadable content and its loader.
class ContentService {
public:
    using Done = Callback<void(std::optional<std::string> error)>;
    using SizeDone = std::function<void(std::optional<std::int64_t> bytes, std::optional<std::string> error)>;
    virtual ~ContentService() = default;
    virtual void UpdateCatalogs(Done done) = 0;
    virtual void GetDownloadSize(std::string_view label, SizeDone done) = 0;
    virtual void Download(std::string_view label, Done done) = 0;
    // The bytes of a running download of `label` received so far.
    virtual std::int64_t DownloadedBytes(std::string_view label) const = 0;
};

// The downloading panel's read-out: the bar (full above 0.999), "D.D/T.T MB", and at most
// once a second "S.SS MB/s" from the megabytes since the last speed update, clamped to
// 0 .. 9999.
class DownloadProgressReadout {
public:
    struct Shown {
        double progress = 0;
        std::string size;
        std::optional<std::string> speed;  // none: the speed text stays as it is
    };
    explicit DownloadProgressReadout(double nowSeconds = 0) : lastProgressbarUpdate_(nowSeconds) {}
    Shown SetProgressAndDownloadedSize(double progress, std::int64_t downloadedBytes, std::int64_t totalBytes,
                                       double nowSeconds);
    static double CalculateCurrentDownloadSpeed(std::int64_t bytesDownloaded, std::int64_t bytesDownloadedLastCheck);

private:
    std::int64_t bytesDownloadedLastCheck_ = 0;
    double lastProgressbarUpdate_ = 0;
};

struct AssetBundleUi {
    // Required, with the hooks below: the content check is shown and answered only through them.
    RequiredHook<void(double megabytes)> confirmPreload{"AssetBundleUi",
                                                        "confirmPreload"};  // the confirm panel with its size
    RequiredHook<void(double megabytes)> confirmCharacters{"AssetBundleUi",
                                                           "confirmCharacters"};  // the second confirm panel
    RequiredHook<void(ContentErrorType, bool offerSkip)> showError{"AssetBundleUi", "showError"};
    RequiredHook<void()> askForAccess{"AssetBundleUi", "askForAccess"};
    RequiredHook<void(const std::string& reason)> report{"AssetBundleUi", "report"};  // the splash's ManuallySendReport
    RequiredHook<void()> fallBackToEnglish{"AssetBundleUi", "fallBackToEnglish"};
    // Optional: the client installs its text engine's fonts from the game's assets at start-up
    // (ClientFonts); only a content service that delivers fonts would load them again here.
    OptionalHook<void()> loadFonts;  // the rich-text font step
    // The downloading panel in its error state, shown: the player may retry.
    RequiredHook<void()> downloadPanelError{"AssetBundleUi", "downloadPanelError"};
    // Required: a player's only sign that a download moves, and its end.
    RequiredHook<void(const DownloadProgressReadout::Shown&)> showProgress{"AssetBundleUi", "showProgress"};
    RequiredHook<void()> showLoading{"AssetBundleUi", "showLoading"};  // the loading panel replaces it
};

class AssetBundleManager {
public:
    static constexpr std::string_view kPreload = "Preload";
    static constexpr std::string_view kCharacters = "Additional Character";

    AssetBundleManager(ContentService& content, AssetBundleUi ui, std::function<bool()> clientHasMinVersion);

    // Phones: the whole check; desktop: the font step only, and Initialized at once.
    void Start(bool isMobile);
    // The player's answers on the confirm panels.
    void ConfirmDownload();
    void SkipCharacterDownload();
    // The retry button: the flow again from the catalogue step, with fresh state.
    void Retry() { Start(true); }

    // The progress watcher, once a frame while a download runs (real seconds).
    void WatchLoadingProgress(double nowSeconds);

    bool Initialized() const { return initialized_; }
    // The panels once the scene that shows them is built (the splash).
    void UseUi(AssetBundleUi ui) { ui_ = std::move(ui); }

private:
    void Fail(const std::optional<std::string>& error, bool offerSkip);
    void AfterSizes();
    void AfterPreload();
    void Follow(std::string_view label, std::int64_t total);

    ContentService& content_;
    AssetBundleUi ui_;
    Callback<bool()> clientHasMinVersion_;
    bool initialized_ = false;
    std::int64_t preloadBytes_ = 0;
    std::int64_t characterBytes_ = 0;
    enum class Waiting { Nothing, PreloadConfirm, CharacterConfirm } waiting_ = Waiting::Nothing;
    int generation_ = 0;  // answers of a flow a retry replaced are dropped
    // The download the watcher follows, and its total; none between downloads.
    std::optional<std::string_view> downloading_;
    std::int64_t downloadTotal_ = 0;
    std::optional<DownloadProgressReadout> readout_;
};

}  // namespace scrivora
