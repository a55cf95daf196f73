#pragma once
// The cut eraser: a straight line pressed and dragged across the canvas marks every own
// stroke it touches (highlighted), and the release erases them, each with its own undo
// entry and delete message. Strokes are taken once when the tool is chosen (where they
// now lie in the gravity mode); a stroke already erased in this activation is skipped.
// For 12 frames after activation input is ignored, so the press that chose the tool
// starts no cut. Main thread only.
#include <set>
#include <utility>
#include <vector>

#include "platform/render/VectorShapes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class DrawModule;
class DrawableElement;

class LineMultiEraser final : public platform::Component {
public:
    static constexpr int WAIT_FRAMES = 12;

    platform::Handle<platform::PolylineShape> lineRenderer;  // the cut line; may be absent
    float Z = 0;

    void SetDrawModule(DrawModule* canvas) { hostModule_ = canvas; }
    DrawModule* HostModule() const { return hostModule_; }
    void Activate();
    void Deactivate();
    void BlockInput(bool isBlocked) { blocked_ = isBlocked; }
    bool Waiting() const { return waiting_; }
    std::size_t MarkedCount() const { return currentlyMarked_.size(); }

    static bool CounterClockWise(platform::Vector2 a, platform::Vector2 b, platform::Vector2 c);
    static bool FastIntersect(platform::Vector2 a1, platform::Vector2 a2, platform::Vector2 b1, platform::Vector2 b2);
    static bool CheckDiscIntersectLine(platform::Vector2 p1, platform::Vector2 p2, platform::Vector2 centre, float r);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    struct Candidate {
        platform::Handle<DrawableElement> element;
        std::vector<platform::Vector2> points;
    };
    void RecomputeMarks();
    void Release();
    void ShowLine(bool visible);
    void Unmark();

    DrawModule* hostModule_ = nullptr;
    platform::Vector2 startPoint_{0, 0}, endPoint_{0, 0};
    bool startSet_ = false, endSet_ = false, waiting_ = false, blocked_ = false;
    std::vector<Candidate> currentLines_;
    std::vector<platform::Handle<DrawableElement>> currentlyMarked_;
};

}  // namespace scrivora
