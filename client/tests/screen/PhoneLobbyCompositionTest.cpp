// The lobby scene of a whole client composed by the real root with the phone layout
// forced: the scene is built with the phone's own classes (player list and slots,
// controller, chat, name), and with the phone layout off with the desktop ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "client/tests/ComposedClient.h"
#include "core/GlobalVars.h"
#include "lobby/screen/LobbyChat_M.h"
#include "lobby/screen/LobbyName_M.h"
#include "lobby/screen/LobbyPlayerList.h"
#include "lobby/screen/LobbyPlayerList_M.h"
#include "lobby/state/LobbyManager_M.h"
#include "platform/runtime/Scene.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

template <class T>
int CountInScene(platform::Runtime& runtime) {
    int found = 0;
    std::vector<platform::SceneObject*> open = runtime.Scenes().ActiveScene()->RootObjects();
    while (!open.empty()) {
        platform::SceneObject* object = open.back();
        open.pop_back();
        found += static_cast<int>(object->GetComponents<T>().size());
        for (platform::SceneObject* child : object->Children()) open.push_back(child);
    }
    return found;
}

struct LayoutForced {
    explicit LayoutForced(bool phone) { GlobalVars::SetIsMobile(phone); }
    ~LayoutForced() { GlobalVars::SetIsMobile(false); }
};

TEST(PhoneLobbyComposition, ThePhoneStartBuildsThePhoneLobbyClasses) {
    unsetenv("SCRIVORA_SERVICES_URL");
    for (const bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        testsupport::TempDir home;
        const LayoutForced layout(phone);
        testing::ComposedClient client(home.Path());
        platform::Runtime& runtime = client.root->Runtime();
        // Read at once: without a lobby to sit in, the scene's controller leaves at its first frame.
        runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY());
        EXPECT_EQ(CountInScene<LobbyPlayerList_M>(runtime), phone ? 1 : 0);
        EXPECT_EQ(CountInScene<LobbyPlayerList>(runtime), phone ? 0 : 1);
        EXPECT_EQ(CountInScene<LobbyManager_M>(runtime), phone ? 1 : 0);
        EXPECT_EQ(CountInScene<LobbyManager>(runtime), 1);
        EXPECT_EQ(CountInScene<LobbyChat_M>(runtime), phone ? 1 : 0);
        EXPECT_EQ(CountInScene<LobbyName_M>(runtime), phone ? 1 : 0);
    }
}

}  // namespace
}  // namespace scrivora
