// Confetti: the tap interval, taps that must not throw confetti, the bombs (platform
// colours, zero and oversized counts, the live cap), and on the harness match a tap that
// bursts once on every client while a flooding peer is held to the rate.
#include <gtest/gtest.h>

#include "match/ending/EndingScreen.h"
#include "match/ending/confetti/ConfettiHandler.h"
#include "match/tests/HarnessTestFixture.h"
#include "match/ending/tests/EndingTestSupport.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/MatchSyncController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora::ending_test {
namespace {

// Drives a ConfettiHandler alone in a UI scene, then as part of complete ending screens on harness
// peers. The rig's hooks read its ending and blocked switches and record outgoing taps in sent, so
// a test flips a field, moves time with Frame and reads the handler's counts. Intervals, bomb
// delays and burst lifetimes pass only with those frames, so the frame steps between two calls
// decide what is allowed.
struct ConfettiRig {
    platform::testing::UiTestScene scene;
    bool ending = true;
    bool blocked = false;
    std::vector<SerializableV2> sent;
    ConfettiHandler* handler = nullptr;

    // The hooks capture this, so the rig has to stay where it was built: a copy would share a
    // handler that still reads the first rig's fields.
    ConfettiRig() {
        ConfettiHooks hooks;
        hooks.gameIsEnding = [this] { return ending; };
        hooks.sendToOthers = [this](const SerializableV2& at) { sent.push_back(at); };
        hooks.blocksTap = [this](platform::Vector2) { return blocked; };
        hooks.screenSize = [] { return platform::Vector2{1000, 500}; };
        auto& layer = scene.Make("Layer", nullptr, {1000, 500});
        handler = layer.Object().AddComponent<ConfettiHandler>(hooks);
        handler->ConfettiParent = &layer;
    }
};

TEST(ConfettiTest, TapsKeepTheirIntervalAndNeedTheEnding) {
    ConfettiRig rig;
    rig.scene.Frame(1.0);
    rig.ending = false;
    EXPECT_FALSE(rig.handler->Tap({500, 250}));  // not ending yet
    rig.ending = true;
    // This tap comes in the same frame as the refused one, which shows that a tap before the
    // ending does not use up the interval.
    EXPECT_TRUE(rig.handler->Tap({250, 100}));
    ASSERT_EQ(rig.sent.size(), 1u);
    // Positions are sent as shares of the screen, 250 / 1000 and 100 / 500, so they don't depend
    // on the receiver's screen size.
    EXPECT_FLOAT_EQ(rig.sent[0].x, 0.25f);
    EXPECT_FLOAT_EQ(rig.sent[0].y, 0.2f);
    rig.scene.Frame(0.1);
    EXPECT_FALSE(rig.handler->Tap({250, 100}));  // 100 ms later
    rig.scene.Frame(0.1);
    EXPECT_TRUE(rig.handler->Tap({250, 100}));  // 200 ms after the first
    EXPECT_EQ(rig.handler->LiveBursts(), 2u);
    // A tap on a button (or a "PreventConfetti" element) throws nothing, and still takes
    // the interval.
    rig.scene.Frame(0.2);
    rig.blocked = true;
    EXPECT_FALSE(rig.handler->Tap({250, 100}));
    rig.blocked = false;
    // The blocked tap came 200 ms after the last good one and started a new interval. 100 ms later
    // a tap is therefore refused although nothing blocks it any more.
    rig.scene.Frame(0.1);
    EXPECT_FALSE(rig.handler->Tap({250, 100}));
    // Refused taps are not sent to the others either.
    EXPECT_EQ(rig.sent.size(), 2u);
    EXPECT_EQ(rig.handler->LiveBursts(), 2u);
}

TEST(ConfettiTest, TheDefaultTapTestFindsTaggedElementsAndButtons) {
    platform::testing::UiTestScene scene;
    platform::ScreenSettings::Main().SetSizePixels({1000, 500});
    auto* canvasObject = platform::SceneObject::Create(scene.runtime, "Canvas");
    platform::RectTransform::Of(*canvasObject).SetSizeDelta({1000, 500});
    canvasObject->AddComponent<platform::Canvas>();
    auto& tagged = scene.Make("Tagged", platform::RectTransform::Of(*canvasObject), {100, 100});
    // Offsets count from the centre of the 1000 x 500 canvas, so this element is centred at x =
    // 200 and the button below at x = 800, both at y = 250.
    tagged.SetAnchoredPosition({-300, 0});
    tagged.Object().AddComponent<platform::Image>();
    tagged.Object().AddTag("PreventConfetti");
    auto& button = scene.Make("Button", platform::RectTransform::Of(*canvasObject), {100, 100});
    button.SetAnchoredPosition({300, 0});
    button.Object().AddComponent<platform::Button>();
    auto& label = scene.Make("Label", button, {50, 50});
    // The image sits on the button's child, so a tap there has to be traced from the label up to
    // the button.
    label.Object().AddComponent<platform::Image>();
    // blocksTap and screenSize are left unset, so that the handler's own tap test and the real
    // screen settings are used.
    ConfettiHooks hooks;
    hooks.gameIsEnding = [] { return true; };
    auto& layer = scene.Make("Layer", nullptr, {1000, 500});
    auto* handler = layer.Object().AddComponent<ConfettiHandler>(hooks);
    scene.Frame(1.0);
    EXPECT_FALSE(handler->Tap({200, 250}));  // on the tagged element
    // Blocked taps use up the interval too. Without this wait the next tap could be refused for
    // its timing and would prove nothing about the button.
    scene.Frame(0.2);
    EXPECT_FALSE(handler->Tap({800, 250}));  // inside the button
    scene.Frame(0.2);
    EXPECT_TRUE(handler->Tap({500, 250}));
}

TEST(ConfettiTest, BombsTakeThePlatformColourAndAreBounded) {
    ConfettiRig rig;
    rig.handler->StreamingColorList = {{"twitch", Platform::Twitch, true, platform::Color{0.5f, 0, 1, 1}},
                                       {"youtube", Platform::YouTube, false, {}}};
    // Has to follow the filling of the list, since it reads the colours from there.
    rig.handler->ReadColourList();
    WireOrderedMap<Platform, std::int32_t> bomb;
    bomb.insert_or_assign(Platform::YouTube, 3);
    bomb.insert_or_assign(Platform::Twitch, 0);
    // The zero for Twitch adds nothing, so the total is YouTube's 3.
    EXPECT_EQ(rig.handler->SpawnConfettiBomb(bomb), 3);
    EXPECT_EQ(rig.handler->LiveBursts(), 0u);  // each waits up to 1 s
    // 1.1 s in all, just past the longest wait of a bomb's burst.
    for (int i = 0; i < 11; ++i) rig.scene.Frame(0.1);
    EXPECT_EQ(rig.handler->LiveBursts(), 3u);
    EXPECT_EQ(rig.handler->PendingBombBursts(), 0u);
    // YouTube has no colour entry: the template's own colours stay.
    for (auto* child : rig.handler->ConfettiParent->Object().Children()) {
        auto* burst = child->GetComponent<platform::ParticleBurstGraphic>();
        ASSERT_NE(burst, nullptr);
        // Two particles of one burst differ in colour, which a single platform colour would not
        // allow.
        EXPECT_NE(burst->burst.Particles()[0].colour, burst->burst.Particles()[1].colour);
        const auto& p = burst->burst.Particles()[0].position;
        (void)p;
    }
    // A Twitch bomb takes its colour; an oversized count is cut to 30, and no more than
    // the live cap burst at once.
    WireOrderedMap<Platform, std::int32_t> twitch;
    twitch.insert_or_assign(Platform::Twitch, 1000000);
    EXPECT_EQ(rig.handler->SpawnConfettiBomb(twitch), ConfettiHandler::kMaxBurstsPerPlatform);
    // Seven bombs with up to 30 bursts each ask for far more than may live at once, so some must
    // be refused.
    for (int r = 0; r < 6; ++r) rig.handler->SpawnConfettiBomb(twitch);
    for (int i = 0; i < 11; ++i) rig.scene.Frame(0.1);
    EXPECT_EQ(rig.handler->LiveBursts(), ConfettiHandler::kMaxLiveBursts);
    EXPECT_GT(rig.handler->RefusedBursts(), 0u);
    const auto children = rig.handler->ConfettiParent->Object().Children();
    // The newest burst comes last. The YouTube bursts are still alive among the earlier children
    // and would show other colours.
    auto* last = children.back()->GetComponent<platform::ParticleBurstGraphic>();
    EXPECT_EQ(last->burst.Particles()[0].colour, (platform::Color{0.5f, 0, 1, 1}));
    // Bursts go after 4 s.
    for (int i = 0; i < 45; ++i) rig.scene.Frame(0.1);
    EXPECT_EQ(rig.handler->LiveBursts(), 0u);
    EXPECT_TRUE(rig.handler->ConfettiParent->Object().Children().empty());
}

TEST(ConfettiTest, RemoteTapsAreHeldToTheRatePerSender) {
    ConfettiRig rig;
    rig.scene.Frame(1.0);
    EXPECT_TRUE(rig.handler->SpawnRemoteConfetti("bob", {0.5f, 0.5f}));
    // Bob's second tap in the same frame is refused, while cat's passes because each sender has an
    // interval of their own. After 150 ms bob may burst again, which makes three.
    EXPECT_FALSE(rig.handler->SpawnRemoteConfetti("bob", {0.5f, 0.5f}));
    EXPECT_TRUE(rig.handler->SpawnRemoteConfetti("cat", {0.1f, 0.9f}));
    rig.scene.Frame(0.15);
    EXPECT_TRUE(rig.handler->SpawnRemoteConfetti("bob", {0.5f, 0.5f}));
    EXPECT_EQ(rig.handler->LiveBursts(), 3u);
}

class ConfettiHarnessTest : public match_test::HarnessTest {};

TEST_F(ConfettiHarnessTest, ATapBurstsOnceEverywhereAndAFloodIsHeldToTheRate) {
    StartPlaying({"ann", "bob", "cat"});
    std::map<std::string, EndingScreen*> screens;
    for (const auto& id : ids) {
        auto& peer = peers->Peer(id);
        peer.With([&] {
            ConfettiHooks hooks;
            hooks.screenSize = [] { return platform::Vector2{1280, 720}; };
            hooks.blocksTap = [](platform::Vector2) { return false; };
            screens[id] = &BuildEndingScreen(peer.runtime, {}, &Rm(id), hooks);
            // The gameIsEnding hook is not set here; the state is given through each peer's round
            // manager.
            Rm(id).GameIsEnding = true;
        });
    }
    peers->Frame();
    peers->Peer("bob").With([&] { EXPECT_TRUE(screens["bob"]->Confetti->Tap({640, 360})); });
    peers->RunFor(0.5);
    // One burst on bob's screen as well: the local one, with no second from his own message.
    for (const auto& id : ids) EXPECT_EQ(screens[id]->Confetti->LiveBursts(), 1u) << id;
    // Cat sends ten taps in one frame past its own interval.
    peers->Peer("cat").With([&] {
        // The messages go out directly and not through Tap, so cat's own interval never applies
        // and only the receivers' limit can hold them back.
        for (int i = 0; i < 10; ++i) {
            auto msg = std::make_shared<CommonGameModeMessages::ConfettiMsg>();
            msg->ViewPosition = {0.3f, 0.3f};
            peers->Peer("cat").match.ClientMatch().running->SendToEveryoneExcludingSelf(msg, false);
        }
    });
    peers->RunFor(0.5);
    // One burst from bob's tap and one from cat's ten; the other nine are counted as refused.
    EXPECT_EQ(screens["ann"]->Confetti->LiveBursts(), 2u);
    EXPECT_EQ(screens["bob"]->Confetti->LiveBursts(), 2u);
    EXPECT_EQ(screens["ann"]->Confetti->RefusedBursts(), 9u);
    // Cat is excluded from its own messages and made no local tap, so only bob's burst is there.
    EXPECT_EQ(screens["cat"]->Confetti->LiveBursts(), 1u);
    // Started through the round manager, the ending runs on every peer.
    for (const auto& id : ids) peers->Peer(id).With([&] { Rm(id).Ending().StartEnding(Entries({3, 2, 1}), false); });
    for (const auto& id : ids) EXPECT_TRUE(screens[id]->Manager->EndingIsPlaying()) << id;
}

}  // namespace
}  // namespace scrivora::ending_test
