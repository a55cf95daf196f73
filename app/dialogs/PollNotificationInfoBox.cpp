// The poll box: enables sending once an answer is picked and shows the voted state afterwards.
#include "app/dialogs/PollNotificationInfoBox.h"

#include "app/dialogs/BoxManager.h"
#include "core/log/LogHelper.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Lets the player pick one poll option and send it. On start the box shows the voted state if the
// poll was already sent, otherwise it restores the stored choice through Select. currentSelection_
// links the parts: Select changes it, OnUpdate enables the send button from it, and SendVote
// passes it on. The value -1 means nothing is picked yet.
void InstantScale::Grow() { platform::RectTransform::Of(Object()).SetLocalScale({grown, grown, 1}); }
void InstantScale::Shrink() { platform::RectTransform::Of(Object()).SetLocalScale({1, 1, 1}); }

bool PollNotificationInfoBox::CheckContent() const {
    if (ButtonScaleAnimations.size() == OptionBGImages.size()) return true;
    LogHelper::Error(
        "ButtonScaleAnimations and OptionBGImages must have the same number of elements! Please fix the inspector "
        "fields.");
    return false;
}

void PollNotificationInfoBox::OnStarted() {
    PollService* poll = manager_.Services().poll;
    if (!poll) return;
    if (poll->HasSentPollData()) {
        ShowVoted(true);
        return;
    }
    ShowVoted(false);
    // A stored choice gets the same range check as a click, so one that no longer fits the options
    // is logged and leaves nothing selected.
    if (auto stored = poll->TryGetCurrentPoll()) Select(*stored);
}

void PollNotificationInfoBox::OnUpdate() {
    if (SendVoteButton) SendVoteButton->SetInteractable(currentSelection_ != -1);
}

void PollNotificationInfoBox::ShowVoted(bool voted) {
    if (VoteNowButton) VoteNowButton->SetActive(!voted);
    if (ThanksForVotingText) ThanksForVotingText->SetActive(voted);
}

void PollNotificationInfoBox::Select(int index) {
    if (index == currentSelection_) return;
    // Both lists are checked because the loop below indexes the animations and the backgrounds
    // with the same number.
    if (index < 0 || std::size_t(index) >= ButtonScaleAnimations.size() ||
        std::size_t(index) >= OptionBGImages.size()) {
        LogHelper::Error("Invalid index " + std::to_string(index) +
                         " for poll option selection! Something is not set correctly!");
        return;
    }
    for (std::size_t i = 0; i < OptionBGImages.size(); ++i) {
        // Going from option 0 to 2 shrinks button 0, grows button 2 and recolours all backgrounds.
        // On the first pick the old selection is -1, which matches no button, so nothing shrinks.
        if (int(i) == currentSelection_ && i < ButtonScaleAnimations.size() && ButtonScaleAnimations[i])
            ButtonScaleAnimations[i]->Shrink();
        if (int(i) == index && ButtonScaleAnimations[i]) ButtonScaleAnimations[i]->Grow();
        if (OptionBGImages[i]) {
            OptionBGImages[i]->color = int(i) == index ? SelectedColor : UnselectedColor;
            OptionBGImages[i]->SetVerticesDirty();
        }
    }
    // Updated last, since the loop needs the old selection to find the button to shrink.
    currentSelection_ = index;
}

void PollNotificationInfoBox::SendVote() {
    if (currentSelection_ < 0) {
        LogHelper::Error("Invalid selection " + std::to_string(currentSelection_) + " for poll option selection!");
        return;
    }
    PollService* poll = manager_.Services().poll;
    if (!poll) {
        LogHelper::Error("PollManager instance is not initialized! Cannot send poll data!");
        return;
    }
    // The choice has to be set first, as SendPoll takes no argument.
    poll->SetCurrentPoll(currentSelection_);
    poll->SendPoll();
    ShowVoted(true);
}

}  // namespace scrivora
