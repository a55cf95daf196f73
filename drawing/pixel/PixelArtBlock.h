#pragma once
// One block of a pixel grid: its colour state, its reactions to the brush, eraser,
// dropper and fill, and its flip animation in the reveal. An empty block shows black at
// a faint alpha (0.02 .. 0.05) that depends only on its index, so it looks the same
// each time it is emptied. Created and owned by its PixelArtHost. Main thread only.
#include <cstdint>
#include <vector>

#include "drawing/undo/PixelUndo.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {
class Image;
}

namespace scrivora {

class DrawModule;
class PixelArtHost;

class PixelArtBlock final : public platform::Component {
public:
    using Color = platform::Color;

    std::int32_t Index = -1;
    bool IsColored = false;
    Color ColorCurrentlyActive{0, 0, 0, 0};  // stale while the block is empty
    Color ColorBackup{0, 0, 0, 0};           // shown again when the pointer leaves uncommitted
    Color ColorOnPresentation{0, 0, 0, 0};
    bool CanEdit = false;

    // `image` is the block's own image (same scene object).
    void Initialise(std::int32_t index, DrawModule& dm, PixelArtHost& host, platform::Image& image, bool canDraw);
    void Clear();
    void Colorize(Color color);
    void RestoreState(Color now, bool willBeColored);
    void SetCanEdit(bool canEdit);
    void SetNoisy();
    void SetColorOnImgOnly(Color color);
    Color ShownColor() const;
    void SetPresentationColor(Color c) { ColorOnPresentation = c; }
    void StartPresentation();

    // Called by the pointer controller.
    void OnPointerEnter();
    void OnPointerDown();
    void OnPointerExit();

    // Four-neighbour flood fill from this block over an explicit stack; the changed blocks.
    std::vector<PixelArtBlock*> TrampolineFill(Color requiredColor, Color targetColor, bool colored);
    // Indices sorted and grouped into runs of consecutive indices.
    static std::vector<PixelRowUndo> GroupMultiplePixels(std::vector<std::int32_t> affected);
    // The faint look of the empty block `index`.
    static Color NoisyColor(std::int32_t index);
    // Squared channel distance below 1e-10: the canvas's colour equality.
    static bool SameColor(Color a, Color b);

private:
    bool CanReact() const;
    platform::TimedStep AnimatePresent();

    DrawModule* dm_ = nullptr;
    PixelArtHost* host_ = nullptr;
    platform::Image* img_ = nullptr;
};

}  // namespace scrivora
