// Conditional hide, the 2D collider raycaster, the gradient background, mutual
// exclusion, links and analytics buttons, colour handlers and raycast queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/AnalyticsSink.h"
#include "app/services/GameAnalyticsHandler.h"
#include "drawing/elements/HoverCollider.h"
#include "platform/render/Camera2D.h"
#include "platform/render/Texture.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "ui/helpers/ColorHandlers.h"
#include "ui/helpers/FindRaycastTargets.h"
#include "ui/helpers/GameModeConditionalHide.h"
#include "ui/helpers/LinkHelpers.h"
#include "ui/helpers/RadialGradientBGTexture.h"
#include "ui/helpers/TalvenorPhysics2DRaycaster.h"
#include "ui/helpers/XORActivate.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

using platform::Color;

// The tests here drive each helper through the shared KitFixture: they fill in a component's
// public fields, step frames or call it directly, and then read back object states, colours or
// recorded strings. Outside services are replaced by small fakes whose fields or callbacks a test
// can change between steps, such as this lobby, whose answers come straight from its public
// members. Components that read their settings on waking are added to an inactive object,
// configured, and only then activated.
class FakeLobby final : public IGameModeHideContext {
public:
    bool manager = true, controller = true, host = false, settingsOpen = false;
    // Resetting the optional makes CurrentSpec return null, which is how a test plays a lobby
    // whose settings have not arrived. The pointer handed out points into this member, so edits
    // made through spec show up at the next read.
    std::optional<GameSpec> spec = GameSpec{};
    GameMode selected = GameMode::Chain;
    bool HasLobbyManager() const override { return manager; }
    bool HasSyncController() const override { return controller; }
    const GameSpec* CurrentSpec() const override { return spec ? &*spec : nullptr; }
    bool IsHost() const override { return host; }
    GameMode SelectedMode() const override { return selected; }
    bool LobbySettingsOpen() const override { return settingsOpen; }
};

// Connects the fake lobby and a log list to the kit. The callback captures this and the kit holds
// the address of lobby, so a rig has to stay where it was built; the tests keep it as a local.
struct HideRig : testing::KitFixture {
    FakeLobby lobby;
    std::vector<std::string> flagged;
    HideRig() {
        kit.lobby = &lobby;
        kit.markShouldSendLogs = [this](const std::string& reason) { flagged.push_back(reason); };
    }
    // Returns a configured component on an active object. Registration happens through
    // InitialiseDisabled while the object is still hidden, and the later activation does not
    // register it again: three calls to Add give a count of 3.
    GameModeConditionalHide& Add(ConditionalHide modifier, std::vector<GameMode> modes, bool pixelArt = false,
                                 bool host = false) {
        auto& object = Make("widget");
        object.SetActive(false);
        auto* hide = object.AddComponent<GameModeConditionalHide>(kit);
        hide->Modifier = modifier;
        hide->AppliedFor = std::move(modes);
        hide->OnlyPixelArt = pixelArt;
        hide->OnlyHost = host;
        hide->InitialiseDisabled();  // registers while the object is still inactive
        object.SetActive(true);
        return *hide;
    }
};

// A list is read together with its modifier. HideForModes {Sync} hides in Sync and shows in Chain
// and ML, ShowForModes {ML} shows in ML alone, and ShowForModes with an empty list matches no
// mode, so that object stays hidden in all three cases.
TEST(GameModeConditionalHide, ModesListsShowOrHide) {
    HideRig rig;
    auto& hideInSync = rig.Add(ConditionalHide::HideForModes, {GameMode::Sync});
    auto& showNever = rig.Add(ConditionalHide::ShowForModes, {});
    auto& showInMl = rig.Add(ConditionalHide::ShowForModes, {GameMode::ML});
    EXPECT_EQ(rig.kit.hides.Count(), 3u);
    struct Case {
        GameMode mode;
        bool hideInSync, showNever, showInMl;
    };
    // One set of objects goes through the modes in turn, so each refresh must also undo the result
    // of the one before: the first object is hidden by Sync and has to come back for Chain.
    for (const Case& c : {Case{GameMode::Sync, false, false, false}, Case{GameMode::Chain, true, false, false},
                          Case{GameMode::ML, true, false, true}}) {
        GameModeConditionalHide::Refresh(rig.kit, c.mode);
        EXPECT_EQ(hideInSync.Object().ActiveSelf(), c.hideInSync);
        EXPECT_EQ(showNever.Object().ActiveSelf(), c.showNever);
        EXPECT_EQ(showInMl.Object().ActiveSelf(), c.showInMl);
    }
}

// An empty HideForModes list hides in no mode, which leaves the host and pixel art conditions as
// the only reasons to hide.
TEST(GameModeConditionalHide, HostAndStrokeModeChangesApplyWithoutAModeChange) {
    HideRig rig;
    auto& hostOnly = rig.Add(ConditionalHide::HideForModes, {}, false, true);
    auto& pixelOnly = rig.Add(ConditionalHide::HideForModes, {}, true);
    GameModeConditionalHide::Refresh(rig.kit, GameMode::Chain);
    EXPECT_FALSE(hostOnly.Object().ActiveSelf());
    EXPECT_FALSE(pixelOnly.Object().ActiveSelf());

    // Both refreshes pass Chain, so the objects can only reappear if a refresh evaluates the host
    // flag and the stroke mode again instead of stopping at an unchanged mode.
    rig.lobby.host = true;
    rig.lobby.spec->BrushOptions.StrokeMode = GameSpecialMode::PixelArt;
    GameModeConditionalHide::Refresh(rig.kit, GameMode::Chain);
    EXPECT_TRUE(hostOnly.Object().ActiveSelf());
    EXPECT_TRUE(pixelOnly.Object().ActiveSelf());
}

TEST(GameModeConditionalHide, NothingChangesWhileTheSettingsPageIsOpen) {
    HideRig rig;
    auto& hideInSync = rig.Add(ConditionalHide::HideForModes, {GameMode::Sync});
    // With the settings page open a refresh leaves objects as they are, so the object stays
    // visible even though Sync is in its hide list. The same call after closing the page hides it,
    // which shows that the open page was what held it back.
    rig.lobby.settingsOpen = true;
    GameModeConditionalHide::Refresh(rig.kit, GameMode::Sync);
    EXPECT_TRUE(hideInSync.Object().ActiveSelf());
    rig.lobby.settingsOpen = false;
    GameModeConditionalHide::Refresh(rig.kit, GameMode::Sync);
    EXPECT_FALSE(hideInSync.Object().ActiveSelf());
}

// Covers two paths without a GameSpec: a direct Refresh, which reports the problem, and the
// component's own start, which keeps waiting over the frames.
TEST(GameModeConditionalHide, StartWaitsForTheSettingsRecordAndAMissingOneIsLoggedOnce) {
    HideRig rig;
    rig.lobby.spec.reset();
    rig.lobby.selected = GameMode::Sync;
    auto& hideInSync = rig.Add(ConditionalHide::HideForModes, {GameMode::Sync});
    GameModeConditionalHide::Refresh(rig.kit, GameMode::Sync);
    GameModeConditionalHide::Refresh(rig.kit, GameMode::Sync);
    // Two refreshes in a row leave a single entry, so the missing record is flagged once and not
    // on each call.
    EXPECT_EQ(rig.flagged, (std::vector<std::string>{"Unable to configure GameModeHide: GameSpec is null"}));
    rig.Frame();
    rig.Frame();
    EXPECT_TRUE(hideInSync.Object().ActiveSelf());
    // No Refresh is called from here on. The component notices the record by itself and applies
    // the lobby's selected mode, Sync, which is in its hide list.
    rig.lobby.spec = GameSpec{};
    rig.Frame();
    rig.Frame();
    EXPECT_FALSE(hideInSync.Object().ActiveSelf());
}

// The raycaster queries only when the pointer has moved far enough, and raises enter and exit only
// when the collider under it changes. QueryCount exposes the first rule and the recorder's log the
// second.
TEST(TalvenorPhysics2DRaycaster, EnterAndExitOncePerColliderChange) {
    testing::KitFixture f;
    auto& cameraObject = f.Make("camera");
    auto* camera = cameraObject.AddComponent<platform::Camera2D>();
    camera->SetOrthographicSize(3);
    camera->SyncView(800, 600);
    // Turns screen pixels into world units, so that the collider can be placed exactly under a
    // chosen pixel. The camera needs its size and view set first, as the conversion depends on
    // both.
    const auto worldOf = [&](platform::Vector2 screen) {
        const auto w = camera->View().ScreenToWorldPoint({screen.x, screen.y, 0});
        return platform::Vector2{w.x, w.y};
    };

    // Logs E for enter and X for exit, so one string checks the order of the events as well as
    // their number.
    struct Recorder final : platform::Component, platform::IPointerEnterHandler, platform::IPointerExitHandler {
        std::string log;
        void OnPointerEnter(platform::PointerEventData&) override { log += "E"; }
        void OnPointerExit(platform::PointerEventData&) override { log += "X"; }
    };
    auto& a = f.Make("a");
    auto* collider = a.AddComponent<HoverCollider>();
    collider->shape = HoverCollider::Shape::Circle;
    collider->radius = 0.2f;
    const auto centre = worldOf({400, 300});
    platform::Transform2D::Of(a).localPosition = {centre.x, centre.y, 0};
    auto* recorder = a.AddComponent<Recorder>();

    auto* raycaster = f.Make("raycaster").AddComponent<TalvenorPhysics2DRaycaster>(f.kit);
    EXPECT_EQ(f.kit.raycaster2D, raycaster);
    f.pointer = platform::Vector2{400, 300};
    // The second frame has an unchanged pointer and must add neither a query nor an event; the
    // count of 1 checked below covers it as well.
    f.Frame();
    f.Frame();
    EXPECT_EQ(recorder->log, "E");
    f.pointer = platform::Vector2{400.0001f, 300};  // within 0.0001 world units: no query
    f.Frame();
    EXPECT_EQ(raycaster->QueryCount(), 1u);
    // One pixel is 0.01 world units here (6 units of view height over 600 pixels). That is above
    // the 0.0001 threshold, so a query runs, but well inside the radius of 0.2, so the collider is
    // the same and no event follows.
    f.pointer = platform::Vector2{401, 300};  // still on A: queried, nothing raised
    f.Frame();
    EXPECT_EQ(raycaster->QueryCount(), 2u);
    // Far outside the circle. The first frame raises the exit and clears the last collider; the
    // second must not raise it again.
    f.pointer = platform::Vector2{10, 10};
    f.Frame();
    f.Frame();
    EXPECT_EQ(recorder->log, "EX");
    EXPECT_EQ(raycaster->LastCollider(), nullptr);
    f.pointer.reset();  // no pointer: nothing
    f.Frame();
    EXPECT_EQ(recorder->log, "EX");
    // Destroying the raycaster also clears the kit's pointer to it, so the kit is not left holding
    // a dead component.
    platform::SceneObject::DestroyImmediate(&raycaster->Object());
    EXPECT_EQ(f.kit.raycaster2D, nullptr);
}

TEST(RadialGradientBGTexture, CentreIsInnerAndTheEdgeOuter) {
    testing::KitFixture f;
    auto& root = f.Make("root");
    auto* image = &f.ImageAt("bg", root, {0, 0, 10, 10});
    auto* gradient = f.Make("g").AddComponent<RadialGradientBGTexture>();
    gradient->targetImage = image;
    // The gradient is built and given to the target image during a frame, so the sprite can only
    // be checked after this.
    f.Frame();
    ASSERT_NE(image->GetSprite(), nullptr);
    auto texture = std::dynamic_pointer_cast<const platform::Texture>(gradient->Texture());
    ASSERT_NE(texture, nullptr);
    const auto& px = texture->Pixels();
    ASSERT_EQ(px.width, 1920u);
    ASSERT_EQ(px.height, 1080u);
    // Pixels are stored row by row with four bytes each, and at() points to the first byte of one.
    // Pixel (960, 540) starts at byte (540 * 1920 + 960) * 4; index 0 is the red value and index 3
    // the alpha.
    const auto at = [&](int x, int y) { return &px.pixels[(std::size_t(y) * px.width + std::size_t(x)) * 4]; };
    EXPECT_EQ(at(960, 540)[0], 255);  // centre: white
    EXPECT_EQ(at(960, 540)[3], 255);
    // The corner is about 1101 pixels from the centre (960 across, 540 up), past the 1080 where
    // the gradient ends, so the value is held at 0 and does not wrap.
    EXPECT_EQ(at(0, 0)[0], 0);  // more than 1080 from the centre: black
    EXPECT_EQ(at(1919, 1079)[0], 0);
    // Brightness falls in a straight line with distance: 255 * (1 - 960 / 1080) is 28.3, stored as
    // 28. At 540 pixels it is 127.5, stored as 128, so values are rounded and not cut off.
    EXPECT_EQ(at(0, 540)[0], 28);           // the left edge: 960 from the centre
    EXPECT_EQ(at(960 + 540, 540)[0], 128);  // half way: grey
}

TEST(XORActivateTargeted, ThreeOnOneTargetSwitchEachOtherOnceWithoutCascade) {
    XORTargetRegistry registry;  // outlives the objects registered in it
    testing::KitFixture f;
    std::vector<platform::SceneObject*> objects;
    for (const char* name : {"a", "b", "c"}) {
        auto& object = f.Make(name);
        object.AddComponent<XORActivateTargeted>(registry);
        objects.push_back(&object);
    }
    f.Frame();  // each starts: registers and hides the others registered before it
    // Showing one hides the rest of its group.
    objects[0]->SetActive(true);
    EXPECT_TRUE(objects[0]->ActiveSelf());
    EXPECT_FALSE(objects[1]->ActiveSelf());
    EXPECT_FALSE(objects[2]->ActiveSelf());
    // Both others must end up visible. If the activation of b counted as a switch of its own it
    // would hide c again, so changes made by the group must not set off further ones.
    objects[0]->SetActive(false);  // hiding one shows all the others
    EXPECT_TRUE(objects[1]->ActiveSelf());
    EXPECT_TRUE(objects[2]->ActiveSelf());
}

// Other normally mirrors the object in reverse: hidden while it is active, shown when it goes
// inactive. During shutdown the second half is skipped, so tearing the scene down does not switch
// objects back on.
TEST(XORActivate, TheOtherStaysHiddenWhileShuttingDown) {
    testing::KitFixture f;
    bool shutting = false;
    f.kit.shuttingDown = [&] { return shutting; };
    auto& other = f.Make("other");
    auto& object = f.Make("xor");
    object.SetActive(false);
    // Other is set before the object is first activated, because that activation is what hides it.
    object.AddComponent<XORActivate>(f.kit)->Other = &other;
    object.SetActive(true);
    EXPECT_FALSE(other.ActiveSelf());
    object.SetActive(false);
    EXPECT_TRUE(other.ActiveSelf());
    object.SetActive(true);
    shutting = true;
    object.SetActive(false);
    EXPECT_FALSE(other.ActiveSelf());
}

// Keeps the names of the events that get through the handler, in order, so a test can also see
// which ones were held back.
class RecordingSink final : public AnalyticsSink {
public:
    std::vector<std::string> events;
    AnalyticsInitResult Initialise() override { return {}; }
    void Send(const AnalyticsEvent& event) override { events.push_back(event.name); }
};

TEST(LinkHelpers, OnlyWebAddressesOpenAndEventsReachAnalytics) {
    // The scheme is compared without regard to case, something must follow it, and a space
    // anywhere in the address rejects it. File and script schemes and the empty string are refused
    // too.
    for (const auto& [url, ok] : std::vector<std::pair<std::string, bool>>{{"https://a.example/x", true},
                                                                           {"HTTP://a.example", true},
                                                                           {"file:///etc/passwd", false},
                                                                           {"javascript:alert(1)", false},
                                                                           {"https://", false},
                                                                           {"https://a.example/ b", false},
                                                                           {"", false}})
        EXPECT_EQ(IsWebAddress(url), ok) << url;

    testing::KitFixture f;
    std::vector<std::string> opened;
    f.kit.openUrl = [&](const std::string& url) { opened.push_back(url); };
    f.kit.endpoints = [] { return ServiceEndpoints::AllAt("https://site.example"); };
    platform::MemoryKeyValueStore store;
    RecordingSink sink;
    GameAnalyticsHandler analytics(store, sink);
    // The handler is initialised before it is handed to the kit, and the events sent below then
    // reach the sink.
    analytics.TryInit();
    f.kit.analytics = &analytics;

    auto* tos = f.Make("tos").AddComponent<ToSDisplayer>(f.kit);
    // Each link does two things: it opens the address built from the configured endpoints and
    // reports a click event. That is why the sink's list starts with two LinkClick entries.
    tos->OpenToSLink();
    tos->OpenPPLink();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://site.example/terms-of-use/", "https://site.example/privacy-policy/"}));
    auto* button = f.Make("btn").AddComponent<GameAnalyticsBtn>(f.kit);
    button->GameEvent("Menu:Play");
    // A blank name sends nothing. Once EventNameOverride is set it replaces whatever name is
    // passed in, so "ignored" arrives as "Menu:Override".
    button->GameEvent("  ");
    button->EventNameOverride = "Menu:Override";
    button->GameEvent("ignored");
    EXPECT_EQ(sink.events, (std::vector<std::string>{"LinkClick:Settings:TOS", "LinkClick:Settings:Privacy",
                                                     "Menu:Play", "Menu:Override"}));
    // A refused address returns false and does not reach the openUrl callback, so the number of
    // opened links stays at 2.
    EXPECT_FALSE(OpenWebAddress(f.kit, "file:///tmp/x"));
    EXPECT_EQ(opened.size(), 2u);
}

// The chosen colour goes to each image and also to each ConModifiers callback, which is how text
// that is not an image target gets it. Null entries in either list are skipped.
TEST(ColorHandlers, SetEveryTargetAndModeratedText) {
    testing::KitFixture f;
    auto& root = f.Make("root");
    auto* a = &f.ImageAt("a", root, {0, 0, 1, 1});
    auto* three = f.Make("h").AddComponent<ThreeColorHandler>();
    three->Targets = {a, nullptr};
    three->ChangedColor2 = {0, 0, 1, 1};
    Color moderated;
    three->ConModifiers = {[&](Color c) { moderated = c; }, nullptr};
    three->SetAllToChanged2();
    EXPECT_EQ(a->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(moderated, (Color{0, 0, 1, 1}));
}

TEST(FindRaycastTargets, EmptyWithoutEventSystemOrPointerAndDescribesHits) {
    testing::KitFixture f;
    EXPECT_TRUE(FindRaycastTargets::FindRaycastTargetsUnderMouse(f.kit).empty());
    auto& canvas = f.Canvas();
    f.ImageAt("panel", canvas, {0, 0, 100, 100});
    // Brings the canvas layout up to date, so that the panel has its final rectangle before it is
    // hit tested.
    platform::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(FindRaycastTargets::FindRaycastTargetsUnderMouse(f.kit).empty());  // no pointer
    f.pointer = platform::Vector2{50, 50};
    const auto hits = FindRaycastTargets::FindRaycastTargetsUnderMouse(f.kit);
    ASSERT_EQ(hits.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this checks a
    // prefix: the number of hits, then the first hit's line. The path on that line runs from
    // parent to child.
    EXPECT_EQ(FindRaycastTargets::Describe(hits).rfind("Raycasttargets at pos: 1\n[Depth: ", 0), 0u);
    EXPECT_NE(FindRaycastTargets::Describe(hits).find("] canvas > panel"), std::string::npos);
}

}  // namespace
}  // namespace scrivora
