#pragma once
// Animated GIF encoding on giflib: RGBA frames of one size, each reduced to its own
// 256-colour palette, with a per-frame delay and a loop count. Alpha is ignored (frames are
// opaque screen captures).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/codec/PngImage.h"
#include "platform/codec/ProtoFields.h"

namespace scrivora::platform {

struct GifOptions {
    // Shown time of every frame; GIF stores hundredths of a second.
    int frameDelayMs = 1000;
    // 0 loops forever, n > 0 plays n extra times, -1 plays once (no loop block).
    int repeatCount = 0;
};

// Nothing when there are no frames, sizes differ or giflib fails, with the reason in `error`.
std::optional<Bytes> EncodeGif(std::span<const RgbaImage> frames, const GifOptions& options = {},
                               std::string* error = nullptr);

}  // namespace scrivora::platform
