#pragma once
// Asks for a store rating in three pages; only one rating box exists at a time.
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class BoxManager;

class InGameRatingInfoBox final : public platform::Component {
public:
    enum class RatingPage { Start = 0, ConfirmRating = 1, Thanks = 2 };
    explicit InGameRatingInfoBox(BoxManager& manager) : manager_(manager) {}

    platform::SceneObject* StartBox = nullptr;
    platform::SceneObject* ConfirmRatingBox = nullptr;
    platform::SceneObject* ThanksBox = nullptr;
    platform::RectTransform* Animated = nullptr;  // squashed while the page changes

    void Show();
    void ShowConfirmRatingPage() { GoTo(RatingPage::ConfirmRating); }
    void ShowThanksPage() { GoTo(RatingPage::Thanks); }
    void LaunchReview();
    void Close();

private:
    void GoTo(RatingPage page);
    void Activate(RatingPage page);
    platform::TimedStep Squash(RatingPage page);
    BoxManager& manager_;
};

}  // namespace scrivora
