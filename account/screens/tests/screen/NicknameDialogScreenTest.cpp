// The nickname dialogs built by their templates in the real dialog manager, over the real
// nickname client and a scripted backend, driven by scripted input.
#include <gtest/gtest.h>

#include "account/PlayfabUsernameReg.h"
#include "account/screens/NicknameDialogs.h"
#include "account/screens/UsernameChangeDialog.h"
#include "account/screens/ReferralService.h"
#include "account/screens/UsernameRegistrationDialog.h"
#include "account/screens/UsernameRegistrationDialog_M.h"
#include "account/screens/tests/screen/AccountPanelRig.h"
#include "app/dialogs/InfoBox.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::testing_account {
namespace {

using Result = PlayfabUsernameReg::ChangeNickResult;

// Wraps a status the way the nickname client expects a cloud script's answer, with the status name
// inside FunctionResult.
ScriptedBackend::Answer NickAnswer(const std::string& status) {
    return ScriptedBackend::Ok({{"FunctionResult", {{"status", status}, {"errorDescription", ""}}}});
}

// A logged-in player with the nickname dialogs installed. The members below are ready before the
// constructor body runs, so the body can hand the address of nicknames to the dialogs.
struct NickRig : AccountPanelRig {
    // Logged in as `nick` (empty: no nickname yet), last renamed `daysAgo` days ago.
    explicit NickRig(const std::string& nick = "Painter", std::optional<int> daysAgo = std::nullopt, bool phone = false,
                     ReferralService* referrals = nullptr)
        : AccountPanelRig(PhoneOptions(phone)) {
        backend.ticket = "T";
        PlayfabData record = PlayfabData::FromLoginResult(
            {{"SessionTicket", "T"}, {"PlayFabId", "M1"}, {"EntityToken", {{"Entity", {{"Id", "E1"}}}}}}, {});
        // An empty nick leaves the record without a name, which is the state the registration
        // dialog is for.
        if (!nick.empty()) record.SetName(nick);
        // Counts back from the panel's clock, not the real one: 10 days ago is 2026-06-05 12:00,
        // which leaves 19 of the 29 days to wait.
        if (daysAgo) record.TrackSuccessfulNameChange(PanelNow() - std::chrono::hours(24 * *daysAgo));
        network.OnPlayfabDataReceived(record);
        PlatformData platform;
        // The markup and the stray blanks give the sanitiser something to remove; the registration
        // test expects "Desk Artist" from this.
        platform.Username = "  <b>Desk</b> Artist ";
        network.LocalPlatformData = platform;
        AccountScreenServices s = Services();
        s.nicknames = &nicknames;
        // Reads the flag each time it is called, so a test may set inLobby after the rig is built.
        s.inLobbyOrMatch = [this] { return inLobby; };
        s.referrals = referrals;
        // The dialogs get this extended copy of the services; the panel host keeps the plain one
        // it was built with.
        InstallNicknameDialogs(s);
    }
    PlayfabUsernameReg::Hooks NickHooks() {
        PlayfabUsernameReg::Hooks hooks;
        // Both hooks look at network when called, so they follow the login made in the constructor
        // body although the client is built earlier.
        hooks.isLoggedIn = [this] { return network.Initialized(); };
        hooks.user = [this] { return network.PlayfabUser ? &*network.PlayfabUser : nullptr; };
        hooks.markShouldSendLogs = NullSeam{"the screen test files no logs"};
        return hooks;
    }
    PlayfabUsernameReg nicknames{backend, NickHooks()};
    bool inLobby = false;

    static testing::DialogRigOptions PhoneOptions(bool phone) {
        testing::DialogRigOptions options;
        options.mobile = phone;
        return options;
    }
};

// Answers inside the call itself, before RefererValidation returns, so a test needs no extra
// frames for the reply. It records every name it is asked about, and refuse stays in force until
// the test resets it.
struct ScriptedReferrals final : ReferralService {
    std::vector<std::string> asked;
    std::optional<ReferralError> refuse;
    bool referred = false;
    void RefererValidation(const std::string& name, std::function<void()> ok,
                           std::function<void(ReferralError)> failed) override {
        asked.push_back(name);
        if (refuse) {
            failed(*refuse);
        } else {
            ok();
        }
    }
    void SetIsReferred(bool on) override { referred = on; }
};

// A line counts as visible only when its whole parent chain is active and it has text, so an
// active but empty label is not an error shown.
bool Visible(const platform::Label* line) { return line->Object().ActiveInHierarchy() && !line->Text().empty(); }

// Walks the nickname through the edges of the 3 to 12 range, then the unchanged name. Each case
// types over the previous one in the same dialog.
TEST(NicknameDialogs, ChangeDialogChecksLengthsAndTheCurrentName) {
    NickRig s;
    UsernameChangeDialog* dialog = OpenUserNameChangeDialogue(*s.rig.manager);
    ASSERT_NE(dialog, nullptr);
    s.Settle();
    EXPECT_EQ(dialog->NickInputField->Text(), "Painter");
    // The field opens with the registered name, which is no change, so Show leaves the button off.
    EXPECT_FALSE(dialog->SubmitButton->Interactable());
    struct Case {
        std::string typed;
        // Whether the button is on after typing; not used for a case with the refusal line, where
        // the earlier state counts.
        bool submit;
        bool notAllowedLine;
    };
    const Case cases[] = {
        {"ab", false, true},               // 2 units
        {"abc", true, false},              // 3
        {"abcdefghijkl", true, false},     // 12
        {"abcdefghijklmno", true, false},  // cut to 12 by the sanitiser
        {" Painter ", false, false},       // the current name after sanitising
    };
    bool submitBefore = true;
    for (const Case& c : cases) {
        // The 15 letters are cut to "abcdefghijkl", which is valid and differs from "Painter", so
        // the button is on. " Painter " is valid too, but equals the registered name once trimmed,
        // so the button is off without any error line.
        s.TypeInto(*dialog->NickInputField, c.typed);
        // A wrong length keeps the button as it was; the line says why.
        EXPECT_EQ(dialog->SubmitButton->Interactable(), c.notAllowedLine ? submitBefore : c.submit) << c.typed;
        EXPECT_EQ(Visible(dialog->ErrorMsgTMP), c.notAllowedLine) << c.typed;
        if (c.notAllowedLine) {
            EXPECT_EQ(dialog->ErrorMsgTMP->Text(), s.Loc(TranslateKey::NameRegNotAllowed));
        }
        submitBefore = dialog->SubmitButton->Interactable();
    }
}

// The last rename is 10 days back, so the 29-day limit still holds. The line must be there on
// opening and must survive an edit.
TEST(NicknameDialogs, RateLimitedPlayerCannotRename) {
    NickRig s("Painter", 10);
    UsernameChangeDialog* dialog = OpenUserNameChangeDialogue(*s.rig.manager);
    s.Settle();
    EXPECT_EQ(dialog->ErrorMsgTMP->Text(), s.Loc(TranslateKey::NameRegTooManyReqs));
    // "Sketcher" would pass the input check, but the rate check comes first and returns, so
    // neither the line nor the button changes.
    s.TypeInto(*dialog->NickInputField, "Sketcher");
    EXPECT_TRUE(Visible(dialog->ErrorMsgTMP));
    EXPECT_EQ(dialog->ErrorMsgTMP->Text(), s.Loc(TranslateKey::NameRegTooManyReqs));
    EXPECT_FALSE(dialog->SubmitButton->Interactable());
    ExpectScreen(s.Render(), "nickname-rate-limited.png");
}

// Sends one rename per backend status and checks all that may follow: the dialog open or closed,
// its line, the waiting time and the stored name.
TEST(NicknameDialogs, AnswersOfTheBackendEndOnTheLineOrCloseTheDialog) {
    struct Case {
        std::string status;
        bool closed;
        std::string line;
        bool tracked;  // a change counted against the limit
        std::string nameAfter;
    };
    // Only supplies the translated texts for the table, since looking them up needs a rig; no case
    // runs on it.
    NickRig probe;
    const Case cases[] = {
        {"ALREADY_TAKEN", false, probe.Loc(TranslateKey::NameRegTaken), false, "Painter"},
        {"BLOCKED", false, probe.Loc(TranslateKey::NameRegNotAllowed), false, "Painter"},
        {"API_ERROR", false, probe.Loc(TranslateKey::NameRegServerIssue), false, "Painter"},
        {"RATE_LIMITED", false, probe.Loc(TranslateKey::NameRegTooManyReqs), true, "Painter"},
        {"SUCCESS", true, "", true, "Sketcher"},
        // Nothing changed: closes without starting a new waiting time.
        {"NOT_CHANGED", true, "", false, "Painter"},
    };
    for (const Case& c : cases) {
        // A new rig for each case, because the stored name and the waiting time of one answer
        // would otherwise carry over to the next.
        NickRig s;
        s.backend.script["ExecuteCloudScript"] = {NickAnswer(c.status)};
        UsernameChangeDialog* dialog = OpenUserNameChangeDialogue(*s.rig.manager);
        s.Settle();
        // A closed dialog leaves its raw pointer dangling, so the handle is what tells whether it
        // still exists. It has to be taken while the dialog is alive.
        platform::Handle<platform::Component> alive(dialog);
        s.TypeInto(*dialog->NickInputField, "Sketcher");
        s.Click(*dialog->SubmitButton);
        // Exactly one request per click, whatever the answer; a refusal must not set off a retry.
        EXPECT_EQ(s.backend.Count("ExecuteCloudScript"), 1u) << c.status;
        EXPECT_EQ(alive.Get() == nullptr, c.closed) << c.status;
        // The dialog may be read only in the cases that leave it open. There the field must be
        // usable again, so that the player can try another name.
        if (!c.closed) {
            EXPECT_EQ(dialog->ErrorMsgTMP->Text(), c.line) << c.status;
            EXPECT_TRUE(dialog->NickInputField->Interactable());
        }
        std::chrono::system_clock::duration left{};
        // The rig starts without an earlier rename, so a limit found here can come only from this
        // answer. SUCCESS and RATE_LIMITED both start one; NOT_CHANGED does not. The remaining
        // time goes into left, which only the call needs.
        EXPECT_EQ(s.network.PlayfabUser->IsRateLimited(left, PanelNow()), c.tracked) << c.status;
        // Only SUCCESS stores the typed name; after every other answer the record still says
        // "Painter".
        EXPECT_EQ(s.network.PlayfabUser->PlayfabUserName, c.nameAfter) << c.status;
        if (c.status == "RATE_LIMITED") {
            // Still rate-limited when typing on.
            s.TypeInto(*dialog->NickInputField, "Inker");
            EXPECT_EQ(dialog->ErrorMsgTMP->Text(), c.line);
            EXPECT_FALSE(dialog->SubmitButton->Interactable());
        }
    }
}

// Runs the same successful rename outside and inside a lobby; only the second may leave an info
// box behind.
TEST(NicknameDialogs, RestartNoticeOnlyInALobbyOrMatch) {
    for (const bool inLobby : {false, true}) {
        NickRig s;
        // Works after construction because the service reads the flag when the dialog hides.
        s.inLobby = inLobby;
        s.backend.script["ExecuteCloudScript"] = {NickAnswer("SUCCESS")};
        UsernameChangeDialog* dialog = OpenUserNameChangeDialogue(*s.rig.manager);
        s.Settle();
        s.TypeInto(*dialog->NickInputField, "Sketcher");
        s.Click(*dialog->SubmitButton);
        // The notice is a box of its own, so it is still there to be read after the rename dialog
        // has destroyed itself.
        auto* info = s.rig.Last<InfoBox>();
        if (inLobby) {
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->Message->Text(), s.Loc(TranslateKey::RestartToApply));
        } else {
            EXPECT_EQ(info, nullptr);
        }
    }
}

// Follows the manager's slot through its whole cycle: taken by the first dialog, refused to a
// second, emptied when the first closes, and then free again.
TEST(NicknameDialogs, RegistrationStartsFromThePlatformNameAndOnlyOneIsOpen) {
    NickRig s("");
    s.backend.script["ExecuteCloudScript"] = {NickAnswer("SUCCESS")};
    // The main menu only asks the box manager for the dialog: it shows itself.
    ASSERT_NE(s.rig.manager->ShowUserNameRegDialogue(), nullptr);
    UsernameRegistrationDialog* first = UsernameRegistrationDialog::Instance(*s.rig.manager);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->NickInputFieldGO->ActiveSelf());
    // The second dialog finds the slot taken and destroys itself while showing, so the opener
    // gives back null.
    EXPECT_EQ(OpenUserNameRegDialogue(*s.rig.manager), nullptr);
    // Frames must run before the boxes are counted, so that the destroyed dialog has left the
    // list.
    s.Settle();
    EXPECT_EQ(s.rig.VariableBoxes().size(), 1u);  // the second destroyed itself
    EXPECT_EQ(first->NickInputField->Text(), "Desk Artist");
    EXPECT_FALSE(first->NickInputField->Text().find('<') != std::string::npos);
    // "Desk Artist" has 11 characters, within 3 to 12, and differs from the empty registered name,
    // so the player can register at once without typing.
    EXPECT_TRUE(first->RegisterButton->Interactable());
    s.TypeInto(*first->NickInputField, "ab");
    EXPECT_FALSE(first->RegisterButton->Interactable());  // an invalid length switches it off
    EXPECT_EQ(first->ErrorMsgTMP->Text(), s.Loc(TranslateKey::NameRegNotAllowed));
    s.TypeInto(*first->NickInputField, "Doodler");
    ASSERT_TRUE(first->RegisterButton->Interactable());
    s.Click(*first->RegisterButton);
    // Success hides the dialog, and its destruction empties the weak slot without any code that
    // clears it.
    EXPECT_EQ(UsernameRegistrationDialog::Instance(*s.rig.manager), nullptr);
    EXPECT_EQ(s.network.PlayfabUser->PlayfabUserName, "Doodler");
    // With the first one gone, a new one may open.
    EXPECT_NE(OpenUserNameRegDialogue(*s.rig.manager), nullptr);
}

// Takes the phone's dialog through all three pages: registration, the finish page, then a referral
// that is empty, refused and at last accepted.
TEST(NicknameDialogs, PhoneRegistrationGoesOnToTheFinishAndReferralPages) {
    ScriptedReferrals referrals;
    NickRig s("", std::nullopt, true, &referrals);
    s.backend.script["ExecuteCloudScript"] = {NickAnswer("SUCCESS")};
    // The cast also checks that the phone option makes the manager build the paged dialog and not
    // the desktop one.
    auto* dialog = dynamic_cast<UsernameRegistrationDialog_M*>(OpenUserNameRegDialogue(*s.rig.manager));
    ASSERT_NE(dialog, nullptr);
    s.Settle();
    EXPECT_EQ(dialog->Page(), UsernameRegistrationDialog_M::UserRegPage::Register);
    // No typing is needed: the name taken from the platform is already valid.
    s.Click(*dialog->RegisterButton);
    platform::Handle<platform::Component> alive(dialog);
    ASSERT_NE(alive.Get(), nullptr);  // the phone's dialog goes on
    // The click has settled, so the animated flip is over and Page reports the new page.
    EXPECT_EQ(dialog->Page(), UsernameRegistrationDialog_M::UserRegPage::Finish);
    EXPECT_TRUE(dialog->FinishBox->ActiveSelf());
    dialog->ShowReferralPage();
    s.Settle();
    EXPECT_TRUE(dialog->ReferralBox->ActiveSelf());
    // An empty name is refused without a request.
    s.TypeInto(*dialog->ReferrerNameInputField, "   ");
    // Three blanks are trimmed to nothing, so the submit stops at its own check and the service is
    // never asked.
    s.Click(*dialog->ReferrerNameSubmitButton);
    EXPECT_TRUE(referrals.asked.empty());
    EXPECT_EQ(dialog->ReferrerNameSubmitErrorText->Text(), s.Loc(TranslateKey::ReferralErrorEmptyOrInvalid));
    EXPECT_TRUE(dialog->ReferrerNameSubmitErrorText->Object().ActiveSelf());
    // From here on the service refuses, which leads through the failure callback to the line for
    // an unknown player.
    referrals.refuse = ReferralService::ReferralError::ReferrerNotFound;
    s.TypeInto(*dialog->ReferrerNameInputField, "Mentor");
    s.Click(*dialog->ReferrerNameSubmitButton);
    EXPECT_EQ(referrals.asked, std::vector<std::string>{"Mentor"});
    EXPECT_EQ(dialog->ReferrerNameSubmitErrorText->Text(), s.Loc(TranslateKey::ReferralErrorUserNotFound));
    // The failure callback must switch the button on again, or the retry below could not be
    // clicked.
    EXPECT_TRUE(dialog->ReferrerNameSubmitButton->Interactable());
    referrals.refuse.reset();
    // The field still holds "Mentor", as a refusal does not clear it, so the same name is sent
    // again and now accepted.
    s.Click(*dialog->ReferrerNameSubmitButton);
    EXPECT_TRUE(referrals.referred);
    // Success hides the dialog, which is seen through the handle because the raw pointer may no
    // longer be used.
    EXPECT_EQ(alive.Get(), nullptr);
}

// With no referral service the submit returns before it touches the button or the error line, so
// both must look as they did before the click.
TEST(NicknameDialogs, PhoneReferralWithoutAClientSendsNothing) {
    NickRig s("", std::nullopt, true, nullptr);
    auto* dialog = dynamic_cast<UsernameRegistrationDialog_M*>(OpenUserNameRegDialogue(*s.rig.manager));
    ASSERT_NE(dialog, nullptr);
    // Goes straight from the registration page to the referral page; the flip does not require a
    // registered nickname, so no backend answer is scripted.
    dialog->ShowReferralPage();
    s.Settle();
    s.TypeInto(*dialog->ReferrerNameInputField, "Mentor");
    s.Click(*dialog->ReferrerNameSubmitButton);
    EXPECT_TRUE(dialog->ReferrerNameSubmitButton->Interactable());
    EXPECT_FALSE(dialog->ReferrerNameSubmitErrorText->Object().ActiveSelf());
}

}  // namespace
}  // namespace scrivora::testing_account
