#pragma once
// The Sync local player's seams on one client, connected in one place as the other modes'
// players are: the turn song and the music stop, the correct-guess chime, the players'
// lobby colours on the turn strip and the correct-guess lines, the own-word prompt's dice
// from the active word list, and whether a stream is connected (then the chosen word and
// the word choices go to the streamer's moderation panel, never on stage).
#include <filesystem>
#include <functional>

namespace scrivora {

class AudioContext;
class PlayerColorTracker;
class StreamingBridge;
class WordLoader;
struct SyncPlayerHooks;

struct SyncPlayerSources {
    AudioContext& audio;
    StreamingBridge& hub;  // the client's: whether a stream is connected
    std::filesystem::path assetsFolder;
    // The client's word loader; none: the dice stays unconnected.
    WordLoader* words = nullptr;
    // The lobby's colour per player, null while no lobby screen exists.
    std::function<const PlayerColorTracker*()> colours;
};

void ConnectSyncPlayer(SyncPlayerHooks& hooks, const SyncPlayerSources& sources);

}  // namespace scrivora
