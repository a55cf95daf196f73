#pragma once
// What the common match router calls outside the match networking: the round manager, the
// local player object, chat, confetti, pause, leaving, the log upload, the reconnect prompt
// and the lobby stroke cache (the match framework plugs them in when a match starts). An
// empty hook does nothing; a mode's router may leave out what its mode has not.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "drawing/LineInformation.h"
#include "drawing/SerializableV2.h"
#include "net/party/DrawingMessages.h"
#include "net/party/ModeState.h"
#include "net/party/SkiffPresence.h"
#include "net/party/WireOrderedCollections.h"
#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/SyncEnums.h"

namespace scrivora {

// The syncs a reconnected player waits for.
enum class RestorationTasks : std::int32_t { GameSpec = 0, DrawingLookup = 1, GameChain = 2, ModeState = 3 };

// A system line of the match chat: a UI text key ("Smart." plus the key) with the nick
// argument, and for audience guesses the platform whose icon is shown.
struct SystemChatLine {
    std::string textKey;
    std::string nick;
    bool applyIconOverride = false;
    bool firstGuesserColour = false;  // background of the first correct audience guess
    Platform iconPlatform = Platform::None;
};

struct MatchRouterServices {
    // Round manager.
    std::function<const ModeState*()> activeModeState;
    std::function<void(const SkiffPresence&, const std::shared_ptr<CommonGameModeMessages::DrawingLookupState>&)>
        syncSharedDrawingLookup;
    std::function<void(const SkiffPresence&)> syncWholeGameChain;
    std::function<void(const std::string&)> registerNewPlayerInSyncState;
    std::function<void(const std::string&, bool)> handleDisconnectAnnouncement;
    std::function<void(const std::string&)> tryReintegrateOnHost;
    std::function<void(const CommonConnectionMessages::HostNotifyAboutPermaLeave&)> onNotificationPlayerLeftForGood;
    std::function<void()> onNotEnoughPlayersMsg;
    std::function<void()> dumpMatchState;
    // Who draws a drawing id, when the mode knows it (the chain's drawer); empty: unknown.
    std::function<std::optional<std::string>(std::int32_t)> drawingOwner;

    // Local player object.
    std::function<void()> sendStartInfo;
    std::function<void(RestorationTasks)> restorationDone;

    // Chat and names. receiveUserChat: sender id, display-safe name, text, hidden for
    // guessing players.
    std::function<void(const std::string&, const std::string&, const std::string&, bool)> receiveUserChat;
    std::function<void(const SystemChatLine&)> receiveSystemChat;
    std::function<std::string(const std::string&)> hashNickIfNeeded;
    std::function<std::string(const SkiffPresence&)> displaySafeName;

    // Confetti, pause, leaving.
    std::function<void(const SerializableV2&)> spawnConfetti;
    std::function<void(const WireOrderedMap<Platform, std::int32_t>&)> spawnConfettiBomb;
    std::function<void(bool, bool, PauseReason)> setPauseLocally;
    std::function<void()> returnLobby;
    std::function<void()> returnLobbyByHost;

    // Automatic log upload: reason, requesting player.
    std::function<void(const std::string&, const SkiffPresence&)> markShouldSendLogs;

    // Reconnect prompt.
    std::function<bool()> reconnectPromptShown;
    std::function<void(std::int32_t)> handleTimerReset;

    // Lobby strokes that arrive during a match wait in the cache.
    std::function<void(const LineInformation&)> lobbyAddLine;
    std::function<void(const std::string&, std::int32_t)> lobbyRemoveLine;
    std::function<void(const std::string&, std::int32_t)> lobbyRemoveLinesByOwner;
};

}  // namespace scrivora
