// The phones' review prompt after 30 minutes of play and a finished game; the play time is stored
// as text since it outgrows 32 bits.
#include "cosmetics/rating/RatingManager.h"

#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"

namespace scrivora {

// Decides when a phone player gets the rating box and drives the store's review flow in two steps.
// Play time is the stored total plus the stretch since startGameTime_, and a pause moves that
// stretch into the store. The prompt checks the stored flags, the play time and the pair of
// scenes; a shown box sets the requested flag, which stops later prompts. For the store flow, a
// request fills reviewInfo_ and a launch uses it up.
std::string ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
        case ReviewErrorCode::NetworkError: return "NetworkError";
        case ReviewErrorCode::InternalError: return "InternalError";
    }
    // A code outside the enum falls through to its number, so a value of 7 is logged as "7".
    return std::to_string(static_cast<int>(code));
}

namespace {
constexpr std::int64_t kTicksPerMinute = 60LL * 10000000LL;
}

// The clock is read through hooks_, which is already filled here; the parameter has been moved
// from.
RatingManager::RatingManager(RatingHooks hooks) : hooks_(std::move(hooks)) { startGameTime_ = Now(); }

// The 64-bit total is kept as text: the preference store holds 32-bit integers, and a
// tick count passes that after four minutes.
std::int64_t RatingManager::StoredTicks() const {
    if (!hooks_.preferences) return 0;
    const std::string text = hooks_.preferences->GetString(kTimePlaying, "0");
    // Text that is no number, or one beyond 64 bits, makes stoll throw; the total then counts as
    // 0.
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

void RatingManager::StoreTicks(std::int64_t ticks) {
    if (hooks_.preferences) hooks_.preferences->SetString(kTimePlaying, std::to_string(ticks));
}

std::int64_t RatingManager::TotalPlayTicks() const { return StoredTicks() + (Now() - startGameTime_); }

// The division drops part minutes: 29 minutes 59 seconds gives 29 and fails, 30 minutes passes.
bool RatingManager::PlayedLongEnough() const { return TotalPlayTicks() / kTicksPerMinute >= MinTimePlayedMinutes; }

void RatingManager::OnStarted() {
    if (!GlobalVars::IsMobile()) return;
    // On desktop review_ stays null, which the request and launch methods check.
    if (hooks_.makeReviewClient) review_ = hooks_.makeReviewClient();
}

void RatingManager::OnApplicationPause(bool paused) {
    if (!GlobalVars::IsMobile() || !paused) return;
    const std::int64_t now = Now();
    StoreTicks(StoredTicks() + (now - startGameTime_));
    // The stretch just stored must not count again, so the next one starts at the same clock
    // reading.
    startGameTime_ = now;
}

bool RatingManager::ShouldInitGoogleReviewFlow() const {
    // Info already held blocks another request. A finished game is not asked for here, only by the
    // prompt.
    return GlobalVars::IsMobile() && reviewInfo_ == nullptr && !Flag(kReviewRequested) &&
           !Flag(kManuallyDisconnected) && PlayedLongEnough();
}

void RatingManager::InitGoogleReviewFlow(std::function<void()> onInitCompleted) {
    if (!review_) return;
    std::weak_ptr<int> alive = alive_;
    review_->RequestReviewFlow([this, alive, onInitCompleted = std::move(onInitCompleted)](
                                   bool ok, ReviewErrorCode error, std::shared_ptr<ReviewInfo> info) {
        // The answer may come after the manager is gone; alive_ dies with it, so this test must
        // precede any use of `this`.
        if (alive.expired()) return;
        if (!ok || error != ReviewErrorCode::NoError) {
            LogHelper::Error("Get error while requesting review flow: " + ReviewErrorName(error));
            return;
        }
        reviewInfo_ = std::move(info);
        if (onInitCompleted) onInitCompleted();
    });
}

void RatingManager::ShowReviewPromptIfEligible() {
    if (ShouldShowReviewPrompt()) ShowReviewPrompt();
}

bool RatingManager::ShouldShowReviewPrompt() const {
    if (!GlobalVars::IsMobile() || Flag(kReviewRequested) || Flag(kManuallyDisconnected)) return false;
    if (!PlayedLongEnough()) return false;
    const std::string current = hooks_.currentSceneName ? hooks_.currentSceneName() : std::string();
    if (current != GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY() && current != GlobalVars::SCENE_ACTIVE_PLATFORM_MENU())
        return false;
    const std::string previous = hooks_.previousSceneName ? hooks_.previousSceneName() : std::string();
    // The lobby is in this list, so going from lobby to menu also prompts, provided a game was
    // finished.
    for (const std::string& from :
         {GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC(), GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN(),
          GlobalVars::SCENE_ACTIVE_PLATFORM_ML(), GlobalVars::SCENE_ACTIVE_PLATFORM_BATTLEROYALE(),
          GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY(), GlobalVars::SCENE_ACTIVE_PLATFORM_SKETCHBOOK()})
        if (previous == from) return Flag(kPlayedOneGame);
    return false;
}

void RatingManager::ShowReviewPrompt() {
    // A box that could not be shown leaves the flag unset, so a later scene entry can try again.
    if (!hooks_.showRatingBox || !hooks_.showRatingBox()) return;
    if (hooks_.preferences) TrackNativePromptAsShown(*hooks_.preferences);
}

// The game's own box sets the requested flag before its review button calls this, so
// the launch does not refuse on that flag: the store's flow would never start otherwise.
void RatingManager::LaunchReviewFlow() {
    if (!GlobalVars::IsMobile() || !review_) return;
    if (!reviewInfo_) {
        LogHelper::Warn("Unable to launch review flow, Google review info is null. Re-fetching review info now ...");
        // The request stores the info before it calls back, so the second pass goes on to the
        // launch; a failed request ends the attempt.
        InitGoogleReviewFlow([this] { LaunchReviewFlow(); });
        return;
    }
    // Moving the info out makes it serve one launch; the next press requests a new one.
    std::shared_ptr<ReviewInfo> info = std::move(reviewInfo_);
    std::weak_ptr<int> alive = alive_;
    review_->LaunchReviewFlow(std::move(info), [this, alive](bool ok, ReviewErrorCode error) {
        if (alive.expired()) return;
        if (!ok || error != ReviewErrorCode::NoError) {
            LogHelper::Error("Get error while launching review flow: " + ReviewErrorName(error));
            SendDesignEvent(hooks_.design, "InAppReview:GooglePlay:LaunchFailed");
            return;
        }
        SendDesignEvent(hooks_.design, "InAppReview:GooglePlay:LaunchSuccessful");
        if (hooks_.preferences) TrackNativePromptAsShown(*hooks_.preferences);
    });
}

}  // namespace scrivora
