// The account panel built for real, driven by scripted input and drawn by the software
// renderer. SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references (account/screens/tests/data).
#include <gtest/gtest.h>

#include "account/screens/AcceptToS.h"
#include "account/screens/AccountFormRules.h"
#include "account/screens/AgeVerification.h"
#include "account/screens/CreateAccountViaMail.h"
#include "account/screens/GoogleSignIn.h"
#include "account/screens/tests/screen/AccountPanelRig.h"
#include "app/dialogs/GetTextPromptBox.h"
#include "app/dialogs/HangingPaper.h"
#include "app/dialogs/InfoBox.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::testing_account {
namespace {

using Page = SignUpOrLogin::SignUpActivePage;

// The component is looked up anew on each call and dereferenced unchecked, so the sign-up page
// object must carry it. The reference belongs to the panel and is good only while that panel
// lives.
CreateAccountViaMail& SignUpForm(SignUpOrLogin& panel) {
    return *panel.PageCreateViaMail->GetComponent<CreateAccountViaMail>();
}

// Null counts as hidden. The hierarchy state is asked for, not the object's own flag, so an
// element under an inactive parent is hidden too.
bool Shown(const platform::SceneObject* o) { return o && o->ActiveInHierarchy(); }

// Folds visibility and text into one string, so a single comparison checks both. Text left on a
// paper that is no longer shown reads as "(hidden)" and cannot pass for a current message.
std::string PaperText(SignUpOrLogin& panel) {
    return Shown(&panel.Paper->Object()) ? panel.Paper->HangingPaperText->Text() : std::string("(hidden)");
}

// Overview -> age -> terms -> mail sign-up, as a new player clicks through it.
void WalkToMailSignUp(AccountPanelRig& s, SignUpOrLogin& panel) {
    s.Click(*panel.ButtonSignupViaMail);
    // The ASSERT macros need a function returning void. A failed one leaves this helper only, and
    // the calling test goes on from there.
    ASSERT_EQ(panel.ActivePage(), Page::AgeVerification);
    AgeVerification& age = *panel.AgeVerificationPage;
    age.Month->SetValue(2);  // March
    s.TypeInto(*age.Year, "2000");
    // Checked before the click so that a refused date fails here, and not as a wrong page
    // afterwards.
    ASSERT_TRUE(age.SubmitButton->Interactable());
    s.Click(*age.SubmitButton);
    ASSERT_EQ(panel.ActivePage(), Page::AcceptTos);
    // Only the two required toggles are clicked. The data toggle stays off, so a caller that walks
    // this way ends with data collection refused.
    s.Click(*panel.AcceptToSSegment->AcceptToSToggle);
    s.Click(*panel.AcceptToSSegment->AcceptPPToggle);
    s.Click(*panel.AcceptToSSegment->ButtonAccept);
    // The mail form follows because the walk began with the mail button. When the terms page is
    // opened directly, accepting closes the panel instead.
    ASSERT_EQ(panel.ActivePage(), Page::CreateViaMail);
}

TEST(SignUpScreen, OverviewLeadsThroughAgeAndTermsToTheMailSignUp) {
    AccountPanelRig s;
    SignUpOrLogin& panel = s.Show();
    EXPECT_EQ(panel.ActivePage(), Page::Overview);
    ExpectScreen(s.Render(), "signup-overview.png");
    WalkToMailSignUp(s, panel);
    // The context comes from the button clicked on the overview and has to survive the age and
    // terms pages, since it decides where they lead.
    EXPECT_EQ(panel.Context(), SignUpOrLogin::RegistrationContext::Mail);
    // Age, terms and the refused consent wait for the login that the sign-up brings.
    ASSERT_EQ(s.ageChecker.CachedActions().size(), 3u);
    // The age is queued first, and its value is the year typed on the age page.
    EXPECT_EQ(s.ageChecker.CachedActions()[0].Value, 2000);
    EXPECT_FALSE(s.settings.AllowDataCollection());
}

// Opens the age page directly and checks which pairs of year and month unlock the submit button,
// and what the field keeps of the text it is given.
TEST(SignUpScreen, AgePageReadsTheYearAndTheMonth) {
    AccountPanelRig s;
    SignUpOrLogin& panel = s.Show();
    panel.GoToPage(Page::AgeVerification, false);
    AgeVerification& age = *panel.AgeVerificationPage;
    EXPECT_FALSE(age.SubmitButton->Interactable());  // no month, no year
    // Months count from 0, so 11 is December and 12 is the entry for no choice. The last member is
    // what the field holds once it has cleaned the input.
    struct Case {
        std::string year;
        int month;
        bool submit;
        std::string fieldAfter;
    };
    // With 2026 as the current year, the oldest accepted year is 2026 - 120 = 1906. A year that is
    // too late is wiped from the field, while one that is too early stays there and only locks the
    // button.
    const Case cases[] = {
        {"2027", 0, false, ""},       // next year empties the field
        {"1906", 0, true, "1906"},    // the current year minus 120
        {"1905", 0, false, "1905"},   // one earlier
        {"2000", 12, false, "2000"},  // no month chosen
        {"20x0", 5, false, "200"},    // the field takes digits only
        {"2000", 11, true, "2000"},
    };
    for (const Case& c : cases) {
        // The month is set silently and first, so the year edit below is what triggers the check
        // and it sees both new values. In the other order the year would be judged with the month
        // of the previous case.
        age.Month->SetValueWithoutNotify(c.month);
        age.Year->SetText(c.year);
        EXPECT_EQ(age.SubmitButton->Interactable(), c.submit) << c.year << " month " << c.month;
        EXPECT_EQ(age.Year->Text(), c.fieldAfter) << c.year;
    }
    // Typed with the keyboard, too.
    s.TypeInto(*age.Year, "1990");
    // The month is still 11 from the last case, so typing a year is enough to unlock the button.
    EXPECT_TRUE(age.SubmitButton->Interactable());
    EXPECT_EQ(age.UserYear, 1990);
}

TEST(SignUpScreen, TooYoungPlayerIsToldAndSentBackWithoutAnAge) {
    AccountPanelRig s;
    SignUpOrLogin& panel = s.Show();
    s.Click(*panel.ButtonSignupViaMail);
    AgeVerification& age = *panel.AgeVerificationPage;
    age.Month->SetValue(6);  // July 2013: not yet 13 on 15 June 2026
    s.TypeInto(*age.Year, "2013");
    // 2026 - 2013 gives 13, so the year alone would pass. The month decides: July has not come yet
    // in June, which leaves the player at 12.
    EXPECT_FALSE(age.UserOldEnough);
    // Being too young does not lock the button as a bad date does. The refusal comes as a message
    // after the click.
    s.Click(*age.SubmitButton);
    auto* info = s.rig.Last<InfoBox>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Message->Text(), "You must be at least 13 years old.");
    EXPECT_EQ(panel.ActivePage(), Page::Overview);
    // A refused age must leave nothing queued, or it would be sent with a later login.
    EXPECT_TRUE(s.ageChecker.CachedActions().empty());
}

// Acceptance needs the terms and the privacy toggle together. The data toggle is clicked first and
// alone to show that it does not count towards the button.
TEST(SignUpScreen, TermsNeedBothTogglesAndTheDataToggleOnlySetsConsent) {
    AccountPanelRig s;
    SignUpOrLogin& panel = s.Show();
    panel.GoToPage(Page::AcceptTos, false);
    s.Settle();
    AcceptToS& terms = *panel.AcceptToSSegment;
    EXPECT_FALSE(terms.ButtonAccept->Interactable());
    s.Click(*terms.AcceptDataToggle);
    EXPECT_FALSE(terms.ButtonAccept->Interactable());
    s.Click(*terms.AcceptToSToggle);
    EXPECT_FALSE(terms.ButtonAccept->Interactable());
    s.Click(*terms.AcceptPPToggle);
    EXPECT_TRUE(terms.ButtonAccept->Interactable());
    ExpectScreen(s.Render(), "signup-terms.png");
    // Taking one required toggle back must lock the button again, so the state is worked out on
    // each change and not kept once reached.
    s.Click(*terms.AcceptToSToggle);
    EXPECT_FALSE(terms.ButtonAccept->Interactable());
    s.Click(*terms.AcceptToSToggle);
    s.Click(*terms.ButtonAccept);
    // True because the data toggle was switched on at the start and not touched again.
    EXPECT_TRUE(s.settings.AllowDataCollection());
    // Two entries, for the terms and the data consent. The age page was skipped here, while the
    // full walk from the overview queues three.
    ASSERT_EQ(s.ageChecker.CachedActions().size(), 2u);
    EXPECT_TRUE(s.ageChecker.HasCachedDataAcc());
    // Entered without a sign-up button (the main menu's case): finishing closes the panel.
    EXPECT_FALSE(panel.Object().ActiveSelf());
}

TEST(SignUpScreen, SignUpPageValidatesMailAndPassword) {
    AccountPanelRig s;
    SignUpOrLogin& panel = s.Show();
    panel.GoToPage(Page::CreateViaMail, false);
    s.Settle();
    CreateAccountViaMail& form = SignUpForm(panel);
    form.InputFieldRegistrationMail->SetText("not-a-mail");
    EXPECT_FALSE(Shown(form.ValidationErrorRegistrationMailWrapper));  // no error on the first edit
    // The second edit counts as a touched field, so from here on a bad address is reported at
    // once.
    form.InputFieldRegistrationMail->SetText("still-not");
    ASSERT_TRUE(Shown(form.ValidationErrorRegistrationMailWrapper));
    EXPECT_EQ(form.ValidationErrorRegistrationMail->Text(), s.Loc(TranslateKey::MailSignupInvalidMail));
    s.TypeInto(*form.InputFieldRegistrationMail, "ada@example.org");
    EXPECT_FALSE(Shown(form.ValidationErrorRegistrationMailWrapper));

    // The limits are 6 and 100 characters, both allowed: 5 and 101 fail. A space at either end
    // fails as well, even when the length fits.
    struct Case {
        std::string password;
        bool valid;
    };
    const Case cases[] = {{"abcde", false},
                          {"abcdef", true},
                          {std::string(100, 'p'), true},
                          {std::string(101, 'p'), false},
                          {" abcdef", false},
                          {"abcdef ", false},
                          {"", false}};
    form.InputFieldRegistrationPassword->SetText("first");  // the first edit shows nothing yet
    // The mail field still holds a valid address, so the button depends on the password alone.
    // Each case compares the button, the error line and the shared rule, which must agree;
    // failures are labelled with the password's length.
    for (const Case& c : cases) {
        form.InputFieldRegistrationPassword->SetText(c.password);
        EXPECT_EQ(form.ButtonSendSignupRequest->Interactable(), c.valid) << c.password.size();
        EXPECT_EQ(Shown(form.ValidationErrorRegistrationPasswordWrapper), !c.valid) << c.password.size();
        EXPECT_EQ(AccountFormRules::IsValidPassword(c.password), c.valid);
    }
    // Five characters, one below the minimum, bring the error line back for the text check and the
    // picture.
    s.TypeInto(*form.InputFieldRegistrationPassword, "short");
    EXPECT_EQ(form.ValidationErrorRegistrationPassword->Text(), s.Loc(TranslateKey::SignupPasswordRules));
    ExpectScreen(s.Render(), "signup-mail-errors.png");
}

// Runs the whole sign-up once for each backend answer. Errors about one field appear below that
// field with the paper gone; success and the connection error are told on the paper.
TEST(SignUpScreen, EachSignUpResultEndsWithItsText) {
    using R = ScriptedBackend;
    struct Case {
        R::Answer answer;
        std::string paper;     // "(hidden)" when the paper is gone
        std::string mailLine;  // empty: hidden
        std::string passwordLine;
        Page page;
    };
    // This rig only supplies the translated texts for the table. Each case builds its own, so no
    // panel state or scripted answer carries over.
    AccountPanelRig probe;
    const Case cases[] = {
        {R::Ok({{"PlayFabId", "P1"}, {"SessionTicket", "T1"}}), probe.Loc(TranslateKey::MailSignupSuccessConfirmMail),
         "", "", Page::LoginViaMail},
        {R::Error(BackendErrorCode::EmailAddressNotAvailable, "EmailAddressNotAvailable"), "(hidden)",
         probe.Loc(TranslateKey::MailSignupAlreadyInUse), "", Page::CreateViaMail},
        {R::Error(BackendErrorCode::InvalidEmailAddress, "InvalidEmailAddress"), "(hidden)",
         probe.Loc(TranslateKey::MailSignupInvalidMail), "", Page::CreateViaMail},
        {R::Error(BackendErrorCode::InvalidPassword, "InvalidPassword"), "(hidden)", "",
         probe.Loc(TranslateKey::MailSignupInvalidPassword), Page::CreateViaMail},
        {R::Error(BackendErrorCode::ConnectionError, "ConnectionError"),
         probe.Loc(TranslateKey::MailSignupUnknownError), "", "", Page::CreateViaMail},
    };
    for (const Case& c : cases) {
        AccountPanelRig s;
        // Scripted answers are filed under the API name and must be in place before the click that
        // sends the request.
        s.backend.script["RegisterPlayFabUser"] = {c.answer};
        SignUpOrLogin& panel = s.Show();
        WalkToMailSignUp(s, panel);
        CreateAccountViaMail& form = SignUpForm(panel);
        s.TypeInto(*form.InputFieldRegistrationMail, "ada@example.org");
        s.TypeInto(*form.InputFieldRegistrationPassword, "secret-words");
        s.Click(*form.ButtonSendSignupRequest);
        // Exactly one request has to go out. Without it the checks below would judge a form that
        // never got its answer.
        ASSERT_EQ(s.backend.Count("RegisterPlayFabUser"), 1u);
        EXPECT_EQ(PaperText(panel), c.paper);
        // A hidden error line is read as empty, so an old text in an inactive label does not count
        // as a message.
        EXPECT_EQ(
            Shown(form.ValidationErrorRegistrationMailWrapper) ? form.ValidationErrorRegistrationMail->Text() : "",
            c.mailLine);
        EXPECT_EQ(Shown(form.ValidationErrorRegistrationPasswordWrapper)
                      ? form.ValidationErrorRegistrationPassword->Text()
                      : "",
                  c.passwordLine);
        // Only success moves on, to the mail login. After an error the player stays on the form
        // and can correct it.
        EXPECT_EQ(panel.ActivePage(), c.page);
        // Holds for each answer: a field left locked after an error would keep the player from
        // trying again.
        EXPECT_TRUE(form.InputFieldRegistrationMail->Interactable());
    }
}

// The form remembers an address that the backend reported in use. Typing that address again marks
// it without a new request, while a different one clears the mark.
TEST(SignUpScreen, AnAddressReportedInUseIsMarkedAtOnceWhenTypedAgain) {
    AccountPanelRig s;
    s.backend.script["RegisterPlayFabUser"] = {
        ScriptedBackend::Error(BackendErrorCode::EmailAddressNotAvailable, "EmailAddressNotAvailable")};
    SignUpOrLogin& panel = s.Show();
    WalkToMailSignUp(s, panel);
    CreateAccountViaMail& form = SignUpForm(panel);
    s.TypeInto(*form.InputFieldRegistrationMail, "taken@example.org");
    s.TypeInto(*form.InputFieldRegistrationPassword, "secret-words");
    s.Click(*form.ButtonSendSignupRequest);
    s.TypeInto(*form.InputFieldRegistrationMail, "free@example.org");
    EXPECT_FALSE(Shown(form.ValidationErrorRegistrationMailWrapper));
    // After the reset the next edit counts as the first, when a badly formed address would still
    // go unreported. The in-use mark must appear even then, which shows that the remembered
    // address survives the reset.
    form.ResetValidation();
    form.InputFieldRegistrationMail->SetText("taken@example.org");
    ASSERT_TRUE(Shown(form.ValidationErrorRegistrationMailWrapper));
    EXPECT_EQ(form.ValidationErrorRegistrationMail->Text(), s.Loc(TranslateKey::MailSignupAlreadyInUse));
    EXPECT_TRUE(form.ButtonSendSignupRequest->Interactable());  // in use does not block a retry
}

// The login page follows the same rule as the sign-up form: the first edit shows no error, the
// second does, and a valid address clears it.
TEST(SignUpScreen, LoginMailErrorWaitsForTheSecondEdit) {
    AccountPanelRig s;
    SignUpOrLogin& panel = s.Show();
    s.Click(*panel.LoginButtonMail);
    ASSERT_EQ(panel.ActivePage(), Page::LoginViaMail);
    panel.InputFieldLoginMail->SetText("x");
    EXPECT_FALSE(Shown(panel.ValidationErrorLoginMailWrapper));
    panel.InputFieldLoginMail->SetText("xy");
    ASSERT_TRUE(Shown(panel.ValidationErrorLoginMailWrapper));
    EXPECT_EQ(panel.ValidationErrorLoginMail->Text(), s.Loc(TranslateKey::MailSignupInvalidMail));
    panel.InputFieldLoginMail->SetText("ada@example.org");
    EXPECT_FALSE(Shown(panel.ValidationErrorLoginMailWrapper));
    // A valid address alone is not enough; the password field is still empty.
    EXPECT_FALSE(panel.ButtonSendLoginRequest->Interactable());
    panel.InputFieldLoginPassword->SetText("abcdef");
    EXPECT_TRUE(panel.ButtonSendLoginRequest->Interactable());
    EXPECT_EQ(panel.InputFieldLoginPassword->contentType, platform::ContentType::Password);
    // Leaving the page forgets the touch.
    panel.GoToPage(Page::Overview, false);
    panel.GoToPage(Page::LoginViaMail, false);
    panel.InputFieldLoginMail->SetText("bad");
    EXPECT_FALSE(Shown(panel.ValidationErrorLoginMailWrapper));
}

TEST(SignUpScreen, EachLoginResultEndsWithItsText) {
    struct Case {
        int code;
        TranslateKey text;
    };
    // A wrong password and an unknown account share one text, so the player is not told which of
    // the two it was. A code without a text of its own, such as the connection error, gets the
    // general one.
    const Case cases[] = {{BackendErrorCode::AccountBanned, TranslateKey::MailLoginErrorBanned},
                          {BackendErrorCode::InvalidEmailOrPassword, TranslateKey::MailLoginErrorCredentials},
                          {BackendErrorCode::AccountNotFound, TranslateKey::MailLoginErrorCredentials},
                          {BackendErrorCode::ConnectionError, TranslateKey::MailLoginErrorUnknown}};
    for (const Case& c : cases) {
        AccountPanelRig s;
        s.backend.script["LoginWithEmailAddress"] = {ScriptedBackend::Error(c.code, "Scripted")};
        SignUpOrLogin& panel = s.Show();
        s.Click(*panel.LoginButtonMail);
        s.TypeInto(*panel.InputFieldLoginMail, "ada@example.org");
        s.TypeInto(*panel.InputFieldLoginPassword, "secret-words");
        s.Click(*panel.ButtonSendLoginRequest);
        EXPECT_EQ(PaperText(panel), s.Loc(c.text)) << c.code;
        EXPECT_TRUE(panel.InputFieldLoginMail->Interactable());
        // Closing the paper dismisses only the message. The panel stays open for another attempt.
        s.Click(*panel.Paper->HangingPaperCloseButton);
        EXPECT_EQ(PaperText(panel), "(hidden)");
        EXPECT_TRUE(panel.Object().ActiveSelf());
    }
}

TEST(SignUpScreen, SuccessfulLoginHandsTheRecordOverAndCloses) {
    AccountPanelRig s;
    s.backend.script["LoginWithEmailAddress"] = {ScriptedBackend::Ok(
        {{"SessionTicket", "T-ada"}, {"PlayFabId", "M1"}, {"EntityToken", {{"Entity", {{"Id", "E1"}}}}}})};
    int ended = 0;
    // Subscribed before the login starts, so the count covers the whole run and would also show a
    // second notification.
    s.network.SubscribeLoginEnd([&] { ++ended; });
    SignUpOrLogin& panel = s.Show();
    s.Click(*panel.LoginButtonMail);
    s.TypeInto(*panel.InputFieldLoginMail, "ada@example.org");
    s.TypeInto(*panel.InputFieldLoginPassword, "secret-words");
    s.Click(*panel.ButtonSendLoginRequest);
    // Guards the front() below, which must not be called on an empty list.
    ASSERT_FALSE(s.backend.calls.empty());
    // Taking the first call also checks that nothing else was sent to the backend before the
    // login.
    const auto& sent = s.backend.calls.front();
    EXPECT_EQ(sent.api, "LoginWithEmailAddress");
    EXPECT_EQ(sent.request["Email"], "ada@example.org");
    EXPECT_EQ(ended, 1);
    ASSERT_TRUE(s.network.PlayfabUser.has_value());
    EXPECT_EQ(s.network.PlayfabUser->SessionTicket, "T-ada");
    EXPECT_FALSE(panel.Object().ActiveSelf());
    EXPECT_EQ(panel.InputFieldLoginPassword->Text(), "");  // not kept after the request
}

// Follows password recovery from the login page through the prompt, the request and the closing
// message. The OK button unlocks only for a well-formed address, so "nobody" cannot be sent.
TEST(SignUpScreen, RecoveryPromptTakesOnlyAMailAddress) {
    AccountPanelRig s;
    s.backend.script["SendAccountRecoveryEmail"] = {ScriptedBackend::Ok({})};
    SignUpOrLogin& panel = s.Show();
    s.Click(*panel.LoginButtonMail);
    s.Click(*panel.ButtonStartPasswordRecovery);
    auto* prompt = s.rig.Last<GetTextPromptBox>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->Messagebox->Text(), s.Loc(TranslateKey::ConfirmationMailResendEnterAddress));
    s.TypeInto(*prompt->InputField, "nobody");
    EXPECT_FALSE(prompt->OkButton->Interactable());
    s.TypeInto(*prompt->InputField, "ada@example.org");
    EXPECT_TRUE(prompt->OkButton->Interactable());
    s.Click(*prompt->OkButton);
    EXPECT_EQ(s.backend.Count("SendAccountRecoveryEmail"), 1u);
    // The result comes in a box of its own, looked up after the click because it does not exist
    // before the backend has answered.
    auto* info = s.rig.Last<InfoBox>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Message->Text(), s.Loc(TranslateKey::ConfirmationMailResendSuccess));
}

TEST(SignUpScreen, RegistrationRequiredShowsThePanel) {
    AccountPanelRig s;
    s.host.ShowWhenRegistrationRequired(s.network);
    // The call only arms the host. No panel is built until a login fails with registration
    // required.
    EXPECT_EQ(s.host.Panel(), nullptr);
    // Set after the host was armed, so the flag has to be read when the failure arrives and not at
    // subscription.
    s.network.RequireRegistration = true;
    s.network.OnPlayfabLoginFailed(ZoPlayfabLogin::PlayfabLoginFailReason::AccountNotFound);
    ASSERT_NE(s.host.Panel(), nullptr);
    EXPECT_TRUE(s.host.Panel()->Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace scrivora::testing_account

namespace scrivora::testing_account {
namespace {

// The Google road with the fake sign-in standing for the platform's.
struct GoogleRig {
    // The fake does not answer by itself: it hands over the completion callback, which is parked
    // in pending until the test picks an outcome. The lambda holds this, so the rig must stay at
    // its address.
    GoogleRig() : google([this](std::function<void(GoogleSignInOutcome)> done) { pending = std::move(done); }) {
        AccountScreenServices services = s.Services();
        services.google = &google;
        services.googleWebClientId = "web-client-id";
        host = std::make_unique<AccountPanelHost>(services);
        panel = &host->ShowSignUpOrLogin();
        s.Settle();
    }
    // Delivers the outcome to the waiting sign-in and lets the panel react. It fails when no
    // sign-in was started, so it also proves that the click reached the Google service.
    void Answer(GoogleSignInOutcome outcome) {
        ASSERT_TRUE(pending);
        // pending is emptied before the callback runs. A callback that starts another sign-in can
        // then store its own without having it wiped, and one request cannot be answered twice.
        std::exchange(pending, nullptr)(std::move(outcome));
        s.Settle();
    }
    // The order matters: members are destroyed in reverse, so host goes before google and s, whose
    // services it was given. panel is a plain pointer to what host shows and owns nothing.
    AccountPanelRig s;
    std::function<void(GoogleSignInOutcome)> pending;
    FakeGoogleSignIn google;
    std::unique_ptr<AccountPanelHost> host;
    SignUpOrLogin* panel = nullptr;
};

TEST(SignUpScreen, GoogleSignInThatEndsWithoutACodeShowsLoginFail) {
    using Status = GoogleSignInOutcome::Status;
    // The four outcomes have one thing in common: none carries a code. The last one counts as
    // completed and still has no user, so the status alone must not be taken for success.
    GoogleSignInOutcome cancelled;
    GoogleSignInOutcome faultedBare{Status::Faulted, false, {}, std::nullopt};
    GoogleSignInOutcome faultedInner{Status::Faulted, true, {{12501, "sign in cancelled"}}, std::nullopt};
    GoogleSignInOutcome noUser{Status::Completed, false, {}, std::nullopt};
    for (const GoogleSignInOutcome& outcome : {cancelled, faultedBare, faultedInner, noUser}) {
        GoogleRig g;
        ASSERT_TRUE(Shown(&g.panel->LoginButtonGoogle->Object()));
        g.s.Click(*g.panel->LoginButtonGoogle);
        // The outcome is still parked here, so this is the state while the player is busy with the
        // Google dialog.
        EXPECT_EQ(PaperText(*g.panel), g.s.Loc(TranslateKey::UIPleaseWait));
        ASSERT_TRUE(g.google.Configuration().has_value());
        EXPECT_EQ(g.google.Configuration()->webClientId, "web-client-id");
        EXPECT_TRUE(g.google.Configuration()->requestAuthCode);
        EXPECT_FALSE(g.google.Configuration()->requestEmail);
        g.Answer(outcome);
        EXPECT_EQ(PaperText(*g.panel), g.s.Loc(TranslateKey::LoginFail));
        // Without a code there is nothing to log in with, so the backend must not be called at
        // all.
        EXPECT_EQ(g.s.backend.Count("LoginWithGoogleAccount"), 0u);
    }
}

TEST(SignUpScreen, GoogleCodeLogsInOrShowsTheBackendsVerdict) {
    // For a login that closes the panel the paper text is not compared; the stored user is checked
    // instead.
    struct Case {
        ScriptedBackend::Answer answer;
        std::string paper;
        bool closed;
    };
    AccountPanelRig probe;
    const Case cases[] = {
        {ScriptedBackend::Ok(
             {{"SessionTicket", "T-g"}, {"PlayFabId", "M1"}, {"EntityToken", {{"Entity", {{"Id", "E"}}}}}}),
         "(hidden)", true},
        {ScriptedBackend::Error(BackendErrorCode::AccountBanned, "AccountBanned"),
         probe.Loc(TranslateKey::AccountIsBanned), false},
        {ScriptedBackend::Error(BackendErrorCode::AccountNotFound, "AccountNotFound"),
         probe.Loc(TranslateKey::MailLoginErrorUnknown), false},
    };
    for (const Case& c : cases) {
        GoogleRig g;
        g.s.backend.script["LoginWithGoogleAccount"] = {c.answer};
        g.s.Click(*g.panel->LoginButtonGoogle);
        g.Answer(FakeGoogleSignIn::SignedInAs("ada"));
        ASSERT_EQ(g.s.backend.Count("LoginWithGoogleAccount"), 1u);
        const auto& sent = g.s.backend.calls.back().request;
        EXPECT_EQ(sent["ServerAuthCode"], "fake-google:ada");  // handed over unchanged
        // The login button never asks for a new account. An unknown player therefore gets an
        // error, where the sign-up road below sends true.
        EXPECT_EQ(sent["CreateAccount"], false);
        EXPECT_EQ(g.panel->Object().ActiveSelf(), !c.closed);
        if (c.closed) {
            EXPECT_TRUE(g.s.network.PlayfabUser.has_value());
        } else {
            EXPECT_EQ(PaperText(*g.panel), c.paper);
        }
    }
}

TEST(SignUpScreen, GoogleSignUpGoesThroughAgeAndTermsWithCreation) {
    GoogleRig g;
    // The answer itself does not matter here. Only the request is examined, and an error is enough
    // to end the attempt.
    g.s.backend.script["LoginWithGoogleAccount"] = {ScriptedBackend::Error(BackendErrorCode::ConnectionError, "x")};
    g.s.Click(*g.panel->ButtonSignupViaGoogle);
    AgeVerification& age = *g.panel->AgeVerificationPage;
    age.Month->SetValue(0);
    g.s.TypeInto(*age.Year, "1999");
    g.s.Click(*age.SubmitButton);
    g.s.Click(*g.panel->AcceptToSSegment->AcceptToSToggle);
    g.s.Click(*g.panel->AcceptToSSegment->AcceptPPToggle);
    g.s.Click(*g.panel->AcceptToSSegment->ButtonAccept);
    // Passes only if accepting the terms started the Google sign-in, since Answer needs a waiting
    // callback.
    g.Answer(FakeGoogleSignIn::SignedInAs("bea"));
    ASSERT_EQ(g.s.backend.Count("LoginWithGoogleAccount"), 1u);
    EXPECT_EQ(g.s.backend.calls.back().request["CreateAccount"], true);
}

}  // namespace
}  // namespace scrivora::testing_account
