#pragma once
// The streamer's audience options of one client, kept in that client's preference store:
// read by the Chain and Sync round managers, the lobby's word-list button and the lobby's
// streaming page. Integers pass their clamp on every read (the stored value stays as
// written). Main thread only.
#include "core/persistence/PersistentSettings.h"
#include "modes/chain/ChainModeHooks.h"
#include "modes/sync/SyncModeHooks.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class StreamerOptions {
public:
    explicit StreamerOptions(platform::KeyValueStore& store);
    StreamerOptions(const StreamerOptions&) = delete;
    StreamerOptions& operator=(const StreamerOptions&) = delete;

    PersistentBool WhisperVoteGameModifiers;
    PersistentBool WhisperViewerSuggestWords;
    PersistentBool WhisperViewerVoteIfMatch;
    // Stored and shown; no game rule reads it yet.
    PersistentBool WhisperViewerInAccolades;
    PersistentInt WhisperInteractionTime;
    PersistentBool StageVoteGameModifiers;
    PersistentBool StageViewersCanGuess;
    // Stored and shown; no game rule reads it yet.
    PersistentBool StageViewerInAccolades;
    PersistentInt StageInteractionTime;
    PersistentInt StageMaxGuesses;

    // The settings the round managers read.
    ChainStreamingSettings ChainSettings() const;
    SyncStreamingSettings SyncSettings() const;
};

}  // namespace scrivora
