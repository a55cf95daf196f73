// The developer's disconnect panel on a screen canvas, drawn by the software renderer
// against a committed reference, and pressed through scripted input: the network then
// looks dead and both buttons wait for it to come back.
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/client/NetworkAccessChecker.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "net/reconnect/ReconnectionSequence.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/ui/ScreenRig.h"
#include "ui/reconnect/ForceSocketDisconnect.h"

namespace scrivora {
namespace {

// Used both for the screen size and for the rendered picture, so the canvas is laid out at the
// size it is compared at.
constexpr int kPanelWidth = 640, kPanelHeight = 360;

// The picture is taken before the click, because the press disables both buttons and the reference
// shows the panel before any press.
TEST(ForceSocketDisconnectScreenTest, ThePanelInTheCornerDisconnectsWhenPressed) {
    // Set before the canvas is made, so that the canvas starts out with this screen size.
    platform::ScreenSettings::Main().SetSizePixels({kPanelWidth, kPanelHeight});
    testsupport::SteppedRuntime stepped;
    platform::Input input;
    platform::ScriptedInputSource script;
    platform::SceneObject& canvas =
        testsupport::MakeRigScreen(stepped.runtime, "Canvas", {0.35f, 0.45f, 0.5f, 1}, input, script);
    platform::MemoryKeyValueStore store;
    SkiffRelayServerHandler relays{store};
    auto* checker =
        platform::SceneObject::Create(stepped.runtime, "checker")->AddComponent<NetworkAccessChecker>(nullptr, relays);
    ReconnectionServices services;
    Reconnection reconnection{stepped.runtime, services};
    std::vector<DCReason> left;
    ForceSocketDisconnectHooks hooks;
    hooks.checker = checker;
    hooks.reconnection = &reconnection;
    hooks.leaveRelayMatch = [&left](DCReason reason) { left.push_back(reason); };
    ForceSocketDisconnect* panel = BuildForceSocketDisconnect(canvas, hooks, true);
    // Lets the new panel go through one frame before it is drawn and before its corners are read
    // for the click.
    stepped.Frame();
    testsupport::ExpectScreenIn("ui/reconnect/tests/data", testsupport::RenderScreen(kPanelWidth, kPanelHeight),
                                "debug-disconnect-panel.png");

    // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre. Taking it
    // from the laid-out button keeps the click on target if the panel moves.
    const auto corners = platform::RectTransform::Of(panel->ButtonDcNow->Object()).WorldCorners();
    script.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}).NextFrame();
    while (script.FramesLeft() > 0) stepped.Frame();
    // The vector comparison checks the count too: one click must leave the match exactly once.
    EXPECT_EQ(left, std::vector<DCReason>{DCReason::NoConnection});
    EXPECT_TRUE(checker->PingsDisabledTemporarily());
    EXPECT_FALSE(panel->ButtonDcNow->Interactable());
    EXPECT_FALSE(panel->ButtonDcDelayed->Interactable());
}

}  // namespace
}  // namespace scrivora
