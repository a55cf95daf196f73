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
    std::optional<std::string> catalogError;
    std::int64_t preloadBytes = 0, characterBytes = 0;
    std::optional<std::string> sizeError, preloadError, characterError;
    std::vector<std::string> downloads;

    void UpdateCatalogs(Done done) override { done(catalogError); }
    void GetDownloadSize(std::string_view label, SizeDone done) override {
        if (sizeError) return done(std::nullopt, sizeError);
        done(label == AssetBundleManager::kPreload ? preloadBytes : characterBytes, std::nullopt);
    }
    void Download(std::string_view label, Done done) override {
        downloads.emplace_back(label);
        done(label == AssetBundleManager::kPreload ? preloadError : characterError);
    }
};

struct ContentRig {
    ContentRig() { GlobalVars::SetIsMobile(true); }
    ~ContentRig() { GlobalVars::SetIsMobile(false); }
    AssetBundleManager Make() {
        AssetBundleUi ui;
        ui.confirmPreload = [this](double mb) { shown.push_back(mb); };
        ui.confirmCharacters = [this](double mb) { shown.push_back(mb); };
        ui.showError = [this](ContentErrorType type, bool skip) { errors.emplace_back(type, skip); };
        ui.report = [this](const std::string& reason) { reports.push_back(reason); };
        ui.fallBackToEnglish = [this] { ++english; };
        return AssetBundleManager(content, ui, [this] { return hasMin; });
    }
    testsupport::ScopedLogCapture log;
    ScriptedContent content;
    bool hasMin = true;
    std::vector<double> shown;
    std::vector<std::pair<ContentErrorType, bool>> errors;
    std::vector<std::string> reports;
    int english = 0;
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
    check.ConfirmDownload();
    EXPECT_EQ(rig.english, 1);
    check.ConfirmDownload();
    EXPECT_FALSE(check.Initialized());
    ASSERT_EQ(rig.errors.size(), 2u);
    EXPECT_EQ(rig.errors[1], std::make_pair(ContentErrorType::InternetError, true));
    EXPECT_TRUE(rig.reports.empty()) << "connection failures file no report";
    rig.content.characterError.reset();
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

}  // namespace
}  // namespace scrivora
