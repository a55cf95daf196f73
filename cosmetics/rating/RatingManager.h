#pragma once
// The review prompt on phones: once a player has played for 30 minutes in all (counted
// at application pauses), has finished a game and never left a running match by hand,
// the game's own rating box shows once on coming back from a match (or the sketchbook)
// to the lobby or the main menu; its review button launches the store's review flow.
// On desktop nothing is shown, prepared or launched; the flags' setters store them on
// every platform.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "core/DesignEvents.h"
#include "cosmetics/rating/StoreReviewClient.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

struct RatingHooks {
    platform::KeyValueStore* preferences = nullptr;
    RequiredHook<std::int64_t()> localNowTicks{"RatingHooks", "localNowTicks"};
    RequiredHook<std::string()> currentSceneName{"RatingHooks", "currentSceneName"};    // ModeScenes
    RequiredHook<std::string()> previousSceneName{"RatingHooks", "previousSceneName"};  // ModeScenes
    // BoxManager.ShowInGameRatingPrompt; false when there is no box manager.
    RequiredHook<bool()> showRatingBox{"RatingHooks", "showRatingBox"};
    DesignEvents* design = nullptr;
    RequiredHook<std::unique_ptr<StoreReviewClient>()> makeReviewClient{"RatingHooks", "makeReviewClient"};
};

class RatingManager final : public platform::Component {
public:
    static constexpr const char* kPlayedOneGame = "RM_PLAYED_ONE_GAME";
    static constexpr const char* kManuallyDisconnected = "RM_MANUALLY_DISCONNECTED";
    static constexpr const char* kReviewRequested = "RM_REVIEW_REQUESTED";
    static constexpr const char* kTimePlaying = "RM_TIME_PLAYING";
    static constexpr int MinTimePlayedMinutes = 30;

    explicit RatingManager(RatingHooks hooks);
    // The hooks it was built with, for the composed client's census.
    const RatingHooks& WiringHooks() const { return hooks_; }

    static void SetPlayedOneGame(platform::KeyValueStore& store) { store.SetInt(kPlayedOneGame, 1); }
    static void SetManuallyDisconnected(platform::KeyValueStore& store) { store.SetInt(kManuallyDisconnected, 1); }
    static void TrackNativePromptAsShown(platform::KeyValueStore& store) { store.SetInt(kReviewRequested, 1); }

    bool ShouldInitGoogleReviewFlow() const;
    void InitGoogleReviewFlow(std::function<void()> onInitCompleted = {});
    // Subscribed to the lobby and menu entries on phones.
    void ShowReviewPromptIfEligible();
    bool ShouldShowReviewPrompt() const;
    void ShowReviewPrompt();
    // The rating box's review button.
    void LaunchReviewFlow();
    void OnApplicationPause(bool paused);

    // Play time in ticks: the persisted total and the current stretch.
    std::int64_t TotalPlayTicks() const;
    bool ReviewInfoPrepared() const { return reviewInfo_ != nullptr; }

protected:
    void OnStarted() override;

private:
    bool Flag(const char* key) const { return hooks_.preferences && hooks_.preferences->GetInt(key, 0) != 0; }
    std::int64_t Now() const { return hooks_.localNowTicks ? hooks_.localNowTicks() : 0; }
    std::int64_t StoredTicks() const;
    void StoreTicks(std::int64_t ticks);
    bool PlayedLongEnough() const;

    RatingHooks hooks_;
    std::int64_t startGameTime_ = 0;
    std::unique_ptr<StoreReviewClient> review_;
    std::shared_ptr<ReviewInfo> reviewInfo_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace scrivora
