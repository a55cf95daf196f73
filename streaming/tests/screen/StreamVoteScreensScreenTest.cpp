// The audience displays on the Chain screens, drawn by the software renderer against
// reference screenshots (streaming/tests/data; SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites
// them): the word-match bar inside the round end's vote box while the audience votes and
// once the result is in, the modifier vote box and the suggestion hat over the match
// screen as the Chain player drives them, and an audience start word's card with the
// platform's icon.
#include <gtest/gtest.h>

#include "modes/chain/presentation/ChainPresentationIntroCard.h"
#include "modes/chain/presentation/VoteBoxModule.h"
#include "modes/chain/presentation/tests/PresentationRig.h"
#include "platform/ui/Sprite.h"
#include "streaming/StreamVoteScreens.h"
#include "streaming/tests/screen/StreamingScreen.h"

namespace scrivora {
namespace {

using presentation_test::PresentationRig;

void ExpectScreen(const std::string& name) {
    testsupport::ExpectScreenIn("streaming/tests/data",
                                testsupport::RenderScreen(PresentationRig::kWidth, PresentationRig::kHeight), name);
}

// A round end whose chain the audience judges: yes and no counts from the host's state.
ChainModeMessages::ChainRoundEndState AudienceVote(std::int32_t yes, std::int32_t no, bool ongoing = true) {
    auto state = PresentationRig::State(ChainModeMessages::RoundEndSubPhase::PresentAndVote, 1);
    state.IsAudienceVote = true;
    state.IsAudienceVoteOngoing = ongoing;
    state.AudienceVotesYes = yes;
    state.AudienceVotesNo = no;
    return state;
}

TEST(StreamVoteScreensOnChain, WordMatchBarInTheVoteBoxUntilTheResult) {
    PresentationRig rig;
    bool host = true;
    rig.manager->Services().isHost = [&host] { return host; };
    ChainStreamVoteScreens& stream =
        ChainStreamVoteScreens::Build(rig.scene.runtime, {testing::AudienceDisplayEnglish(), nullptr, {}});
    stream.AttachWordMatch(*rig.manager);
    auto* box = dynamic_cast<VoteBoxModule*>(rig.manager->VoteModule);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->AudienceCounts) << "the bar takes the plain counts' place";
    StreamWordMatchVoteDisplay* bar = stream.WordMatch.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->Object().IsChildOf(box->Object())) << "shown and hidden with the vote box";

    auto chain = rig.Chain(1, {1, 2, 0});
    rig.manager->PrepareNewChain(chain);
    rig.manager->HandleNewState(AudienceVote(0, 0), PresentationRig::Timer(30, 29.9f));
    rig.RunSeconds(0.7);
    ASSERT_TRUE(box->Object().ActiveInHierarchy());
    EXPECT_EQ(bar->State(), StreamWordMatchVoteDisplay::DisplayState::Ongoing);
    EXPECT_TRUE(bar->Object().ActiveSelf());
    EXPECT_FALSE(bar->YesBold || bar->NoBold) << "no votes yet: the bar in the middle";

    rig.manager->HandleNewState(AudienceVote(5, 2), PresentationRig::Timer(30, 29.9f));
    rig.Run(3);
    EXPECT_TRUE(bar->YesBold);
    EXPECT_FALSE(bar->NoBold);
    for (const auto& note : bar->StickyInfoNotes) EXPECT_TRUE(note->ActiveSelf()) << "the streamer sees how to vote";
    ExpectScreen("chain-word-match-ongoing.png");

    rig.manager->HandleVoteResultForWordMatch(true);
    rig.Run(3);
    EXPECT_EQ(bar->State(), StreamWordMatchVoteDisplay::DisplayState::Finished);
    EXPECT_EQ(bar->Status->Text(), "");
    for (const auto& note : bar->StickyInfoNotes) EXPECT_FALSE(note->ActiveSelf());
    // A late count of the decided vote changes nothing.
    rig.manager->HandleNewState(AudienceVote(1, 9), PresentationRig::Timer(30, 29.9f));
    rig.Run(1);
    EXPECT_TRUE(bar->YesBold);
    ExpectScreen("chain-word-match-final.png");

    rig.manager->HideOnWrongState();
    rig.Run(1);
    EXPECT_EQ(bar->State(), StreamWordMatchVoteDisplay::DisplayState::None);
}

TEST(StreamVoteScreensOnChain, AViewerOfTheMatchSeesNoVoteNotes) {
    PresentationRig rig;
    ChainStreamVoteScreens& stream =
        ChainStreamVoteScreens::Build(rig.scene.runtime, {testing::AudienceDisplayEnglish(), nullptr, {}});
    stream.AttachWordMatch(*rig.manager);
    rig.manager->PrepareNewChain(rig.Chain(1, {1, 2, 0}));
    rig.manager->HandleNewState(AudienceVote(1, 4), PresentationRig::Timer(30, 29.9f));
    rig.RunSeconds(0.7);
    StreamWordMatchVoteDisplay* bar = stream.WordMatch.Get();
    ASSERT_EQ(bar->State(), StreamWordMatchVoteDisplay::DisplayState::Ongoing);
    EXPECT_TRUE(bar->NoBold);
    for (const auto& note : bar->StickyInfoNotes) EXPECT_FALSE(note->ActiveSelf());
}

TEST(StreamVoteScreensOnChain, ModifierVoteBoxThenTheSuggestionHat) {
    PresentationRig rig;
    ChainStreamVoteScreens& stream =
        ChainStreamVoteScreens::Build(rig.scene.runtime, {testing::AudienceDisplayEnglish(), nullptr, {}});
    IStreamVoteDisplays& displays = stream;
    WireOrderedMap<GameSpecialMode, std::int32_t> votes;
    votes.insert_or_assign(GameSpecialMode::Weight, 4);
    votes.insert_or_assign(GameSpecialMode::Normal, 1);
    displays.ShowModeVoteCounts(votes);
    rig.Run(2);
    StreamVoteBox* box = stream.Box.Get();
    ASSERT_TRUE(box->Object().ActiveInHierarchy());
    EXPECT_TRUE(box->ModifierRows[2]->IsWinning);
    EXPECT_FLOAT_EQ(box->ModifierRows[2]->Progress, 0.8f);
    displays.FinaliseModeVote(static_cast<std::int32_t>(GameSpecialMode::Weight));
    rig.Run(2);
    EXPECT_EQ(box->Status->Text(), "Next modifier");
    ExpectScreen("chain-mode-vote-final.png");

    // The next phase: the box goes, the hat collects the audience's words.
    displays.HideModeVoteBox();
    displays.ShowSuggestHat(3, true);
    rig.RunSeconds(0.6);
    EXPECT_FALSE(box->Object().ActiveSelf());
    StreamVoteHat* hat = stream.Hat.Get();
    ASSERT_TRUE(hat->Shown());
    EXPECT_EQ(hat->AnnouncementText->Text(), "Your stream provides the word");
    ExpectScreen("chain-suggest-hat.png");
    displays.HideSuggestHat();
    EXPECT_FALSE(hat->Object().ActiveSelf());

    // Only a total: the box opens with even bars.
    displays.ShowModeVote(7);
    EXPECT_TRUE(box->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(box->ModifierRows[0]->Progress, 0.25f);
}

// The card of an audience start word shows the platform's icon before the author's name;
// without an icon the platform is written out.
TEST(StreamVoteScreensOnChain, AudienceWordCardsShowThePlatformIcon) {
    auto icon = std::make_shared<platform::Sprite>();
    for (const bool withIcon : {false, true}) {
        PresentationRig rig;
        if (withIcon)
            rig.manager->Services().streamingIcon = [icon](Platform p) -> std::shared_ptr<const platform::Sprite> {
                return p == Platform::Twitch ? icon : nullptr;
            };
        auto& card = ChainPresentationIntroCard::Build(*rig.root, "Card", {200, 280}, rig.manager->Services());
        ChainSummary::ChainStartInfo start;
        start.ChainStartWord = "lighthouse";
        start.Service = Platform::Twitch;
        start.WordAuthorName = "StreamFan";
        card.Configure(false, "Bob", "", {1, 1, 1, 1}, start, false);
        EXPECT_EQ(card.AudienceIcon->Object().ActiveSelf(), withIcon);
        EXPECT_EQ(card.AudienceNick->Text(), withIcon ? "StreamFan" : "Twitch: StreamFan");
        if (withIcon) {
            EXPECT_EQ(card.AudienceIcon->GetSprite(), icon);
        }
        start.Service = Platform::YouTube;  // no icon for this one
        card.Configure(false, "Bob", "", {1, 1, 1, 1}, start, false);
        EXPECT_FALSE(card.AudienceIcon->Object().ActiveSelf());
        EXPECT_EQ(card.AudienceNick->Text(), "YouTube: StreamFan");
    }
}

}  // namespace
}  // namespace scrivora
