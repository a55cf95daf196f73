#pragma once
// The shape tool on the filled-shape template: the first press starts a polygon, each
// further press fixes a corner, the last corner follows the pointer (refused where the
// outline would cross itself or come within MinPointDistance of a fixed corner), and a
// second press within 250 ms of wall-clock time or Enter closes it. Small discs mark the
// corners while it is open. Two corners or fewer are discarded without a send.
// Main thread only.
#include <optional>
#include <vector>

#include "drawing/elements/ElementCompanions.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class DrawModule;
class DrawableShape;

class ShapeCreator final : public ElementCompanion {
public:
    static constexpr double DOUBLE_PRESS_SECONDS = 0.25;
    float MinPointDistance = 0.1f;

    void Init(DrawCanvas* canvas, DrawableElement& element, bool invisible) override;
    void SetDrawModule(DrawModule* canvas) { drawModule_ = canvas; }
    void SetFirstPoint(DrawModule& canvas, DrawableShape& shape, platform::Vector2 point);
    void AddPoint(platform::Vector2 point);
    void FinishShape();
    bool Finished() const { return finished_; }
    std::size_t MarkerCount() const;

protected:
    void OnCreated() override { SetEnabled(false); }
    void OnUpdate() override;

private:
    std::vector<platform::Vector2> Corners() const;
    void SetCorners(std::vector<platform::Vector2> corners);

    DrawModule* drawModule_ = nullptr;
    platform::Handle<DrawableShape> drawElement_;
    std::vector<platform::Handle<platform::SceneObject>> markers_;
    std::optional<double> lastClick_;
    bool finished_ = false;
};

}  // namespace scrivora
