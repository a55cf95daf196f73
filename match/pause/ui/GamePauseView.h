#pragma once
// The match pause's controls and block screens over the client's GamePause: the host's
// pause and play buttons (on clients hidden, or shown inactive when DisableButtonIfNoHost
// is off), and the two overlays shown while paused, one on the connected host and one on
// every other peer. The overlays follow the pause's block-screen flags, so a pause without
// visuals leaves them as they are. Only the local player's view (MyPause) shows them.
//
// Each client keeps its views in GamePauseViews (a store of its MatchContext): `Instance`
// is the view the buttons and other parts use, `MyPause` the local player's. A new view
// becomes Instance unless the local player's view exists; BecomeLocal makes a view both.
// Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "match/MatchContext.h"
#include "net/sync/MatchPartyBehaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"

namespace scrivora {

class GamePauseView;
class RoundManager;

struct GamePauseViews {
    static constexpr const char* kStoreName = "GamePauseViews";
    platform::Handle<GamePauseView> Instance;
    platform::Handle<GamePauseView> MyPause;

    // Hides Instance's button wrapper when both exist (modes without a pause menu).
    void TryHideButtons();
    void ResetData() {
        Instance = {};
        MyPause = {};
    }
};

class GamePauseView final : public MatchPartyBehaviour {
public:
    // `roundManager` gives the local round manager for the state broadcast after a pause
    // (none: the pause goes out without it).
    GamePauseView(MatchContext& match, std::function<RoundManager*()> roundManager);

    platform::Handle<platform::SceneObject> ButtonWrapper;
    platform::Handle<platform::Button> PauseButton;
    platform::Handle<platform::Button> PlayButton;
    bool DisableButtonIfNoHost = true;
    platform::Handle<platform::SceneObject> BlockScreenClient;
    platform::Handle<platform::SceneObject> BlockScreenHost;

    // The local player's view: MyPause and Instance from now on.
    void BecomeLocal();
    void Init(const std::shared_ptr<GameSpecPlayer>& ownerSpecPlayer) override;
    // The buttons' actions: host-only sends of the match's controller.
    void PauseForEveryone();
    void ResumeForEveryone();

    static GamePauseViews& Views(MatchContext& match) { return match.ModeStore<GamePauseViews>(); }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    void ShowBlockScreens();

    MatchContext& match_;
    // Optional: given at construction; none: the pause goes out without the state broadcast.
    OptionalHook<RoundManager*()> roundManager_;
};

// Builds the pause controls at the top right of `canvas` (1280 x 720 units) and the two
// block screens over the whole canvas, texts from `localise` (UI keys without "UIKey.").
GamePauseView& BuildGamePauseView(platform::SceneObject& canvas, MatchContext& match,
                                  std::function<RoundManager*()> roundManager,
                                  const std::function<std::string(const std::string&)>& localise);

}  // namespace scrivora
