// Outside bytes through the audio clip header reader (WAV chunks, Ogg pages and the
// Vorbis identification header). A clip that parses must have sane facts.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/RuntimeLog.h"

using namespace scrivora::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Refusals are logged as warnings; keep the fuzzer's output readable and fast.
    static const bool quiet = (RuntimeLog::SetSink([](RuntimeLogLevel, std::string_view) {}), true);
    (void)quiet;
    std::vector<std::uint8_t> bytes(data, data + size);
    auto clip = AudioClip::FromBytes("fuzz", std::move(bytes));
    if (clip) {
        if (clip->Channels() <= 0 || clip->Channels() > 8 || clip->Frequency() <= 0) std::abort();
        if (!(clip->Length() >= 0)) std::abort();
    }
    return 0;
}
