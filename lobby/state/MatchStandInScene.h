#pragma once
// A plain match scene for headless lobby rigs that run no mode: it says that the match
// is not played here, shows the settings the match started with and leads back to the
// lobby. The client registers every mode's real scene instead.
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Callback.h"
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
    Callback<void()> backToLobby_;
    std::string text_;
};

// Registers the stand-in under every mode scene name not registered yet. `startMessage`
// gives the start message the lobby stored (null: none); `backToLobby` loads the lobby.
void RegisterMatchStandInScenes(platform::SceneManager& scenes,
                                std::function<std::shared_ptr<CommonMessages::StartMatchMsg>()> startMessage,
                                std::function<void()> backToLobby);

}  // namespace scrivora
