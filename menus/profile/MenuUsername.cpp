// The main menu's nickname area with the trust rank and the rename button.
#include "menus/profile/MenuUsername.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/text/TalvenStringExt.h"
#include "lobby/trust/TrustIcon.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

void MenuUsername::Click() {
    if (services_.boxes) services_.boxes->ShowUserNameChangeDialogue();
}

// Shows a placeholder until the account reports a finished login. The wait also proves
// services_.account is set, which the rank request below relies on when it reads the user id.
platform::TimedStep MenuUsername::Start() {
    if (auto* name = NameChangePrevNick.Get()) name->SetText(" ... ");
    co_await platform::WaitUntil([this] { return services_.account && services_.account->LoginFinished(); });
    InitNameChangeSection();
    if (auto* icon = TrustIcon.Get()) icon->SetActive(false);
    if (services_.trust) {
        // The rank may arrive after this component is gone. The destructor sets the flag to false
        // and releases it, so a late answer is dropped before it touches any member.
        std::weak_ptr<bool> alive = alive_;
        services_.trust->GetRank(services_.account->TitleUserId(), [this, alive](std::uint8_t rank) {
            if (!alive.expired() && *alive.lock()) SetIconAndTrust(rank);
        });
    }
    if (services_.loc) languageChanged_ = {services_.loc->OnLanguageChanged, [this] { RefreshTrustScoreText(); }};
}

// Returns before storing the rank if the icon or the label is missing, so lastRank_ changes only
// together with the display.
void MenuUsername::SetIconAndTrust(std::uint8_t rank) {
    auto* icon = TrustIcon.Get();
    auto* text = Explanation.Get();
    if (!icon || !text) return;
    lastRank_ = rank;
    if (auto* shown = icon->GetComponent<scrivora::TrustIcon>()) shown->SetRank(rank);
    text->SetText(TrustExplanationText(services_, rank));
    icon->SetActive(true);
}

// lastRank_ starts as kNoRank, so a language change before a rank has arrived leaves the icon
// hidden.
void MenuUsername::RefreshTrustScoreText() {
    if (lastRank_ != TrustRanks::kNoRank) SetIconAndTrust(lastRank_);
}

// Fills the area once the login is over; during a login it subscribes to the login's end, which
// calls this method again. With neither finished nor in progress, nothing changes.
void MenuUsername::InitNameChangeSection() {
    AccountView* account = services_.account;
    if (!account) return;
    if (account->LoginFinished() && !account->LoginInProgress()) {
        loginEnd_.Reset();
        RegisteredLoginListener = false;
        if (auto* name = NameChangePrevNick.Get()) name->SetText(TalvenStringExt::SanitizeNick(account->UserName()));
        // No remaining wait means the nickname may be changed now; this is worked out again after
        // each name change.
        CanChangeNickname = !account->RateLimitRemaining(services_.Now());
        if (!RegisteredNameChangeListener) {
            nameChanged_ = {account->OnPlayfabUserNameChanged, [this] { InitNameChangeSection(); }};
            RegisteredNameChangeListener = true;
        }
    } else if (account->LoginInProgress() && !RegisteredLoginListener) {
        loginEnd_ = {account->OnLoginEnd, [this] { InitNameChangeSection(); }};
        RegisteredLoginListener = true;
    }
}

// The flags must be cleared together with the subscriptions: one left true would stop
// InitNameChangeSection() from subscribing again.
void MenuUsername::OnDisabled() {
    loginEnd_.Reset();
    nameChanged_.Reset();
    RegisteredLoginListener = RegisteredNameChangeListener = false;
}

}  // namespace scrivora
