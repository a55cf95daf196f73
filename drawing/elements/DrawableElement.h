#pragma once
// The on-canvas element of one stroke record: a line, a disc or a filled shape. It holds
// the record's owner, stroke id, brush size, colour, layer and phone flag, draws itself
// through a vector-shape renderer on its scene object, carries the hover collider the
// selection tools find it by, and turns itself back into a record (ToLineInformation).
// Erasing only hides it (MarkAsDeleted), so undo can bring it back.
//
// An element belongs to one client: the template that made it gives it that client's
// DrawingContext (stroke ids, settings, the current canvas). Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/LineInformation.h"
#include "platform/render/Renderer2D.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class ConfigureSize;
class DrawCanvas;
class DrawingContext;
class ElementCompanion;
class ElementGravity;
class FadeOutDrawElement;
class HoverCollider;

class DrawableElement : public platform::Component {
public:
    using Color = platform::Color;

    DrawElementT MyDrawType = DrawElementT::Line;
    platform::Handle<ConfigureSize> MyConfigureSize;
    platform::Handle<ElementCompanion> MyLineErase;
    platform::Handle<ElementCompanion> MyDropperableLine;
    platform::Handle<ElementCompanion> MyFillableLine;
    platform::Handle<FadeOutDrawElement> MyFadeOutDrawElement;
    platform::Handle<ElementGravity> MyGravity;  // may be absent

    std::optional<std::string> Owner;
    std::int32_t Ident = -1;  // -1: not yet assigned
    std::uint8_t BrushSize = 10;
    Color RGBColor{0, 0, 0, 0};
    bool IsMarkedAsDeleted = false;
    std::int32_t Layer = 0;
    bool IsMobileLine = false;

    // 0.03 + 0.07 * BrushSize / 35: a finished line whose box (width + height) is smaller
    // becomes a disc.
    float HullSizeThreshold() const;

    // The client this element belongs to; set by the template before Init.
    void SetContext(DrawingContext* context) { context_ = context; }
    DrawingContext* Context() const { return context_; }
    // The canvas given to Init (none for elements shown outside a canvas).
    DrawCanvas* Canvas() const { return canvas_; }

    virtual platform::Renderer2D* GetGenericRenderer() const = 0;
    virtual int GetNumberOfPoints() const = 0;
    // A stroke drawn here: a new stroke id when it has none, the phone flag of this build.
    void Init(std::uint8_t brushSize, Color color, int sortingOrder, int sortingLayer, std::optional<std::string> owner,
              DrawCanvas* drawModule);
    // A stroke from a record: id, layer, phone flag, colour, brush size and owner from it.
    // The stroke id counter is left alone.
    void Init(const LineInformation& record, int sortingOrder, int sortingLayer, DrawCanvas* drawModule);
    virtual void SetColor(Color color);
    virtual void SetColliderPoints(const std::vector<platform::Vector2>& points) = 0;
    virtual void SetGravityColliderPoints(const std::vector<platform::Vector2>& points) = 0;
    virtual void SetHoverActive(bool active) = 0;
    virtual void SetGravityColliderActive(bool active) = 0;
    virtual bool OverlapsPoint(platform::Vector2 world) const = 0;
    virtual std::vector<platform::Vector2> GetRawPoints() const = 0;

    void SetName();
    void MarkAsDeleted(bool isDeleted);
    void ChangeOwner(std::optional<std::string> newOwner);
    void SetBrushSize(std::uint8_t newSize);
    int SetGravityEnabled(bool enabled);
    void InitGravityEnabled(bool enabled, bool newlyCreatedByOwner);

    // The element as a record. `shift` puts the points where a moved (fallen) stroke now
    // lies; `normalize` maps them into the surface of the element's canvas (the current
    // canvas when it has none). None for an element without points.
    std::optional<LineInformation> ToLineInformation(bool shiftByTransformDueToGravity,
                                                     bool normalizeLinesForExport) const;

    // The collider the pointer hover tests.
    virtual HoverCollider* HoverTrigger() const = 0;

protected:
    // The set-up common to both Init forms.
    void InitDrawable(std::uint8_t brushSize, Color color, int sortingOrder, int sortingLayer,
                      std::optional<std::string> owner, DrawCanvas* drawModule);
    // Subclass steps after the common set-up.
    virtual void AfterInit(DrawCanvas* drawModule) { (void)drawModule; }

private:
    DrawingContext* context_ = nullptr;
    DrawCanvas* canvas_ = nullptr;
};

std::string_view DrawElementTypeName(DrawElementT type);

}  // namespace scrivora
