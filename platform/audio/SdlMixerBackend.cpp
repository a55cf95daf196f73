// Plays voices on SDL2_mixer's device: clips are decoded on first use and kept, and the mix hook
// adds the voices to the stream.
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {

// Opens the audio device and plays voices on it while the base class keeps the reported time. Each
// voice lives twice under one id: in the base class, which answers for position and state, and in
// the mixer, which the audio thread reads through the hook. Control calls update both sides, and
// mixLock_ guards the mixer. Clips are decoded to the device's sample layout before their first
// voice starts. A clip that cannot be decoded gets a voice on the base side only.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const AudioDeviceConfig& config, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlMixerBackend> {
        const std::string why = what + ": " + Mix_GetError();
        RuntimeLog::Warn("[Audio] " + why);
        if (error) *error = why;
        return nullptr;
    };
    // A bad configuration is reported directly, since the helper above would append an SDL error
    // that has nothing to do with it.
    if (std::string problem = config.Validate(); !problem.empty()) {
        RuntimeLog::Warn("[Audio] AudioDeviceConfig: " + problem);
        if (error) *error = "AudioDeviceConfig: " + problem;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio subsystem");
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(config.frequencyHz, AUDIO_S16SYS, config.channels, config.bufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("cannot open the audio device");
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with a rate or channel count other than the one requested, so the actual
    // values are used from here on.
    Mix_QuerySpec(&frequency, &format, &channels);
    // The hook treats the stream as 16-bit samples and divides by the channel count, so both must
    // hold before it is installed.
    if (format != AUDIO_S16SYS || channels <= 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("the audio device does not take 16-bit samples");
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(std::max(frequency, 1), channels));
    // The hook keeps a raw pointer to the heap object, which does not move when the unique_ptr is
    // returned. The destructor removes the hook before the object goes away.
    Mix_HookMusic(&SdlMixerBackend::MixHook, backend.get());
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HookMusic(nullptr, nullptr);  // returns once the audio thread is out of the hook
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::MixHook(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    if (bytes <= 0) return;
    // A frame is one sample for each channel: 4096 bytes in stereo are 4096 / (2 * 2) = 1024
    // frames.
    const std::size_t frames = std::size_t(bytes) / (sizeof(std::int16_t) * std::size_t(backend->channels_));
    std::lock_guard lock(backend->mixLock_);
    // The stream holds silence (or what SDL2_mixer's own channels wrote): voices add to it.
    backend->mixer_.MixInto(reinterpret_cast<std::int16_t*>(stream), frames);
}

std::shared_ptr<const PcmBuffer> SdlMixerBackend::Decode(const std::shared_ptr<const AudioClip>& clip) {
    // A stored null is also a hit, so a clip that failed once is neither decoded nor logged again.
    if (auto it = decoded_.find(clip.get()); it != decoded_.end()) return it->second.second;
    const auto& bytes = clip->Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL2_mixer close the reader itself, on failure as well.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        RuntimeLog::Warn("[Audio] cannot decode " + clip->Name() + ": " + Mix_GetError());
        decoded_[clip.get()] = {clip, nullptr};
        return nullptr;
    }
    auto pcm = std::make_shared<PcmBuffer>();
    // SDL2_mixer converts loaded chunks to the opened device's format, so the samples already have
    // its channel count and rate.
    pcm->channels = channels_;
    pcm->samples.resize(chunk->alen / sizeof(std::int16_t));
    std::memcpy(pcm->samples.data(), chunk->abuf, pcm->samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    // The entry holds the clip itself as well as the samples. While it does, the address used as
    // the key cannot be reused by another clip.
    decoded_[clip.get()] = {clip, pcm};
    return pcm;
}

VoiceId SdlMixerBackend::Play(std::shared_ptr<const AudioClip> clip, double startSeconds,
                              const VoiceSettings& settings) {
    if (!clip) return 0;
    // Decoding comes before the voice is created and before the lock is taken, so a slow decode
    // neither eats into the playback time nor makes the audio thread wait.
    auto pcm = Decode(clip);
    const VoiceId voice = NullAudioBackend::Play(clip, startSeconds, settings);
    if (voice == 0) return voice;
    if (!pcm) {
        undecodable_.insert(voice);  // timed silently, like the null backend
        return voice;
    }
    std::lock_guard lock(mixLock_);
    // The mixer counts in frames: 0.5 s at 48000 Hz starts at frame 24000. Asking the base for the
    // position gives the start time after its limits were applied. The base's mutex is thus taken
    // inside mixLock_, and new code must not nest them the other way round.
    mixer_.Start(voice, std::move(pcm), NullAudioBackend::Position(voice) * frequencyHz_, settings);
    return voice;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    {
        // The block releases the mixer lock before the base class is called, which keeps the audio
        // thread's wait short.
        std::lock_guard lock(mixLock_);
        mixer_.Remove(voice);
    }
    undecodable_.erase(voice);
    NullAudioBackend::Stop(voice);
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    {
        std::lock_guard lock(mixLock_);
        mixer_.SetPaused(voice, paused);
    }
    NullAudioBackend::SetPaused(voice, paused);
}

void SdlMixerBackend::Change(VoiceId voice, const VoiceSettings& settings) {
    NullAudioBackend::Change(voice, settings);
    std::lock_guard lock(mixLock_);
    mixer_.Change(voice, settings);
}

void SdlMixerBackend::Seek(VoiceId voice, double seconds) {
    // The base goes first because it limits the time to the clip and ignores a value that is not
    // finite; the mixer then follows the position the base settled on.
    NullAudioBackend::Seek(voice, seconds);
    std::lock_guard lock(mixLock_);
    mixer_.Seek(voice, NullAudioBackend::Position(voice) * frequencyHz_);
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    // A voice without samples reports false from the start, although its position still advances
    // with the clock.
    return undecodable_.count(voice) == 0 && NullAudioBackend::IsPlaying(voice);
}

std::size_t SdlMixerBackend::MixingVoiceCount() const {
    std::lock_guard lock(mixLock_);
    return mixer_.VoiceCount();
}

double SdlMixerBackend::MixerPosition(VoiceId voice) const {
    std::lock_guard lock(mixLock_);
    // The cursor is in device frames, so dividing by the rate gives seconds. It can differ from
    // Position, which follows the clock.
    return mixer_.Cursor(voice) / frequencyHz_;
}

}  // namespace scrivora::platform
