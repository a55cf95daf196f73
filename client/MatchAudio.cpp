// Plays the match screens' clips by name, each read once from the generated clips, and the phase
// music on the client's audio.
#include "client/MatchAudio.h"

#include "app/audio/AudioContext.h"
#include "app/audio/BGMProvider.h"
#include "app/audio/SoundProvider.h"
#include "match/prompts/PromptServices.h"
#include "modes/ai/ml/player/MLPlayerScreens.h"
#include "modes/chain/player/ChainPlayerHooks.h"
#include "net/party/SyncedTimerState.h"

namespace scrivora {
namespace {

// Screen clip names that are interface sounds every mode shares.
std::string SharedClipPath(const std::string& name) {
    // Built on the first call and then kept for the life of the program. A name listed here
    // ignores the screen's folder: "Stroke" gives "ui/stroke-impact.wav" whichever folder the
    // NamedClips was made with. The match is exact, including case.
    static const std::map<std::string, std::string> shared = {
        {"Stroke", "ui/stroke-impact.wav"},       {"ButtonClickSound", "ui/button-click-1.wav"},
        {"buttonClip", "ui/button-click-2.wav"},  {"SFX_Hover", "ui/mouseover-tin-1.wav"},
        {"NavigateLeft", "ui/navigate-left.wav"}, {"NavigateRight", "ui/navigate-right.wav"}};
    const auto found = shared.find(name);
    // An empty string means "not a shared name"; Load tests for it and then builds the path from
    // its own folder.
    return found != shared.end() ? found->second : std::string();
}

}  // namespace

// The asset loader is rooted at the "audio" folder under the assets, so the paths Load hands it
// start below that, as in "ui/..." or the screen's folder. `audio` is kept by reference and must
// outlive this object.
NamedClips::NamedClips(AudioContext& audio, const std::filesystem::path& assetsFolder, std::string folder)
    : audio_(audio), folder_(std::move(folder)), clips_((assetsFolder / "audio").string()) {}

// Returns a reference into loaded_. Map nodes don't move when others are added, so the reference
// stays good across later loads; code that erases entries would break that.
const std::shared_ptr<const platform::AudioClip>& NamedClips::Load(const std::string& name) {
    auto found = loaded_.find(name);
    if (found == loaded_.end()) {
        std::string path = SharedClipPath(name);
        if (path.empty()) path = folder_ + "/" + name + ".wav";
        // The result is stored even when it is null, so a missing file is tried once and later
        // calls find the null entry. With folder "chain" and name "Tick" the path is
        // "chain/Tick.wav", but the map key is just "Tick".
        found = loaded_.emplace(name, clips_.Clip(path)).first;
    }
    return found->second;
}

bool NamedClips::Has(const std::string& name) { return Load(name) != nullptr; }

void NamedClips::Play(const std::string& name, float volume, float pitch) {
    // The clip is loaded before the sound provider is looked up, so the first Play of a name reads
    // the file even where nothing can be heard.
    const auto& clip = Load(name);
    if (!clip) return;
    if (SoundProvider* sounds = audio_.Sounds()) sounds->PlayOneShot(clip, volume, pitch, false);
}

bool PlayMatchSong(AudioContext& audio, const std::string& cue, const SyncedTimerState& timer) {
    BGMProvider* music = audio.Music();
    if (music == nullptr) return false;
    // Maps each cue to a BGMProvider member function. They must share this signature, since the
    // timer is the one argument passed on; a song that needs more does not fit the table.
    static const std::map<std::string, void (BGMProvider::*)(const SyncedTimerState&)> songs = {
        {"MLChoice", &BGMProvider::PlayMLChoiceSong},       {"MLDraw", &BGMProvider::PlayMLSong},
        {"ChainChoice", &BGMProvider::PlayChainChoiceSong}, {"ChainDraw", &BGMProvider::PlayChainDrawSong},
        {"ChainGuess", &BGMProvider::PlayChainGuessSong},   {"Sync", &BGMProvider::PlaySyncSong}};
    const auto song = songs.find(cue);
    // Unknown cues leave the current music as it is, because nothing has been called on the player
    // yet.
    if (song == songs.end()) return false;
    (music->*song->second)(timer);
    return true;
}

void ConnectMatchScreenAudio(AudioContext& audio, const std::filesystem::path& assetsFolder, const std::string& folder,
                             MatchScreenServices& services) {
    // Shared ownership keeps the clips and their cache alive as long as the hook, or any copy of
    // it, exists. A local object captured by reference would be gone when this function returns.
    auto clips = std::make_shared<NamedClips>(audio, assetsFolder, folder);
    services.playOneShot = [clips](const std::string& clip, float volume, float pitch) {
        clips->Play(clip, volume, pitch);
    };
    // The result of PlayMatchSong is dropped here, so a misspelt cue is simply silent.
    services.playSong = [&audio](const std::string& cue, const SyncedTimerState& timer) {
        PlayMatchSong(audio, cue, timer);
    };
    services.stopMusic = [&audio] {
        // The player is looked up on each call instead of being captured, so a missing one is
        // skipped at that moment.
        if (BGMProvider* music = audio.Music()) music->Stop();
    };
}

void ConnectChainPlayerAudio(AudioContext& audio, ChainPlayerHooks& hooks) {
    // The cue text must equal a key of the table in PlayMatchSong; the compiler does not check it.
    hooks.playChoiceSong = [&audio](const SyncedTimerState& timer) { PlayMatchSong(audio, "ChainChoice", timer); };
    hooks.playGuessSong = [&audio](const SyncedTimerState& timer) { PlayMatchSong(audio, "ChainGuess", timer); };
    hooks.stopMusic = [&audio] {
        if (BGMProvider* music = audio.Music()) music->Stop();
    };
}

void ConnectMLPlayerAudio(AudioContext& audio, MLPlayerHooks& hooks) {
    hooks.playChoiceSong = [&audio](const SyncedTimerState& timer) { PlayMatchSong(audio, "MLChoice", timer); };
    hooks.stopMusic = [&audio] {
        if (BGMProvider* music = audio.Music()) music->Stop();
    };
}

}  // namespace scrivora
