// Listens to scene changes and polls the gift history when the main menu is entered again from
// another scene.
#include "account/ZoGiftPoll.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SceneManager.h"

namespace scrivora {

// Runs the poll when the menu scene becomes active after some scene other than the splash scene
// was unloaded. The two handlers share prevScreenName_, so the old scene's unloading has to be
// reported before the menu's activation for its name to count.
ZoGiftPoll::ZoGiftPoll(platform::SceneManager& scenes, std::function<void()> poll, std::string menuScene,
                       std::string splashScene)
    : scenes_(scenes), menuScene_(std::move(menuScene)), splashScene_(std::move(splashScene)) {
    poll_ = std::move(poll);
    unloaded_ = scenes_.SceneUnloaded.Subscribe([this](platform::Scene& scene) { OnSceneUnloaded(scene); });
    activeChanged_ = scenes_.ActiveSceneChanged.Subscribe(
        [this](platform::Scene*, platform::Scene* next) { OnActiveSceneChanged(next); });
}

ZoGiftPoll::~ZoGiftPoll() {
    // The subscribed lambdas hold this object's address, so both must be gone before it is.
    scenes_.SceneUnloaded.Unsubscribe(unloaded_);
    scenes_.ActiveSceneChanged.Unsubscribe(activeChanged_);
}

void ZoGiftPoll::OnSceneUnloaded(const platform::Scene& scene) { prevScreenName_ = scene.Name(); }

void ZoGiftPoll::OnActiveSceneChanged(const platform::Scene* next) {
    if (next == nullptr || next->Name() != menuScene_) return;
    // An empty name means no unloading has been seen yet, as on a start directly in the menu.
    if (prevScreenName_.empty() || prevScreenName_ == splashScene_) return;
    if (poll_) poll_();
}

}  // namespace scrivora
