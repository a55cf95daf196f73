#pragma once
// Mixes playing voices into an interleaved 16-bit output buffer: each voice reads its
// decoded samples (already in the output's rate and channel count) from a fractional
// frame cursor that advances by its pitch per output frame, with linear interpolation
// between neighbouring frames, so a pitch above 1 plays faster and higher. Looping and
// gain can change while a voice plays; a voice that is not looping is dropped once its
// cursor passes the end. Knows nothing of any audio library, so it is tested on plain
// buffers; the SDL2_mixer backend calls it from its audio thread under its own lock.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace scrivora::platform {

// Decoded sound: interleaved frames of `channels` samples each.
struct PcmBuffer {
    int channels = 2;
    std::vector<std::int16_t> samples;
    std::size_t Frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
};

class VoiceMixer {
public:
    explicit VoiceMixer(int outputChannels) : channels_(outputChannels > 0 ? outputChannels : 1) {}

    // Starts (or restarts) `voice` at `startFrame`; a buffer whose channel count differs
    // from the output's is refused.
    bool Start(VoiceId voice, std::shared_ptr<const PcmBuffer> pcm, double startFrame, const VoiceSettings& settings);
    void Remove(VoiceId voice) { voices_.erase(voice); }
    void SetPaused(VoiceId voice, bool paused);
    void Change(VoiceId voice, const VoiceSettings& settings);
    // Moves the cursor of a voice (clamped to the buffer).
    void Seek(VoiceId voice, double frame);
    bool Has(VoiceId voice) const { return voices_.count(voice) != 0; }
    // Cursor of a voice in frames (0 for an unknown voice).
    double Cursor(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }

    // Adds `frames` frames of every voice to `out` (interleaved, saturating).
    void MixInto(std::int16_t* out, std::size_t frames);

private:
    struct Voice {
        std::shared_ptr<const PcmBuffer> pcm;
        double cursor = 0;
        VoiceSettings settings;
        bool paused = false;
    };
    // Mixes one voice; false once it has ended.
    bool MixVoice(Voice& v, std::int32_t* acc, std::size_t frames) const;

    int channels_;
    std::map<VoiceId, Voice> voices_;
    std::vector<std::int32_t> accumulator_;
};

}  // namespace scrivora::platform
