// The content check in the phone start-up (IsMobile forced) over the local content
// stand-in: it waits for the splash's fades and the version gate, asks for the language
// on a first run, shows the download's size, follows the download with its size and
// speed, and lets the splash go on to the menu once done. Time is stepped.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/ClientStartup.h"
#include "app/startup/LocalContentService.h"
#include "app/tests/StartedClient.h"
#include "core/GlobalVars.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// Looks each name up in the object found for the name before it. A name that is not found leaves
// null, which the next round or the final return hands on, so callers get null instead of a crash.
// An empty path gives back `from` itself.
platform::SceneObject* FindUnder(platform::SceneObject* from, const std::vector<std::string>& path) {
    for (const std::string& name : path) {
        if (!from) return nullptr;
        from = from->FindChild(name);
    }
    return from;
}

// Must be declared before the StartedClient that uses its Config(): the configuration holds a
// pointer to `content` and lambdas that capture `this`. Locals are destroyed in reverse order, so
// the client then goes first.
struct PhoneContentStartup {
    PhoneContentStartup() {
        // The flag is global to the process, so the destructor sets it back to false for the tests
        // that follow.
        GlobalVars::SetIsMobile(true);
        // The members, `content` among them, are already built when this body runs, so the service
        // is given its source folder before that folder exists.
        std::filesystem::create_directories(folder / "content" / "Preload");
        // 2 * 1024 * 1024 bytes is what the confirm panel later shows as "2.00 MB". The stream is
        // a temporary, so the file is closed and complete at the end of the statement.
        std::ofstream(folder / "content" / "Preload" / "fonts.bin", std::ios::binary)
            << std::string(2 * 1024 * 1024, 'x');
    }
    ~PhoneContentStartup() { GlobalVars::SetIsMobile(false); }
    ClientStartupConfig Config() {
        ClientStartupConfig config;
        config.version.lobbyAddressCount = 1;
        // Answers inside the call itself, so no frame has to pass for the version reply.
        config.version.getVersion = [](std::string_view, VersionCheckServices::VersionCallback done) {
            done(std::optional<std::string>("2.1022"));
        };
        config.content = &content;
        // The service moves only when this is called, which ties the download's progress to the
        // client's frames.
        config.contentFrame = [this] { content.Advance(); };
        // Records that the question was asked and answers at once, so the start-up goes on without
        // a picker on the screen.
        config.chooseLanguage = [this](std::function<void()> done) {
            steps.push_back("language");
            done();
        };
        return config;
    }
    // Loads the splash scene; its root object, or null.
    platform::SceneObject* LoadSplash(StartedClient& client) {
        client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
        for (auto* object : client.runtime.Scenes().ActiveScene()->RootObjects())
            if (object->Name() == "Splash") return object;
        return nullptr;
    }
    // The check's log lines, with the picker's call after the line that asks for it.
    std::vector<std::string> Steps() {
        // The recorded picker calls carry no time of their own. They are therefore placed directly
        // after the log line that mentions the UI language, and a second such line would insert
        // them again.
        std::vector<std::string> all;
        for (const auto& [level, line] : log.Lines()) {
            // rfind with position 0 can match only at the start of the line, so a line that merely
            // mentions the tag further on is left out.
            if (line.rfind("[AssetBundleManager]", 0) != 0) continue;
            all.push_back(line);
            if (line.find("UI language") != std::string::npos) all.insert(all.end(), steps.begin(), steps.end());
        }
        return all;
    }

    testsupport::ScopedLogCapture log;
    testsupport::TempDir folder;
    // `folder` has to stay declared above this member, since both paths are built from it. The
    // last argument is the half megabyte by which the progress text grows in each frame: 0.5, then
    // 1.0 of 2.0 MB.
    LocalContentService content{folder / "content", folder / "cache", 512 * 1024};
    std::vector<std::string> steps;
};

TEST(ContentStartup, APhoneStartWaitsAsksDownloadsAndThenGoesOnToTheMenu) {
    PhoneContentStartup rig;
    StartedClient client(rig.folder / "ann", rig.Config());
    platform::SceneObject* splash = rig.LoadSplash(client);
    ASSERT_NE(splash, nullptr);
    platform::SceneObject* confirm = FindUnder(splash, {"DownloadConfirmPanel"});
    ASSERT_NE(confirm, nullptr);
    // Ten frames make one second, so a frame of this client is 0.1 s.
    client.Frames(10);  // 1 s: the logo's fades still run
    EXPECT_FALSE(confirm->ActiveSelf());
    EXPECT_TRUE(rig.steps.empty()) << "no language question during the fades";
    // Stops at the first frame that shows the panel. The limit of 100 frames, 10 s of stepped
    // time, turns a panel that never comes into a failed assertion instead of an endless loop.
    for (int i = 0; i < 100 && !confirm->ActiveSelf(); ++i) client.Frames(1);
    ASSERT_TRUE(confirm->ActiveSelf());
    EXPECT_EQ(FindUnder(confirm, {"DescriptionText"})->GetComponent<platform::Label>()->Text(),
              "The game needs to download 2.00 MB of data.");
    EXPECT_FALSE(FindUnder(confirm, {"SkipButton"})->ActiveSelf()) << "the preload cannot be skipped";
    // Compares the whole list, so an extra, missing or reordered step fails as well. The content
    // is checked only after the language question was answered.
    EXPECT_EQ(rig.Steps(),
              (std::vector<std::string>{"[AssetBundleManager] Waiting for the splash and the version check",
                                        "[AssetBundleManager] Asking for the UI language", "language",
                                        "[AssetBundleManager] Checking the content"}));

    FindUnder(confirm, {"ConfirmButton"})->GetComponent<platform::Button>()->Press();
    platform::SceneObject* downloading = FindUnder(splash, {"DownloadingPanel"});
    // The press alone is not enough to look at: one frame has to run before the panels have
    // changed over and the first half megabyte is counted.
    client.Frames(1);
    ASSERT_TRUE(downloading->ActiveSelf());
    EXPECT_FALSE(confirm->ActiveSelf());
    EXPECT_EQ(FindUnder(downloading, {"ProgressText"})->GetComponent<platform::Label>()->Text(), "0.5/2.0 MB");
    client.Frames(1);
    EXPECT_EQ(FindUnder(downloading, {"ProgressText"})->GetComponent<platform::Label>()->Text(), "1.0/2.0 MB");
    // Leaves the loop as soon as another scene is active, and gives up after 200 frames so that a
    // stuck download fails at the next check.
    for (int i = 0; i < 200 && client.Active() == ClientStartup::SplashSceneName(); ++i) client.Frames(1);
    EXPECT_EQ(client.Active(), std::string(ClientStartup::kMenuScene) + GlobalVars::MobilePostfixIfMobilePlatform())
        << "the splash goes on once the content is there";
    // The level is tested line by line so that the text of an offending line appears in the
    // failure message.
    for (const auto& [level, line] : rig.log.Lines()) EXPECT_NE(level, LogLevel::Error) << line;
}

TEST(ContentStartup, AFailedDownloadLeavesTheDownloadingPanelUpInTheErrorColour) {
    PhoneContentStartup rig;
    StartedClient client(rig.folder / "ann", rig.Config());
    platform::SceneObject* splash = rig.LoadSplash(client);
    ASSERT_NE(splash, nullptr);
    platform::SceneObject* confirm = FindUnder(splash, {"DownloadConfirmPanel"});
    // 110 frames are the 10 and the 100 that the test above allows in two parts; here the fades
    // themselves are of no interest.
    for (int i = 0; i < 110 && !confirm->ActiveSelf(); ++i) client.Frames(1);
    ASSERT_TRUE(confirm->ActiveSelf());
    // A file where the download's record goes: the stand-in reports "Failed to receive data".
    std::ofstream(rig.folder / "cache") << "in the way";
    FindUnder(confirm, {"ConfirmButton"})->GetComponent<platform::Button>()->Press();
    platform::SceneObject* downloading = FindUnder(splash, {"DownloadingPanel"});
    const platform::Label* size = FindUnder(downloading, {"ProgressText"})->GetComponent<platform::Label>();
    // Taken after the press but before another frame runs, so it is the colour from before the
    // failure and can serve as the reference below.
    const platform::Color normal = size->color;
    // The failure needs some frames to reach the label, so this waits for the first change of
    // colour, ten frames at most.
    for (int i = 0; i < 10 && size->color == normal; ++i) client.Frames(1);
    EXPECT_NE(size->color, normal) << "the failed download's texts turn to the error colour";
    EXPECT_TRUE(downloading->ActiveSelf()) << "the downloading panel stays up in its error state";
    EXPECT_FALSE(confirm->ActiveSelf());
    // The error panel is looked for one frame after the colour has turned, not in the same frame.
    client.Frames(1);
    EXPECT_TRUE(FindUnder(splash, {"ErrorMessagePanel"})->ActiveSelf()) << "the error panel offers the way on";
}

}  // namespace
}  // namespace scrivora
