#pragma once
// The look every screen built in code shares, in one place: the kit's widgets
// (BoxWidgets.h) take their colours and text sizes from here, so screens that use the
// kit's defaults look like one game and change together.
#include "platform/ui/UiMath.h"

namespace scrivora::uistyle {

struct Palette {
    platform::Color panel{0.98f, 0.96f, 0.90f, 1};   // sheets and pages
    platform::Color ink{0.16f, 0.14f, 0.20f, 1};     // text on panels and fields
    platform::Color button{0.36f, 0.55f, 0.85f, 1};  // a button's face
    platform::Color onButton{1, 1, 1, 1};            // a button's caption
    platform::Color field{1, 1, 1, 1};               // text inputs and choice fields
    platform::Color cover{0, 0, 0, 0.45f};           // the dim behind a box or a modal
    platform::Color alert{0.93f, 0.33f, 0.27f, 1};   // news marks
};

struct TextSizes {
    float body = 34;
    float button = 32;
    float field = 30;
    float smallest = 16;  // what a fitted caption may shrink to
};

struct Spacing {
    float gap = 20;  // between neighbouring buttons of a row
};

inline constexpr Palette kPalette{};
inline constexpr TextSizes kTextSizes{};
inline constexpr Spacing kSpacing{};

}  // namespace scrivora::uistyle
