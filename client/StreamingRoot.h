#pragma once
// The composition root's streaming wiring. Each client has its own streaming hub, which the
// root owns and lends the client's texts and information box, and its own streamer options
// over its preference store. The free functions hand them to what they fill: the modes' audience hooks (a connected
// stream, the streamer's options, an adapter per match, its system lines in the client's game chat), the lobby's
// streaming questions and the settings page's slot for the streamer options with the
// Twitch and YouTube sign-in panels. The sign-ins themselves (StreamingSignIns) live on the
// client's object kept across scenes for as long as the root. Main thread only.
#include <functional>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

#include "lobby/settings/MatchSettingsPage.h"
#include "lobby/settings/MatchSettingsServices.h"
#include "match/prompts/PromptServices.h"
#include "streaming/AudienceVoteDisplays.h"
#include "streaming/StreamerOptions.h"
#include "streaming/StreamingBridge.h"

namespace scrivora {

namespace platform {
class SceneObject;
}
class ClientApp;
class MatchContext;
class LobbyStreamGamemodeSettings;
class StreamingSignIns;
struct ChainMatchSceneConfig;
struct LobbyFlowHooks;
struct SyncMatchSceneConfig;
struct SyncPlayerHooks;
struct WordlistButtonDisablerServices;

class StreamingRoot {
public:
    explicit StreamingRoot(ClientApp& app);
    ~StreamingRoot();
    StreamingRoot(const StreamingRoot&) = delete;
    StreamingRoot& operator=(const StreamingRoot&) = delete;

    // Both platforms' sign-ins; nullptr once the runtime destroyed their object.
    StreamingSignIns* SignIns() const;
    ClientApp& App() const { return app_; }
    // This client's streaming hub, handed to every user; it outlives the sign-ins.
    StreamingBridge& Hub() { return hub_; }
    // This client's streamer options, in its preference store.
    StreamerOptions& Options() { return options_; }

private:
    // First: the sign-ins and their chats go before the hub.
    StreamingBridge hub_;
    StreamerOptions options_;
    ClientApp& app_;
    platform::Handle<platform::Component> signIns_;
};

// The modes' audience hooks, and on a desktop client's match screens the audience's vote
// displays (the vote box and counter of Sync, the vote box, hat and word-match bar of
// Chain) with the client's texts and sounds in `displays`. The audience logic's
// announcements go to `match`'s chat (the client's) as system lines.
void ConnectStreaming(SyncMatchSceneConfig& sync, StreamingBridge& hub, const StreamerOptions& options,
                      MatchContext& match, AudienceDisplayServices displays = {});
void ConnectStreaming(ChainMatchSceneConfig& chain, StreamingBridge& hub, const StreamerOptions& options,
                      MatchContext& match, AudienceDisplayServices displays = {});
// Whether a stream is connected, and disconnecting every stream (the lobby asks before a
// battle royale and the settings page greys the modes that cannot stream).
void ConnectStreaming(LobbyFlowHooks& hooks, StreamingBridge& hub);
void ConnectStreaming(MatchSettingsServices& services, StreamingBridge& hub);
// The match screens' question whether a stream is connected (the screens show their
// audience parts then).
void ConnectStreaming(MatchScreenServices& services, StreamingBridge& hub);
// The Sync local player's question whether a stream is connected.
void ConnectStreaming(SyncPlayerHooks& hooks, StreamingBridge& hub);
// The lobby word-list buttons' questions: a connected stream, its changes, and the
// streamer's choice that the audience suggests the Chain words.
void ConnectStreaming(WordlistButtonDisablerServices& services, StreamingBridge& hub, const StreamerOptions& options);

using SettingsPageExtension =
    std::function<void(MatchSettingsPage&, platform::SceneObject& window, const MatchSettingsServices&)>;
// Runs `previous`, then puts the streamer options' section on the page's window and into
// the page's slot, so OK applies and Cancel drops its pending changes with the others; the
// section's "LoginContent" holds the Twitch and YouTube sign-in panels over the sign-ins of
// `streaming`, the page's own client (none: no panels). `hub` and `options` are that client's.
SettingsPageExtension WithStreamerOptions(SettingsPageExtension previous, UiSounds* sounds, StreamingBridge& hub,
                                          StreamerOptions& options, const StreamingRoot* streaming);

}  // namespace scrivora
