#pragma once
// The fill tool on existing shapes and fills: hovering an own one (desktop) previews the
// canvas's colour at half alpha, a press recolours it with one undo entry and one colour
// update through the canvas's send hook. FillableRegistry is one client's set of these
// components (the fill tool asks it what lies under the pointer); UI controls lying over
// the canvas pause the preview through the event-less OnPointerExit/OnPointerEnter.
// Main thread only.
#include <functional>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/tools/AbstractLineSelect.h"
#include "platform/render/VectorShapes.h"

namespace scrivora {

class SelectiveFillableLine;

class FillableRegistry {
public:
    FillableRegistry() = default;
    FillableRegistry(const FillableRegistry&) = delete;
    FillableRegistry& operator=(const FillableRegistry&) = delete;
    ~FillableRegistry();

    // The pointer in world units. Optional: unset reads it through the main camera of the
    // client's context, the game's own; tests feed their points.
    OptionalHook<bool(platform::Vector2&)> PointerWorld;

    void Register(SelectiveFillableLine& line);
    void Unregister(SelectiveFillableLine& line);
    void Clear();
    std::size_t Count() const { return lines_.size(); }

    // The registered shape under the pointer, the topmost by sorting order.
    bool AnyShapeUnderPointer(SelectiveFillableLine*& shape);
    // Desktop: refreshes the preview of the shape under the pointer with the new colour.
    void TryReenterShape();
    // Asked on a press of the fill tool: true claims the press (no new fill).
    bool AnyActive();
    // A UI control over the canvas took the pointer: every preview pauses.
    void PointerEnteredControl();
    // The pointer left that control: the shape under it previews again.
    void PointerLeftControl();
    bool OnSwitchOnIgnoreUI = false;

private:
    bool Pointer(platform::Vector2& world, DrawingContext*& context);
    std::vector<SelectiveFillableLine*> lines_;
};

class SelectiveFillableLine final : public AbstractLineSelect {
public:
    ~SelectiveFillableLine() override;
    void Init(DrawCanvas* canvas, DrawableElement& element, bool invisibleMode) override;
    void SetLineSelectActive(bool active) override;
    // Registers without being enabled.
    void InitialiseDisabled();
    void FillThisWithDMColor();
    void AssignOriginalColor();
    // The pointer events without an event (UI controls over the canvas send them).
    void OnPointerEnter() { PointerEntered(); }
    void OnPointerExit() { PointerExited(); }

    bool Overlaps(platform::Vector2 world) const;
    int SortingOrder() const;
    bool IsOwnedBy(const std::optional<std::string>& owner) const;
    bool AssignedColor() const { return assignedColor_; }
    platform::Color OriginalColor() const { return originalColor_; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;
    void PointerEntered() override;
    void PointerExited() override;
    void OnUpdate() override;

private:
    friend class FillableRegistry;
    void Register();
    platform::Handle<platform::PolylineShape> myOutlineRenderer_;
    FillableRegistry* registry_ = nullptr;
    platform::Color originalColor_;
    bool assignedColor_ = false;
};

}  // namespace scrivora
