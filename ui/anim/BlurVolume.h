#pragma once
// The background blur behind dialogs: a weight in 0..1 that the renderer reads, and the
// blur itself, a box blur on a downsampled copy of the picture, blended by the weight.
#include <cstdint>
#include <vector>

#include "platform/runtime/Component.h"

namespace scrivora {

class BlurVolume final : public platform::Component {
public:
    float weight = 0.0f;
};

// Blurs an RGBA8 picture (row-major, width × height pixels) in place: downsample by 4,
// box-blur with `radius` downsampled pixels, upsample, and blend with the original by
// `weight` (0 leaves it unchanged, 1 is fully blurred).
void BlurDownsampled(std::vector<std::uint32_t>& pixels, int width, int height, float weight, int radius = 2);

}  // namespace scrivora
