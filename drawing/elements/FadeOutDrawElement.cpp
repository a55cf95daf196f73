// Fades an element to transparent after a wait, for the invisible stroke mode.
#include "drawing/elements/FadeOutDrawElement.h"

#include <algorithm>

#include "platform/render/VectorShapes.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// OnCreated leaves the component disabled, so it is enabled here before Fade starts as a step.
void FadeOutDrawElement::FadeOut() {
    SetEnabled(true);
    StartStep(Fade());
}

platform::TimedStep FadeOutDrawElement::Fade() {
    using namespace platform;
    // The shown renderer is sought in the order line, disc, polygon. Only a polygon has its
    // children searched for an outline, and the last child with a polyline wins.
    Renderer2D* renderer = Object().GetComponent<PolylineShape>();
    PolylineShape* outline = nullptr;
    if (renderer == nullptr) renderer = Object().GetComponent<DiscShape>();
    if (renderer == nullptr) {
        renderer = Object().GetComponent<PolygonShape>();
        for (SceneObject* child : Object().Children())
            if (auto* line = child->GetComponent<PolylineShape>()) outline = line;
    }
    if (renderer == nullptr) co_return;
    // The element can go away during the waits below, so the step holds handles and apply resolves
    // them again on each call.
    Handle<Renderer2D> target = renderer;
    Handle<PolylineShape> outlineHandle = outline;
    const Color origin = renderer->color;
    Color clear = origin;
    clear.a = 0;
    auto apply = [&](Color c) {
        if (Renderer2D* r = target.Get()) r->color = c;
        if (PolylineShape* o = outlineHandle.Get()) o->color = c;
    };
    co_await WaitSeconds(WaitBeforeFade);
    double passed = 0;
    while (true) {
        // Tested before the division, so a FadeTime of 0 clears at once. With 1.5, a passed time
        // of 0.75 gives t 0.5 and half the alpha.
        if (passed >= FadeTime) {
            apply(clear);
            co_return;
        }
        passed += GetRuntime().DeltaTime();
        const float t = std::clamp(static_cast<float>(passed / FadeTime), 0.0f, 1.0f);
        apply({origin.r + (clear.r - origin.r) * t, origin.g + (clear.g - origin.g) * t,
               origin.b + (clear.b - origin.b) * t, origin.a + (clear.a - origin.a) * t});
        co_await NextFrame();
    }
}

}  // namespace scrivora
