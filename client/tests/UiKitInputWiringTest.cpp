// The UI kit of a whole client composed as the executable composes it follows the real
// pointer: its position, the primary button held and released, so the reconnect prompt's
// hold-to-give-up button fills under a held mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "client/tests/ComposedClient.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputEvent.h"
#include "testsupport/TempDir.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {
namespace {

using platform::InputEvent;
using platform::InputEventKind;

TEST(UiKitInputWiringTest, TheKitReadsTheClientsPointerAndPrimaryButton) {
    testsupport::TempDir home;
    unsetenv("SCRIVORA_SERVICES_URL");
    testing::ComposedClient client(home.Path());
    UiKitContext& kit = client.composition->UiKit();
    platform::Input& input = platform::Input::Main();

    input.ApplyFrame({InputEvent{.kind = InputEventKind::MouseMove, .position = {120, 80}},
                      InputEvent{.kind = InputEventKind::MouseDown, .position = {120, 80}}});
    const std::optional<platform::Vector2> pointer = kit.Pointer();
    ASSERT_TRUE(pointer.has_value());
    EXPECT_FLOAT_EQ(pointer->x, 120);
    EXPECT_FLOAT_EQ(pointer->y, 80);
    EXPECT_TRUE(kit.primaryHeld());
    EXPECT_FALSE(kit.primaryUp());

    input.ApplyFrame({InputEvent{.kind = InputEventKind::MouseUp, .position = {120, 80}}});
    EXPECT_FALSE(kit.primaryHeld());
    EXPECT_TRUE(kit.primaryUp());
    input.ApplyFrame({});
    EXPECT_FALSE(kit.primaryUp());
    EXPECT_FALSE(kit.shuttingDown());
}

}  // namespace
}  // namespace scrivora
