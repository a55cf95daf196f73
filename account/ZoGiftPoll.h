#pragma once
// Re-reads the gift history each time the player comes back to the main menu from another
// scene (not on the first entry from the splash scene). Lives for the run. Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "platform/runtime/Event.h"

namespace scrivora::platform {
class Scene;
class SceneManager;
}  // namespace scrivora::platform

namespace scrivora {

class ZoGiftPoll {
public:
    // `poll` is the gift history's FetchUserdataAndCheckForNewGifts.
    ZoGiftPoll(platform::SceneManager& scenes, std::function<void()> poll, std::string menuScene,
               std::string splashScene);
    ~ZoGiftPoll();
    ZoGiftPoll(const ZoGiftPoll&) = delete;
    ZoGiftPoll& operator=(const ZoGiftPoll&) = delete;

    void OnSceneUnloaded(const platform::Scene& scene);
    void OnActiveSceneChanged(const platform::Scene* next);
    const std::string& PrevScreenName() const { return prevScreenName_; }

private:
    platform::SceneManager& scenes_;
    RequiredHook<void()> poll_{"ZoGiftPoll", "poll"};
    std::string menuScene_;
    std::string splashScene_;
    std::string prevScreenName_;
    platform::SubscriptionId unloaded_ = 0;
    platform::SubscriptionId activeChanged_ = 0;
};

}  // namespace scrivora
