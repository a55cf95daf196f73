#pragma once
// Shared body of the battle-royale record targets: whatever decodes must encode again and
// settle on one encoding; nothing may crash. The records' own queries run on the result.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/log/LogHandler.h"
#include "modes/ai/royale/BattleRoyaleRecords.h"
#include "platform/codec/ProtoCodec.h"

namespace royale_fuzz {

inline void Quiet() {
    static const bool quiet = [] {
        scrivora::EngineLog::SetHandler(std::make_shared<scrivora::SilentLogHandler>());
        return true;
    }();
    (void)quiet;
}

template <typename T>
bool RoundTrip(std::span<const std::uint8_t> bytes, T& decoded) {
    decoded = T{};
    if (!scrivora::platform::proto::DecodeInto(bytes, decoded)) return false;
    // A zero float is not written and reads back as its default (a line's aspect ratio), so
    // the encoding is stable from the second round on, not from the first.
    T once{};
    if (!scrivora::platform::proto::DecodeInto(scrivora::platform::proto::Encode(decoded), once)) std::abort();
    const scrivora::platform::Bytes again = scrivora::platform::proto::Encode(once);
    T twice{};
    if (!scrivora::platform::proto::DecodeInto(again, twice)) std::abort();
    if (scrivora::platform::proto::Encode(twice) != again) std::abort();
    return true;
}

}  // namespace royale_fuzz
