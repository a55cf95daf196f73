#pragma once
// The match screens' sounds and music on one client's audio: one-shot clips by the name
// a screen gives them, read once from the game's generated clips, and the phase music
// cues on the client's music player. Missing audio (a headless client) plays nothing.
// Main thread only.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/audio/AudioAssets.h"

namespace scrivora {

class AudioContext;
struct ChainPlayerHooks;
struct MatchScreenServices;
struct MLPlayerHooks;
class SyncedTimerState;

// Clips by name from "audio/<folder>/<name>.wav", loaded on first use; a few shared names
// ("Stroke", the presentation's button clicks, hover and arrows) come from the interface
// clips. A missing file is logged once by the loader
// and then plays nothing.
class NamedClips {
public:
    NamedClips(AudioContext& audio, const std::filesystem::path& assetsFolder, std::string folder);
    void Play(const std::string& name, float volume, float pitch = 1.0f);
    // Whether the clip of that name could be read (it is loaded when not yet).
    bool Has(const std::string& name);

private:
    const std::shared_ptr<const platform::AudioClip>& Load(const std::string& name);

    AudioContext& audio_;
    std::string folder_;
    AudioAssets clips_;
    std::map<std::string, std::shared_ptr<const platform::AudioClip>> loaded_;
};

// Starts the song of a match screen's cue ("MLChoice", "MLDraw", "ChainChoice",
// "ChainDraw", "ChainGuess", "Sync") positioned by the phase timer; false for an unknown
// cue or without a music player.
bool PlayMatchSong(AudioContext& audio, const std::string& cue, const SyncedTimerState& timer);

// The screens' one-shots from "audio/<folder>/", their song cues and the music stop.
void ConnectMatchScreenAudio(AudioContext& audio, const std::filesystem::path& assetsFolder, const std::string& folder,
                             MatchScreenServices& services);
// The ML local player's word-choice song and music stop.
void ConnectMLPlayerAudio(AudioContext& audio, MLPlayerHooks& hooks);
// The Chain local player's word-choice and guessing songs and music stop.
void ConnectChainPlayerAudio(AudioContext& audio, ChainPlayerHooks& hooks);

}  // namespace scrivora
