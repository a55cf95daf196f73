#pragma once
// Two bars without animation: one fills an image, one resizes a rectangle.
#include <cstdint>

#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/progress/ZoProgressBar.h"

namespace scrivora {

class SimpleProgressBarImageFill final : public ZoProgressBar {
public:
    platform::Handle<platform::Image> _image;
    void SetProgress(float value, bool reset) override;
};

enum class Direction : std::int32_t { Horizontal = 0, Vertical = 1, Both = 2 };

class SimpleProgressBarRectSize final : public ZoProgressBar {
public:
    platform::Handle<platform::RectTransform> BarTransform;
    Direction _direction = Direction::Horizontal;
    float FullX = 0, FullY = 0;  // the sizes at progress 1
    void SetProgress(float value, bool reset) override;
};

}  // namespace scrivora
