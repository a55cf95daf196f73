#pragma once
// Draws the classifier's labels procedurally as strokes, each call a different hand: the
// outline of the thing, wobbled, turned a little, stretched a little, with a random brush.
// The model maker trains the shipped classifier on these drawings, and bots draw with them.
// The strokes are in drawing units (x right, y up), about -1 to 1; the renderer normalises
// them to the picture anyway.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/LineInformation.h"

namespace scrivora {

// A small seeded generator (SplitMix64), the same sequence on every platform.
class SketchRandom {
public:
    explicit SketchRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // Uniform in [lo, hi).
    float Uniform(float lo, float hi);
    // Roughly normal, mean 0 (sum of uniforms).
    float Gaussian(float sigma);

private:
    std::uint64_t state_;
};

class LabelSketcher {
public:
    // The labels it can draw (those of the shipped label list).
    static const std::vector<std::string>& KnownLabels();
    static bool CanSketch(std::string_view label);
    // A fresh drawing of the label; empty for a label it does not know.
    static std::vector<LineInformation> Sketch(std::string_view label, SketchRandom& random);
};

}  // namespace scrivora
