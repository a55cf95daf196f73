// The real first scene in the software renderer: the splash with its logo, then the menu
// placeholder it hands over to, each compared with its reference screenshot
// (app/tests/data). SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them
// before committing.
#include <gtest/gtest.h>

#include <set>

#include "app/tests/StartedClient.h"
#include "platform/runtime/Scene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/TextMeasurer.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

platform::RgbaImage Shot(platform::SceneRenderer& renderer, const std::string& name) {
    platform::SoftwareRasterizer screen(480, 270);
    renderer.Render(screen);
    // Text is drawn by FreeType: allow a little drift between versions.
    platform::testing::ExpectMatchesReferenceIn("app/tests/data", screen.Image(), name, 24, 0.01);
    return screen.Image();
}

std::size_t DistinctColours(const platform::RgbaImage& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        colours.insert(std::uint32_t(image.pixels[i]) << 16 | std::uint32_t(image.pixels[i + 1]) << 8 |
                       image.pixels[i + 2]);
    return colours.size();
}

TEST(StartupScreen, TheSplashShowsItsLogoThenTheMenuPlaceholderBecomesActive) {
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
    auto fonts = platform::testing::LoadTestFonts();
    ASSERT_TRUE(fonts);
    platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));
    // The screen's size before the first frame, as a window reports it when it opens, so
    // the canvases scale for it from the start.
    const platform::Vector2 previousSize = platform::ScreenSettings::Main().SizePixels();
    platform::ScreenSettings::Main().SetSizePixels({480, 270});
    {
        StartedClient client(root / "ann");
        platform::SceneRenderer renderer(fonts);
        client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
        client.Frames(8);  // the logo is fully shown
        const auto splash = Shot(renderer, "startup-splash.png");
        EXPECT_GT(DistinctColours(splash), 2u) << "the logo is drawn";
        for (int i = 0; i < 40 && client.Active() != ClientStartup::kMenuScene; ++i) client.Frames(1);
        ASSERT_EQ(client.Active(), ClientStartup::kMenuScene);
        client.Frames(1);
        const auto menu = Shot(renderer, "startup-menu.png");
        EXPECT_GT(DistinctColours(menu), 2u) << "the placeholder's text is drawn";
        EXPECT_NE(splash.pixels, menu.pixels);
    }
    platform::TextMeasurement::Install(nullptr);
    platform::ScreenSettings::Main().SetSizePixels(previousSize);
}

// The stall panels as the timer shows them after 6 s (shown here at once: the menu would
// replace the splash long before), with the report button under its hint.
TEST(StartupScreen, TheStallPanelsShowTheReportButton) {
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
    auto fonts = platform::testing::LoadTestFonts();
    ASSERT_TRUE(fonts);
    platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));
    const platform::Vector2 previousSize = platform::ScreenSettings::Main().SizePixels();
    platform::ScreenSettings::Main().SetSizePixels({480, 270});
    {
        StartedClient client(root / "ann");
        platform::SceneRenderer renderer(fonts);
        client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
        client.Frames(8);
        platform::SceneObject* splash = nullptr;
        for (auto* object : client.runtime.Scenes().ActiveScene()->RootObjects())
            if (object->Name() == "Splash") splash = object;
        ASSERT_TRUE(splash);
        for (const char* name : {"LoadingPanel", "IssueReportText", "IssueReportButton"}) {
            ASSERT_TRUE(splash->FindChild(name)) << name;
            splash->FindChild(name)->SetActive(true);
        }
        client.Frames(1);
        Shot(renderer, "startup-splash-stalled.png");
    }
    platform::TextMeasurement::Install(nullptr);
    platform::ScreenSettings::Main().SetSizePixels(previousSize);
}

}  // namespace
}  // namespace scrivora
