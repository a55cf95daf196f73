#pragma once
// The reconnection of one client, connected to the rest of it: the network access checker
// on the relay last connected to, the reconnection sequence with its services over the
// scenes, the lobby connection handler, the match framework and the match controller, the
// disconnect notice and the registry of the reconnect prompts. Install fills the match
// framework's and the lobby handler's reconnection hooks and builds a plain landscape
// prompt on an object kept across scene loads; a match scene builds its own instance on
// its screen canvas (BuildScenePrompt), which is in use while the scene lasts.
//
//   ReconnectionRoot reconnection({runtime, app, match, lobby, pings, preferences});
//   reconnection.Install();
//   menuServices.showDisconnectReason = [&] { reconnection.ShowDisconnectReason(); };
//
// Main thread of the client only; it must outlive the lobby flow's scenes.
#include <functional>
#include <memory>
#include <vector>

#include "lobby/LobbyModels.h"
#include "net/client/NetworkAccessChecker.h"
#include "net/client/PingService.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "net/reconnect/DisconnectInfo.h"
#include "net/reconnect/ReconnectionSequence.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "ui/kit/UiKitContext.h"
#include "ui/reconnect/ReconnectionUI.h"

namespace scrivora {

class ClientApp;
class LobbyFlow;
class MatchContext;

namespace platform {
class KeyValueStore;
class Runtime;
}  // namespace platform

struct ReconnectionRootDependencies {
    platform::Runtime& runtime;
    ClientApp& app;
    MatchContext& match;
    LobbyFlow& lobby;
    PingService& pings;
    platform::KeyValueStore& preferences;
    // The client's UI kit: the prompts' hold-to-give-up button reads its pointer.
    UiKitContext& kit;
};

// The developer switch SCRIVORA_DEBUG_DISCONNECT=1: every match scene's canvas also gets
// the debug-disconnect panel (ForceSocketDisconnect). `lookup` none: the environment.
bool DebugDisconnectPanelWanted(const std::function<const char*(const char*)>& lookup = {});

class WiringGaps;

class ReconnectionRoot {
public:
    explicit ReconnectionRoot(ReconnectionRootDependencies dependencies);
    ~ReconnectionRoot();
    ReconnectionRoot(const ReconnectionRoot&) = delete;
    ReconnectionRoot& operator=(const ReconnectionRoot&) = delete;

    void Install();
    // The relay the lobby service chose for new matches: the checker pings only once one is
    // known (then the relay last connected to, when there is one).
    void SetPreferredRelay(const RelayServer& relay);
    // The main menu was created: the notice of the last disconnect, once.
    void ShowDisconnectReason();

    Reconnection& Sequence() { return *reconnection_; }
    DisconnectInfo& Notice() { return notice_; }
    ReconnectionPrompts& Prompts() { return prompts_; }
    NetworkAccessChecker* Checker() { return checkerObject_.Get() ? checker_ : nullptr; }
    // The hooks a scene's prompt (BuildReconnectionPrompt) is built with.
    ReconnectionUIHooks PromptHooks();
    // The prompt's required hooks, for the census.
    void ListWiring(WiringGaps& gaps);
    // A scene's own prompt under `parent` (a match scene's screen canvas); destroyed with
    // the scene, or with this root if the scene outlives it. With the developer switch the
    // debug-disconnect panel goes beside it.
    ReconnectionUI* BuildScenePrompt(platform::SceneObject& parent);
    // Any instance of the prompt is shown.
    bool PromptShown() const { return AnyPromptShown(); }

private:
    class Services;
    // Closing the prompt closes every instance: one shown before a scene change would
    // otherwise count down to its give-up unseen.
    void ClosePrompts();
    bool AnyPromptShown() const;

    ReconnectionRootDependencies d_;
    SkiffRelayServerHandler checkerRelays_;
    NetworkAccessChecker* checker_ = nullptr;
    DisconnectInfo notice_;
    ReconnectionPrompts prompts_;
    // The prompt's widgets reach nothing of the client's kit yet.
    platform::Handle<platform::SceneObject> promptRoot_;
    std::vector<platform::Handle<platform::SceneObject>> scenePrompts_;
    platform::Handle<platform::SceneObject> checkerObject_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Reconnection> reconnection_;
};

}  // namespace scrivora
