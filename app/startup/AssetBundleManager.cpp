// The phone content check: catalogue update, size checks, confirmed downloads, and download errors
// sorted into failures the splash can explain.
#include "app/startup/AssetBundleManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "core/log/LogHelper.h"

namespace scrivora {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// `lowered` must already be lower-case: just the list entries are lowered here, so a mixed-case
// text would miss its match. An entry matches anywhere in the text, so "http/1.1 404 not found"
// matches "404".
template <std::size_t N>
bool ContainsAny(const std::string& lowered, const std::array<std::string_view, N>& list) {
    return std::any_of(list.begin(), list.end(),
                       [&](std::string_view entry) { return lowered.find(Lower(entry)) != std::string::npos; });
}

// The lists are tried in the order kBuildList, kConnectionList, kServiceList, and the first match
// decides. An entry added to an earlier list takes its texts away from the later ones.
constexpr std::array<std::string_view, 7> kBuildList{
    "Unsupported Protocol", "Invalid HTTP Method", "APK Expansion file is not valid",
    "Login failed",         "SSL shutdown failed", "Not implemented",
    "Data Processing Error"};
constexpr std::array<std::string_view, 6> kConnectionList{
    "No Internet Connection",  "Encountered invalid redirect", "Request timeout",
    "Failed to transmit data", "Failed to receive data",       "Cannot connect to destination host"};
constexpr std::array<std::string_view, 7> kServiceList{
    "404",           "Backend Initialization Error", "Cannot resolve proxy",    "Cannot resolve destination host",
    "Access denied", "Generic/unknown HTTP error",   "SSL CA certificate error"};

// Divides by 1024 twice, so 1572864 bytes give 1.5.
double Megabytes(std::int64_t bytes) { return double(bytes) / 1024.0 / 1024.0; }

}  // namespace

// The type stays Unknown unless a branch sets it. "Request timeout" gives InternetError and no
// report; "Access denied" gives Unknown with the backend reason; a text that matches nothing gives
// Unknown with the unknown reason.
ContentFailure ClassifyDownloadError(const std::optional<std::string>& errorText, bool clientHasMinVersion) {
    ContentFailure failure;
    if (!errorText || errorText->empty()) {
        LogHelper::Error("[AssetBundleManager] Download failed with no error message.");
        return failure;
    }
    LogHelper::Error("[AssetBundleManager] Download failed with error: " + *errorText);
    const std::string text = Lower(*errorText);
    if (text.find("unable to read data") != std::string::npos) {
        failure.type = ContentErrorType::AccessDeniedError;
        failure.askForAccess = true;
    } else if (ContainsAny(text, kBuildList)) {
        // With the minimum version the failure is reported and its type stays Unknown; without it
        // the type is ApkError and nothing is reported.
        if (clientHasMinVersion) {
            failure.reportReason = "Asset Bundle Download Error: Error Within APK";
        } else {
            failure.type = ContentErrorType::ApkError;
        }
    } else if (ContainsAny(text, kConnectionList)) {
        failure.type = ContentErrorType::InternetError;
    } else if (ContainsAny(text, kServiceList)) {
        failure.reportReason = "Asset Bundle Download Error: Backend";
    } else {
        failure.reportReason = "Asset Bundle Download Error: Unknown";
    }
    return failure;
}

DownloadProgressReadout::Shown DownloadProgressReadout::SetProgressAndDownloadedSize(double progress,
                                                                                     std::int64_t downloadedBytes,
                                                                                     std::int64_t totalBytes,
                                                                                     double nowSeconds) {
    Shown shown;
    // Values above 0.999 snap to a full bar: 0.9995 becomes 1.0, while 0.999 itself stays as it
    // is.
    shown.progress = progress > 0.999 ? 1.0 : progress;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f/%.1f MB", Megabytes(downloadedBytes), Megabytes(totalBytes));
    shown.size = text;
    // The byte mark and the time move together, and just when a speed is shown, so the next
    // difference covers the whole span since then. Five megabytes more after 1.02 seconds read
    // "5.00 MB/s"; the frames between leave `speed` empty.
    if (nowSeconds - lastProgressbarUpdate_ > 1.0) {
        std::snprintf(text, sizeof text, "%.2f MB/s",
                      CalculateCurrentDownloadSpeed(downloadedBytes, bytesDownloadedLastCheck_));
        shown.speed = text;
        bytesDownloadedLastCheck_ = downloadedBytes;
        lastProgressbarUpdate_ = nowSeconds;
    }
    return shown;
}

// The result is the plain difference in megabytes, not divided by the elapsed time; it reads as a
// rate because the caller spaces its calls a little over a second apart. A count that falls gives
// 0, not a negative speed.
double DownloadProgressReadout::CalculateCurrentDownloadSpeed(std::int64_t bytesDownloaded,
                                                              std::int64_t bytesDownloadedLastCheck) {
    return std::clamp(Megabytes(bytesDownloaded - bytesDownloadedLastCheck), 0.0, 9999.0);
}

void AssetBundleManager::WatchLoadingProgress(double nowSeconds) {
    if (!downloading_) return;
    if (!readout_) readout_.emplace(nowSeconds);
    const std::int64_t bytes = content_.DownloadedBytes(*downloading_);
    // A total of zero or less counts as complete, which avoids a division by zero.
    const double progress = downloadTotal_ > 0 ? double(bytes) / double(downloadTotal_) : 1.0;
    ui_.showProgress(readout_->SetProgressAndDownloadedSize(progress, bytes, downloadTotal_, nowSeconds));
    // This has to follow showProgress, whose hook shows the downloading panel that showLoading
    // hides.
    if (progress >= 0.999) ui_.showLoading();
}

AssetBundleManager::AssetBundleManager(ContentService& content, AssetBundleUi ui,
                                       std::function<bool()> clientHasMinVersion)
    : content_(content), ui_(std::move(ui)), clientHasMinVersion_(std::move(clientHasMinVersion)) {}

// An empty version callback counts as not having the minimum version.
void AssetBundleManager::Fail(const std::optional<std::string>& error, bool offerSkip) {
    const ContentFailure failure = ClassifyDownloadError(error, clientHasMinVersion_ && clientHasMinVersion_());
    if (failure.askForAccess && ui_.askForAccess) ui_.askForAccess();
    if (failure.reportReason && ui_.report) ui_.report(*failure.reportReason);  // the splash files one per start
    if (ui_.showError) ui_.showError(failure.type, offerSkip);
}

void AssetBundleManager::Start(bool isMobile) {
    if (ui_.loadFonts) ui_.loadFonts();
    if (!isMobile) {
        initialized_ = true;
        return;
    }
    // The callbacks below keep this number and return once it differs from generation_, so a late
    // answer cannot overwrite the sizes or the waiting state of a newer flow.
    const int generation = ++generation_;
    preloadBytes_ = characterBytes_ = 0;
    waiting_ = Waiting::Nothing;
    content_.UpdateCatalogs([this, generation](std::optional<std::string> error) {
        if (generation != generation_) return;
        if (error) {
            LogHelper::Error("[AssetBundleManager] Failed to check for catalog updates: " + *error);
            if (ui_.downloadPanelError) ui_.downloadPanelError();
            return;
        }
        content_.GetDownloadSize(kPreload, [this, generation](auto bytes, auto sizeError) {
            if (generation != generation_) return;
            if (!bytes) {
                LogHelper::Error("[AssetBundleManager] Failed to get preload download size: " + sizeError.value_or(""));
                Fail(sizeError, false);
                if (ui_.downloadPanelError) ui_.downloadPanelError();
                return;
            }
            preloadBytes_ = *bytes;
            content_.GetDownloadSize(kCharacters, [this, generation](auto charBytes, auto charError) {
                if (generation != generation_) return;
                if (!charBytes) {
                    LogHelper::Error("[AssetBundleManager] Failed to get character content download size: " +
                                     charError.value_or(""));
                    // characterBytes_ is still 0 from Start, so the flow goes on as if there were
                    // no character content; a preload download can still be offered.
                    Fail(charError, false);
                } else {
                    characterBytes_ = *charBytes;
                }
                AfterSizes();
            });
        });
    });
}

void AssetBundleManager::AfterSizes() {
    if (preloadBytes_ < 1) {
        AfterPreload();
        return;
    }
    // Set before the hook runs, so an answer given from inside the hook is already accepted.
    waiting_ = Waiting::PreloadConfirm;
    if (ui_.confirmPreload) ui_.confirmPreload(Megabytes(preloadBytes_));
}

void AssetBundleManager::AfterPreload() {
    if (characterBytes_ < 1) {
        initialized_ = true;
        return;
    }
    waiting_ = Waiting::CharacterConfirm;
    if (ui_.confirmCharacters) ui_.confirmCharacters(Megabytes(characterBytes_));
}

void AssetBundleManager::ConfirmDownload() {
    const int generation = generation_;
    if (waiting_ == Waiting::PreloadConfirm) {
        // Cleared before the download starts, so a second press of the button finds Nothing and
        // starts no second download.
        waiting_ = Waiting::Nothing;
        // Follow must precede Download: if the service answers at once, the callback's reset would
        // otherwise come first and leave the watcher on a finished download.
        Follow(kPreload, preloadBytes_);
        content_.Download(kPreload, [this, generation](std::optional<std::string> error) {
            if (generation != generation_) return;
            downloading_.reset();
            if (error) {
                if (ui_.fallBackToEnglish) ui_.fallBackToEnglish();
                LogHelper::Error("[AssetBundleManager] Failed to update preload content: " + *error);
                Fail(error, false);
                if (ui_.downloadPanelError) ui_.downloadPanelError();
            } else if (ui_.loadFonts) {
                ui_.loadFonts();
            }
            // Reached after success and failure alike, so a failed preload does not keep the
            // character step from being offered.
            AfterPreload();
        });
    } else if (waiting_ == Waiting::CharacterConfirm) {
        waiting_ = Waiting::Nothing;
        Follow(kCharacters, characterBytes_);
        content_.Download(kCharacters, [this, generation](std::optional<std::string> error) {
            if (generation != generation_) return;
            downloading_.reset();
            if (!error) {
                initialized_ = true;
                return;
            }
            LogHelper::Error("[AssetBundleManager] Failed to update additional content: " + *error);
            Fail(error, true);
            if (ui_.downloadPanelError) ui_.downloadPanelError();
        });
    }
}

void AssetBundleManager::Follow(std::string_view label, std::int64_t total) {
    downloading_ = label;  // a label of this class's constants, which outlive it
    downloadTotal_ = total;
    readout_.reset();  // a fresh speed read-out per download
}

// Takes effect just while the character question is open; at other times the call changes nothing.
void AssetBundleManager::SkipCharacterDownload() {
    if (waiting_ != Waiting::CharacterConfirm) return;
    waiting_ = Waiting::Nothing;
    initialized_ = true;
}

}  // namespace scrivora
