// The composition root's streaming wiring on one whole client: the hub speaks the client's
// texts while its root lives, a Sync match of the client sees the connected stream and its
// audience adapter's system lines land in the client's chat, the lobby and the settings
// page ask the hub, the page's slot holds the streamer options' section, and its sign-in
// panels sit over the client's sign-ins, which outlive the page.
#include <gtest/gtest.h>

#include <memory>

#include "client/StreamingRoot.h"
#include "client/tests/ClientRig.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "lobby/connect/LobbyFlowHooks.h"
#include "lobby/settings/MatchOptions.h"
#include "match/chat/ChatManager.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/SyncZoPlayer.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "streaming/FakeChatService.h"
#include "streaming/LobbyStreamGamemodeSettings.h"
#include "streaming/StreamingBridge.h"
#include "streaming/StreamingModeLinks.h"
#include "streaming/StreamingPrompt.h"
#include "streaming/StreamVoteScreens.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using testing::SyncClient;

// Each test gets its own log capture and temporary folder. As fixture members they outlive the
// locals of the test body, so the folder under root is still there while a client made in the body
// is torn down.
class StreamingRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        DrawingSortingLayers::RegisterAll();
        testing::DeclareOnce();
    }
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
};

// Looks for an entry whose whole text equals the given one among at most 100 messages. The cast is
// tested first, so a player's own chat line with the same words does not count as a system line.
bool ChatHasSystemLine(MatchContext& match, const std::string& text) {
    for (const auto& entry : match.Chat().GetAllMsgs(ChatManager::IterateDirection::Forward, 100))
        if (dynamic_cast<const chat::SystemLogEntry*>(entry.get()) != nullptr && entry->Text == text) return true;
    return false;
}

TEST_F(StreamingRootTest, TheClientsSyncMatchHearsTheStreamInItsOwnWords) {
    // Declared before the client because the callback fills it while the client is being built.
    // Locals are destroyed in reverse order, so the hub that the match was wired to stays alive
    // until the client is gone.
    std::unique_ptr<StreamingRoot> streaming;
    SyncClient client(root / "ann", "http://127.0.0.1:9", [&streaming](SyncClient& c, SyncMatchSceneConfig& sync) {
        streaming = std::make_unique<StreamingRoot>(*c.app);
        ConnectStreaming(sync, streaming->Hub(), streaming->Options(), c.match);
    });
    StreamingBridge& hub = streaming->Hub();
    auto twitch = std::make_shared<FakeChatService>(Platform::Twitch);
    // Handing over a service is enough to make the hub count as connected; no sign-in runs here.
    // The test keeps its own shared pointer so it can read what the hub sent.
    hub.HandOver(twitch);
    ASSERT_TRUE(hub.AnyConnected());

    // Announcements to the stream's chat are the client's texts, not key names.
    hub.SendMessage(TranslateKey::TwitchGuessNow);
    ASSERT_FALSE(twitch->Sent.empty());
    EXPECT_EQ(twitch->Sent.back(), client.app->Loc().GetLoc(TranslateKey::TwitchGuessNow));
    // Rules out a lookup that falls back to the key's name: both sides of the check above would
    // then be equal and it would pass without any real text.
    EXPECT_NE(twitch->Sent.back(), "TwitchGuessNow");

    client.StartMatch("2699d71d-815c-484e-9a25-77b51dddcbde");
    // The local player appears some frames after the start. The limit of 30 turns a match that
    // never gets going into a failed check below instead of an endless loop.
    for (int i = 0; i < 30 && client.match.Round().localPlayer == nullptr; ++i) client.Frame();
    auto* rm = dynamic_cast<SyncRoundManager*>(client.match.Round().activeRoundManager);
    ASSERT_NE(rm, nullptr);
    // Whether the hook is filled is checked apart from what it answers, so a missing connection is
    // not mistaken for a hook that says no.
    ASSERT_TRUE(rm->SyncHooks.anyStreamingConnected);
    EXPECT_TRUE(rm->SyncHooks.anyStreamingConnected());
    ASSERT_TRUE(rm->SyncHooks.makeStreamingAdapter);
    // The returned pointer owns the adapter; link merely looks into it, so adapter has to stay in
    // scope as long as link is used.
    auto adapter = rm->SyncHooks.makeStreamingAdapter(*rm);
    auto* link = dynamic_cast<SyncStreamingLink*>(adapter.get());
    ASSERT_NE(link, nullptr);
    // A broken stream connection is told in the client's game chat, in its words.
    link->Adapter().SignalError();
    EXPECT_TRUE(ChatHasSystemLine(client.match, client.app->Loc().GetLoc(TranslateKey::TwitchConnectionLost)));

    // The lobby asks the hub; disconnecting ends every stream.
    LobbyFlowHooks lobby;
    ConnectStreaming(lobby, hub);
    ASSERT_TRUE(lobby.streamingConnected && lobby.disconnectStreaming);
    EXPECT_TRUE(lobby.streamingConnected());
    // The same two hooks are used before and after the disconnect. The answer changes from true to
    // false without connecting the lobby again, so it is read from the hub at each call.
    lobby.disconnectStreaming();
    EXPECT_EQ(twitch->DisconnectCalls, 1);
    EXPECT_FALSE(lobby.streamingConnected());
}

// A streamer's Sync match with the audience voting the modifier: the client's match
// screen shows the vote box in the client's words, a viewer's vote moves its bars, and
// the screen's counter is the audience guess counter of the match.
TEST_F(StreamingRootTest, AStreamersSyncMatchShowsTheAudienceVoteBox) {
    std::unique_ptr<StreamingRoot> streaming;
    SyncClient client(root / "ann", "http://127.0.0.1:9", [&streaming](SyncClient& c, SyncMatchSceneConfig& sync) {
        streaming = std::make_unique<StreamingRoot>(*c.app);
        // Unlike the test above, this call also passes the client's text source, and the vote box
        // title is compared with the client's wording further down. The other two members stay
        // empty.
        ConnectStreaming(sync, streaming->Hub(), streaming->Options(), c.match, {&c.app->Client().Text(), nullptr, {}});
    });
    auto twitch = std::make_shared<FakeChatService>(Platform::Twitch);
    streaming->Hub().HandOver(twitch);
    // The vote option is persistent, so its earlier value is kept and written back at the end. It
    // is switched on, with the stream already connected, before the match starts.
    PersistentBool& vote = streaming->Options().StageVoteGameModifiers;
    const bool stored = vote.Value();
    vote.SetValue(true);

    client.StartMatch("2699d71d-815c-484e-9a25-77b51dddcbde", 2);
    SyncStreamVoteScreens* screens = nullptr;
    // Waits for two things: the screens exist, and their vote box is switched on. The manager and
    // the displays are fetched afresh each frame since either may still be null. Running out of
    // frames can leave screens set with the box hidden, which is why the box is checked again
    // below.
    for (int i = 0; i < 60; ++i) {
        client.Frame();
        auto* rm = dynamic_cast<SyncRoundManager*>(client.match.Round().activeRoundManager);
        screens = rm != nullptr ? dynamic_cast<SyncStreamVoteScreens*>(rm->LocalScreens.StreamDisplays) : nullptr;
        if (screens != nullptr && screens->Box->Object().ActiveSelf()) break;
    }
    ASSERT_NE(screens, nullptr) << "the match screen has the audience displays";
    SyncZoPlayer* local = SyncZoPlayer::LocalOf(client.match);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Screens.StreamDisplays, screens) << "the local player drives them";
    // The guess counter stays hidden while the audience is voting on the modifier.
    EXPECT_FALSE(screens->Counter->Object().ActiveSelf());
    StreamVoteBox& box = *screens->Box;
    ASSERT_TRUE(box.Object().ActiveInHierarchy()) << "the audience votes the modifier";
    EXPECT_EQ(box.Status->Text(), client.app->Loc().GetLoc(TranslateKey::StreamVoteBoxTitle));
    EXPECT_NE(box.Status->Text(), "StreamVoteBoxTitle");

    // The vote enters as an ordinary chat message from the fake service; the frames after it give
    // the match time to take it in and update the rows.
    twitch->Say("v1", "viewer", "!invis");
    for (int i = 0; i < 20; ++i) client.Frame();
    // With a single vote cast, the count is one against zero, so row 1 leads and row 0 must not be
    // marked as well.
    EXPECT_TRUE(box.ModifierRows[1]->IsWinning) << "one vote for the invisible brush";
    EXPECT_FALSE(box.ModifierRows[0]->IsWinning);
    vote.SetValue(stored);
}

TEST_F(StreamingRootTest, ChainHooksAndTheSettingsPageAskTheHub) {
    // There is no client in this test, so it brings its own runtime, declared first so that it is
    // destroyed after everything else here.
    testsupport::SteppedRuntime stepped;
    StreamingBridge hub;
    platform::MemoryKeyValueStore preferences;
    StreamerOptions options(preferences);
    ChainMatchSceneConfig chain;
    MatchContext match;
    ConnectStreaming(chain, hub, options, match);
    ASSERT_TRUE(chain.hooks);
    // The config holds a factory, and the hooks are made while no stream is connected. The same
    // copy is asked again after the hand-over, so a connection state stored at creation would fail
    // there.
    const ChainModeHooks hooks = chain.hooks();
    ASSERT_TRUE(hooks.anyStreamingConnected && hooks.makeStreamingAdapter && hooks.streamingSettings);
    EXPECT_FALSE(hooks.anyStreamingConnected());

    MatchSettingsServices services;
    ConnectStreaming(services, hub);
    MatchScreenServices screens;
    ConnectStreaming(screens, hub);
    EXPECT_FALSE(services.StreamingConnected());
    EXPECT_FALSE(screens.Streaming());
    hub.HandOver(std::make_shared<FakeChatService>(Platform::YouTube));
    EXPECT_TRUE(services.StreamingConnected());
    EXPECT_TRUE(screens.Streaming());
    EXPECT_TRUE(hooks.anyStreamingConnected());

    // The streamer options take the page's slot, on the page's window.
    auto* window = platform::SceneObject::Create("MatchSettingsWindow");
    MatchSettingsPage page;
    // The options component gets empty services; the filled ones, which know about the stream,
    // reach the page through the call below.
    page.options = platform::SceneObject::Create("MatchOptions")->AddComponent<MatchOptions>(MatchSettingsServices{});
    bool earlier = false;
    // WithStreamerOptions wraps an existing page builder and returns a new one, which is called at
    // once. The flag shows that the wrapped builder still runs. The last argument, the streaming
    // root in the tests below, is null here, so this test looks at the options section alone.
    WithStreamerOptions(
        [&earlier](MatchSettingsPage&, platform::SceneObject&, const MatchSettingsServices&) { earlier = true; },
        nullptr, hub, options, nullptr)(page, *window, services);
    EXPECT_TRUE(earlier) << "the lobby's own pages are built first";
    auto* section = dynamic_cast<LobbyStreamGamemodeSettings*>(page.options->LobbyStreamGamemodeSettings.Get());
    ASSERT_NE(section, nullptr);
    // The section hangs under the window that was passed in, not under the options object whose
    // slot refers to it.
    EXPECT_EQ(section->Object().Parent(), window);
    EXPECT_FALSE(section->StageReadOnly) << "a stream is connected: the options are editable";
}

TEST_F(StreamingRootTest, TheSettingsPageCarriesBothSignInPanelsOverTheClientsSignIns) {
    SyncClient client(root / "ann", "http://127.0.0.1:9", [](SyncClient&, SyncMatchSceneConfig&) {});
    // Built after the client and held by pointer, so the test can drop the root while the client
    // is still running.
    auto streaming = std::make_unique<StreamingRoot>(*client.app);
    StreamingSignIns* signIns = streaming->SignIns();
    ASSERT_NE(signIns, nullptr);
    EXPECT_TRUE(signIns->Object().IsChildOf(*client.app->Persistent())) << "kept across scenes";
    // A handle can still be asked after its object is destroyed and then gives null, whereas the
    // raw signIns pointer could no longer be used at that point.
    const auto kept = signIns->GetHandle();

    auto* window = platform::SceneObject::Create("MatchSettingsWindow");
    MatchSettingsPage page;
    page.options = platform::SceneObject::Create("MatchOptions")->AddComponent<MatchOptions>(MatchSettingsServices{});
    // The first null means there is no earlier page builder to wrap, which is accepted.
    WithStreamerOptions(nullptr, nullptr, streaming->Hub(), streaming->Options(), streaming.get())(
        page, *window, MatchSettingsServices{});
    auto* login = window->FindChild("LoginContent");
    ASSERT_NE(login, nullptr);
    login->SetActive(true);  // shown with a streaming page
    auto* twitch = login->FindChild("TwitchLoginContent")->GetComponent<TwitchStreamingPrompt>();
    auto* youtube = login->FindChild("YoutubeLoginContent")->GetComponent<YouTubeStreamingPrompt>();
    ASSERT_TRUE(twitch && youtube);
    // Each slot points at the panel of the current page. The page's window owns the panels, so the
    // slots have to be emptied when it goes.
    EXPECT_EQ(signIns->TwitchSlot()->panel, twitch);
    EXPECT_EQ(signIns->YouTubeSlot()->panel, youtube);
    // The casts give both list entries one pointer type; with two different types the loop's list
    // would not compile.
    for (StreamingPrompt* panel : {static_cast<StreamingPrompt*>(twitch), static_cast<StreamingPrompt*>(youtube)}) {
        EXPECT_TRUE(panel->ButtonLogin->Object().ActiveSelf()) << "signed out";
        EXPECT_FALSE(panel->ButtonConnect->Interactable());
        EXPECT_EQ(panel->NameText->Text(), " - ");
    }

    // Destruction takes effect within this call, so the slot can be checked on the next line
    // without running a frame.
    platform::SceneObject::DestroyImmediate(window);
    EXPECT_EQ(signIns->TwitchSlot()->panel, nullptr);
    EXPECT_EQ(kept.Get(), signIns) << "the sign-ins stay when the page goes";
    client.Frame();
    // The sign-ins sit under the client's persistent object, yet they end with the streaming root,
    // even though the client itself lives on.
    streaming.reset();
    EXPECT_EQ(kept.Get(), nullptr);
}

// A settings page closed before any streaming page was shown: its panels were never active,
// and the sign-ins, polled every frame, must not reach them afterwards.
TEST_F(StreamingRootTest, APageClosedWithItsSignInPanelsNeverShownLetsGoOfThem) {
    SyncClient client(root / "bob", "http://127.0.0.1:9", [](SyncClient&, SyncMatchSceneConfig&) {});
    auto streaming = std::make_unique<StreamingRoot>(*client.app);
    StreamingSignIns* signIns = streaming->SignIns();
    ASSERT_NE(signIns, nullptr);
    auto* window = platform::SceneObject::Create("MatchSettingsWindow");
    MatchSettingsPage page;
    page.options = platform::SceneObject::Create("MatchOptions")->AddComponent<MatchOptions>(MatchSettingsServices{});
    WithStreamerOptions(nullptr, nullptr, streaming->Hub(), streaming->Options(), streaming.get())(
        page, *window, MatchSettingsServices{});
    // The panels are already in their slots although LoginContent was not switched on, unlike in
    // the test above. Emptying the slots therefore cannot depend on a panel having been active.
    ASSERT_NE(signIns->TwitchSlot()->panel, nullptr);
    platform::SceneObject::DestroyImmediate(window);
    EXPECT_EQ(signIns->TwitchSlot()->panel, nullptr);
    EXPECT_EQ(signIns->YouTubeSlot()->panel, nullptr);
    // A panel pointer left behind in a slot would be followed here, after its object is gone.
    client.Frame();  // the sign-ins' per-frame update
}

}  // namespace
}  // namespace scrivora
