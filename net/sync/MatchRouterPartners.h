#pragma once
// What the common match router calls outside the match networking, one small interface per
// partner: the round manager, the local player object, chat and names, the match scene
// (confetti, pause, the way back to the lobby), the log upload, the reconnect prompt and
// the lobby stroke cache. The match framework implements them and hands the router the
// ones a mode has (MatchRouterPartners); every method does nothing, or answers an empty
// value, until overridden, so a partner a mode lacks is simply left out.
//
// The router calls them on the main thread, from inside its message handlers.
#include <cstdint>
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

// ---- round manager ---------------------------------------------------------------------

// A rejoining player's list of the drawings it holds, for the host to send what it lacks.
struct DrawingLookupSyncRequest {
    SkiffPresence requester;
    std::shared_ptr<CommonGameModeMessages::DrawingLookupState> held;
};

// A player told the match it is about to drop (prepare) or has dropped.
struct DisconnectAnnouncement {
    std::string playerId;
    bool prepare = false;
};

class IRoundManager {
public:
    virtual ~IRoundManager() = default;

    // The running mode's state; null while there is none.
    virtual const ModeState* GetActiveModeState() { return nullptr; }
    // Host side of the rejoin syncs.
    virtual void SyncSharedDrawingLookup(const DrawingLookupSyncRequest&) {}
    virtual void SyncWholeGameChain(const SkiffPresence& /*requester*/) {}
    virtual void TryReintegrateOnHost(const std::string& /*playerId*/) {}
    // Players arriving and leaving.
    virtual void RegisterNewPlayerInSyncState(const std::string& /*playerId*/) {}
    virtual void HandleDisconnectAnnouncement(const DisconnectAnnouncement&) {}
    virtual void OnNotificationPlayerLeftForGood(const CommonConnectionMessages::HostNotifyAboutPermaLeave&) {}
    virtual void OnNotEnoughPlayersMsg() {}
    // Writes the match state to the log before a log upload.
    virtual void DumpMatchState() {}
    // Who draws a drawing id, when the mode knows it (the chain's drawer); empty: unknown.
    virtual std::optional<std::string> DrawingOwner(std::int32_t /*drawingId*/) { return std::nullopt; }
};

// ---- local player object ---------------------------------------------------------------

class ILocalMatchPlayer {
public:
    virtual ~ILocalMatchPlayer() = default;

    // Sends the local player's ready message to everyone again.
    virtual void SendStartInfo() {}
    // One of the syncs a reconnected player waits for has arrived.
    virtual void RestorationDone(RestorationTasks) {}
};

// ---- chat and names --------------------------------------------------------------------

// A chat line a player typed.
struct UserChatLine {
    std::string senderId;
    std::string displaySafeName;
    std::string text;
    bool hiddenForGuessers = false;  // shown only to players who are not guessing
};

// A system line of the match chat: a UI text key ("Smart." plus the key) with the nick
// argument, and for audience guesses the platform whose icon is shown.
struct SystemChatLine {
    std::string textKey;
    std::string nick;
    bool applyIconOverride = false;
    bool firstGuesserColour = false;  // background of the first correct audience guess
    Platform iconPlatform = Platform::None;
};

class IMatchChat {
public:
    virtual ~IMatchChat() = default;

    virtual void ReceiveUserChat(const UserChatLine&) {}
    virtual void ReceiveSystemChat(const SystemChatLine&) {}
    // The nick as the local settings show it (hashed for streamers who hide names).
    virtual std::string HashNickIfNeeded(const std::string& nick) { return nick; }
    virtual std::string DisplaySafeName(const SkiffPresence& player) { return player.Username; }
};

// ---- match scene: confetti, pause, the way back to the lobby ------------------------------

struct PauseChange {
    bool paused = false;
    bool showVisuals = false;
    PauseReason reason{};
};

class IMatchScene {
public:
    virtual ~IMatchScene() = default;

    virtual void SpawnConfetti(const SerializableV2& /*viewPosition*/) {}
    // Another player's tap, with its sender (a scene may hold each sender to a rate).
    virtual void SpawnConfettiFrom(const SerializableV2& viewPosition, const SkiffPresence& /*from*/) {
        SpawnConfetti(viewPosition);
    }
    // Bursts per streaming platform, already cut to the router's bound.
    virtual void SpawnConfettiBomb(const WireOrderedMap<Platform, std::int32_t>& /*bursts*/) {}
    virtual void SetPauseLocally(const PauseChange&) {}
    // The match ended normally / the host sent everyone back during a reconnect.
    virtual void ReturnLobby() {}
    virtual void ReturnLobbyByHost() {}
};

// ---- log upload ------------------------------------------------------------------------

struct LogUploadRequest {
    std::string reason;
    SkiffPresence requestedBy;
};

class ILogUpload {
public:
    virtual ~ILogUpload() = default;

    // Uploads the log files when the session ends.
    virtual void MarkShouldSendLogs(const LogUploadRequest&) {}
};

// ---- reconnect prompt ------------------------------------------------------------------

class IReconnectPrompt {
public:
    virtual ~IReconnectPrompt() = default;

    virtual bool IsShown() { return false; }
    // The host restarted the wait; createdAt is on the synced timer's epoch (seconds).
    virtual void HandleTimerReset(std::int32_t /*createdAt*/) {}
};

// ---- lobby stroke cache ----------------------------------------------------------------

struct LobbyLineRemoval {
    std::string owner;
    std::int32_t num = 0;
};

struct LobbyOwnerClear {
    std::string owner;
    std::int32_t layer = 0;
};

// Lobby strokes of other players that arrive during a match wait here for the return to
// the lobby.
class ILobbyStrokeCache {
public:
    virtual ~ILobbyStrokeCache() = default;

    virtual void AddLine(const LineInformation&) {}
    virtual void RemoveLine(const LobbyLineRemoval&) {}
    virtual void RemoveLinesByOwner(const LobbyOwnerClear&) {}
};

// ---- what a router is given --------------------------------------------------------------

// The partners of one router. Not owned: each must outlive the router. Null: the
// do-nothing default.
struct MatchRouterPartners {
    IRoundManager* roundManager = nullptr;
    ILocalMatchPlayer* localPlayer = nullptr;
    IMatchChat* chat = nullptr;
    IMatchScene* scene = nullptr;
    ILogUpload* logUpload = nullptr;
    IReconnectPrompt* reconnectPrompt = nullptr;
    ILobbyStrokeCache* lobbyStrokes = nullptr;
};

}  // namespace scrivora
