// The player cards (tint and restore, the kick button's rules, one hover row per client,
// report contexts by scene, profiles only with well-formed ids), the waiting heads row and
// the praise panels with fake ceremony records.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "lobby/cards/PlayerListCharacterCard.h"
#include "lobby/cards/WaitForPlayersCharHeadRow.h"
#include "lobby/trust/PlayerPraiser.h"
#include "platform/ui/PointerEventData.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/characters/BlankCharacterViews.h"

namespace scrivora {
namespace {

using platform::SceneObject;

struct RecordingPlatform final : PlatformObject {
    std::vector<std::string> opened;
    void InviteToRoom(const std::string&) override {}
    // Records whatever id arrives without checking it, so an entry in the list proves that the
    // card itself let the id through.
    void ShowProfile(StorePlatform platform, const std::string& id) override {
        opened.push_back(StorePlatformName(platform) + " " + id);
    }
};

class PlayerCardTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    // Builds a card with the child objects the tests touch, filling its fields by hand after
    // AddComponent. The wiring between these fields happens later, at the card's first use, so a
    // test must call something like SetStatus before it relies on hover.
    PlayerListCharacterCard* Card(const std::string& name) {
        auto* object = SceneObject::Create(name);
        PlayerCardServices services;
        services.selection = &selection;
        // Copied by value here, unlike the scene name below, which is read through a callback at
        // the time of use. A test must therefore set isMobile before it calls Card, but may change
        // scene afterwards.
        services.isMobile = isMobile;
        services.platform = &store;
        services.activeSceneName = [this] { return scene; };
        // Calls the sent callback before returning, so both the report entry and the resulting
        // chat line exist as soon as Report comes back.
        services.showReportBox = [this](PlayerReportContext context, const std::string&, const std::string& id,
                                        const std::string&, std::function<void(const std::string&)> sent) {
            reports.push_back(std::to_string(static_cast<int>(context)) + " " + id);
            sent("reported " + id);
        };
        services.systemChat = [this](const std::string& line) { chat.push_back(line); };
        // Confirms at once, which lets a press on the kick button reach the kick action without a
        // second step.
        services.showKickBox = [](const std::string&, const std::string&, std::function<void()> kick) { kick(); };
        auto* card = object->AddComponent<PlayerListCharacterCard>(services);
        auto child = [&](const char* n) { return SceneObject::Create(n, object); };
        card->IsReadyWrapper = child("Ready");
        card->IsDisconnectedWrapper = child("Disconnected");
        card->ButtonContainer = child("Buttons");
        card->KickButton = child("Kick")->AddComponent<platform::Button>();
        card->MuteButton = child("Mute")->AddComponent<platform::Button>();
        card->UnmuteButton = child("Unmute")->AddComponent<platform::Button>();
        card->PlayerName = child("Name")->AddComponent<platform::Label>();
        card->IsHostIndicator = child("Host")->AddComponent<platform::Image>();
        auto* face = child("Face")->AddComponent<platform::Image>();
        auto* frame = child("Frame")->AddComponent<platform::Image>();
        // The two images start with different colours, so a restore that used one shared colour
        // for both would be caught.
        face->color = {0.9f, 0.2f, 0.2f, 1};
        frame->color = {0.1f, 0.1f, 0.8f, 1};
        card->ObjectsToTintOnDisconnect = {face, frame};
        card->ColorTintOnDisconnect = {0.4f, 0.4f, 0.4f, 1};
        return card;
    }
    // Index 0 is the face and index 1 the frame, in the order Card lists them.
    static platform::Color ColourOf(const PlayerListCharacterCard* card, std::size_t i) {
        return card->ObjectsToTintOnDisconnect[i]->color;
    }

    // Shared by the cards of one test. The rule of a single open hover row depends on them seeing
    // the same object.
    PlayerCardSelection selection;
    RecordingPlatform store;
    bool isMobile = false;
    std::string scene = GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY();
    std::vector<std::string> reports, chat;
};

TEST_F(PlayerCardTest, DisconnectTintsAndAReturnRestoresTheFirstColours) {
    auto* card = Card("Card");
    card->SetName("BOB1", 2, "Bob", false, nullptr);
    using S = PlayerListCharacterCard::State;
    // The card has to remember both colours before it overwrites them with the tint, since the
    // images hold no other copy.
    card->SetStatus(S::Disconnected, nullptr);
    EXPECT_FLOAT_EQ(ColourOf(card, 0).r, 0.4f);
    EXPECT_FLOAT_EQ(ColourOf(card, 1).b, 0.4f);
    EXPECT_TRUE(card->IsDisconnectedWrapper->ActiveSelf());
    // Each round disconnects again after the restore. If the card saved the colours of an already
    // tinted image, the next round would bring back 0.4 instead of 0.9. The loop also ends in
    // Disconnected, so the Ready call after it is a real change of state.
    for (S back : {S::Ready, S::Drawing, S::Guessing}) {
        card->SetStatus(back, nullptr);
        EXPECT_FLOAT_EQ(ColourOf(card, 0).r, 0.9f);
        EXPECT_FLOAT_EQ(ColourOf(card, 1).b, 0.8f);
        card->SetStatus(S::Disconnected, nullptr);
    }
    // The same state with the same callback does nothing; a new callback repeats the update.
    auto kick = std::make_shared<PlayerListCharacterCard::KickAction>([](const std::string&) {});
    card->SetStatus(S::Ready, kick);
    // Green serves as a probe: it survives if SetStatus returns early and is replaced by the saved
    // red if the update runs.
    card->ObjectsToTintOnDisconnect[0]->color = {0, 1, 0, 1};
    card->SetStatus(S::Ready, kick);
    EXPECT_FLOAT_EQ(ColourOf(card, 0).g, 1.0f);
    // This callback does the same as the last one but is a separate object behind a separate
    // pointer. That is enough to count as new, so the restore runs and red goes back to 0.9.
    card->SetStatus(S::Ready, std::make_shared<PlayerListCharacterCard::KickAction>([](const std::string&) {}));
    EXPECT_FLOAT_EQ(ColourOf(card, 0).r, 0.9f);
}

TEST_F(PlayerCardTest, OnlyAHostKicksAndNeverTheHostOrADisconnectedPlayer) {
    using S = PlayerListCharacterCard::State;
    struct Case {
        bool cardIsHost;
        S status;
        bool localIsHost;
        bool interactable;
    };
    // The first row is the one allowed combination, and the others each break one condition: the
    // card belongs to the host, the player is disconnected, or the local player is not the host.
    for (const Case& c : std::vector<Case>{{false, S::Ready, true, true},
                                           {true, S::Ready, true, false},
                                           {false, S::Disconnected, true, false},
                                           {false, S::Drawing, false, false}}) {
        auto* card = Card("Card");
        card->SetStatus(c.status, nullptr);
        // Called after SetStatus, so the button has to combine the status already stored with the
        // two host flags given here.
        card->SetIsHost(c.cardIsHost, c.localIsHost);
        EXPECT_EQ(card->KickButton->Interactable(), c.interactable);
        // Removes the card before the next round builds another with the same name; the raw
        // pointer must not be used after this.
        SceneObject::DestroyImmediate(&card->Object());
    }
    std::vector<std::string> kicked;
    auto* card = Card("Card");
    card->SetName("BOB1", 2, "Bob", false, nullptr);
    // The action gets its id from the card, which took it from SetName, so the recorded BOB1 shows
    // that the id and not the display name is passed on.
    card->SetStatus(S::Ready, std::make_shared<PlayerListCharacterCard::KickAction>(
                                  [&](const std::string& id) { kicked.push_back(id); }));
    card->KickButton->Press();
    EXPECT_EQ(kicked, (std::vector<std::string>{"BOB1"}));
}

TEST_F(PlayerCardTest, OneHoverRowAtATimeAndNoneOnPhones) {
    auto* a = Card("A");
    auto* b = Card("B");
    a->SetStatus(PlayerListCharacterCard::State::Drawing, nullptr);  // first use wires the row
    b->SetStatus(PlayerListCharacterCard::State::Drawing, nullptr);
    a->SetOnHoverFunctionEnabled(true);
    b->SetOnHoverFunctionEnabled(true);
    platform::PointerEventData e;
    a->OnPointerEnter(e);
    EXPECT_TRUE(a->ButtonContainer->ActiveSelf());
    // No exit event is sent to the first card. Its row can close only because the second card
    // finds it in the shared selection and replaces it.
    b->OnPointerEnter(e);  // straight from one card onto the other
    EXPECT_FALSE(a->ButtonContainer->ActiveSelf());
    EXPECT_TRUE(b->ButtonContainer->ActiveSelf());
    EXPECT_EQ(selection.CurrentSelected.Get(), b);
    // The selection holds a handle and not a plain pointer, so it reads as null once the card is
    // gone instead of pointing at a destroyed object.
    SceneObject::DestroyImmediate(&b->Object());
    EXPECT_EQ(selection.CurrentSelected.Get(), nullptr);

    // Must come before Card, which copies the flag. Hover is enabled on this card as well, so the
    // row stays hidden because of the flag alone.
    isMobile = true;
    auto* phone = Card("Phone");
    phone->SetStatus(PlayerListCharacterCard::State::Drawing, nullptr);
    phone->SetOnHoverFunctionEnabled(true);
    phone->OnPointerEnter(e);
    EXPECT_FALSE(phone->ButtonContainer->ActiveSelf());
}

TEST_F(PlayerCardTest, ReportContextFollowsTheSceneAndProfilesNeedAWellFormedId) {
    auto* card = Card("Card");
    card->SetName("BOB1", 2, "Bob", false, nullptr);
    // The menu scene has no context of its own and ends up as Lobby, the same as the lobby scene.
    for (auto [name, context] : std::vector<std::pair<std::string, PlayerReportContext>>{
             {GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY(), PlayerReportContext::Lobby},
             {GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN(), PlayerReportContext::ChainGame},
             {GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC(), PlayerReportContext::SyncGame},
             {GlobalVars::SCENE_ACTIVE_PLATFORM_ML(), PlayerReportContext::MLGame},
             {GlobalVars::SCENE_ACTIVE_PLATFORM_MENU(), PlayerReportContext::Lobby}})
        EXPECT_EQ(PlayerListCharacterCard::ContextForScene(name), context) << name;
    // Changed after the card was built, which works because the card asks for the scene name when
    // it reports. The SyncGame context shows up as the number 2 in the recorded text.
    scene = GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC();
    card->Report();
    EXPECT_EQ(reports, (std::vector<std::string>{"2 BOB1"}));
    EXPECT_EQ(chat, (std::vector<std::string>{"reported BOB1"}));

    // Has to exist before the first ShowProfile call, or the refusal line would not be captured.
    testsupport::ScopedLogCapture log;
    card->ShowProfile();  // no platform info
    // An id made of spaces is refused just like missing platform info, so a test for an empty
    // string alone would not be enough.
    card->PlatformInfo = std::make_shared<UserPlatformInfo>(UserPlatformInfo{StorePlatform::Steam, "   "});
    card->ShowProfile();
    // Slashes and dots could change the target if the id became part of a path, so the card must
    // turn the text down before it reaches the platform.
    card->PlatformInfo->PlatformId = "7656/../../settings";  // the peer's own claim
    card->ShowProfile();
    EXPECT_TRUE(store.opened.empty());
    card->PlatformInfo->PlatformId = "76561198000000000";
    card->ShowProfile();
    EXPECT_EQ(store.opened, (std::vector<std::string>{"Steam 76561198000000000"}));
    EXPECT_NE(log.recorder->Text().find("Unable to open player profile: No platformID available!"), std::string::npos);
}

// ---- waiting heads

class HeadRowTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    void SetUp() override {
        auto* object = SceneObject::Create("Row");
        row = object->AddComponent<WaitForPlayersCharHeadRow>();
        row->CharHeadContainer = SceneObject::Create("Heads", object);
        // The template is a name plus a function that fills a new object. It captures the fixture
        // because the head's views are kept in the views member.
        row->CharHeadTemplate = {"Head", [this](SceneObject& o) { views.AddHead(o, true); }};
    }
    BlankCharacterViews views;
    WaitForPlayersCharHeadRow* row = nullptr;
    std::vector<WaitingPlayer> players{{0, "c0", "Ann"}, {1, "c1", "Bob"}, {2, "c2", "Cid"}};
};

TEST_F(HeadRowTest, TableDrivesColoursAndRemovesMissingHeads) {
    row->UpdateSubmissionStates({{0, true}});  // before Activate: nothing
    EXPECT_EQ(row->HeadCount(), 0u);
    row->Activate(players);
    ASSERT_EQ(row->HeadCount(), 3u);
    EXPECT_EQ(row->HeadFor(1)->State(), HeadState::Gray);
    testsupport::ScopedLogCapture log;
    // The table covers four situations: player 0 has submitted and gets colour, player 1 has not
    // and stays grey, player 2 is missing and loses the head, and index 7 has no head, which is
    // logged.
    row->UpdateSubmissionStates({{0, true}, {1, false}, {7, true}});
    EXPECT_EQ(row->HeadFor(0)->State(), HeadState::Colored);
    EXPECT_EQ(row->HeadFor(1)->State(), HeadState::Gray);
    EXPECT_EQ(row->HeadFor(2), nullptr);  // not in the table: removed in the same update
    // Three heads minus the one for player 2 gives two, so the unknown index 7 did not create a
    // head.
    EXPECT_EQ(row->HeadCount(), 2u);
    EXPECT_NE(log.recorder->Text().find("No charHead for playerIdx 7!"), std::string::npos);
    // Activating again reuses the heads and turns them grey.
    PlayerHeadView* first = row->HeadFor(0);
    // Head 0 was coloured by the table above, so finding it grey afterwards shows a real reset and
    // not just its starting state.
    row->Activate({players[0], players[1]});
    EXPECT_EQ(row->HeadFor(0), first);
    EXPECT_EQ(row->HeadFor(0)->State(), HeadState::Gray);
}

// ---- praise

class PraiseTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    // The phone flag must agree with the panel type: PlayerPraiser_M goes with true, since the
    // phone test casts its entries to PlayerPraiseHead_M.
    template <typename Panel>
    Panel* MakePanel(bool phone) {
        auto* object = SceneObject::Create("Praise");
        PraiseServices services;
        services.ownId = [] { return std::string("ME"); };
        // Looks up the set at the time of the call, so a test can change who has left between two
        // panels.
        services.inRunningMatch = [this](const std::string& id) { return !left.contains(id); };
        services.displaySafeName = [](const std::string& id) { return "Nick-" + id; };
        auto* panel = object->AddComponent<Panel>(services);
        panel->HeadHost = SceneObject::Create("Heads", object);
        // The function captures phone by value because the panel keeps it and runs it after
        // MakePanel has returned.
        panel->PlayerPraiseHeadProto = {
            "Entry", [phone](SceneObject& o) {
                PlayerPraiseHead* entry = phone ? static_cast<PlayerPraiseHead*>(o.AddComponent<PlayerPraiseHead_M>())
                                                : o.AddComponent<PlayerPraiseHead>();
                entry->PraiseButton = o.AddComponent<platform::Button>();
                if (phone) {
                    auto* m = static_cast<PlayerPraiseHead_M*>(entry);
                    m->BG = o.AddComponent<platform::Image>();
                    m->EvenBG = Sprite("even");
                    m->OddBG = Sprite("odd");
                }
            }};
        return panel;
    }
    // The sprite carries nothing but a name, which is what the checkerboard test reads back.
    static std::shared_ptr<const platform::Sprite> Sprite(const std::string& name) {
        auto s = std::make_shared<platform::Sprite>();
        s->name = name;
        return s;
    }
    std::set<std::string> left;
};

TEST_F(PraiseTest, PanelsWithNobodyToPraiseDestroyThemselves) {
    left = {"BOB", "CID"};
    auto* gone = MakePanel<PlayerPraiser>(false);
    // Taken while the panel is alive, because the raw pointer dangles after destruction while the
    // handle can still be tested.
    platform::Handle<PlayerPraiser> goneHandle(gone);
    EXPECT_EQ(gone->SetUp({{"ME", "c", false}, {"BOB", "c", false}, {"CID", "c", false}}), 0);
    auto* audience = MakePanel<PlayerPraiser_M>(true);
    platform::Handle<PlayerPraiser_M> audienceHandle(audience);
    // With nobody marked as having left, the second zero must come from the own id and from the
    // entries flagged true.
    left.clear();
    EXPECT_EQ(audience->SetUp({{"ME", "c", false}, {"TV1", "c", true}, {"TV2", "c", true}}), 0);
    // SetUp still returns its count normally; the destruction is checked after a frame has passed.
    Frame();
    EXPECT_FALSE(goneHandle);
    EXPECT_FALSE(audienceHandle);
}

TEST_F(PraiseTest, PhoneEntriesFormACheckerboardOfFourColumns) {
    auto* panel = MakePanel<PlayerPraiser_M>(true);
    std::vector<EndingPlayerInfoView> infos;
    // Eight players fill two rows of four, enough to show whether the second row is shifted.
    for (int i = 1; i <= 8; ++i) infos.push_back({"P" + std::to_string(i), "c", false});
    ASSERT_EQ(panel->SetUp(infos), 8);
    std::string parities;
    for (const auto& entry : panel->Entries())
        parities += static_cast<PlayerPraiseHead_M*>(entry.Get())->BG->GetSprite()->name == "even" ? '1' : '0';
    // Reading 1 as the even sprite, the first row is 0101 and the second is 1010, so vertical
    // neighbours differ too. Plain alternation by index would give 01010101 and leave columns of
    // one colour.
    EXPECT_EQ(parities, "01011010");
}

TEST_F(PraiseTest, OnePraisePerPanelAndTheCardIgnoresTogglesWhileMoving) {
    auto* panel = MakePanel<PlayerPraiser>(false);
    panel->Card = &platform::RectTransform::Of(*SceneObject::Create("Card", &panel->Object()));
    platform::Handle<PlayerPraiser> handle(panel);
    ASSERT_EQ(panel->SetUp({{"BOB", "c", false}, {"CID", "c", false}}), 2);
    Frame();
    panel->Toggle();
    EXPECT_TRUE(panel->IsAnimating());
    // The up flag flips when the motion starts, not when it ends, so it tells where the card is
    // heading.
    EXPECT_TRUE(panel->IsUp());
    // Had this toggle been accepted, the flag would have flipped back to false.
    panel->Toggle();  // during the 0.25 s motion: nothing
    EXPECT_TRUE(panel->IsUp());
    Frames(3);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_FLOAT_EQ(panel->Card->AnchoredPosition().y, panel->RaisedPosition.y);
    // The praise is recorded on the panel and not just on the entry that was pressed.
    panel->Entries()[0]->PraiseButton->Press();
    EXPECT_TRUE(panel->Praised());
    panel->Entries()[1]->PraiseButton->Press();  // the second press sends nothing more
    // These frames cover both the slide away and the destruction that follows it.
    Frames(4);
    EXPECT_FALSE(handle);  // slid away and destroyed
}

}  // namespace
}  // namespace scrivora
