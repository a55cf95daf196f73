// The mail-confirmation, rating and poll boxes.
#include <gtest/gtest.h>

#include "app/dialogs/InGameRatingInfoBox.h"
#include "app/dialogs/MailConfirmationBox.h"
#include "app/dialogs/PollNotificationInfoBox.h"
#include "app/tests/DialogTestRig.h"

namespace scrivora {
namespace {

using testing::DialogRig;
using testing::DialogRigOptions;

// Plays each server reply by hand through the stored callback, then the case in which no request
// can start.
TEST(MailConfirmationBox, ResultsSetTextAndResendButton) {
    // Holds the box's callback until the test calls it, so the state between request and reply,
    // with the spinner on and the button off, can be checked.
    std::function<void(MailResendResult)> pending;
    bool loggedIn = true;
    DialogRigOptions options;
    options.extend = [&](DialogServices& s) {
        s.resendConfirmationMail = [&](std::function<void(MailResendResult)> done) {
            // A false result means that nothing was started and that the callback will not come.
            // The box has to end its waiting state by itself in that case.
            if (!loggedIn) return false;
            pending = std::move(done);
            return true;
        };
    };
    DialogRig rig(options);
    rig.manager->ShowMailConfirmationDialogue();
    auto* box = rig.Last<MailConfirmationBox>();
    EXPECT_FALSE(box->Loader->ActiveSelf());
    EXPECT_FALSE(box->StatusText->Object().ActiveSelf());

    // Each row holds the reply, the text shown for it and whether the player may try again. The
    // button comes back after the server error; in the other rows a second mail would not help or
    // is not wanted.
    const std::tuple<MailResendResult, const char*, bool> table[] = {
        {MailResendResult::Mail_Sent, "The confirmation e-mail was sent again.", false},
        {MailResendResult::No_Address_Available, "No e-mail address given.", false},
        {MailResendResult::Already_Verified, "This address is already verified.", false},
        {MailResendResult::Server_Error, "The confirmation e-mail could not be sent.", true},
    };
    for (auto [result, text, again] : table) {
        // Called directly and not through the button, so a row that leaves the button disabled
        // does not stop the next one.
        box->RequestMail();
        EXPECT_TRUE(box->Loader->ActiveSelf());
        EXPECT_FALSE(box->ResendButton->Interactable());
        pending(result);
        EXPECT_FALSE(box->Loader->ActiveSelf());
        EXPECT_EQ(box->StatusText->Text(), text);
        EXPECT_EQ(box->ResendButton->Interactable(), again);
    }
    // Not logged in: the resend cannot start; no endless spinner.
    loggedIn = false;
    box->RequestMail();
    EXPECT_FALSE(box->Loader->ActiveSelf());
    EXPECT_TRUE(box->ResendButton->Interactable());
    EXPECT_EQ(box->StatusText->Text(), "The confirmation e-mail could not be sent.");
}

TEST(InGameRatingInfoBox, OnlyOneAtATimeAndPagesSquashOver) {
    int reviews = 0;
    DialogRigOptions options;
    options.extend = [&](DialogServices& s) {
        s.launchReview = [&] {
            ++reviews;
            return true;
        };
    };
    DialogRig rig(options);
    rig.manager->ShowInGameRatingPrompt();
    auto* first = rig.Last<InGameRatingInfoBox>();
    // Both prompts exist for a moment. The frame that follows lets the second one find the first
    // and remove itself, after which the first is the last box again.
    rig.manager->ShowInGameRatingPrompt();
    rig.Frame();
    ASSERT_EQ(rig.VariableBoxes().size(), 1u);  // the second one destroyed itself
    EXPECT_EQ(rig.Last<InGameRatingInfoBox>(), first);
    EXPECT_TRUE(first->StartBox->ActiveSelf());
    EXPECT_FALSE(first->ThanksBox->ActiveSelf());

    // A page change takes several frames: after 3 the old page is still up, and after 13 in all
    // the new one has replaced it.
    first->ShowConfirmRatingPage();
    rig.Frames(3);
    EXPECT_TRUE(first->StartBox->ActiveSelf());  // still squashing
    rig.Frames(10);
    EXPECT_TRUE(first->ConfirmRatingBox->ActiveSelf());
    EXPECT_FALSE(first->StartBox->ActiveSelf());
    first->LaunchReview();
    rig.Frames(14);
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(first->ThanksBox->ActiveSelf());

    first->Close();
    // This frame lets the closed box go away before the next prompt looks for an existing one.
    rig.Frame();
    rig.manager->ShowInGameRatingPrompt();  // a destroyed box no longer counts
    rig.Frame();
    EXPECT_EQ(rig.VariableBoxes().size(), 1u);
}

// Keeps the poll state in plain fields that the test sets and reads. Sending also sets the sent
// flag, so HasSentPollData changes as it would after a real vote.
struct FakePoll final : PollService {
    bool sent = false;
    std::optional<int> stored;
    int sends = 0;
    bool HasSentPollData() const override { return sent; }
    std::optional<int> TryGetCurrentPoll() const override { return stored; }
    void SetCurrentPoll(int choice) override { stored = choice; }
    void SendPoll() override {
        ++sends;
        sent = true;
    }
};

TEST(PollNotificationInfoBox, SelectionErrorsChangeNothingAndVoteSends) {
    FakePoll poll;
    poll.stored = 1;
    DialogRigOptions options;
    options.extend = [&](DialogServices& s) { s.poll = &poll; };
    DialogRig rig(options);
    rig.manager->ShowPollNotificationDialogue();
    rig.Frame();
    auto* box = rig.Last<PollNotificationInfoBox>();
    EXPECT_EQ(box->CurrentSelection(), 1);  // the stored choice is selected at start
    EXPECT_TRUE(box->VoteNowButton->ActiveSelf());
    EXPECT_FALSE(box->ThanksForVotingText->ActiveSelf());

    // There are three options, 0 to 2. The values -1 and 3 lie just outside on both sides and must
    // leave the selection at 1.
    box->Select(-1);
    box->Select(3);
    EXPECT_EQ(box->CurrentSelection(), 1);
    box->Select(2);
    EXPECT_EQ(box->CurrentSelection(), 2);
    // The images are indexed by choice. Moving from 1 to 2 has to colour the new one and also
    // clear the old one.
    EXPECT_EQ(box->OptionBGImages[2]->color, box->SelectedColor);
    EXPECT_EQ(box->OptionBGImages[1]->color, box->UnselectedColor);
    rig.Frame();
    EXPECT_TRUE(box->SendVoteButton->Interactable());
    box->SendVote();
    EXPECT_EQ(poll.stored, 2);
    EXPECT_EQ(poll.sends, 1);
    EXPECT_FALSE(box->VoteNowButton->ActiveSelf());
    EXPECT_TRUE(box->ThanksForVotingText->ActiveSelf());

    // One background image short, the box no longer has a full set of options, and its content
    // check must report that.
    box->OptionBGImages.pop_back();
    EXPECT_FALSE(box->CheckContent());
}

TEST(PollNotificationInfoBox, NoChoiceOrNoPollManagerSendsNothing) {
    DialogRig rig;
    rig.manager->ShowPollNotificationDialogue();
    rig.Frame();
    auto* box = rig.Last<PollNotificationInfoBox>();
    EXPECT_FALSE(box->SendVoteButton->Interactable());
    box->SendVote();  // no choice: logged
    // With a choice made, the first obstacle is gone and the missing poll service is the one thing
    // left to stop the vote.
    box->Select(0);
    box->SendVote();  // no poll manager: logged, the voted state stays off
    EXPECT_FALSE(box->ThanksForVotingText->ActiveSelf());
}

}  // namespace
}  // namespace scrivora
