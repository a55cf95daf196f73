// Tests the platform choice at login and what each platform opens, with a recording URL opener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PlatformIntegration.h"
#include "core/UrlOpener.h"
#include "core/ZoIO.h"
#include "platform/runtime/FileHelper.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/core/SharedInterfaceFakes.h"

namespace scrivora {
namespace {

// Stands in for the system browser: records what would have been opened.
class RecordingOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        // Reports success as well, so callers carry on as if the page had opened.
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class PlatformIntegrationTest : public ::testing::Test {
protected:
    testsupport::ScopedLogCapture log;
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    // Looks for the text anywhere in a line, so prefixes such as time and level do not matter. It
    // searches all lines captured so far in the test, so an earlier message also counts.
    bool Logged(std::string_view text) const {
        for (const auto& line : log.recorder->lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PlatformIntegrationTest, InitChoosesOncePerRunByStore) {
    PlatformIntegration integration;
    integration.Init(std::nullopt, opener);
    EXPECT_EQ(integration.Current(), nullptr);
    EXPECT_TRUE(Logged("Unable to initialise PlatformIntegration when PlatformData is NULL!"));
    // A number that names no store also leaves the choice open. Neither failed call uses up the
    // one choice: the Browser call below still takes effect.
    integration.Init(static_cast<StorePlatform>(9), opener);
    EXPECT_EQ(integration.Current(), nullptr);

    integration.Init(StorePlatform::Browser, opener);
    PlatformObject* first = integration.Current();
    ASSERT_NE(dynamic_cast<BrowserIntegration*>(first), nullptr);
    integration.Init(StorePlatform::Steam, opener);
    // The second successful choice is ignored and the same object stays in place.
    EXPECT_EQ(integration.Current(), first);
    first->InviteToRoom("ABCD");
    EXPECT_TRUE(Logged("Unable to use invite feature when logged in via Browser!"));

    // Clears the choice so that the same instance can choose again.
    integration.ResetForTesting();
    integration.Init(StorePlatform::GooglePlay, opener);
    EXPECT_NE(dynamic_cast<EmptyIntegration*>(integration.Current()), nullptr);
}

TEST_F(PlatformIntegrationTest, ProfileAddressIsTheIntegrationsOwn) {
    // Set before and after the choice; another integration keeps the default address.
    PlatformIntegration mirrored, other;
    // The id is appended directly to this address, hence the slash at its end.
    mirrored.SetConfig({"https://mirror.example/p/"});
    mirrored.Init(StorePlatform::Steam, opener);
    other.Init(StorePlatform::Steam, opener);
    mirrored.Current()->ShowProfile(StorePlatform::Steam, "1");
    other.Current()->ShowProfile(StorePlatform::Steam, "2");
    // A change after Init reaches the integration already chosen, so the next profile opens at the
    // new address.
    mirrored.SetConfig({"https://late.example/"});
    mirrored.Current()->ShowProfile(StorePlatform::Steam, "3");
    // Both integrations share one opener, so its list shows the calls in the order they were made.
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{"https://mirror.example/p/1", "https://steamcommunity.com/profiles/2",
                                        "https://late.example/3"}));
}

TEST_F(PlatformIntegrationTest, ProfilesOpenOnlyForStorePlayersWithTheIdEncoded) {
    EmptyIntegration platform(opener);
    platform.ShowProfile(StorePlatform::Steam, "76561198000000000");
    // Characters with a meaning in an address are percent-encoded and dots are kept, so the whole
    // id stays one path segment. Browser players get the same profile address as Steam players.
    platform.ShowProfile(StorePlatform::Browser, "a/../b?x=1&y");
    platform.ShowProfile(StorePlatform::IOS, "1");
    platform.ShowProfile(StorePlatform::GooglePlay, "1");
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://steamcommunity.com/profiles/76561198000000000",
                                                        "https://steamcommunity.com/profiles/a%2F..%2Fb%3Fx%3D1%26y"}));
    EXPECT_TRUE(Logged("Unable to open user profile: Unsupported platform (IOS)"));
    EXPECT_TRUE(Logged("Unable to open user profile: Unsupported platform (GooglePlay)"));
}

TEST_F(PlatformIntegrationTest, OnlyWebAddressesReachTheSystem) {
    // Refused for a scheme other than http or https, for having no host or scheme at all, or for a
    // space or line break inside the address.
    const std::vector<std::string> refused{
        "file:///etc/passwd", "javascript:alert(1)", "ftp://x", "https://", "", "https://a b", "--help",
        "http://x\n--y"};
    for (const auto& url : refused) UrlOpener::OpenUrl(*opener, url);
    EXPECT_TRUE(opener->opened.empty());
    // The scheme is matched without regard to case, and plain http with a port passes too.
    UrlOpener::OpenUrl(*opener, "HTTPS://scrivora.example/help");
    UrlOpener::OpenUrl(*opener, "http://127.0.0.1:8080/");
    EXPECT_EQ(opener->opened.size(), 2u);
}

TEST_F(PlatformIntegrationTest, InvitesAreRoutedByScene) {
    // The services read these flags by reference, so the test moves the player between scenes by
    // changing them.
    bool joining = false, menu = false, lobby = false;
    std::vector<std::string> joined, infos;
    PlatformIntegration integration;
    integration.SetInviteServices({[&] { return joining; }, [&] { return menu; }, [&] { return lobby; },
                                   [&](const std::string& code) { joined.push_back(code); },
                                   [&](std::string_view key) { infos.emplace_back(key); }});
    // All three flags are false. Being neither in the menu nor in the lobby counts as being in a
    // match, so the invite is dropped with a log line.
    integration.HandleInvite("IN-MATCH");
    EXPECT_TRUE(Logged("We're swallowing an invite since the player is in a game!"));
    lobby = true;
    integration.HandleInvite("IN-LOBBY");
    // In the lobby the player gets a message, passed as a text key, and nothing is joined.
    EXPECT_EQ(infos, (std::vector<std::string>{"UILeaveLobbyFirst"}));
    lobby = false;
    menu = true;
    integration.HandleInvite("MENU");
    EXPECT_EQ(joined, (std::vector<std::string>{"MENU"}));
    // The menu flag is still true, so this shows that a running join attempt is checked first: the
    // second invite is dropped and the list keeps its one code.
    joining = true;
    integration.HandleInvite("AGAIN");
    EXPECT_EQ(joined.size(), 1u);
    EXPECT_TRUE(Logged("We're swallowing an invite since the player is already trying to connect to a room!"));
}

TEST_F(PlatformIntegrationTest, LinkButtonsOpenAndTrackOnlyWhenAsked) {
    int clicks = 0;
    std::vector<std::string> events;
    testsupport::RecordingDesignEvents design(events);
    LinkServices links;
    // The button and the services hold plain pointers to each other's parts, so the services and
    // the event recorder must outlive the button's calls.
    links.playButtonClick = [&] { ++clicks; };
    links.openUrl = [this](const std::string& url) { return UrlOpener::OpenUrl(*opener, url); };
    links.design = &design;
    LinkOpener button;
    button.link = "https://scrivora.example/discord";
    button.OpenLink();  // no services: nothing, and said so
    EXPECT_TRUE(Logged("Unable to open link: the button has no link services"));
    button.services = &links;
    button.link.clear();
    button.OpenLink();  // no link: not even the click sound
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(opener->opened.empty());
    button.link = "https://scrivora.example/discord";
    button.analyticsName = "Discord";
    button.OpenLink();
    EXPECT_EQ(clicks, 1);
    // The name alone sends nothing; tracking has to be switched on. The link opened all the same.
    EXPECT_TRUE(events.empty());
    button.trackAnalytics = true;
    button.OpenLink();
    EXPECT_EQ(events, (std::vector<std::string>{"LinkClick:Discord"}));
    // A name of blanks only sends no event even with tracking on, while the link still opens.
    button.analyticsName = "  ";
    button.OpenLink();
    EXPECT_EQ(events.size(), 1u);
    // Only the three calls that had both services and a link opened anything.
    EXPECT_EQ(opener->opened.size(), 3u);
}

TEST_F(PlatformIntegrationTest, ScreenshotsGoToTheScreenshotFolder) {
    testsupport::TempDir data;
    ZoIO files(data.Path());
    // A fixed time makes the file name below predictable. The override is static and thus shared
    // by the whole process, so the test clears it at the end.
    ZoIO::SetLocalTimeStampForTesting([] { return std::string("20260102_030405"); });
    bool testClient = true;
    ZoScreenshot screenshots;
    // The services are the test-client check, the screen capture and the file layout. Here only
    // the layout is given.
    screenshots.SetServices({{}, {}, &files});
    EXPECT_FALSE(screenshots.Screenshot().has_value());  // no capture
    EXPECT_TRUE(Logged("Unable to take a screenshot: no screen to capture"));
    screenshots.SetServices({[&] { return testClient; }, [] { return platform::RgbaImage(4, 2); }, &files});
    // Capture and layout are both present now, but a test client takes no screenshots.
    EXPECT_FALSE(screenshots.Screenshot().has_value());
    testClient = false;
    const auto path = screenshots.Screenshot();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, (data.Path() / "Scrivora" / "screenshots" / "Scrivora20260102_030405.png").string());
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(platform::FileHelper::ReadBytes(*path, bytes).Ok());
    // Decoding the written file shows that it is a real PNG of the captured 4 by 2 image, not just
    // a file of the right name.
    auto decoded = platform::DecodePng(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 4u);
    // Without a file layout only a given path can be written.
    screenshots.SetServices({[] { return false; }, [] { return platform::RgbaImage(4, 2); }});
    EXPECT_FALSE(screenshots.Screenshot().has_value());
    ZoIO::SetLocalTimeStampForTesting({});
}

}  // namespace
}  // namespace scrivora
