// The window backend on a private Xvfb server: opens, draws the placeholder start scene,
// reads the frame back, turns a close request into a runtime quit, and closes cleanly.
// Skipped (with the reason) only where no X server can be started.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include "platform/render/PlaceholderStartScene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/render/tests/screen/XvfbDisplay.h"
#include "platform/ui/ScreenSettings.h"

// Blocks the system's libraries keep until the process ends, not ours to free: SDL's
// D-Bus connection (libdbus frees it only in dbus_shutdown(), which SDL 2.26 never calls)
// and the GL driver's, which SDL loads even for its software renderer to probe visuals.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libGL.so\nleak:libGLdispatch.so\n"
           "leak:libLLVM\n";
}

namespace scrivora::platform {
namespace {

// Keeps the GL driver mapped after SDL unloads it, so its leftover blocks carry its name
// (and match the suppressions above) instead of an unknown module.
void PinGlDriver() {
    for (const char* library : {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

void RenderOneFrame(bool preferGpu) {
    PinGlDriver();
    testing::XvfbDisplay display;
    std::string why;
    if (!display.Start(why)) GTEST_SKIP() << "no X server: " << why;

    auto fonts = testing::LoadTestFonts();
    ASSERT_TRUE(fonts);
    testing::RenderTestScene scene;
    WindowConfig config;
    config.widthPixels = 320;
    config.heightPixels = 180;
    config.preferGpu = preferGpu;
    config.vsync = false;
    auto window = SdlWindow::Open(config, &why);
    ASSERT_TRUE(window) << why;
    if (!preferGpu) {
        EXPECT_FALSE(window->IsAccelerated());
    }
    // A GL driver that draws on the CPU is not called accelerated.
    if (SdlWindow::IsSoftwareGlRenderer(window->GlRendererName())) {
        EXPECT_FALSE(window->IsAccelerated());
    }
    EXPECT_EQ(ScreenSettings::Main().Width(), window->Backend().Width());

    RegisterPlaceholderStartScene(scene.runtime);
    ASSERT_NE(scene.runtime.Scenes().LoadScene(kPlaceholderSceneName), nullptr);
    scene.Frame();
    SceneRenderer renderer(fonts);
    EXPECT_TRUE(window->PumpEvents(&scene.runtime));
    renderer.Render(window->Backend());
    EXPECT_GT(renderer.LastFrameStats().drawCalls, 3u);
    const RgbaImage frame = window->Backend().ReadPixels();
    ASSERT_EQ(frame.width, 320u);
    // The corner shows the camera's paper background (0.96, 0.94, 0.89).
    const std::uint8_t* corner = frame.Pixel(2, 2);
    EXPECT_NEAR(corner[0], 245, 2);
    EXPECT_NEAR(corner[1], 240, 2);
    EXPECT_NEAR(corner[2], 227, 2);
    // Close to the software backend's frame of the same scene.
    testing::ExpectMatchesReference(frame, "placeholder-start.png", 48, 0.05);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents(&scene.runtime));
    EXPECT_TRUE(scene.runtime.QuitAccepted());
    window.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(SdlWindow, GpuPreferredRendererDrawsAFrameAndCloses) { RenderOneFrame(true); }

TEST(SdlWindow, CpuGlDriversAreToldFromGpuOnes) {
    EXPECT_TRUE(SdlWindow::IsSoftwareGlRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(SdlWindow::IsSoftwareGlRenderer("softpipe"));
    EXPECT_FALSE(SdlWindow::IsSoftwareGlRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(SdlWindow::IsSoftwareGlRenderer("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
    EXPECT_FALSE(SdlWindow::IsSoftwareGlRenderer(""));
}
TEST(SdlWindow, SoftwareRendererDrawsAFrameAndCloses) { RenderOneFrame(false); }

}  // namespace
}  // namespace scrivora::platform
