// The phone content check against a scripted content service (it stands for the
// platform's content catalogue and loader, which Linux has not): nothing to download,
// confirm and skip, the sizes shown, and how failures are classified and reported.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/AssetBundleManager.h"
#include "core/GlobalVars.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// Stands in for the content service: answers at once from its settings.
struct ScriptedContent final : ContentService {
    // An empty error means success, here and in the other error fields.
    std::optional<std::string> catalogError;
    std::int64_t preloadBytes = 0, characterBytes = 0;
    std::optional<std::string> sizeError, preloadError, characterError;
    std::vector<std::string> downloads;

    void UpdateCatalogs(Done done) override { done(catalogError); }
    void GetDownloadSize(std::string_view label, SizeDone done) override {
        // A size error wins over the byte counts and applies to both labels. Either way the
        // callback runs exactly once, inside the call, so a check can run through several stages
        // before Start returns.
        if (sizeError) return done(std::nullopt, sizeError);
        done(label == AssetBundleManager::kPreload ? preloadBytes : characterBytes, std::nullopt);
    }
    void Download(std::string_view label, Done done) override {
        // The label is recorded before the hold is considered, so the list shows downloads that
        // were started, not those that finished.
        downloads.emplace_back(label);
        if (holdDownloads) {
            held.push_back(std::move(done));
            return;
        }
        done(label == AssetBundleManager::kPreload ? preloadError : characterError);
    }
    std::int64_t DownloadedBytes(std::string_view) const override { return downloaded; }

    bool holdDownloads = false;  // keep the completions until the test runs them
    std::vector<Done> held;
    std::int64_t downloaded = 0;
};

struct ContentRig {
    // The mobile flag is global to the process. The destructor sets it back to false so that later
    // tests do not run as a phone.
    ContentRig() { GlobalVars::SetIsMobile(true); }
    ~ContentRig() { GlobalVars::SetIsMobile(false); }
    // The callbacks and the content service refer to this rig, so it must outlive the manager it
    // makes. The tests ensure that by declaring the rig first.
    AssetBundleManager Make() {
        AssetBundleUi ui;
        // Both confirm dialogs write to one list, so its order shows which question came first.
        ui.confirmPreload = [this](double mb) { shown.push_back(mb); };
        ui.confirmCharacters = [this](double mb) { shown.push_back(mb); };
        ui.showError = [this](ContentErrorType type, bool skip) { errors.emplace_back(type, skip); };
        ui.report = [this](const std::string& reason) { reports.push_back(reason); };
        ui.fallBackToEnglish = [this] { ++english; };
        ui.showProgress = [this](const DownloadProgressReadout::Shown& s) { progress.push_back(s); };
        ui.showLoading = [this] { ++loading; };
        // The value is read when the manager asks and not when it is built, so a test can change
        // it in between.
        return AssetBundleManager(content, ui, [this] { return hasMin; });
    }
    testsupport::ScopedLogCapture log;
    ScriptedContent content;
    bool hasMin = true;
    std::vector<double> shown;
    std::vector<std::pair<ContentErrorType, bool>> errors;
    std::vector<std::string> reports;
    int english = 0;
    std::vector<DownloadProgressReadout::Shown> progress;
    int loading = 0;
};

TEST(ContentCheck, NothingToDownloadInitialisesRightAfterTheSizes) {
    ContentRig rig;
    auto check = rig.Make();
    check.Start(GlobalVars::IsMobile());
    EXPECT_TRUE(check.Initialized());
    EXPECT_TRUE(rig.shown.empty());
}

TEST(ContentCheck, ConfirmsShowTheSizeAndSkipEndsWithoutTheCharacters) {
    ContentRig rig;
    rig.content.preloadBytes = 5242880;
    rig.content.characterBytes = 1048576;
    auto check = rig.Make();
    check.Start(true);
    ASSERT_EQ(rig.shown, std::vector<double>{5.0});
    EXPECT_FALSE(check.Initialized());
    // 5242880 / 1048576 gives the 5.0 shown first. Confirming downloads the preload part at once
    // and leads straight to the question about the characters, 1.0. Skipping then completes the
    // check, with Preload as the only download started.
    check.ConfirmDownload();
    EXPECT_EQ(rig.shown, (std::vector<double>{5.0, 1.0}));
    check.SkipCharacterDownload();
    EXPECT_TRUE(check.Initialized());
    EXPECT_EQ(rig.content.downloads, std::vector<std::string>{"Preload"});
}

TEST(ContentCheck, AFailedPreloadFallsBackToEnglishAndAFailedCharacterDownloadOffersSkip) {
    ContentRig rig;
    rig.content.preloadBytes = rig.content.characterBytes = 10;
    rig.content.preloadError = "Request timeout";
    rig.content.characterError = "Request timeout";
    auto check = rig.Make();
    check.Start(true);
    // The failed preload is recorded as an error and switches to English, but the check still goes
    // on to the characters. The second confirm then fails as well and gives the second error, this
    // time with a skip on offer.
    check.ConfirmDownload();
    EXPECT_EQ(rig.english, 1);
    check.ConfirmDownload();
    EXPECT_FALSE(check.Initialized());
    ASSERT_EQ(rig.errors.size(), 2u);
    EXPECT_EQ(rig.errors[1], std::make_pair(ContentErrorType::InternetError, true));
    EXPECT_TRUE(rig.reports.empty()) << "connection failures file no report";
    rig.content.characterError.reset();
    // Only the character error was cleared, so after the retry the preload fails again and the
    // characters succeed. The check completes anyway: a failed preload does not block it.
    check.Retry();
    check.ConfirmDownload();
    check.ConfirmDownload();
    EXPECT_TRUE(check.Initialized());
}

TEST(ContentCheck, FailureClassification) {
    testsupport::ScopedLogCapture log;
    struct Case {
        std::optional<std::string> text;
        bool hasMin;
        ContentErrorType type;
        std::optional<std::string> report;
    };
    // A report is filed only for failures of type Unknown that carry a text; a missing text is
    // Unknown without a report. The two APK rows have the same text and differ only in hasMin:
    // false blames the device's package and files nothing, true files a report.
    const std::vector<Case> cases{
        {"Cannot resolve destination host", true, ContentErrorType::Unknown, "Asset Bundle Download Error: Backend"},
        {"cannot connect to destination host", true, ContentErrorType::InternetError, std::nullopt},
        {"APK Expansion file is not valid", false, ContentErrorType::ApkError, std::nullopt},
        {"APK Expansion file is not valid", true, ContentErrorType::Unknown,
         "Asset Bundle Download Error: Error Within APK"},
        {"Unable to read data", true, ContentErrorType::AccessDeniedError, std::nullopt},
        {"HTTP/1.1 404 Not Found", true, ContentErrorType::Unknown, "Asset Bundle Download Error: Backend"},
        {"something else", true, ContentErrorType::Unknown, "Asset Bundle Download Error: Unknown"},
        {std::nullopt, true, ContentErrorType::Unknown, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        const ContentFailure failure = ClassifyDownloadError(c.text, c.hasMin);
        EXPECT_EQ(failure.type, c.type);
        EXPECT_EQ(failure.reportReason, c.report);
    }
}

// Sizes labelled MB are counted in units of 1024 * 1024 bytes.
constexpr std::int64_t kMiB = 1024 * 1024;

// The bar, the size text and the speed, which changes at most once a second.
TEST(ContentCheck, DownloadReadoutShowsSizesAndASpeedOncePerSecond) {
    // The speed is the growth since the last speed shown, not divided by the exact time. At 1.2 s
    // that is 1.5 - 0 = 1.50. At 1.5 s only 0.3 s have passed, so none is given and the base
    // stays. At 2.5 s it is 2.0 - 1.5 = 0.50; a base moved at 1.5 s would give 0.20. A bar at
    // 0.9995 is shown as full.
    DownloadProgressReadout readout(0.0);
    const struct {
        double now, progress;
        std::int64_t bytes;
        double barShown;
        const char* size;
        std::optional<std::string> speed;
    } steps[] = {
        {0.5, 0.25, kMiB * 3 / 4, 0.25, "0.8/3.0 MB", std::nullopt},
        {1.2, 0.5, kMiB * 3 / 2, 0.5, "1.5/3.0 MB", "1.50 MB/s"},
        {1.5, 0.6, kMiB * 18 / 10, 0.6, "1.8/3.0 MB", std::nullopt},
        {2.5, 0.9995, kMiB * 2, 1.0, "2.0/3.0 MB", "0.50 MB/s"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.now);
        const auto shown = readout.SetProgressAndDownloadedSize(step.progress, step.bytes, 3 * kMiB, step.now);
        EXPECT_DOUBLE_EQ(shown.progress, step.barShown);
        EXPECT_EQ(shown.size, step.size);
        EXPECT_EQ(shown.speed, step.speed);
    }
    // The current byte count comes first and the earlier one second. A count that fell by 1 MiB
    // gives 0 instead of -1, and 20000 MiB is capped at 9999.
    EXPECT_EQ(DownloadProgressReadout::CalculateCurrentDownloadSpeed(0, kMiB), 0.0) << "never below 0";
    EXPECT_EQ(DownloadProgressReadout::CalculateCurrentDownloadSpeed(20000 * kMiB, 0), 9999.0);
}

// The watcher follows the running download only, and hands over to the loading panel at
// the end.
TEST(ContentCheck, TheWatcherFollowsTheRunningDownload) {
    ContentRig rig;
    rig.content.preloadBytes = 2 * kMiB;
    // Completions are held back so that the download stays running while the test moves the byte
    // count by hand.
    rig.content.holdDownloads = true;
    auto check = rig.Make();
    check.Start(true);
    check.WatchLoadingProgress(0.1);
    EXPECT_TRUE(rig.progress.empty()) << "nothing downloads before the player confirms";
    check.ConfirmDownload();
    rig.content.downloaded = kMiB;
    check.WatchLoadingProgress(0.2);
    ASSERT_EQ(rig.progress.size(), 1u);
    EXPECT_DOUBLE_EQ(rig.progress[0].progress, 0.5);
    EXPECT_EQ(rig.progress[0].size, "1.0/2.0 MB");
    EXPECT_EQ(rig.loading, 0);
    // All 2 MiB have arrived but the completion is still held. The loading panel is therefore
    // opened by the byte count and does not wait for the download's callback.
    rig.content.downloaded = 2 * kMiB;
    check.WatchLoadingProgress(0.3);
    EXPECT_EQ(rig.loading, 1);
    ASSERT_EQ(rig.content.held.size(), 1u);
    // Running the held completion ends the preload. The characters have size 0, so no second
    // question follows and the check is complete at once.
    rig.content.held[0](std::nullopt);
    check.WatchLoadingProgress(0.4);
    EXPECT_EQ(rig.progress.size(), 2u) << "the finished download is no longer watched";
    EXPECT_TRUE(check.Initialized());
}

}  // namespace
}  // namespace scrivora
