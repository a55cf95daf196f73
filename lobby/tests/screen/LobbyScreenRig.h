#pragma once
// The lobby screen built in code in the software renderer over an in-memory relay match:
// a lobby send controller and router over a fake match link with named players, the
// screen without its controller (the test shows the records), scripted input, and the
// boxes the slots open recorded. SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "app/text/LocalisationTextLookup.h"
#include "app/text/SmartFormatter.h"
#include "core/GlobalVars.h"
#include "lobby/screen/LobbyScreen.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/lobby/LobbyPartyRig.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora::lobby_test {

inline const std::vector<std::string>& PlayerNames() {
    static const std::vector<std::string> names{"Ann", "Bob", "Cat", "Dan", "Eve", "Fay", "Gus", "Hal",
                                                "Ivy", "Jon", "Kim", "Lou", "Max", "Ned", "Oli", "Pam"};
    return names;
}

// The slots' character in the lobby's own tests (a stand-in for the client's placed
// characters): a card in a colour of the avatar id.
inline void TestCardCharacter(platform::SceneObject& area, const std::string& avatarId) {
    area.DestroyAllChildren();
    std::uint32_t h = 2166136261u;
    for (unsigned char c : avatarId) h = (h ^ c) * 16777619u;
    const platform::Color colour{0.35f + static_cast<float>(h & 0xff) / 512.0f,
                                 0.35f + static_cast<float>((h >> 8) & 0xff) / 512.0f,
                                 0.35f + static_cast<float>((h >> 16) & 0xff) / 512.0f, 1};
    auto* card = boxwidgets::Panel(area, "Character", {0, 0}, platform::RectTransform::Of(area).SizeDelta(), colour);
    card->raycastTarget = false;
}

struct LobbyScreenRig : testsupport::LobbyPartyRig {
    static constexpr int kWidth = 640, kHeight = 360;

    platform::Input input;
    platform::ScriptedInputSource script;
    platform::MemoryKeyValueStore languageStore;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    std::unique_ptr<Localisation> loc;
    std::unique_ptr<LocalisationTextLookup> uiTexts;
    platform::testing::UiTestScene scene;
    LobbyScreen* screen = nullptr;
    std::vector<std::string> kickBoxes;
    std::function<void()> confirmKick;
    std::vector<std::string> profiles;
    // The client's muted set, handed to the slots.
    PersistentHashSet<std::string> muted{preferences, "muted_users"};

    // Players p0..p(n-1) named as PlayerNames(), joined in that order; `local` is this client.
    // `configure` adds to the screen's dependencies before the scene is built.
    LobbyScreenRig(int players, bool mobile = false, const std::string& local = "p0", const std::string& host = "p0",
                   const std::function<void(LobbyScreenDependencies&)>& configure = {}) {
        DeclareLobbyMessagesForTests();
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        tables.Start(std::string(SCRIVORA_SOURCE_DIR) + "/assets/texts");
        loc = std::make_unique<Localisation>(languageStore, tables);
        uiTexts = std::make_unique<LocalisationTextLookup>(*loc);
        std::vector<std::string> ids, names;
        std::vector<std::shared_ptr<GameSpecPlayer>> starting;
        for (int i = 0; i < players; ++i) {
            ids.push_back("p" + std::to_string(i));
            starting.push_back(std::make_shared<GameSpecPlayer>(ids.back(), "avatar-" + std::to_string(i), false));
        }
        if (players == 0) ids.push_back(local);
        for (std::size_t i = 0; i < ids.size(); ++i) names.push_back(PlayerNames()[i % PlayerNames().size()]);
        Join(ids, local, host, std::move(starting), "QZRT", names);

        context.colours = PlayerColorTracker(PlayerColorTracker::DefaultPalette(), 7);  // the same colours each run
        chatLog.colourOf = MemoryLobbyChatLog::ColoursOf(context.colours);
        LobbyScreenDependencies d(scene.runtime, nullptr, party, preferences, context);
        d.uiTexts = uiTexts.get();
        d.localiseSmart = testsupport::SmartTexts(*loc);
        d.ownUserName = [this] { return link->LocalPresence().Username; };
        d.seams.showKickBox = [this](const std::string& name, std::function<void()> kick) {
            kickBoxes.push_back(name);
            confirmKick = std::move(kick);
        };
        d.seams.showProfile = [this](StorePlatform, const std::string& id) { profiles.push_back(id); };
        d.seams.placeCharacter = TestCardCharacter;
        d.seams.mutedPlayers = &muted;
        d.chatSendSound = d.chatReceivedSound = NullSeam{"the screen rig plays no sounds"};
        d.isMobile = mobile;
        d.input = &input;
        d.inputSource = &script;
        if (configure) configure(d);
        screen = &BuildLobbyScene(std::move(d));
        Run(2);
    }

    void Show() {
        screen->ShowPlayers(*sync->GameSpec);
        Run(15);  // the ready marks' grow-in
    }
    void Run(int settle = 3) {
        while (script.FramesLeft() > 0) scene.Frame();
        for (int i = 0; i < settle; ++i) scene.Frame();
    }
    void Click(const platform::SceneObject& object) {
        const auto corners = platform::RectTransform::Of(const_cast<platform::SceneObject&>(object)).WorldCorners();
        script.Click(platform::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        Run();
    }
    LobbyPlayerInfo_Abstract* SlotOf(const std::string& id) const {
        for (auto* slot : screen->PlayerList->DisplayedSlots())
            if (slot->Player().PlayfabUserId == id) return slot;
        return nullptr;
    }
    std::vector<std::string> SlotIds() const {
        std::vector<std::string> ids;
        for (auto* slot : screen->PlayerList->DisplayedSlots()) ids.push_back(slot->Player().PlayfabUserId);
        return ids;
    }
    platform::RgbaImage Render() { return testsupport::RenderScreen(kWidth, kHeight); }
};

inline void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("lobby/tests/data", actual, name);
}

}  // namespace scrivora::lobby_test
