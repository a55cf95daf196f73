// The feedback form and the report-player box against a scripted tracker: what is filed,
// when the player hears of it, and the checks before sending.
#include <gtest/gtest.h>

#include "app/dialogs/ReportIssue.h"
#include "app/dialogs/ReportUserBox.h"
#include "app/tests/DialogTestRig.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

using testing::DialogRig;
using testing::DialogRigOptions;

// One ticket as the tracker received it, taken before the answer is given. ScriptedTracker::Answer
// fills it by position, so the field order must match the braces there: project, summary,
// description, type, settings.
struct Filed {
    JiraProject project;
    std::string summary, description;
    std::int32_t type;
    JiraSendSettings settings;
};

// A tracker that answers one frame later, taking or refusing the ticket.
struct ScriptedTracker {
    // Read only after the one-frame wait in Answer, so the value that counts is the one set when
    // the answer is given, not when the send began.
    bool accept = true;
    std::vector<Filed> tickets;
    // Player id and report type for each rankTrust call, in call order. These bypass Answer, so
    // they need no ticket to be accepted first.
    std::vector<std::pair<std::string, PlayerReportType>> ratings;

    // The callbacks capture this tracker by pointer, so it has to outlive any rig built from the
    // options. The tests declare the tracker before the rig for that reason.
    DialogRigOptions Options(bool mobile = false, bool portrait = false) {
        DialogRigOptions o;
        o.mobile = mobile;
        o.portrait = portrait;
        o.extend = [this](DialogServices& s) {
            s.sendIssue = [this](JiraTicket t, JiraSendSettings settings, JiraBridge::OutcomeCallback done) {
                // Ticket and callback are moved into by-value parameters, which live in the
                // coroutine's own frame. Reference parameters would dangle after the wait, because
                // this lambda has returned by then.
                return Answer(std::move(t), settings, std::move(done));
            };
            s.ownIdentity = [] { return std::pair<std::string, std::string>{"ME1", "Ada"}; };
            s.rankTrust = [this](const std::string& id, PlayerReportType t) { ratings.emplace_back(id, t); };
        };
        return o;
    }
    // Records the ticket before the wait and reports the outcome after it. That leaves a gap in
    // which a test can check that the player has not been told anything yet.
    platform::TimedStep Answer(JiraTicket t, JiraSendSettings settings, JiraBridge::OutcomeCallback done) {
        tickets.push_back({t.ProjectKey(), t.Summary, t.Description, t.TicketType, settings});
        co_await platform::NextFrame();
        JiraSendOutcome outcome;
        outcome.result = accept ? JiraSendResult::Filed : JiraSendResult::CreateFailed;
        // A sender may pass no callback, so it is tested before the call.
        if (done) done(outcome);
    }
};

// Opens the form through the manager and returns the component of the landscape box. It does not
// suit a portrait phone rig, where ShowFeedback activates the other box.
ReportIssue* FeedbackForm(DialogRig& rig) {
    rig.manager->ShowFeedback();
    return rig.manager->CachedReportIssueBox->GetComponent<ReportIssue>();
}

TEST(ReportIssueForm, PortraitPhoneShowsThePortraitForm) {
    ScriptedTracker tracker;
    DialogRig portrait(tracker.Options(true, true));
    // The pointer is dereferenced below, so a missing portrait box has to end the test here.
    ASSERT_NE(portrait.manager->CachedReportIssueBox_Portrait, nullptr);
    portrait.manager->ShowFeedback();
    EXPECT_TRUE(portrait.manager->CachedReportIssueBox_Portrait->ActiveInHierarchy());
    // Both boxes exist in either layout; the choice shows only in which one is active.
    EXPECT_FALSE(portrait.manager->CachedReportIssueBox->ActiveInHierarchy());

    DialogRig landscape(tracker.Options(true, false));
    landscape.manager->ShowFeedback();
    EXPECT_TRUE(landscape.manager->CachedReportIssueBox->ActiveInHierarchy());
    EXPECT_FALSE(landscape.manager->CachedReportIssueBox_Portrait->ActiveInHierarchy());
}

TEST(ReportIssueForm, RefusesMissingOrDigitOnlyTexts) {
    ScriptedTracker tracker;
    DialogRig rig(tracker.Options());
    ReportIssue* form = FeedbackForm(rig);
    // Both fields start empty, so the button starts disabled.
    EXPECT_FALSE(form->ButtonSubmitForm->Interactable());
    struct Case {
        const char* topic;
        const char* description;
    };
    // An empty topic, a blank topic beside digits, and digits in both fields with spaces around
    // one of them are all refused.
    for (Case c : {Case{"", "crash"}, Case{"   ", "1234"}, Case{"12", " 34 "}}) {
        form->Topic->SetText(c.topic);
        form->Description->SetText(c.description);
        // Called directly rather than through the disabled button, so the method's own check has
        // to refuse the text.
        form->TrySendIssueUserInvoked();
        // An accepted send closes the form at once, so a form that is still open shows the
        // refusal.
        EXPECT_TRUE(rig.manager->CachedReportIssueBox->ActiveInHierarchy()) << c.topic << "|" << c.description;
    }
    // Gives a send that was started by mistake the time to reach the tracker before the list is
    // checked.
    rig.Frames(3);
    EXPECT_TRUE(tracker.tickets.empty());
    // A topic of digits alone is no obstacle once the description has letters: "12" with "lag 34"
    // enables the button.
    form->Topic->SetText("12");
    form->Description->SetText("lag 34");
    EXPECT_TRUE(form->ButtonSubmitForm->Interactable());
}

TEST(ReportIssueForm, ConfirmationOnlyOnceTheTrackerTookIt) {
    for (bool accept : {true, false}) {
        // Tracker and rig are new in each pass, so the box found by Last and the single ticket
        // belong to this outcome alone.
        ScriptedTracker tracker;
        tracker.accept = accept;
        DialogRig rig(tracker.Options());
        ReportIssue* form = FeedbackForm(rig);
        form->Topic->SetText("Crash");
        form->Description->SetText("On start");
        // This form type has no tracker type of its own; it is filed as GameplaySuggestion, as
        // checked below.
        form->IssueTypePopup->Select(int(ZoReportIssueType::GameplayPerformance));
        form->TrySendIssueUserInvoked();
        EXPECT_FALSE(rig.manager->CachedReportIssueBox->ActiveInHierarchy());  // closes at once
        EXPECT_TRUE(rig.VariableBoxes().empty());                              // nothing told yet
        // The tracker answers one frame after the send, so two frames cover the answer and the box
        // it opens.
        rig.Frames(2);
        ASSERT_EQ(tracker.tickets.size(), 1u);
        const Filed& t = tracker.tickets[0];
        EXPECT_EQ(t.project, JiraProject::MOB_USER_ISSUES);
        EXPECT_EQ(t.summary, "Crash");
        EXPECT_EQ(t.type, int(JiraIssueTypeName::GameplaySuggestion));
        // Feedback carries the screenshot and the player logs but no chat. A player report does
        // the reverse with logs and chat.
        EXPECT_TRUE(t.settings.AttachScreenshot && t.settings.AttachPlayerLogs && t.settings.SendAsync);
        EXPECT_FALSE(t.settings.AttachChatlog || t.settings.Translate);
        ASSERT_NE(rig.Last<InfoBox>(), nullptr);
        // A box opens for both outcomes; only its text tells them apart.
        EXPECT_EQ(rig.Last<InfoBox>()->Message->Text(),
                  accept ? "Thank you, your report was sent." : "Something went wrong.");
    }
}

TEST(ReportIssueForm, IssueTypeKeysAndTrackerTypes) {
    EXPECT_EQ(ReportIssue::IssueTypeFromKey("UIKey.ReportIssueTypeGameDropped"), ZoReportIssueType::ServerGameDropped);
    // A key that names no issue type falls back to GameplayBug.
    EXPECT_EQ(ReportIssue::IssueTypeFromKey("UIKey.Somewhere"), ZoReportIssueType::GameplayBug);
    // Six form types fold into four tracker types, so the mapping cannot be reversed. The cast
    // value 42 checks that a type without its own mapping ends as GameplayBug.
    const std::pair<ZoReportIssueType, JiraIssueTypeName> table[] = {
        {ZoReportIssueType::ServerCantConnect, JiraIssueTypeName::ServerMajor},
        {ZoReportIssueType::ServerGameDropped, JiraIssueTypeName::ServerMinor},
        {ZoReportIssueType::ServerOther, JiraIssueTypeName::ServerMinor},
        {ZoReportIssueType::GameplayPerformance, JiraIssueTypeName::GameplaySuggestion},
        {ZoReportIssueType::GameplayBug, JiraIssueTypeName::GameplayBug},
        {ZoReportIssueType::GameplaySuggestion, JiraIssueTypeName::GameplaySuggestion},
        {static_cast<ZoReportIssueType>(42), JiraIssueTypeName::GameplayBug},
    };
    for (auto [form, tracker] : table) EXPECT_EQ(ReportIssue::ConvertIssueType(form), tracker) << int(form);
}

TEST(ReportPlayerBox, DesktopNeedsReasonAndTextPhoneOnlyText) {
    ScriptedTracker tracker;
    {
        DialogRig rig(tracker.Options());
        rig.manager->ShowReportBox(PlayerReportContext::Lobby, "Bob", "B1", std::nullopt, {});
        auto* box = rig.Last<ReportUserBox>();
        EXPECT_FALSE(box->OkButton->Interactable());
        // Spaces alone count as no text.
        box->Description->SetText("   ");
        EXPECT_FALSE(box->OkButton->Interactable());
        box->Description->SetText("spam");
        EXPECT_FALSE(box->OkButton->Interactable());  // no row chosen yet
        // The row number selects the reason: row 2 is Griefing here, and row 1 gives Cheating in
        // the next test.
        box->ReasonTable->Select(2);
        EXPECT_TRUE(box->OkButton->Interactable());
        EXPECT_EQ(box->ReportType(), PlayerReportType::Griefing);
    }
    DialogRig phone(tracker.Options(true));
    phone.manager->ShowReportBox(PlayerReportContext::Lobby, "Bob", "B1", std::nullopt, {});
    auto* box = phone.Last<ReportUserBox>();
    EXPECT_EQ(box->ReportType(), PlayerReportType::AbusiveLanguage);  // entry 0 applied at once
    // The reason is already set on the phone, so only the missing text holds the button back.
    EXPECT_FALSE(box->OkButton->Interactable());
    box->Description->SetText("spam");
    EXPECT_TRUE(box->OkButton->Interactable());
}

TEST(ReportPlayerBox, SecondReportOfAPlayerAlsoRatesTrust) {
    ScriptedTracker tracker;
    DialogRig rig(tracker.Options());
    std::vector<std::string> told;
    // Both passes report the same id, B1. The first files a ticket only, the second files a ticket
    // and also rates the player's trust.
    for (int i = 0; i < 2; ++i) {
        // The markup in the name is deliberate input: the ticket summary is expected to carry it
        // unchanged.
        rig.manager->ShowReportBox(PlayerReportContext::SyncGame, "<i>Bob</i>", "B1", std::nullopt,
                                   [&](const std::string& text) { told.push_back(text); });
        auto* box = rig.Last<ReportUserBox>();
        box->Description->SetText("draws words");
        box->ReasonTable->Select(1);
        box->Ok();
        box->Ok();  // a second press while sending changes nothing
        // The button's object is switched off while sending, not merely made non-interactable.
        EXPECT_FALSE(box->OkButton->Object().ActiveSelf());
        // Lets the first report finish before the second pass opens a new box.
        rig.Frames(3);
    }
    // Four presses in two passes give two tickets, since the second press of each pass is ignored.
    ASSERT_EQ(tracker.tickets.size(), 2u);
    EXPECT_EQ(tracker.tickets[0].project, JiraProject::PLAYER_REPORTING);
    // The reporter's id and name come from ownIdentity in the rig options, the reported player's
    // from the ShowReportBox arguments.
    EXPECT_EQ(tracker.tickets[0].summary, "'ME1' (Ada) reported 'B1' (<i>Bob</i>)");
    // Context and reason each take a line ahead of the player's own text, separated by CR LF.
    EXPECT_EQ(tracker.tickets[0].description, "ReportContext: SyncGame\r\nReason: Cheating\r\ndraws words");
    EXPECT_EQ(tracker.tickets[0].type, int(JiraIssueTypeName::UserReport));
    EXPECT_TRUE(tracker.tickets[0].settings.AttachChatlog && !tracker.tickets[0].settings.AttachPlayerLogs);
    ASSERT_EQ(tracker.ratings.size(), 1u);
    EXPECT_EQ(tracker.ratings[0].first, "B1");
    EXPECT_EQ(told, (std::vector<std::string>{"Player reported.", "Player reported."}));
    // The caller's callback received the message, so no box is opened for it as well.
    EXPECT_TRUE(rig.VariableBoxes().empty());
}

TEST(ReportPlayerBox, RefusedTicketIsNotToldAsReported) {
    ScriptedTracker tracker;
    tracker.accept = false;
    DialogRig rig(tracker.Options(true));
    std::string told;
    rig.manager->ShowReportBox(PlayerReportContext::Lobby, "Bob", "B1", std::nullopt,
                               [&](const std::string& text) { told = text; });
    auto* box = rig.Last<ReportUserBox>();
    box->Description->SetText("x");
    // Text alone is enough here because the phone layout has already applied entry 0 as the
    // reason.
    box->Ok();
    rig.Frames(3);
    // A refusal reaches the same callback as a success, with the text the feedback form also uses
    // for failures.
    EXPECT_EQ(told, "Something went wrong.");
    EXPECT_TRUE(rig.VariableBoxes().empty());
}

}  // namespace
}  // namespace scrivora
