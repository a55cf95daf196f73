#pragma once
// A sound: the encoded bytes of a WAV (PCM or IEEE float) or Ogg Vorbis file with the
// facts read from its headers (channels, sample rate, length). Backends decode the bytes
// when they play them; the null backend only needs the length. Parsing never trusts
// the file: a damaged or unsupported header gives no clip and a reason.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace scrivora::platform {

enum class AudioFormat { Wav, OggVorbis };

struct AudioClipLimits {
    std::size_t maxFileBytes = 64u * 1024u * 1024u;
    std::uint32_t maxSampleRateHz = 384000;
    std::uint16_t maxChannels = 8;
};

class AudioClip {
public:
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                std::string* error = nullptr, const AudioClipLimits& limits = {});
    static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string* error = nullptr,
                                               const AudioClipLimits& limits = {});

    const std::string& Name() const { return name_; }
    AudioFormat Format() const { return format_; }
    int Channels() const { return channels_; }
    int Frequency() const { return sampleRateHz_; }
    std::uint64_t Samples() const { return frames_; }  // per channel
    double Length() const { return sampleRateHz_ > 0 ? double(frames_) / double(sampleRateHz_) : 0.0; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    AudioClip() = default;

    std::string name_;
    AudioFormat format_ = AudioFormat::Wav;
    int channels_ = 0;
    int sampleRateHz_ = 0;
    std::uint64_t frames_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// The header facts alone (for the fuzz target and tests); false with a reason on failure.
struct AudioHeader {
    AudioFormat format = AudioFormat::Wav;
    int channels = 0;
    int sampleRateHz = 0;
    std::uint64_t frames = 0;
};
bool ParseAudioHeader(std::span<const std::uint8_t> bytes, AudioHeader& header, std::string& error,
                      const AudioClipLimits& limits = {});

}  // namespace scrivora::platform
