// The rating box's three pages, switched with a squash animation at its flattest moment.
#include "app/dialogs/InGameRatingInfoBox.h"

#include "app/dialogs/BoxManager.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Keeps one rating box registered with the manager and moves it through its pages. Show registers
// the first box, while another one destroys itself before showing a page. Page changes go through
// GoTo, which either switches at once or runs Squash as a step over several frames; both end in
// Activate, which leaves one page active.
void InGameRatingInfoBox::Show() {
    platform::Handle<platform::Component>& registered = manager_.RatingBoxInstance();
    if (!registered) {
        registered = GetHandle();
    } else if (registered.Get() != this) {
        platform::SceneObject::Destroy(&Object());
        return;
    }
    Activate(RatingPage::Start);
}

void InGameRatingInfoBox::Activate(RatingPage page) {
    if (StartBox) StartBox->SetActive(page == RatingPage::Start);
    if (ConfirmRatingBox) ConfirmRatingBox->SetActive(page == RatingPage::ConfirmRating);
    if (ThanksBox) ThanksBox->SetActive(page == RatingPage::Thanks);
}

void InGameRatingInfoBox::GoTo(RatingPage page) {
    if (!Animated || !IsActiveAndEnabled()) {
        Activate(page);
        return;
    }
    StartStep(Squash(page));
}

platform::TimedStep InGameRatingInfoBox::Squash(RatingPage page) {
    // Squash flat, switch the page at the flattest moment, spring back.
    constexpr int kFrames = 6;
    // The height falls in equal parts: 0.55 after frame 3 and 0.1 after frame 6, never quite zero.
    for (int i = 1; i <= kFrames; ++i) {
        Animated->SetLocalScale({1, 1.0f - 0.9f * float(i) / kFrames, 1});
        co_await platform::NextFrame();
    }
    Activate(page);
    // Starts at 5 because the flattest height was already shown, so the first height is 0.25, and
    // ends at 0 to restore exactly 1.
    for (int i = kFrames - 1; i >= 0; --i) {
        Animated->SetLocalScale({1, 1.0f - 0.9f * float(i) / kFrames, 1});
        co_await platform::NextFrame();
    }
}

void InGameRatingInfoBox::LaunchReview() {
    auto& launch = manager_.Services().launchReview;
    // An empty hook is not called, and a failed launch is only logged: the thanks page follows
    // either way.
    if (!launch || !launch()) LogHelper::Error("Unable to launch review flow: No $RatingManager");
    ShowThanksPage();
}

void InGameRatingInfoBox::Close() { platform::SceneObject::Destroy(&Object()); }

}  // namespace scrivora
