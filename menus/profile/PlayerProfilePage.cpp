// The profile page: nickname and rename countdown, trust rank, last character, logout and the
// referral widget.
#include "menus/profile/PlayerProfilePage.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "core/persistence/PersistentSettings.h"
#include "core/text/TalvenStringExt.h"
#include "lobby/trust/TrustIcon.h"
#include "core/GlobalVars.h"
#include "menus/profile/ReferralRewardPage.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/progress/ComplexProgressBar.h"

namespace scrivora {

// Without a localisation service the key's own name is shown, so callers need no null check.
std::string PlayerProfilePage::Loc(TranslateKey key) const {
    return services_.loc ? services_.loc->GetLoc(key) : EnumToString(key);
}

// Fills the referral display at once from what the widget holds after Init(), then again after
// each successful fetch.
void PlayerProfilePage::AttachReferralWidget() {
    auto* widget = ReferralRewardPageWidget.Get();
    if (!widget) return;
    widget->Init();
    UpdateReferralInfoUI();
    widgetFetched_ = {widget->OnFetchInfoSuccess, [this] { UpdateReferralInfoUI(); }};
}

// Drops the old subscriptions before making new ones, and listens for name changes only when the
// account has a record. The three calls at the end bring the page up to date, since changes made
// while it was disabled were not heard.
void PlayerProfilePage::OnEnabled() {
    if (auto* container = TrustExplanationContainer.Get()) container->SetActive(false);
    nameChanged_.Reset();
    languageChanged_.Reset();
    if (services_.account && services_.account->HasRecord())
        nameChanged_ = {services_.account->OnPlayfabUserNameChanged, [this] { UpdateNameSection(); }};
    if (services_.loc) languageChanged_ = {services_.loc->OnLanguageChanged, [this] { RefreshTrustSection(); }};
    UpdateNameSection();
    RefreshReferralSection();
    RefreshTrustSection();
}

// Requests the trust rank through UpdateTrustSection(), whereas OnEnabled() only redraws a rank
// already held in lastRank_.
void PlayerProfilePage::OnStarted() {
    if (auto* logout = LogOutButton.Get()) logout->onClick.Subscribe([this] { ShowLogoutConfirmInfoBox(); });
    UpdateLastChar();
    UpdateNameSection();
    UpdateTrustSection();
}

void PlayerProfilePage::OnDisabled() {
    nameChanged_.Reset();
    languageChanged_.Reset();
    // With the handle emptied, UpdateNameSection() can start a new countdown at the next opening,
    // from the account's current remaining time.
    countdown_ = {};  // the runtime stops the page's steps with it
}

// Reached both from UpdateNameSection() and from the end of Countdown(), so it may run many times.
// The previous click subscription is removed first; otherwise one click would open the dialog
// several times.
void PlayerProfilePage::SetFreeToChange() {
    auto* button = NameChangeButton.Get();
    if (button) {
        button->SetInteractable(true);
        if (nameButtonClick_) button->onClick.Unsubscribe(nameButtonClick_);
        nameButtonClick_ = button->onClick.Subscribe([this] { OpenUserNameChangeDialog(); });
    }
    if (auto* timer = NameChangeTimerRichText.Get()) timer->Object().SetActive(false);
}

// Without localisation the label shows the bare formatted time instead of the full sentence.
void PlayerProfilePage::SetTimerText() {
    auto* timer = NameChangeTimerRichText.Get();
    if (!timer) return;
    const SmartArgs args{{"time", FormatRemainingTimeAsString(timeUntilNickCanBeChanged_)}};
    timer->SetText(services_.loc ? services_.loc->GetLoc(SmartTLKey::CanChangeNameIn, args) : args.at("time"));
}

// Picks the first state that applies: login not finished, banned or mail unconfirmed, still rate
// limited, free to change. Only the last one enables the button.
void PlayerProfilePage::UpdateNameSection() {
    auto* name = CurrentNameRichText.Get();
    auto* timer = NameChangeTimerRichText.Get();
    auto* button = NameChangeButton.Get();
    const AccountView* account = services_.account;
    if (!account || !account->LoginFinished()) {
        if (name) name->SetText(" ... ");
        if (timer) timer->Object().SetActive(false);
        if (button) button->SetInteractable(false);
        return;
    }
    // Set before the ban and mail checks, so a player who may not rename still sees the current
    // name.
    if (name) name->SetText(TalvenStringExt::SanitizeNick(account->UserName()));
    if (account->IsBanned() || !account->EmailVerified()) {
        if (timer) timer->Object().SetActive(false);
        if (button) button->SetInteractable(false);
        return;
    }
    if (const auto remaining = account->RateLimitRemaining(services_.Now())) {
        // The account's value overwrites the locally counted one, so each call corrects any drift
        // of the countdown.
        timeUntilNickCanBeChanged_ = *remaining;
        SetTimerText();
        if (timer) timer->Object().SetActive(true);
        if (button) button->SetInteractable(false);
        // A second countdown would take two seconds off the shared time every second, so a running
        // one is kept and simply goes on from the new value.
        if (!countdown_.IsRunning()) countdown_ = StartStep(Countdown());
        return;
    }
    SetFreeToChange();
}

// Counts the shared time down locally without asking the account again. From 3 seconds it shows 2,
// then 1, and on the third step reaches 0, frees the button and ends.
platform::TimedStep PlayerProfilePage::Countdown() {
    for (;;) {
        co_await platform::WaitRealSeconds(1.0);
        timeUntilNickCanBeChanged_ -= std::chrono::seconds(1);
        if (timeUntilNickCanBeChanged_ <= std::chrono::seconds(0)) {
            SetFreeToChange();
            co_return;
        }
        SetTimerText();
    }
}

// Shows the last used character and skips the work when that id is already on display.
void PlayerProfilePage::UpdateLastChar() {
    auto* character = CharacterObject.Get();
    const std::string id = services_.lastUsedCharacterId();
    if (!id.empty() && id == shownCharacter_) return;
    // showCharacter runs only with an id and a target object. If it fails, the object is hidden
    // and shownCharacter_ is emptied, so the next call tries the same id again.
    const bool shown = !id.empty() && character != nullptr && services_.showCharacter(*character, id);
    shownCharacter_ = shown ? id : std::string();
    if (character) character->SetActive(shown);
}

void PlayerProfilePage::UpdateTrustSection() {
    const AccountView* account = services_.account;
    if (!account || !account->LoginFinished()) {
        if (auto* icon = TrustScoreIcon.Get()) icon->SetActive(false);
        return;
    }
    if (!services_.trust) {
        if (auto* icon = TrustScoreIcon.Get()) icon->SetActive(false);
        return;
    }
    const std::string id = account->TitleUserId();
    // A cached rank that differs from the shown one is used at once and no request is made. With
    // no cached rank, or the same one, GetRank is asked, and OnNewTrustScore() ignores an answer
    // that changes nothing.
    if (const auto cached = services_.trust->CachedRank(id); cached && *cached != lastRank_) {
        OnNewTrustScore(*cached);
        return;
    }
    // The answer may come after the page is destroyed, so the callback checks this flag before
    // using the page.
    std::weak_ptr<bool> alive = alive_;
    services_.trust->GetRank(id, [this, alive](std::uint8_t rank) {
        if (!alive.expired() && *alive.lock()) OnNewTrustScore(rank);
    });
}

void PlayerProfilePage::OnNewTrustScore(std::uint8_t rank) {
    if (rank == lastRank_) return;
    if (rank == TrustRanks::kNoRank) {
        if (auto* icon = TrustScoreIcon.Get()) icon->SetActive(false);
        return;
    }
    // Stored before the redraw, because RefreshTrustSection() takes the rank from lastRank_.
    lastRank_ = rank;
    RefreshTrustSection();
}

// Draws from lastRank_ alone and requests nothing, so it also serves as the language-change
// handler that rebuilds the explanation text.
void PlayerProfilePage::RefreshTrustSection() {
    if (lastRank_ == TrustRanks::kNoRank) return;
    if (auto* icon = TrustScoreIcon.Get()) {
        icon->SetActive(true);
        if (auto* shown = icon->GetComponent<scrivora::TrustIcon>()) shown->SetRank(lastRank_);
    }
    if (auto* text = TrustExplanation.Get()) text->SetText(TrustExplanationText(services_, lastRank_));
}

// On phones the referral objects are switched in both directions, so a disabled programme hides
// them; the fetch happens only when it is enabled.
void PlayerProfilePage::RefreshReferralSection() {
    if (!GlobalVars::IsMobile()) return;
    for (auto& object : ReferralSceneObjects)
        if (auto* o = object.Get()) o->SetActive(ReferralEnabled);
    if (!ReferralEnabled) return;
    if (auto* widget = ReferralRewardPageWidget.Get()) widget->FetchReferralInfo([this] { UpdateReferralInfoUI(); });
}

void PlayerProfilePage::UpdateReferralInfoUI() {
    if (!GlobalVars::IsMobile()) return;
    if (auto* enter = ReferrerEnterButton.Get()) {
        const auto created = services_.account ? services_.account->CreationDate() : std::nullopt;
        // Without a known creation date the player is not allowed to enter a referrer. The limit
        // is exclusive: an account exactly kReferrerWindow old is already too late.
        const bool allowed = created && services_.Now() - *created < kReferrerWindow;
        LogHelper::Debug(std::string("User is still allowed to enter referrer: ") + (allowed ? "True" : "False"));
        const bool referred = services_.referral && services_.referral->IsReferred;
        enter->SetActive(allowed && !referred);
    }
    if (auto* widget = ReferralRewardPageWidget.Get()) {
        // A negative cached amount counts as 0.
        const std::int32_t completed = std::max(widget->CachedReferralAmount_FinishedEnoughGame, 0);
        const std::int32_t next = widget->NextRewardRequirementAmount;
        // No next requirement (all rewards reached, or none known) shows no progress.
        if (auto* bar = RewardProgressBar.Get())
            bar->SetProgress(next > 0 ? static_cast<float>(completed) / static_cast<float>(next) : 0.0f, true);
        if (auto* text = RewardProgressText.Get())
            text->SetText("<size=+14>" + std::to_string(completed) + "</size>/" + std::to_string(next));
        if (auto* icon = RewardIcon.Get()) icon->SetSprite(widget->NextRewardIcon);
    }
}

// Checks the name locally, then sends it for validation; the outcome arrives in one of the two
// callbacks below.
void PlayerProfilePage::SubmitReferralName() {
    if (!GlobalVars::IsMobile()) return;
    auto* input = ReferrerInputField.Get();
    if (!input) {
        LogHelper::Error("Referral input field is not assigned in inspector!");
        return;
    }
    const std::string name = PersistentString::Trim(input->Text());
    LogHelper::Debug("Trying to track referral by '" + TalvenStringExt::SanitizeNick(name) + "'");
    auto* error = ReferrerNameSubmitErrorText.Get();
    // The check is made on the trimmed text, and an empty name ends here with an error and without
    // a request.
    if (name.empty()) {
        LogHelper::Debug("Referral name is empty! Cannot submit.");
        if (error) {
            error->SetText(Loc(TranslateKey::ReferralErrorEmptyOrInvalid));
            error->Object().SetActive(true);
        }
        return;
    }
    if (error) error->Object().SetActive(false);
    // Locked while the request is under way, so a second press cannot send the name again. The
    // failure callback unlocks it for another try, while success closes the page.
    if (auto* submit = ReferrerNameSubmitButton.Get()) submit->SetInteractable(false);
    if (!services_.referral) return;
    std::weak_ptr<bool> alive = alive_;
    services_.referral->RefererValidation(
        name,
        [this, alive] {
            // Both callbacks may outlive the page, so each checks the flag before touching a
            // member.
            if (alive.expired() || !*alive.lock()) return;
            LogHelper::Debug("Successfully registered referral");
            if (auto* e = ReferrerNameSubmitErrorText.Get()) e->Object().SetActive(false);
            // Must be set before UpdateReferralInfoUI(), which reads it to hide the button for
            // entering a referrer.
            if (services_.referral) services_.referral->IsReferred = true;
            UpdateReferralInfoUI();
            HideEnterReferrerPage();
        },
        [this, alive](ReferralClient::ReferralError failure) {
            if (alive.expired() || !*alive.lock()) return;
            if (auto* submit = ReferrerNameSubmitButton.Get()) submit->SetInteractable(true);
            // Failures without a case of their own keep this general message.
            TranslateKey key = TranslateKey::ReferralErrorOtherError;
            switch (failure) {
                case ReferralClient::ReferralError::AlreadyHasReferrer:
                    key = TranslateKey::ReferralErrorAlreadyHasReferrer;
                    break;
                case ReferralClient::ReferralError::ReferrerIsEmptyOrInvalid:
                    key = TranslateKey::ReferralErrorEmptyOrInvalid;
                    break;
                case ReferralClient::ReferralError::ReferrerNotFound:
                    key = TranslateKey::ReferralErrorUserNotFound;
                    break;
                default: break;
            }
            if (auto* e = ReferrerNameSubmitErrorText.Get()) {
                e->SetText(Loc(key));
                e->Object().SetActive(true);
            }
        });
}

void PlayerProfilePage::ShowEnterReferrerPage() {
    if (auto* page = ReferrerPage.Get()) page->SetActive(true);
}

void PlayerProfilePage::HideEnterReferrerPage() {
    if (auto* page = ReferrerPage.Get()) page->SetActive(false);
}

void PlayerProfilePage::ShowLogoutConfirmInfoBox() {
    if (!services_.boxes) return;
    // The prompt's callback holds its own copy of the hook instead of the page, so confirming does
    // not depend on the page still existing. An empty hook makes confirming do nothing.
    auto logout = services_.logoutAndQuit;
    services_.boxes->ShowPromptBox(Loc(TranslateKey::ConfirmLogout), [logout] {
        if (logout) logout();
    });
}

void PlayerProfilePage::OpenUserNameChangeDialog() {
    if (services_.boxes) services_.boxes->ShowUserNameChangeDialogue();
}

}  // namespace scrivora
