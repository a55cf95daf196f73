#pragma once
// What the Chain host asks of the services outside the match framework: the streaming
// audience (its adapter and the streamer's settings), the log upload, the Chain accolade
// parser, the chat log and the name hasher. The composition root fills them per client;
// every hook left empty does nothing or answers its stand-in value (no stream, the nick
// unchanged), so headless peers and tests run without them. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/GameSpecialMode.h"
#include "match/accolades/AccoladeMessages.h"
#include "net/party/WireOrderedCollections.h"
#include "net/sync/MatchRouterPartners.h"
#include "net/sync/SyncEnums.h"

namespace scrivora {

class ChainRoundManager;

// One viewer's chat line as the streaming subsystem hands it over.
struct StreamerChatMessage {
    std::string Msg;
    std::string Nick;
    Platform StreamPlatform = Platform::None;
};

// The streamer's persisted audience settings (LobbyStreamGamemodeSettings).
struct ChainStreamingSettings {
    bool WhisperVoteGameModifiers = false;
    bool WhisperViewerSuggestWords = false;
    bool WhisperViewerVoteIfMatch = false;
    std::int32_t WhisperInteractionTime = 30;  // seconds
};

// The audience polls of a streaming host (the streaming subsystem's ChainStreamingAdapter).
// Every operation does nothing or answers "no votes" until overridden.
class IChainStreamingAdapter {
public:
    virtual ~IChainStreamingAdapter() = default;

    virtual void ResetAndPrepareForNextRound() {}
    virtual void StartPoll() {}
    virtual void StopPoll() {}
    virtual bool PollRunning() const { return false; }
    // The chat lines the adapter posts to the streams.
    virtual void MsgTimeIsUp() {}
    virtual void MsgVoteModifierNow() {}
    virtual void MsgSuggestWordsNow() {}
    virtual void MsgVoteWordMatchNow() {}

    virtual WireOrderedMap<GameSpecialMode, std::int32_t> ModeVoteCount() const { return {}; }
    virtual bool TryGetModifierWithMostVotes(GameSpecialMode& /*winner*/) const { return false; }
    virtual std::int32_t WordSuggestCount() const { return 0; }
    virtual std::vector<StreamerChatMessage> GetWordSuggestions(int /*count*/) { return {}; }
    virtual std::int32_t VotesYes() const { return 0; }
    virtual std::int32_t VotesNo() const { return 0; }
    virtual WireOrderedMap<Platform, std::int32_t> GetConfettiCountAndReset() { return {}; }
};

struct ChainModeHooks {
    // StreamingBridge.AnyConnected (stand-in: no stream).
    RequiredHook<bool()> anyStreamingConnected{"ChainModeHooks", "anyStreamingConnected"};
    // The streamer's audience settings (stand-in: all off, 30 s).
    RequiredHook<ChainStreamingSettings()> streamingSettings{"ChainModeHooks", "streamingSettings"};
    // A new audience adapter for this match (its round manager, which owns the adapter),
    // made when a stream is connected at the start.
    RequiredHook<std::unique_ptr<IChainStreamingAdapter>(ChainRoundManager&)> makeStreamingAdapter{
        "ChainModeHooks", "makeStreamingAdapter"};

    // LoggingClient.MarkShouldSendLogs (stand-in: the reason is only logged).
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"ChainModeHooks", "markShouldSendLogs"};

    // The Chain accolade parser: its evaluation at match end (run on the host before the
    // ending list is built) and the client data it keeps, with the drawing id of the
    // reporting player for the data's turn and round. Empty: the client's own
    // ChainAccoladeParser store.
    RequiredHook<void(ChainRoundManager&)> evaluateAccoladesOnGameEnd{"ChainModeHooks", "evaluateAccoladesOnGameEnd"};
    RequiredHook<void(const std::string& playerId, const std::shared_ptr<AccoladeMessages::ClientAccoladeData>&,
                      std::int32_t drawingId)>
        persistClientAccoladeData{"ChainModeHooks", "persistClientAccoladeData"};

    // ChatManager.ReceiveSystemChat and NameHasher.HashNickIfNeeded. Empty: the round
    // manager's chat partner (the client's chat log).
    // Optional (both): empty, the chat partner above.
    OptionalHook<void(const SystemChatLine&)> receiveSystemChat;
    OptionalHook<std::string(const std::string&)> hashNickIfNeeded;
};

}  // namespace scrivora
