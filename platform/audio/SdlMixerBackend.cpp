#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const AudioDeviceConfig& config, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlMixerBackend> {
        const std::string why = what + ": " + Mix_GetError();
        RuntimeLog::Warn("[Audio] " + why);
        if (error) *error = why;
        return nullptr;
    };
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
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    backend->frequencyHz_ = std::max(frequency, 1);
    backend->bytesPerFrame_ = std::max(1, int(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    backend->channels_.resize(std::size_t(Mix_AllocateChannels(std::max(config.mixerChannels, 1))));
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (std::size_t i = 0; i < channels_.size(); ++i) ReleaseChannel(int(i));
    for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.second);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::Decode(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.second;
    const auto& bytes = clip->Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        RuntimeLog::Warn("[Audio] cannot decode " + clip->Name() + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (voice && channels_[i].voice == voice) return int(i);
    return -1;
}

void SdlMixerBackend::ReleaseChannel(int channel) {
    if (channel < 0 || std::size_t(channel) >= channels_.size()) return;
    Channel& c = channels_[std::size_t(channel)];
    if (c.offsetChunk) {
        Mix_HaltChannel(channel);
        Mix_FreeChunk(c.offsetChunk);  // a view: frees the header, not the decoded samples
    }
    c = {};
}

VoiceId SdlMixerBackend::Play(std::shared_ptr<const AudioClip> clip, double startSeconds, const VoiceSettings& settings) {
    if (!clip) return 0;
    VoiceSettings heard = settings;
    heard.pitch = 1;
    Mix_Chunk* chunk = Decode(clip);
    const VoiceId voice = NullAudioBackend::Play(clip, startSeconds, heard);
    if (!chunk) return voice;  // timed silently, like the null backend
    Mix_Chunk* toPlay = chunk;
    Mix_Chunk* view = nullptr;
    const double at = std::isfinite(startSeconds) ? std::max(0.0, startSeconds) : 0.0;
    const std::uint64_t offset = std::uint64_t(at * frequencyHz_) * std::uint64_t(bytesPerFrame_);
    if (offset > 0 && offset < chunk->alen) {
        view = Mix_QuickLoad_RAW(chunk->abuf + offset, Uint32(chunk->alen - offset));
        if (view) toPlay = view;
    }
    const int channel = Mix_PlayChannel(-1, toPlay, settings.loop ? -1 : 0);
    if (channel < 0 || std::size_t(channel) >= channels_.size()) {
        RuntimeLog::Debug(std::string("[Audio] no free channel: ") + Mix_GetError());
        if (view) Mix_FreeChunk(view);
        return voice;
    }
    ReleaseChannel(channel);  // whatever played there before has ended
    channels_[std::size_t(channel)] = {voice, view};
    Mix_Volume(channel, int(std::lround(std::clamp(settings.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return voice;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        ReleaseChannel(channel);
    }
    NullAudioBackend::Stop(voice);
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        if (paused)
            Mix_Pause(channel);
        else
            Mix_Resume(channel);
    }
    NullAudioBackend::SetPaused(voice, paused);
}

void SdlMixerBackend::Change(VoiceId voice, const VoiceSettings& settings) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, int(std::lround(std::clamp(settings.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    VoiceSettings heard = settings;
    heard.pitch = 1;
    NullAudioBackend::Change(voice, heard);
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && NullAudioBackend::IsPlaying(voice) && Mix_Playing(channel) != 0;
}

}  // namespace scrivora::platform
