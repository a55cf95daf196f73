#pragma once
// What the Sync round manager asks of the services outside the match framework: the
// streaming audience (its adapter and the streamer's settings), the stage's desk count,
// the log upload, the image archive, the accolade parser and the local player's screens.
// The composition root fills them per client; every hook left empty does nothing or
// answers its stand-in value (no stream, no upload), so headless peers and tests run
// without them. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/GameSpecialMode.h"
#include "drawing/VectorDrawingContainer.h"
#include "match/accolades/AccoladeMessages.h"
#include "match/ending/EndingPlayerInfo.h"
#include "net/party/WireOrderedCollections.h"
#include "net/sync/SyncEnums.h"

namespace scrivora {

class SyncRoundManager;
namespace SyncModeMessages {
class SyncModeState;
}

// The streamer's persisted audience settings for the Sync mode (LobbyStreamGamemodeSettings).
struct SyncStreamingSettings {
    bool StageVoteGameModifiers = false;     // "pp_ssgamemode"
    bool StageViewersCanGuess = false;       // "pp_sscanguess"
    std::int32_t StageInteractionTime = 30;  // "pp_ssinter", seconds of the modifier vote
    std::int32_t StageMaxGuesses = 20;       // "pp_ssmg"
};

// The audience of a streaming host (the streaming subsystem's SyncStreamingAdapter). Every
// operation does nothing or answers "nobody" until overridden.
class ISyncStreamingAdapter {
public:
    virtual ~ISyncStreamingAdapter() = default;

    virtual void ResetAndPrepareForNextRound() {}
    virtual void StartPoll() {}
    // Whether a running poll was stopped.
    virtual bool StopPoll() { return false; }
    virtual void MsgTimeIsUp() {}
    virtual void MsgVoteModifierNow() {}
    virtual void MsgGuessNow() {}
    virtual void MsgTimeLeft(std::int32_t /*seconds*/) {}
    // The end of the audience's guessing; the solution, or empty to keep it hidden.
    virtual void MsgNoLongerGuess(const std::string& /*solution*/) {}

    virtual WireOrderedMap<GameSpecialMode, std::int32_t> ModeVoteCount() const { return {}; }
    virtual bool TryGetModifierWithMostVotes(GameSpecialMode& /*winner*/) const { return false; }
    virtual std::int32_t TotalGuesses() const { return 0; }
    virtual std::int32_t CorrectGuesses() const { return 0; }
    virtual std::int32_t TotalEngagedPlayers() const { return 0; }
    // The best audience members by total score, at most count.
    virtual std::vector<EndingPlayerInfo> GetWinners(int /*count*/) const { return {}; }
    virtual WireOrderedMap<Platform, std::int32_t> GetConfettiCountAndReset() { return {}; }
};

struct SyncModeHooks {
    // StreamingBridge.AnyConnected (stand-in: no stream).
    RequiredHook<bool()> anyStreamingConnected{"SyncModeHooks", "anyStreamingConnected"};
    // The streamer's audience settings (stand-in: all off, 30 s, 20 guesses).
    RequiredHook<SyncStreamingSettings()> streamingSettings{"SyncModeHooks", "streamingSettings"};
    // A new audience adapter for this match (its round manager, which owns the adapter),
    // made when a stream is connected at the start.
    RequiredHook<std::unique_ptr<ISyncStreamingAdapter>(SyncRoundManager&)> makeStreamingAdapter{
        "SyncModeHooks", "makeStreamingAdapter"};
    // Audience_Abstract.MaxDeskCountWhenStreaming (stand-in: 16).
    // Optional: empty, the scene's stage answers it (InstallStageHooks).
    OptionalHook<int()> maxDeskCountWhenStreaming;

    // LoggingClient.MarkShouldSendLogs (stand-in: the reason is only logged).
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"SyncModeHooks", "markShouldSendLogs"};
    // ArchiveImage.SendImage of the local canvas with the word, run on the drawer's own
    // client, which uploads only under the drawer's data-collection setting (stand-in:
    // nothing is uploaded).
    RequiredHook<void(const std::string& word)> archiveOwnDrawing{"SyncModeHooks", "archiveOwnDrawing"};

    // The accolade parser: its evaluation at match end (may throw) and the client data it
    // keeps under the reporting player's drawing id for the data's round (stand-in: none).
    RequiredHook<void(SyncRoundManager&)> evaluateAccoladesOnGameEnd{"SyncModeHooks", "evaluateAccoladesOnGameEnd"};
    RequiredHook<void(const std::string& playerId, const std::shared_ptr<AccoladeMessages::ClientAccoladeData>&,
                      std::int32_t drawingId)>
        persistClientAccoladeData{"SyncModeHooks", "persistClientAccoladeData"};

    // The local player's application of each accepted state (SyncZoPlayer.UpdateOnState)
    // and of a correct-guess announcement (AddCorrectGuess); empty: nothing is shown.
    // Optional: tests replace the local player's own; empty, it applies the state.
    OptionalHook<void(const std::shared_ptr<SyncModeMessages::SyncModeState>&)> applyStateToLocalPlayer;
    // Optional: empty, the local player object shows it.
    OptionalHook<void(const std::string& guesserId)> addCorrectGuess;
    // The drawer's own drawing came back (a reconnect): its stroke id counter is raised to
    // at least the highest stroke id.
    RequiredHook<void(std::int32_t highestStrokeId)> raiseOwnStrokeIds{"SyncModeHooks", "raiseOwnStrokeIds"};
    // The local draw module shows the current drawer's whole drawing (a pixel-art one
    // replaces the grid); empty: no draw module.
    // Optional: tests replace it; empty, the local draw module shows it.
    OptionalHook<void(const std::shared_ptr<VectorDrawingContainer>&, bool pixelArt)> showCurrentDrawing;
    // The desk and turn-order strip of a player who left for good (stand-in: nothing).
    // Optional: empty, the scene's stage marks the leaver (InstallStageHooks).
    OptionalHook<void(const std::string& playerId)> markPlayerDisconnected;
};

}  // namespace scrivora
