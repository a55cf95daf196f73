#pragma once
// Palettes start with random colours; screen tests that compare pictures fix them: every
// palette under `root` (shown or not) draws its colours from one repeating sequence.
#include "canvas/palette/PaletteManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::testsupport {

inline void FixPaletteColours(platform::SceneObject& root) {
    for (PaletteManager* palette : root.GetComponentsInChildren<PaletteManager>(true)) {
        palette->Random01 = [step = 0]() mutable {
            step = (step + 7) % 20;
            return 0.05f + 0.045f * static_cast<float>(step);
        };
    }
}

}  // namespace scrivora::testsupport
