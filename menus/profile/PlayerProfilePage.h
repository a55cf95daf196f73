#pragma once
// The profile page: the nickname with the countdown to the next allowed change, the trust
// rank, the last used character, logout, and on phones the referral section (progress
// towards the referral rewards and entering the referrer's nickname within 72 hours of
// the account's creation). The sections are rebuilt each time the page is enabled; the
// countdown runs in real time while the page is enabled.
#include <chrono>
#include <cstdint>
#include <vector>

#include "app/text/TranslateKey.h"
#include "menus/profile/ProfileServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace scrivora {

class ComplexProgressBar;
class ReferralRewardPage;

class PlayerProfilePage final : public platform::Component {
public:
    static constexpr std::chrono::hours kReferrerWindow{72};

    explicit PlayerProfilePage(ProfileServices services) : services_(std::move(services)) {}

    platform::Handle<platform::Label> CurrentNameRichText;
    platform::Handle<platform::Label> NameChangeTimerRichText;
    platform::Handle<platform::Button> NameChangeButton;
    platform::Handle<platform::SceneObject> TrustScoreIcon;
    platform::Handle<platform::SceneObject> TrustExplanationContainer;
    platform::Handle<platform::Label> TrustExplanation;
    bool ReferralEnabled = true;
    std::vector<platform::Handle<platform::SceneObject>> ReferralSceneObjects;
    platform::Handle<ComplexProgressBar> RewardProgressBar;
    platform::Handle<platform::Label> RewardProgressText;
    platform::Handle<platform::Image> RewardIcon;
    platform::Handle<ReferralRewardPage> ReferralRewardPageWidget;
    platform::Handle<platform::SceneObject> ReferrerEnterButton;
    platform::Handle<platform::InputField> ReferrerInputField;
    platform::Handle<platform::SceneObject> ReferrerPage;
    platform::Handle<platform::Button> ReferrerNameSubmitButton;
    platform::Handle<platform::Label> ReferrerNameSubmitErrorText;
    platform::Handle<platform::Button> LogOutButton;
    platform::Handle<platform::SceneObject> CharacterObject;

    // Links the referral widget (what the page does when created); call once after
    // setting ReferralRewardPageWidget.
    void AttachReferralWidget();

    void UpdateNameSection();
    void UpdateTrustSection();
    void OnNewTrustScore(std::uint8_t rank);
    void RefreshTrustSection();
    void RefreshReferralSection();
    void UpdateReferralInfoUI();
    void SubmitReferralName();
    void ShowEnterReferrerPage();
    void HideEnterReferrerPage();
    void ShowLogoutConfirmInfoBox();
    void UpdateLastChar();
    void OpenUserNameChangeDialog();

    bool CountdownRunning() const { return countdown_.IsRunning(); }
    std::chrono::seconds TimeUntilNickCanBeChanged() const { return timeUntilNickCanBeChanged_; }

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void SetFreeToChange();
    void SetTimerText();
    platform::TimedStep Countdown();
    std::string Loc(TranslateKey key) const;

    ProfileServices services_;
    std::uint8_t lastRank_ = TrustRanks::kNoRank;
    std::chrono::seconds timeUntilNickCanBeChanged_{0};
    platform::StepHandle countdown_;
    platform::Event<>::Scoped nameChanged_, languageChanged_, widgetFetched_;
    platform::SubscriptionId nameButtonClick_ = 0;
    std::string shownCharacter_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~PlayerProfilePage() override { *alive_ = false; }
};

}  // namespace scrivora
