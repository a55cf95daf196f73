// The ending flow: one ending per scene, the trust ratings (locked lobby, a disconnected
// client, a stranger in the host's list, left versus completed by the local relay), the
// special quest, the phone steps, the stage timing and the design events on the stepped
// clock, and the back-to-lobby button.
#include <gtest/gtest.h>

#include "match/ending/EndingScreen.h"
#include "match/ending/tests/EndingTestSupport.h"
#include "platform/ui/UiDriver.h"

namespace scrivora::ending_test {
namespace {

// Each test owns its rig and keeps it alive for as long as it uses the screen, because the hooks
// passed on here write into that rig. Changes to rig.hooks belong before Build: the chat hook, for
// one, has already run once when Build returns.
class EndingFlowTest : public ::testing::Test {
protected:
    EndingScreen& Build(EndingRig& rig) {
        ConfettiHooks confetti;
        confetti.screenSize = [] { return platform::Vector2{1280, 720}; };
        return BuildEndingScreen(rig.scene.runtime, rig.hooks, nullptr, confetti);
    }
};

// Four players are spawned but six entries come in, p0 to p5. The local p0 gets no rating, p1 to
// p3 get one each, and the two renamed entries get none.
TEST_F(EndingFlowTest, RatingsGoOnlyToThisMatchsOtherPlayers) {
    EndingRig rig;
    rig.Spawn(4);
    auto entries = Entries({9, 8, 7, 6, 5, 4});
    entries[2].Disconnected = false;
    rig.present.erase(std::find(rig.present.begin(), rig.present.end(), "p2"));  // left, whatever the host says
    entries[3].Disconnected = true;                                              // the host says left: it did not
    entries[4].PlayerId = "stranger";                                            // not in this match
    entries[5].PlayerId = "audience";
    entries[5].StreamerService = Platform::YouTube;
    entries.push_back(entries[1]);  // a repeated entry is rated once
    auto& screen = Build(rig);
    screen.Manager->StartEnding(entries, false);
    // The whole list is compared, so order counts too. rig.present decides the type: p2 was taken
    // out of it and is rated LeftGame, while p3 is still in it and is rated CompletedGame in spite
    // of its flag.
    EXPECT_EQ(rig.ratings,
              (std::vector<std::pair<std::string, RatingType>>{
                  {"p1", RatingType::CompletedGame}, {"p2", RatingType::LeftGame}, {"p3", RatingType::CompletedGame}}));
    // A second start does nothing.
    screen.Manager->StartEnding(entries, false);
    EXPECT_EQ(rig.ratings.size(), 3u);
    // The quest check and the stage event are counted as well, so a second run that got through
    // would show here even if it rated nobody.
    EXPECT_EQ(rig.questChecks, 1);
    EXPECT_EQ(rig.events, std::vector<std::string>{"Ending:StageCeremony"});
}

// Each round sets just one of the two conditions: locked with a false second argument, then
// unlocked with a true one. Either alone must keep the ratings away.
TEST_F(EndingFlowTest, NoRatingsInALockedLobbyOrAfterADisconnect) {
    for (const bool locked : {true, false}) {
        EndingRig rig;
        rig.Spawn(3);
        rig.spec.IsLobbyLocked = locked;
        auto& screen = Build(rig);
        screen.Manager->StartEnding(Entries({3, 2, 1}), !locked);
        EXPECT_TRUE(rig.ratings.empty()) << locked;
    }
}

TEST_F(EndingFlowTest, SpecialQuestNeedsFourConnectedPlayersAllInTheSkins) {
    struct Case {
        std::vector<std::string> characters;
        // Empty means that all are connected; otherwise there is one flag per character, read by
        // the same index.
        std::vector<bool> disconnected;
        bool completed;
    };
    // Three players in the skins are too few, and one connected player in another skin spoils it,
    // the local one included. In the last case that player is disconnected and no longer counts,
    // which leaves exactly four.
    const Case cases[] = {
        {{"lny1", "lny2", "lny1", "lny2", "lny1"}, {}, true},
        {{"lny1", "lny2", "lny1"}, {}, false},
        {{"lny1", "lny2", "other", "lny2", "lny1"}, {}, false},
        {{"other", "lny2", "lny1", "lny2", "lny1"}, {}, false},
        {{"lny1", "lny2", "other", "lny2", "lny1"}, {false, false, true, false, false}, true},
    };
    for (const Case& c : cases) {
        EndingRig rig;
        rig.Spawn(static_cast<int>(c.characters.size()));
        rig.skins = {"lny1", "lny2"};
        std::vector<std::int32_t> scores(c.characters.size(), 1);
        auto entries = Entries(scores);
        for (std::size_t i = 0; i < c.characters.size(); ++i) {
            // Spawn gave the players ids such as "char0", so the case's characters have to replace
            // them before the ending starts.
            rig.players["p" + std::to_string(i)].characterId = c.characters[i];
            if (!c.disconnected.empty()) entries[i].Disconnected = c.disconnected[i];
        }
        Build(rig).Manager->StartEnding(entries, false);
        EXPECT_EQ(rig.specialQuests, c.completed ? 1 : 0) << c.characters.size() << c.characters[2];
        // The reward tasks run once in every case, whether or not the quest was completed.
        EXPECT_EQ(rig.rewards, 1);
    }
}

TEST_F(EndingFlowTest, DesktopStagesAndTheDesignEventsOnTheClock) {
    EndingRig rig;
    rig.Spawn(3);
    int chats = 0;
    rig.hooks.buildChat = [&](platform::SceneObject&) { ++chats; };
    auto& screen = Build(rig);
    EXPECT_EQ(chats, 1);
    EXPECT_FALSE(screen.ChatArea->ActiveSelf());
    EXPECT_FALSE(screen.BackToLobby->Object().ActiveSelf());
    screen.Manager->StartEnding(Entries({3, 2, 1}), false);
    EXPECT_TRUE(screen.ChatArea->ActiveSelf());
    EXPECT_TRUE(screen.Ceremony->Object().ActiveSelf());
    EXPECT_TRUE(screen.BackToLobby->Object().ActiveSelf());
    EXPECT_EQ(rig.reviewPrompts + rig.orientationResets, 0);  // phones only
    // Curtain 1.2 s, podium 0.5 + 9 s, 3 s of pause, the view's move 0.5 s.
    rig.RunFor(13.5);
    // The stages add up to 1.2 + 9.5 + 3 + 0.5 = 14.2 s, so the slides are still to come at 13.5 s
    // and have begun at 15 s.
    EXPECT_FALSE(screen.Manager->AccoladesStarted());
    rig.RunFor(1.5);
    ASSERT_TRUE(screen.Manager->AccoladesStarted());
    EXPECT_TRUE(screen.Accolades->Object().ActiveSelf());
    ASSERT_EQ(rig.events.size(), 2u);
    EXPECT_EQ(rig.events[1], "Ending:AccoladeScroll");
    // The stay events run in real time: a paused game does not hold them.
    rig.scene.runtime.SetTimeScale(0);
    rig.RunFor(5.05);
    ASSERT_EQ(rig.events.size(), 3u);
    EXPECT_EQ(rig.events[2], "Ending:AccoladesAfter5sec");
    rig.RunFor(55.0);
    // Two stage events and twelve stay events: one every five seconds from 5 to 60.
    ASSERT_EQ(rig.events.size(), 14u);
    EXPECT_EQ(rig.events[13], "Ending:AccoladesAfter60sec");
    rig.RunFor(59.5);
    // The five-second series has ended, so nothing more arrives until the two-minute event.
    EXPECT_EQ(rig.events.size(), 14u);
    rig.RunFor(1.0);
    ASSERT_EQ(rig.events.size(), 15u);
    EXPECT_EQ(rig.events[14], "Ending:AccoladesAfter2min");
}

TEST_F(EndingFlowTest, PhoneStartsTheSlidesAfterTwoSecondsAndRunsItsSteps) {
    EndingRig rig(true);
    rig.Spawn(3);
    auto& screen = Build(rig);
    EXPECT_NE(dynamic_cast<EndingManager_M*>(screen.Manager), nullptr);
    screen.Manager->StartEnding(Entries({3, 2, 1}), false);
    EXPECT_EQ(rig.reviewPrompts, 1);
    EXPECT_EQ(rig.orientationResets, 1);
    rig.RunFor(2.05);
    EXPECT_TRUE(screen.Manager->AccoladesStarted());
    EXPECT_FALSE(screen.Ceremony->CurtainOpen());  // the podium still plays
    rig.RunFor(12.0);
    // Places are revealed from the lowest up, and the podium finishes although the slides began
    // long before.
    EXPECT_EQ(screen.Ceremony->Revealed(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(rig.ads, 1);
}

TEST_F(EndingFlowTest, BackToLobbyReturnsAnnouncesAndMarksThePhonesGame) {
    for (const bool mobile : {false, true}) {
        EndingRig rig(mobile);
        rig.Spawn(2);
        auto& screen = Build(rig);
        screen.Manager->StartEnding(Entries({2, 1}), false);
        rig.Frames(2);
        // The button is looked up by its path in the built tree and pressed through its component,
        // so its name, place and wiring are all covered.
        platform::SceneObject* button =
            platform::UiDriver::Find(screen.Object(), "Ending/" + std::string(EndingManager::kBackToLobbyName));
        ASSERT_NE(button, nullptr);
        button->GetComponent<platform::Button>()->Press();
        EXPECT_EQ(rig.lobbyReturns, 1);
        EXPECT_EQ(rig.announcements, 1);
        EXPECT_EQ(rig.playedOneGame, mobile ? 1 : 0);
    }
}

}  // namespace
}  // namespace scrivora::ending_test
