// The match settings page built in code, in the software renderer: the host's editable
// page and a client's read-only one compared with reference screenshots (lobby/tests/data),
// then scripted clicks choose Sync and OK and the broadcast record says Sync.
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them before committing.
#include <gtest/gtest.h>

#include <memory>

#include "app/text/Localisation.h"
#include "app/text/LocalisationTextLookup.h"
#include "app/text/SmartFormatter.h"
#include "lobby/settings/MatchSettingsPage.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora {
namespace {

using lobby_test::FakeMatchLink;
using platform::Vector2;

// Builds the settings page on a bare canvas with an in-memory store and a fake match link, then
// checks it in pixels and in state. The fixture's constructor does the whole setup, so a test
// starts with an open and settled page. From there clicks pass from the scripted input source
// through the event system to the page's buttons, and Run advances the frames that deliver them. A
// host's choice goes from the page into the controller's record and out through the link, which
// keeps each sent payload for the test to decode.
constexpr int kWidth = 640, kHeight = 360;

// Declaration order is part of the setup, because members are destroyed in reverse. The page goes
// first, the settings go before the store they refer to, and the scene goes before the input and
// script its event system points at.
struct SettingsPageScreen {
    platform::Input input;
    platform::ScriptedInputSource script;
    platform::MemoryKeyValueStore languageStore;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    std::unique_ptr<Localisation> loc;
    std::unique_ptr<LocalisationTextLookup> uiTexts;
    platform::testing::UiTestScene scene;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    LobbyPartyContext party;
    platform::MemoryKeyValueStore preferences;
    LobbyMatchSettings settings{preferences};
    MatchSettingsState state;
    MatchSettingsServices services;
    MatchSettingsPage page;

    explicit SettingsPageScreen(bool host) {
        lobby_test::DeclareLobbyMessagesForTests();
        // The screen size is global state and is set before the canvas exists, so the page is laid
        // out at the size that Render captures.
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        tables.Start(std::string(SCRIVORA_SOURCE_DIR) + "/assets/texts");
        loc = std::make_unique<Localisation>(languageStore, tables);
        uiTexts = std::make_unique<LocalisationTextLookup>(*loc);
        auto* camera = platform::SceneObject::Create(scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
        auto* events =
            platform::SceneObject::Create(scene.runtime, "EventSystem")->AddComponent<platform::EventSystem>();
        events->SetInput(&input);
        events->SetInputSource(&script);

        link = std::make_shared<FakeMatchLink>("me", host ? "me" : "bob", std::vector<std::string>{"me", "bob"});
        sync = std::make_unique<LobbySyncController>(link, nullptr, host, GameSpec{});
        // Set by hand, as the fixture delivers no record message that could mark the first one as
        // received.
        sync->GotFirstSpecMsg = true;
        party.SetLobbySync(sync.get());
        services.settings = &settings;
        services.state = &state;
        services.setPlayerLimitMin = NullSeam{"no player-limit control beside this page"};
        services.uiTexts = uiTexts.get();
        services.localiseSmart = testsupport::SmartTexts(*loc);

        auto* root = &MakeScreenCanvas(scene.runtime, "Canvas");
        auto* holder = platform::SceneObject::Create(scene.runtime, "MatchOptions");
        page = BuildMatchSettingsPage(*holder, *root, services, party);
        // The host's values come from the preferences, which are empty here, so the page opens on
        // the defaults. A client has no such step and takes its values from the record.
        if (host) {
            page.options->RestoreFromPersistedValues(false);
            page.options->SetValuesForHost();
            page.options->OpenMatchOptions(false, true);
        } else {
            // The record is filled before the page opens, so opening already finds the host's
            // values; the client test expects exactly these.
            sync->GameSpec->Mode = GameMode::ML;
            sync->GameSpec->BrushOptions.StrokeMode = GameSpecialMode::Weight;
            sync->GameSpec->RoundCount = 3;
            page.options->OpenMatchOptions(false, false);
        }
        Run(4);
    }
    // The body runs before any member is destroyed, so the party lets go of its raw controller
    // pointer while both still exist.
    ~SettingsPageScreen() { party.SetLobbySync(nullptr); }

    // Plays out the queued input first, then adds idle frames so that the effects of the last
    // event reach the page before a check or a screenshot.
    void Run(int settle = 3) {
        while (script.FramesLeft() > 0) scene.Frame();
        for (int i = 0; i < settle; ++i) scene.Frame();
    }
    void Click(const platform::SceneObject& object) {
        // Corners 0 and 2 are opposite, so their mean is the centre: (100, 40) and (180, 80) give
        // a click at (140, 60). The cast is needed because the transform lookup takes a non-const
        // object.
        const auto corners = platform::RectTransform::Of(const_cast<platform::SceneObject&>(object)).WorldCorners();
        script.Click(Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        Run();
    }
    platform::RgbaImage Render() { return testsupport::RenderScreen(kWidth, kHeight); }
};

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("lobby/tests/data", actual, name);
}

TEST(MatchSettingsScreen, HostChoosesSyncAndConfirms) {
    SettingsPageScreen s(true);
    ASSERT_TRUE(s.page.options->WindowOpen());
    EXPECT_FALSE(s.page.cancel->Interactable());
    ExpectScreen(s.Render(), "match-settings-host.png");

    // Taken by position in the inactive list, so the assertion below stops the test if another
    // mode comes first.
    GameModeButton& sync = *s.page.modes->InactiveButtons[0];
    ASSERT_EQ(sync.AssignedGameMode(), GameMode::Sync);
    s.Click(sync.Object());
    EXPECT_EQ(s.page.modes->ActiveButton->AssignedGameMode(), GameMode::Sync);
    EXPECT_EQ(s.sync->GameSpec->Mode, GameMode::Chain);  // pending until OK
    // Counted before OK is pressed, so the later comparison proves that confirming sent something.
    const std::size_t sent = s.link->sent.size();
    s.Click(s.page.ok->Object());
    EXPECT_FALSE(s.page.options->WindowOpen());
    ASSERT_GT(s.link->sent.size(), sent);
    const Bytes& payload = s.link->sent.back().payload;
    // Must hold before the first byte is read and before subspan(1), which needs at least one
    // byte.
    ASSERT_FALSE(payload.empty());
    EXPECT_EQ(payload[0], GameSpec::kPartyMessageHeader.Header);
    GameSpec broadcast;
    // Byte 0 is the message header; the encoded record starts after it.
    ASSERT_TRUE(platform::proto::DecodeInto(std::span<const std::uint8_t>(payload).subspan(1), broadcast));
    EXPECT_EQ(broadcast.Mode, GameMode::Sync);
    EXPECT_EQ(s.preferences.GetString("gamemode"), "Sync");
}

TEST(MatchSettingsScreen, ClientSeesTheHostsRecordReadOnly) {
    SettingsPageScreen s(false);
    EXPECT_TRUE(s.page.options->ReadOnlyHub->LastReadonlySetting());
    EXPECT_EQ(s.page.modes->ActiveButton->AssignedGameMode(), GameMode::ML);
    // Follows from the Weight stroke mode that the fixture wrote into the client's record.
    EXPECT_TRUE(s.page.modifiers->GravityToggle->IsOn());
    ExpectScreen(s.Render(), "match-settings-client.png");
    // A click on a mode button changes nothing for a client.
    s.Click(s.page.modes->InactiveButtons[0]->Object());
    EXPECT_TRUE(s.page.modes->PendingChanges().empty());
}

}  // namespace
}  // namespace scrivora
