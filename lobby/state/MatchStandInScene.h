#pragma once
// Stand-in for the match scenes of the modes (Chain, Sync, ML) until each mode's own
// scene exists: it says that the match cannot be played yet, shows the settings the match
// would have started with and leads back to the lobby. The modes' issues register their
// real scenes under the same names and remove this.
#include <functional>
#include <memory>
#include <string>

#include "net/sync/CommonMessages.h"
#include "platform/runtime/Component.h"

namespace scrivora::platform {
class SceneManager;
}

namespace scrivora {

class MatchStandIn final : public platform::Component {
public:
    MatchStandIn(std::shared_ptr<CommonMessages::StartMatchMsg> start, std::function<void()> backToLobby);

    // What the scene shows: the notice, then the settings.
    const std::string& Text() const { return text_; }
    // The button's action.
    void BackToLobby();

    static std::string Describe(const GameSpec* spec);

protected:
    void OnStarted() override;

private:
    std::shared_ptr<CommonMessages::StartMatchMsg> start_;
    std::function<void()> backToLobby_;
    std::string text_;
};

// Registers the stand-in under every mode scene name not registered yet. `startMessage`
// gives the start message the lobby stored (null: none); `backToLobby` loads the lobby.
void RegisterMatchStandInScenes(platform::SceneManager& scenes,
                                std::function<std::shared_ptr<CommonMessages::StartMatchMsg>()> startMessage,
                                std::function<void()> backToLobby);

}  // namespace scrivora
