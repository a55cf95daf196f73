#pragma once
// What the model maker and its tests feed the shipped classifier: a stroke file put on the ML
// canvas as a player's strokes are, and the ink map the classifier's first layers take from
// the picture.
#include <string_view>
#include <vector>

#include "drawing/LineInformation.h"

namespace scrivora::mlmodels {

// Picture pixels per side of an ink map cell, and cells per side.
constexpr int kInkBlock = 8;
constexpr int kInkGrid = 256 / kInkBlock;
// The ML canvas (800 x 450) and the desktop brush a player starts with.
constexpr float kCanvasAspect = 800.0f / 450.0f;
constexpr std::uint8_t kDefaultBrush = 10;

// A stroke file (one stroke per line, points "x,y" in 0..1 of the canvas, (0, 0) bottom left,
// '#' comments) as the canvas records it: normalised to the canvas, default brush, black.
// Strokes of fewer than two points are left out.
std::vector<LineInformation> CanvasStrokes(std::string_view text);
// The classifier's first layers on a [256, 256, 3] picture tensor (MLProcessor's): the ink
// 1 - mean channel / 255, the maximum of each kInkBlock square, row by row.
std::vector<float> InkGrid(const std::vector<float>& tensor);

}  // namespace scrivora::mlmodels
