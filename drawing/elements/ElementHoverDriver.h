#pragma once
// Feeds one client's element hover with the pointer's world position once per frame
// (through the main camera). Put it on an object of the scene that shows the canvas.
#include "platform/runtime/Component.h"

namespace scrivora {

class DrawingContext;

class ElementHoverDriver final : public platform::Component {
public:
    explicit ElementHoverDriver(DrawingContext& context) : context_(&context) {}

protected:
    void OnUpdate() override;

private:
    DrawingContext* context_;
};

}  // namespace scrivora
