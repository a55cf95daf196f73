// The nickname, profile and referral pages over a scripted account, referral service
// and trust ranks: the rename countdown in real time, the referral cache, the referrer
// window and the refused blank referrer.
#include <gtest/gtest.h>

#include "menus/tests/MenuRigOptions.h"
#include "core/GlobalVars.h"
#include "core/text/TalvenStringExt.h"
#include "menus/profile/MenuUsername.h"
#include "menus/profile/PlayerProfilePage.h"
#include "menus/profile/ReferralRewardPage.h"
#include "ui/progress/ComplexProgressBar.h"

namespace scrivora {
namespace {

using namespace std::chrono_literals;

// Drives the profile, nickname and referral pages with an account and a referral service that
// answer at once from public fields. A test changes a field, then calls a page method, raises the
// name-changed event or runs frames, and reads the labels and buttons. ProfileRig wires both into
// ProfileServices with a clock moved by hand, and ReferralPageRig adds a page with its referral
// widget. The services hold raw pointers into the rig and a lambda capturing it, so a rig must not
// move and must outlive its pages.
struct ScriptedAccount final : AccountView {
    bool loggedIn = true, verified = true, banned = false;
    // Carries a markup tag, so a label that skipped the sanitiser would show a different text.
    std::string name = "Mira<b>";
    std::optional<TimePoint> rateLimitedUntil;
    std::optional<TimePoint> created;
    bool LoginFinished() const override { return loggedIn; }
    bool IsBanned() const override { return banned; }
    // Follows loggedIn just as LoginFinished does, so one flag switches both answers.
    bool HasRecord() const override { return loggedIn; }
    std::string UserName() const override { return name; }
    std::string TitleUserId() const override { return "T1"; }
    bool EmailVerified() const override { return verified; }
    // A limit equal to now already counts as over: with a limit three seconds ahead, the third
    // second gives nullopt, not 0s. The cast cuts off fractions, so less than one second left
    // gives 0s while still limited.
    std::optional<std::chrono::seconds> RateLimitRemaining(TimePoint now) const override {
        if (!rateLimitedUntil || *rateLimitedUntil <= now) return std::nullopt;
        return std::chrono::duration_cast<std::chrono::seconds>(*rateLimitedUntil - now);
    }
    std::optional<TimePoint> CreationDate() const override { return created; }
};

struct ScriptedReferrals final : ReferralClient {
    int retrieves = 0, validations = 0;
    // The 5 comes back as the cached referral amount and the 2 as the progress figure.
    Counts counts{5, 2};
    // Calls ok before returning, so the caller's state must be ready by then. The failure callback
    // is never used.
    void RetrieveReferrals(const std::string&, std::function<void(const Counts&)> ok, std::function<void()>) override {
        ++retrieves;
        ok(counts);
    }
    // Accepts the exact name "Known" and refuses others as not found. It leaves IsReferred alone,
    // so setting that after a success is up to the calling code.
    void RefererValidation(const std::string& name, std::function<void()> ok,
                           std::function<void(ReferralError)> fail) override {
        ++validations;
        if (name == "Known") ok();
        else
            fail(ReferralError::ReferrerNotFound);
    }
};

struct ProfileRig {
    testing::DialogRig rig;
    ScriptedAccount account;
    ScriptedReferrals referrals;
    // A fixed start 20000 days after the clock's epoch keeps results independent of the real date
    // and leaves room to subtract account ages.
    AccountView::TimePoint now = AccountView::TimePoint(std::chrono::hours(24 * 20000));
    ProfileServices services;
    explicit ProfileRig(bool mobile = false) : rig(testing::PhoneRig(mobile)) {
        services.account = &account;
        services.referral = &referrals;
        services.loc = rig.loc.get();
        services.boxes = rig.manager;
        // Reads the member on each call, so changing now is enough to move time for a page that
        // already exists.
        services.now = [this] { return now; };
    }
    // Clears the process-wide mobile flag even when a failed ASSERT leaves the test early.
    ~ProfileRig() { GlobalVars::SetIsMobile(false); }
    platform::Label* Label(platform::SceneObject& parent, const char* name) {
        return platform::SceneObject::Create(rig.scene.runtime, name, &parent)->AddComponent<platform::Label>();
    }
    // Real time goes on with the frames (and the clock the page reads).
    void Seconds(int n) {
        // Goes in single seconds and moves the clock before the frame, so an update run by that
        // frame already sees the new time.
        for (int i = 0; i < n; ++i) {
            now += 1s;
            rig.Frame(1.0);
        }
    }
};

TEST(FormatRemainingTime, HoursAndDays) {
    EXPECT_EQ(FormatRemainingTimeAsString(5h + 4min + 3s), "05:04:03");
    // 53 hours split into 2 days and 5 hours, with the days in front of a dot. Exactly 24 hours
    // already uses the day form.
    EXPECT_EQ(FormatRemainingTimeAsString(48h + 5h + 4min + 3s), "02.05:04:03");
    EXPECT_EQ(FormatRemainingTimeAsString(24h), "01.00:00:00");
    EXPECT_EQ(FormatRemainingTimeAsString(0s), "00:00:00");
    // A negative duration is clamped to zero, so a limit that has just passed shows no minus sign.
    EXPECT_EQ(FormatRemainingTimeAsString(-5s), "00:00:00");
}

TEST(PlayerProfilePage, CountdownReachesTheFreeStateAndARenameRestartsIt) {
    ProfileRig r;
    r.account.rateLimitedUntil = r.now + 3s;
    auto* root = platform::SceneObject::Create(r.rig.scene.runtime, "Profile");
    // Kept inactive until the labels and the button are assigned, so activation finds them in
    // place.
    root->SetActive(false);
    auto* page = root->AddComponent<PlayerProfilePage>(r.services);
    page->CurrentNameRichText = r.Label(*root, "Name");
    page->NameChangeTimerRichText = r.Label(*root, "Timer");
    auto* button = platform::SceneObject::Create(r.rig.scene.runtime, "Change", root)->AddComponent<platform::Button>();
    page->NameChangeButton = button;
    root->SetActive(true);
    r.rig.Frame();
    EXPECT_EQ(page->CurrentNameRichText->Text(), TalvenStringExt::SanitizeNick("Mira<b>"));
    // The check above compares with the sanitiser's own output; this one proves that the output
    // differs from the raw name.
    EXPECT_NE(page->CurrentNameRichText->Text(), "Mira<b>");
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(page->NameChangeTimerRichText->Object().ActiveSelf());
    // Searches for the time inside the label, so the words around it may change without breaking
    // the test.
    EXPECT_NE(page->NameChangeTimerRichText->Text().find("00:00:03"), std::string::npos);
    r.Seconds(1);
    EXPECT_NE(page->NameChangeTimerRichText->Text().find("00:00:02"), std::string::npos);
    // One second plus two reaches the limit exactly. The account then reports no remaining time,
    // and the page frees the button, hides the timer and stops the countdown.
    r.Seconds(2);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(page->NameChangeTimerRichText->Object().ActiveSelf());
    EXPECT_FALSE(page->CountdownRunning());

    // A rename while the page is open: new nickname, rate limited again.
    r.account.name = "Mira2";
    // Name and limit are both set before the event, because the handler reads them while Invoke
    // runs.
    r.account.rateLimitedUntil = r.now + 2h;
    r.account.OnPlayfabUserNameChanged.Invoke();
    EXPECT_EQ(page->CurrentNameRichText->Text(), "Mira2");
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(page->CountdownRunning());
    EXPECT_NE(page->NameChangeTimerRichText->Text().find("02:00:00"), std::string::npos);

    // Closed: no more subscriptions, no countdown.
    root->SetActive(false);
    r.account.name = "Other";
    r.account.OnPlayfabUserNameChanged.Invoke();
    // The account now says "Other", but the closed page keeps the old text, which shows that its
    // handler was removed on deactivation.
    EXPECT_EQ(page->CurrentNameRichText->Text(), "Mira2");
}

TEST(PlayerProfilePage, NotLoggedInOrUnverifiedKeepsTheButtonOff) {
    ProfileRig r;
    r.account.loggedIn = false;
    auto* root = platform::SceneObject::Create(r.rig.scene.runtime, "Profile");
    auto* page = root->AddComponent<PlayerProfilePage>(r.services);
    page->CurrentNameRichText = r.Label(*root, "Name");
    auto* button = platform::SceneObject::Create(r.rig.scene.runtime, "Change", root)->AddComponent<platform::Button>();
    // The timer label is left unassigned, so UpdateNameSection has to work without one.
    page->NameChangeButton = button;
    page->UpdateNameSection();
    EXPECT_EQ(page->CurrentNameRichText->Text(), " ... ");
    EXPECT_FALSE(button->Interactable());
    // Logging in is not enough: the button needs a verified email as well, and turns on once both
    // hold and no rate limit is set.
    r.account.loggedIn = true;
    r.account.verified = false;
    page->UpdateNameSection();
    EXPECT_FALSE(button->Interactable());
    r.account.verified = true;
    page->UpdateNameSection();
    EXPECT_TRUE(button->Interactable());
}

TEST(ReferralRewardPage, CacheWithinAndAfterTheRefreshInterval) {
    ProfileRig r(true);
    auto* root = platform::SceneObject::Create(r.rig.scene.runtime, "Referral");
    auto* widget = root->AddComponent<ReferralRewardPage>(r.services);
    widget->amountText = r.Label(*root, "Amount");
    widget->UpdateUI();
    EXPECT_EQ(widget->CachedReferralAmount, -1);  // never fetched shows 0 and 0
    int cachedCalls = 0;
    widget->FetchReferralInfo([&] { ++cachedCalls; });
    EXPECT_EQ(r.referrals.retrieves, 1);
    EXPECT_EQ(widget->CachedReferralAmount, 5);
    // At 299 seconds the cached counts still answer, so the request count stays at 1. One more
    // second makes 300, and at exactly that age the next call asks the service again.
    r.now += 299s;
    widget->FetchReferralInfo([&] { ++cachedCalls; });
    EXPECT_EQ(r.referrals.retrieves, 1);
    // Two fetches have run by now, one through the service and one from the cache, and the
    // callback fired once in total.
    EXPECT_EQ(cachedCalls, 1);
    r.now += 1s;
    widget->FetchReferralInfo([&] { ++cachedCalls; });
    EXPECT_EQ(r.referrals.retrieves, 2);
    r.account.loggedIn = false;
    widget->FetchReferralInfo({});
    EXPECT_EQ(r.referrals.retrieves, 2);
}

// Builds on ProfileRig, whose constructor has already filled the services by the time the page and
// widget are created from them.
struct ReferralPageRig : ProfileRig {
    PlayerProfilePage* page = nullptr;
    platform::SceneObject* enter = nullptr;
    platform::InputField* input = nullptr;
    platform::Label* error = nullptr;
    platform::Button* submit = nullptr;
    ReferralRewardPage* widget = nullptr;
    ReferralPageRig() : ProfileRig(true) {
        auto* root = platform::SceneObject::Create(rig.scene.runtime, "Profile");
        // The root is never activated in the referral tests; they call the page's methods
        // directly. Their checks use ActiveSelf, an object's own flag, so an inactive parent does
        // not affect them.
        root->SetActive(false);
        page = root->AddComponent<PlayerProfilePage>(services);
        enter = platform::SceneObject::Create(rig.scene.runtime, "EnterReferrer", root);
        page->ReferrerEnterButton = enter;
        input = platform::SceneObject::Create(rig.scene.runtime, "Input", root)->AddComponent<platform::InputField>();
        page->ReferrerInputField = input;
        error = Label(*root, "Error");
        page->ReferrerNameSubmitErrorText = error;
        submit = platform::SceneObject::Create(rig.scene.runtime, "Submit", root)->AddComponent<platform::Button>();
        page->ReferrerNameSubmitButton = submit;
        page->RewardProgressText = Label(*root, "Progress");
        auto* widgetObject = platform::SceneObject::Create(rig.scene.runtime, "Widget", root);
        widget = widgetObject->AddComponent<ReferralRewardPage>(services);
        page->ReferralRewardPageWidget = widget;
        // Must come after the widget field is set, since this is the widget it attaches.
        page->AttachReferralWidget();
    }
};

TEST(PlayerProfilePageReferral, ReferrerButtonWithinSeventyTwoHoursUntilReferred) {
    ReferralPageRig r;
    const struct {
        std::chrono::hours age;
        bool referred;
        bool shown;
    } cases[] = {{71h, false, true}, {72h, false, false}, {73h, false, false}, {1h, true, false}};
    // The window is open at 71 hours and closed at exactly 72. A referred account gets no button
    // even at one hour old. Both inputs are set on each pass, so no case inherits from the one
    // before.
    for (const auto& c : cases) {
        r.account.created = r.now - c.age;
        r.referrals.IsReferred = c.referred;
        r.page->UpdateReferralInfoUI();
        EXPECT_EQ(r.enter->ActiveSelf(), c.shown) << c.age.count();
    }
    r.account.created.reset();
    r.page->UpdateReferralInfoUI();
    EXPECT_FALSE(r.enter->ActiveSelf());
}

TEST(PlayerProfilePageReferral, ProgressTextAndAZeroRequirement) {
    ReferralPageRig r;
    // Fetching first loads the counts, which supply the 2 in the progress text.
    r.widget->FetchReferralInfo({});
    r.widget->NextRewardRequirementAmount = 0;  // no next reward: no division
    r.page->UpdateReferralInfoUI();
    EXPECT_EQ(r.page->RewardProgressText->Text(), "<size=+14>2</size>/0");
    r.widget->NextRewardRequirementAmount = 4;
    r.page->UpdateReferralInfoUI();
    EXPECT_EQ(r.page->RewardProgressText->Text(), "<size=+14>2</size>/4");
}

TEST(PlayerProfilePageReferral, BlankNameRefusedWithoutARequestAndErrorsMapped) {
    ReferralPageRig r;
    // One hour old lies within the 72-hour window, so age is not what hides the enter button at
    // the end.
    r.account.created = r.now - 1h;
    // A name of spaces alone is refused by the page itself, with a visible error and no call to
    // the service.
    r.input->SetText("   ");
    r.page->SubmitReferralName();
    EXPECT_EQ(r.referrals.validations, 0);
    EXPECT_EQ(r.error->Text(), r.rig.loc->GetLoc(TranslateKey::ReferralErrorEmptyOrInvalid));
    EXPECT_TRUE(r.error->Object().ActiveSelf());

    r.input->SetText(" Nobody ");
    r.page->SubmitReferralName();
    EXPECT_EQ(r.referrals.validations, 1);
    EXPECT_EQ(r.error->Text(), r.rig.loc->GetLoc(TranslateKey::ReferralErrorUserNotFound));
    // The button is usable again after a failed attempt, so the player can correct the name and
    // retry.
    EXPECT_TRUE(r.submit->Interactable());

    r.input->SetText("Known");
    r.page->ReferrerPage = r.enter;  // any page object
    r.page->SubmitReferralName();
    // The scripted service does not touch this flag, so the page's handling of the success must
    // have set it.
    EXPECT_TRUE(r.referrals.IsReferred);
    EXPECT_FALSE(r.error->Object().ActiveSelf());
    EXPECT_FALSE(r.enter->ActiveSelf());
}

TEST(MenuUsername, WaitsForLoginThenShowsTheSanitisedNickAndRateLimit) {
    ProfileRig r;
    r.account.loggedIn = false;
    auto* root = platform::SceneObject::Create(r.rig.scene.runtime, "Username");
    auto* area = root->AddComponent<MenuUsername>(r.services);
    area->NameChangePrevNick = r.Label(*root, "Nick");
    r.rig.Frames(2);
    EXPECT_EQ(area->NameChangePrevNick->Text(), " ... ");
    // No event is raised here: the component has to notice the finished login by itself within the
    // next frames, and then subscribe to name changes.
    r.account.loggedIn = true;
    r.account.rateLimitedUntil = r.now + 1h;
    r.rig.Frames(2);
    EXPECT_EQ(area->NameChangePrevNick->Text(), TalvenStringExt::SanitizeNick("Mira<b>"));
    EXPECT_FALSE(area->CanChangeNickname);
    EXPECT_TRUE(area->RegisteredNameChangeListener);
    r.account.rateLimitedUntil.reset();
    r.account.name = "New";
    // No frame runs after this, so the new nickname and the lifted limit must arrive through the
    // listener alone.
    r.account.OnPlayfabUserNameChanged.Invoke();
    EXPECT_EQ(area->NameChangePrevNick->Text(), "New");
    EXPECT_TRUE(area->CanChangeNickname);
}

}  // namespace
}  // namespace scrivora
