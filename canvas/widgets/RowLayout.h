#pragma once
// Places the active children of its object side by side, left to right by their widths
// (or top to bottom in cells of CellSize), every frame after the updates. Main thread only.
#include "platform/runtime/Component.h"

namespace scrivora::widgets {

class RowLayout final : public platform::Component {
public:
    float CellSize = 40;
    float Spacing = 8;
    bool Vertical = false;

    void Arrange();

protected:
    void OnLateUpdate() override { Arrange(); }
};

}  // namespace scrivora::widgets
