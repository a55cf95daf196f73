// The Chain match scene of a whole client composed by the real root: with the phone layout
// forced it carries the slider menu, whose players button registers at once; on the
// desktop the menu button instead.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/tests/ComposedClient.h"
#include "core/GlobalVars.h"
#include "platform/runtime/Scene.h"
#include "testsupport/TempDir.h"
#include "ui/forms/sliders/SliderMenuButton.h"

namespace scrivora {
namespace {

struct MatchLayoutForced {
    explicit MatchLayoutForced(bool phone) { GlobalVars::SetIsMobile(phone); }
    ~MatchLayoutForced() { GlobalVars::SetIsMobile(false); }
};

TEST(PhoneMatchComposition, ThePhoneChainSceneCarriesTheSliderMenu) {
    unsetenv("SCRIVORA_SERVICES_URL");
    for (const bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        testsupport::TempDir home;
        const MatchLayoutForced layout(phone);
        testing::ComposedClient client(home.Path());
        platform::Runtime& runtime = client.root->Runtime();
        runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN());
        runtime.RunFrame();
        platform::SceneObject* menu = nullptr;
        platform::SceneObject* button = nullptr;
        for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects()) {
            if (!menu) menu = testing::FindNamed(*root, "SliderMenu");
            if (!button) button = testing::FindNamed(*root, "MatchMenuButton");
        }
        EXPECT_EQ(menu != nullptr, phone);
        EXPECT_EQ(button != nullptr, !phone);
        if (menu != nullptr) {
            EXPECT_NE(menu->GetComponent<SliderMenuButton>(), nullptr);
            EXPECT_NE(menu->GetComponent<SliderMenuPlayersButton>(), nullptr);
        }
    }
}

}  // namespace
}  // namespace scrivora
