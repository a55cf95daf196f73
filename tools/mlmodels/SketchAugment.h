#pragma once
// The model maker's training drawings: LabelSketcher's drawing of a label changed the ways
// players' drawings differ from it, so that the classifier learns the shape and not the
// sketcher's hand. Turned, stretched, mirrored, wobbled, with ends that stop short or
// overshoot, strokes broken by gaps, now and then a stray stroke, and any brush and colour
// the canvas offers. Some labels get a second common way of drawing them (a star in five
// crossing lines, a crescent moon of any width, a triangle of any slant).
#include <string_view>
#include <vector>

#include "drawing/LineInformation.h"
#include "modes/ai/classifier/LabelSketcher.h"

namespace scrivora::mlmodels {

std::vector<LineInformation> AugmentedSketch(std::string_view label, SketchRandom& random);

}  // namespace scrivora::mlmodels
