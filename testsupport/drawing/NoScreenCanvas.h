#pragma once
// The current canvas of a rig that shows finished drawings without a drawing screen of
// its own (the round-end and ending rigs): in a match the last turn's canvas is the
// current one; here strokes are plain and there is no drawing surface.
#include "drawing/elements/DrawCanvas.h"

namespace scrivora::testsupport {

struct NoScreenCanvas final : DrawCanvas {
    GameSpecialMode SpecialMode() const override { return GameSpecialMode::Normal; }
    DrawableSurface* Surface() const override { return nullptr; }
    float LineRenderSimplify() const override { return 0; }
};

}  // namespace scrivora::testsupport
