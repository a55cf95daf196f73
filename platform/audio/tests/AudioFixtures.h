#pragma once
// Byte fixtures of audio files for the audio tests.
#include <cstdint>
#include <string>
#include <vector>

namespace scrivora::platform::testing {

inline void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutText(std::vector<std::uint8_t>& b, const char* s) {
    b.insert(b.end(), s, s + std::char_traits<char>::length(s));
}

// A PCM WAV file of `frames` frames of a quiet square wave.
inline std::vector<std::uint8_t> MakeWav(std::uint16_t channels, std::uint32_t rateHz, std::uint16_t bits,
                                         std::uint32_t frames) {
    const std::uint32_t blockAlign = channels * bits / 8u;
    const std::uint32_t dataBytes = frames * blockAlign;
    std::vector<std::uint8_t> b;
    PutText(b, "RIFF");
    Put32(b, 36 + dataBytes);
    PutText(b, "WAVE");
    PutText(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, channels);
    Put32(b, rateHz);
    Put32(b, rateHz * blockAlign);
    Put16(b, blockAlign);
    Put16(b, bits);
    PutText(b, "data");
    Put32(b, dataBytes);
    for (std::uint32_t i = 0; i < dataBytes; ++i) b.push_back((i / 64) % 2 ? 0x10 : 0xF0);
    return b;
}

// An Ogg stream with a Vorbis identification page and one more page whose granule
// position says `frames` (the packets themselves are not valid Vorbis audio).
inline std::vector<std::uint8_t> MakeOggHeaderOnly(std::uint8_t channels, std::uint32_t rateHz, std::uint32_t frames) {
    auto page = [](std::vector<std::uint8_t>& b, std::uint8_t flags, std::uint64_t granule, std::uint32_t sequence,
                   const std::vector<std::uint8_t>& body) {
        PutText(b, "OggS");
        b.push_back(0);
        b.push_back(flags);
        Put32(b, std::uint32_t(granule));
        Put32(b, std::uint32_t(granule >> 32));
        Put32(b, 0x5C51);  // serial
        Put32(b, sequence);
        Put32(b, 0);  // CRC (not checked by the header reader)
        b.push_back(1);
        b.push_back(std::uint8_t(body.size()));
        b.insert(b.end(), body.begin(), body.end());
    };
    std::vector<std::uint8_t> id{1};
    PutText(id, "vorbis");
    Put32(id, 0);
    id.push_back(channels);
    Put32(id, rateHz);
    Put32(id, 0);
    Put32(id, 128000);
    Put32(id, 0);
    id.push_back(0xB8);
    id.push_back(1);
    std::vector<std::uint8_t> b;
    page(b, 2, 0, 0, id);
    page(b, 0, ~std::uint64_t{0}, 1, {3, 0, 0});  // no packet ends here: granule -1
    page(b, 4, frames, 2, {0});
    return b;
}

}  // namespace scrivora::platform::testing
