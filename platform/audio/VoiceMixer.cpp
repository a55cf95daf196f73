// Mixes voices into 16-bit output from fractional frame cursors, wrapping at the end when looping.
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace scrivora::platform {
namespace {

// Resamples the voices held in a map and adds them to a caller's buffer. Start, Change and Seek
// set a voice's settings and cursor; MixInto then runs MixVoice on each unpaused voice and erases
// those that report their end. Stored pitches pass through this helper, since a zero step would
// never reach the end and a negative one would move the cursor below frame 0. Nothing here locks,
// so callers must serialise their calls.
float SafePitch(float pitch) { return std::isfinite(pitch) && pitch > 0 ? pitch : 1.0f; }

}  // namespace

bool VoiceMixer::Start(VoiceId voice, std::shared_ptr<const PcmBuffer> pcm, double startFrame,
                       const VoiceSettings& settings) {
    // MixVoice strides through the samples by channels_, so a buffer with another count would be
    // read out of step. A refusal leaves a voice already held under this id as it was.
    if (!pcm || pcm->channels != channels_ || voice == 0) return false;
    Voice v;
    // The cursor must be set before the move below empties pcm.
    v.cursor = std::isfinite(startFrame) ? std::clamp(startFrame, 0.0, double(pcm->Frames())) : 0.0;
    v.pcm = std::move(pcm);
    v.settings = settings;
    v.settings.pitch = SafePitch(settings.pitch);
    voices_[voice] = std::move(v);
    return true;
}

void VoiceMixer::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void VoiceMixer::Change(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.settings = settings;
        it->second.settings.pitch = SafePitch(settings.pitch);
    }
}

void VoiceMixer::Seek(VoiceId voice, double frame) {
    if (auto it = voices_.find(voice); it != voices_.end() && std::isfinite(frame))
        it->second.cursor = std::clamp(frame, 0.0, double(it->second.pcm->Frames()));
}

double VoiceMixer::Cursor(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.cursor;
}

bool VoiceMixer::MixVoice(Voice& v, std::int32_t* acc, std::size_t frames) const {
    const std::size_t total = v.pcm->Frames();
    if (total == 0) return false;
    const std::int16_t* s = v.pcm->samples.data();
    const double step = v.settings.pitch;
    const float gain = std::clamp(v.settings.gain, 0.0f, 1.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        if (v.cursor >= double(total)) {
            if (!v.settings.loop) return false;
            // The overshoot is kept, so a cursor of 5.5 in 4 frames goes on at 1.5 and i0 stays
            // inside the buffer.
            v.cursor = std::fmod(v.cursor, double(total));
        }
        const auto i0 = std::size_t(v.cursor);
        const double frac = v.cursor - double(i0);
        // The frame after the last one is the first again when looping, silence otherwise.
        const std::size_t i1 = i0 + 1 < total ? i0 + 1 : (v.settings.loop ? 0 : total);
        for (int c = 0; c < channels_; ++c) {
            const double a = s[i0 * std::size_t(channels_) + std::size_t(c)];
            const double b = i1 < total ? s[i1 * std::size_t(channels_) + std::size_t(c)] : 0.0;
            acc[f * std::size_t(channels_) + std::size_t(c)] += std::int32_t(std::lround((a + (b - a) * frac) * gain));
        }
        v.cursor += step;
    }
    // A voice whose last step lands on the end is dropped in this call, not the next.
    if (!v.settings.loop && v.cursor >= double(total)) return false;
    return true;
}

void VoiceMixer::MixInto(std::int16_t* out, std::size_t frames) {
    const std::size_t n = frames * std::size_t(channels_);
    accumulator_.assign(n, 0);
    // The sums start from what out already holds. They are clamped only after the last voice, so
    // 30000 + 30000 - 30000 gives 30000 and not 2767.
    for (std::size_t i = 0; i < n; ++i) accumulator_[i] = out[i];
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.paused) {
            ++it;
            continue;
        }
        if (MixVoice(it->second, accumulator_.data(), frames)) ++it;
        else
            it = voices_.erase(it);
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = std::int16_t(std::clamp(accumulator_[i], -32768, 32767));
}

}  // namespace scrivora::platform
