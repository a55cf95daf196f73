// Reads the facts of WAV and Ogg Vorbis files from their headers, as outside input within the clip
// limits; a truncated last WAV chunk plays what is there.
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {
namespace {

// Reads channel count, sample rate and length from the headers of a WAV or Ogg Vorbis byte buffer
// and wraps the still encoded bytes in a clip. A file on disk is loaded into memory and then takes
// the same path as bytes handed in directly. The first four bytes select the Ogg parser, and
// everything else goes to the WAV parser. Both parsers read little-endian fields through the small
// helpers, check that bytes exist before touching them, and report a refusal as false plus a
// reason.
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint64_t U64(const std::uint8_t* p) { return std::uint64_t(U32(p)) | (std::uint64_t(U32(p + 4)) << 32); }

bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
}

// RIFF/WAVE: chunks of (id, size, data), padded to even sizes; "fmt " before "data".
bool ParseWav(std::span<const std::uint8_t> b, AudioHeader& h, std::string& error, const AudioClipLimits& limits) {
    // The size test comes first because the two compares read up to byte 12.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    std::size_t at = 12;
    int blockAlign = 0;
    bool haveFormat = false;
    // A chunk header takes 8 bytes, so this condition also keeps the subtraction for the available
    // bytes from wrapping below zero.
    while (at + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + at;
        const std::uint64_t size = U32(chunk + 4);
        const std::uint64_t available = b.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at chunk + 24, which is the 8-byte chunk header plus the
            // 16 bytes required here.
            if (size < 16 || size > available) return Fail(error, "WAV format chunk damaged");
            const std::uint16_t tag = U16(chunk + 8);
            const std::uint16_t extensible = 0xFFFE;
            if (tag != 1 && tag != 3 && tag != extensible) return Fail(error, "WAV encoding not PCM or float");
            h.channels = U16(chunk + 10);
            h.sampleRateHz = int(U32(chunk + 12));
            blockAlign = U16(chunk + 20);
            const int bits = U16(chunk + 22);
            if (h.channels == 0 || h.channels > limits.maxChannels)
                return Fail(error, "WAV channel count out of range");
            // A stored rate of 2^31 or more turns negative in the int conversion, so the first
            // half of the test refuses it.
            if (h.sampleRateHz <= 0 || std::uint32_t(h.sampleRateHz) > limits.maxSampleRateHz)
                return Fail(error, "WAV sample rate out of range");
            // The zero check on blockAlign matters beyond this chunk: the data branch divides by
            // it to count frames.
            if (bits == 0 || bits > 64 || blockAlign == 0) return Fail(error, "WAV sample size out of range");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Only a format chunk that passed its checks sets the frame size needed here. With a
            // blockAlign of 4, a data chunk of 176400 bytes gives 44100 frames. The first data
            // chunk ends the parse, so later chunks are not looked at.
            if (!haveFormat) return Fail(error, "WAV data before its format");
            // A truncated last chunk (common from streaming writers) plays what is there.
            h.frames = std::min(size, available) / std::uint64_t(blockAlign);
            h.format = AudioFormat::Wav;
            return true;
        }
        // Odd chunks carry a pad byte that their size leaves out: a size of 5 advances by 8 + 5 +
        // 1 = 14. Capping at the available bytes means an oversized length moves to the end of the
        // buffer and ends the loop.
        at += 8 + std::size_t(std::min(size, available)) + (size & 1);
    }
    return Fail(error, "WAV without a data chunk");
}

// Ogg pages: "OggS", version 0, flags, granule position (64 bits), serial, sequence, CRC,
// segment count, segment table. The first packet of a Vorbis stream is its
// identification header; the last page's granule position is the length in frames.
bool ParseOgg(std::span<const std::uint8_t> b, AudioHeader& h, std::string& error, const AudioClipLimits& limits) {
    std::size_t at = 0;
    bool first = true;
    std::uint32_t serial = 0;
    std::uint64_t lastGranule = 0;
    // 27 bytes is the fixed part of a page header; the segment table of up to 255 bytes follows
    // it.
    while (at + 27 <= b.size()) {
        const std::uint8_t* page = b.data() + at;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
            if (first) return Fail(error, "not an Ogg file");
            break;  // trailing garbage: keep what was read
        }
        const std::uint64_t granule = U64(page + 6);
        const std::uint32_t pageSerial = U32(page + 14);
        const std::size_t segments = page[26];
        // The table must lie inside the buffer before its entries are summed. A page cut off here
        // or in its body ends the walk, keeping the length from the pages before it.
        if (at + 27 + segments > b.size()) break;
        std::size_t bodySize = 0;
        // The body size is the sum of the table entries: entries 255, 255 and 10 give 520 bytes.
        for (std::size_t i = 0; i < segments; ++i) bodySize += page[27 + i];
        const std::size_t bodyAt = at + 27 + segments;
        if (bodyAt + bodySize > b.size()) break;
        if (first) {
            const std::uint8_t* id = b.data() + bodyAt;
            // The identification packet is 30 bytes long and starts with type 1 and "vorbis".
            // Checking the length first covers the reads up to id + 15 below.
            if (bodySize < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0)
                return Fail(error, "Ogg stream is not Vorbis");
            h.channels = id[11];
            h.sampleRateHz = int(U32(id + 12));
            if (h.channels == 0 || h.channels > limits.maxChannels)
                return Fail(error, "Vorbis channel count out of range");
            if (h.sampleRateHz <= 0 || std::uint32_t(h.sampleRateHz) > limits.maxSampleRateHz)
                return Fail(error, "Vorbis sample rate out of range");
            // Remembering the serial of the first page lets later pages of other streams in the
            // same file be skipped when the length is taken.
            serial = pageSerial;
            first = false;
        } else if (pageSerial == serial && granule != ~std::uint64_t{0}) {
            lastGranule = granule;  // -1 marks a page on which no packet ends
        }
        at = bodyAt + bodySize;
    }
    // Reached with first still set when not even one whole page fitted in the buffer.
    if (first) return Fail(error, "Ogg file too short");
    // This stays 0 when no page after the first one supplied a granule position.
    h.frames = lastGranule;
    h.format = AudioFormat::OggVorbis;
    return true;
}

}  // namespace

bool ParseAudioHeader(std::span<const std::uint8_t> bytes, AudioHeader& header, std::string& error,
                      const AudioClipLimits& limits) {
    // Clears what an earlier call left behind. After a failure the header may still hold some
    // fields, so callers must go by the return value.
    header = {};
    if (bytes.size() > limits.maxFileBytes) return Fail(error, "audio file too large");
    // Anything without the Ogg mark falls through to the WAV parser, whose first check then
    // supplies the refusal, also for an empty buffer.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ParseOgg(bytes, header, error, limits);
    return ParseWav(bytes, header, error, limits);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string* error,
                                                const AudioClipLimits& limits) {
    AudioHeader header;
    std::string why;
    // Parsing borrows the bytes as a span; they are moved into the clip only after it succeeds.
    if (!ParseAudioHeader(bytes, header, why, limits)) {
        RuntimeLog::Warn("[Audio] clip " + name + " refused: " + why);
        if (error) *error = name + ": " + why;
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it; new works inside a member
    // function.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->format_ = header.format;
    clip->channels_ = header.channels;
    clip->sampleRateHz_ = header.sampleRateHz;
    clip->frames_ = header.frames;
    clip->bytes_ = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string* error,
                                               const AudioClipLimits& limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto slash = path.find_last_of('/');
    // The clip is named by the part after the last slash: "sounds/click.wav" becomes "click.wav".
    // A path without a slash is used whole.
    return FromBytes(slash == std::string::npos ? path : path.substr(slash + 1), std::move(bytes), error, limits);
}

}  // namespace scrivora::platform
