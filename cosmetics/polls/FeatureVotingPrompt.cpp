// The feature vote overlay: options until a fixed UTC deadline, vote or skip.
#include "cosmetics/polls/FeatureVotingPrompt.h"

#include "core/collections/ArrayExtensions.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {

namespace {
// Runs the vote from start-up to the stored mark. OnStarted launches a routine that calls Init,
// which hides the overlay and wires the buttons, and then Show if nothing holds it back. A click
// on an option goes to the prompt's SelectOption, which keeps one option selected and enables
// Vote. Vote and Skip both end in RegisterVoteDone, whose stored mark makes CanShow false from
// then on.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }
}  // namespace

void FeatureVotingOption::SubmitVote() {
    // A blank identifier sends no event, yet OnVoteClicked still records the vote as done.
    if (IsBlank(_analyticsIdentifier)) return;
    LogHelper::Debug("Submitting vote: '" + _analyticsIdentifier + "'");
    if (Prompt != nullptr) Prompt->SendDesignEvent(_analyticsIdentifier);
}

void FeatureVotingOption::SetSelected(bool isSelected) {
    IsSelected = isSelected;
    if (TitleText != nullptr) TitleText->color = isSelected ? TitleColorSelected : TitleColorNormal;
    if (BGImage != nullptr) BGImage->color = isSelected ? BGColorSelected : BGColorNormal;
    // The shadow shows on unselected options, so the selected one looks pressed in.
    if (Shadow != nullptr) Shadow->SetActive(!isSelected);
}

void FeatureVotingOption::OnClicked() {
    if (Prompt != nullptr) Prompt->SelectOption(*this);
}

void FeatureVotingPrompt::OnStarted() { StartStep(StartStepRoutine()); }

platform::TimedStep FeatureVotingPrompt::StartStepRoutine() {
    // Init comes before the invitation check, so the overlay is hidden and wired even when it does
    // not open by itself and Show can be called later.
    Init();
    if (!_openOnStartIfPossible || services_.invitePending()) co_return;
    if (_startDelay > 0) co_await platform::WaitRealSeconds(_startDelay);
    // Show tests CanShow again, as the deadline may pass during the delay.
    Show();
}

void FeatureVotingPrompt::Init() {
    Hide();
    // Hiding comes first so that an expired or already answered vote disappears too. Such a prompt
    // stays unwired, and the flag keeps a second Init from subscribing the clicks twice.
    if (_isInitialized || !CanShow()) return;
    for (FeatureVotingOption* option : _featureVotingOptions) option->Prompt = this;
    if (_voteButton != nullptr) {
        // Vote stays disabled until SelectOption has run, so a vote has an option behind it.
        _voteButton->SetInteractable(false);
        _voteButton->AddClickListener([this] { OnVoteClicked(); });
    }
    if (_skipButton != nullptr) {
        _skipButton->onClick.Subscribe([this] { OnSkipClicked(); });
        _skipButton->Object().SetActive(true);
    }
    _isInitialized = true;
}

std::chrono::system_clock::time_point FeatureVotingPrompt::Deadline() const {
    using namespace std::chrono;
    const year_month_day date{year{DeadlineYearMonthDate[0]}, month{static_cast<unsigned>(DeadlineYearMonthDate[1])},
                              day{static_cast<unsigned>(DeadlineYearMonthDate[2])}};
    // The time is added to midnight UTC, so {2000, 1, 1} with {24, 0, 0} gives the start of 2
    // January. With the default fields the deadline is long past and the vote stays hidden.
    return sys_days{date} + hours{DeadlineHourMinSec[0]} + minutes{DeadlineHourMinSec[1]} +
           seconds{DeadlineHourMinSec[2]};
}

bool FeatureVotingPrompt::CanShow() const {
    const auto now = services_.utcNow ? services_.utcNow() : std::chrono::system_clock::now();
    // The deadline itself is already too late: a vote due at 12:00:00 shows until just before it.
    if (now >= Deadline() || services_.preferences == nullptr) return false;
    return !services_.preferences->HasKey(_prefKeyHasVoted);
}

bool FeatureVotingPrompt::IsShown() const { return PromptUI != nullptr && PromptUI->ActiveSelf(); }

void FeatureVotingPrompt::Show() {
    if (IsShown() || !CanShow()) return;
    if (_shuffleOptionsOnShow) ShuffleOptions();
    if (PromptUI != nullptr) PromptUI->SetActive(true);
    if (RaycastBlock != nullptr) RaycastBlock->SetActive(true);
}

void FeatureVotingPrompt::Hide() {
    if (PromptUI != nullptr) PromptUI->SetActive(false);
    if (RaycastBlock != nullptr) RaycastBlock->SetActive(false);
}

void FeatureVotingPrompt::ShuffleOptions() {
    ArrayExtensions::Shuffle(_featureVotingOptions, services_.random);
    // Moving each option last in turn leaves the siblings in the order of the shuffled list.
    for (FeatureVotingOption* option : _featureVotingOptions) option->Object().SetAsLastSibling();
}

void FeatureVotingPrompt::SelectOption(FeatureVotingOption& option) {
    for (FeatureVotingOption* each : _featureVotingOptions) each->SetSelected(each == &option);
    if (_voteButton != nullptr) _voteButton->SetInteractable(true);
}

void FeatureVotingPrompt::RegisterVoteDone() {
    if (services_.preferences != nullptr) services_.preferences->SetInt(_prefKeyHasVoted, 1);
    Hide();
}

void FeatureVotingPrompt::SendDesignEvent(const std::string& name) const {
    // The qualifier is needed: inside the class the plain name finds this member and hides the
    // free function.
    scrivora::SendDesignEvent(services_.design, name);
}

void FeatureVotingPrompt::OnVoteClicked() {
    for (FeatureVotingOption* option : _featureVotingOptions)
        if (option->IsSelected) option->SubmitVote();
    RegisterVoteDone();
}

void FeatureVotingPrompt::OnSkipClicked() {
    LogHelper::Debug("Submitting vote: '" + _analyticsIdentifierForSkip + "'");
    SendDesignEvent(_analyticsIdentifierForSkip);
    RegisterVoteDone();
}

}  // namespace scrivora
