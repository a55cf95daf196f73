// Connects the Sync local player's sounds and music in one place, as the other modes do.
#include "client/SyncPlayerWiring.h"

#include <memory>

#include "app/audio/AudioContext.h"
#include "app/audio/BGMProvider.h"
#include "client/MatchAudio.h"
#include "client/StreamingRoot.h"
#include "client/WordLoaderWiring.h"
#include "lobby/sync/PlayerColorTracker.h"
#include "modes/sync/player/SyncPlayerScreens.h"

namespace scrivora {

void ConnectSyncPlayer(SyncPlayerHooks& hooks, const SyncPlayerSources& sources) {
    AudioContext& audio = sources.audio;
    hooks.playSyncSong = [&audio](const SyncedTimerState& timer) { PlayMatchSong(audio, "Sync", timer); };
    hooks.stopMusic = [&audio] {
        if (BGMProvider* music = audio.Music()) music->Stop();
    };
    // The game ships one correct-answer chime, the one the ML judge plays too.
    auto chime = std::make_shared<NamedClips>(audio, sources.assetsFolder, "ml");
    hooks.playCorrectGuessSound = [chime] { chime->Play("CorrectClip", 1.0f); };
    hooks.playerColor = [colours = sources.colours](const std::string& id) -> std::optional<platform::Color> {
        const PlayerColorTracker* tracker = colours ? colours() : nullptr;
        PlayerColour colour;
        if (tracker == nullptr || !tracker->TryGetColorForUser(id, true, colour)) return std::nullopt;
        return platform::Color{colour.r, colour.g, colour.b, colour.a};
    };
    ConnectRandomWord(hooks.randomWord, sources.words);
    ConnectStreaming(hooks, sources.hub);
}

}  // namespace scrivora
