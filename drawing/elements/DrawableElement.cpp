// The on-canvas element of a stroke record: init from the record, colour, and falling strokes that
// move their object, never their points.
#include "drawing/elements/DrawableElement.h"

#include <cmath>

#include "core/ColorExt.h"
#include "core/EasingFunction.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/ConfigureSize.h"
#include "drawing/elements/DrawCanvas.h"
#include "drawing/elements/DrawableSurface.h"
#include "drawing/elements/ElementCompanions.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Sets up an element from a fresh stroke or from a record, keeps its colour, owner, size and name
// in step, and turns it back into a record. Both Init forms settle the id and phone flag first,
// then share InitDrawable, which ends in the subclass's AfterInit. Points stay in the subclass and
// are read through GetRawPoints; a fallen stroke's place comes from its object's transform.
// ToLineInformation joins the two and can map the result into the canvas surface.
std::string_view DrawElementTypeName(DrawElementT type) {
    switch (type) {
        case DrawElementT::Line: return "Line";
        case DrawElementT::Disc: return "Disc";
        case DrawElementT::Shape: return "Shape";
        case DrawElementT::Fill: return "Fill";
        case DrawElementT::PixelArt: return "PixelArt";
    }
    return "Unknown";
}

float DrawableElement::HullSizeThreshold() const {
    // A brush size of 10 gives 0.03 + 0.07 * 10 / 35 = 0.05.
    return EasingFunction::Linear(0.03f, 0.1f, static_cast<float>(BrushSize) / 35.0f);
}

void DrawableElement::Init(std::uint8_t brushSize, Color color, int sortingOrder, int sortingLayer,
                           std::optional<std::string> owner, DrawCanvas* drawModule) {
    // An id that is already set is kept. Without a context the error is logged and set-up goes on
    // with the id still negative.
    if (Ident < 0) {
        if (context_ != nullptr) Ident = context_->StrokeIds().Next();
        else
            LogHelper::Error("A drawn element has no drawing context and gets no stroke id");
    }
    IsMobileLine = GlobalVars::IsMobile();
    InitDrawable(brushSize, color, sortingOrder, sortingLayer, std::move(owner), drawModule);
}

void DrawableElement::Init(const LineInformation& record, int sortingOrder, int sortingLayer, DrawCanvas* drawModule) {
    // These fields must be set before InitDrawable, because the object's name built there contains
    // the id.
    Ident = record.Ident;
    Layer = record.Layer;  // sign-extended: an unset layer stays -1
    IsMobileLine = record.IsMobileLine;
    Color color = ColorExt::FromHex(record.Color);
    // Strokes from records are drawn fully opaque, whatever alpha the conversion returned.
    color.a = 1;
    InitDrawable(record.BrushSize, color, sortingOrder, sortingLayer, record.Owner, drawModule);
}

void DrawableElement::InitDrawable(std::uint8_t brushSize, Color color, int sortingOrder, int sortingLayer,
                                   std::optional<std::string> owner, DrawCanvas* drawModule) {
    // Stored first, since ToLineInformation later normalises against this canvas rather than the
    // current one.
    canvas_ = drawModule;
    const bool invisible = drawModule != nullptr && drawModule->SpecialMode() == GameSpecialMode::Invisible;
    BrushSize = brushSize;
    if (ConfigureSize* size = MyConfigureSize.Get()) size->Configure(*this, brushSize);
    // The companions run before colour, owner and sorting order are assigned, so their Init must
    // not read those from the element.
    for (const auto* companion : {&MyLineErase, &MyFillableLine, &MyDropperableLine})
        if (ElementCompanion* c = companion->Get()) c->Init(drawModule, *this, invisible);
    if (ElementGravity* gravity = MyGravity.Get()) {
        // The gravity component learns its element before it is switched; a stroke begins at rest
        // until gravity is enabled separately.
        gravity->SetAssociatedElement(*this);
        gravity->SetGravityEnabled(false);
    }
    SetColor(color);
    Owner = std::move(owner);
    if (platform::Renderer2D* renderer = GetGenericRenderer()) {
        renderer->sortingOrder = sortingOrder;
        renderer->sortingLayerID = sortingLayer;
    }
    // The name shows the owner and the renderer's sorting order, so both have to be assigned by
    // now.
    SetName();
    AfterInit(drawModule);
}

void DrawableElement::SetColor(Color color) {
    RGBColor = color;
    if (platform::Renderer2D* renderer = GetGenericRenderer()) renderer->color = color;
}

void DrawableElement::SetName() {
    const platform::Renderer2D* renderer = GetGenericRenderer();
    // A line with id 7, order 12 and owner "abc" becomes "Line [7, 12] - (OwnerID: abc)". A
    // missing renderer prints order 0 and a missing owner prints nothing.
    Object().SetName(std::string(DrawElementTypeName(MyDrawType)) + " [" + std::to_string(Ident) + ", " +
                     std::to_string(renderer ? renderer->sortingOrder : 0) + "] - (OwnerID: " + Owner.value_or("") +
                     ")");
}

void DrawableElement::MarkAsDeleted(bool isDeleted) {
    // An object already on its way out is left alone, and its flag keeps the old value.
    if (IsBeingDestroyed()) return;
    Object().SetActive(!isDeleted);
    IsMarkedAsDeleted = isDeleted;
}

void DrawableElement::ChangeOwner(std::optional<std::string> newOwner) {
    if (newOwner == Owner) return;
    Owner = std::move(newOwner);
    // The owner is part of the object's name, so the name is rebuilt.
    SetName();
}

void DrawableElement::SetBrushSize(std::uint8_t newSize) {
    BrushSize = newSize;
    if (ConfigureSize* size = MyConfigureSize.Get()) size->Configure(*this, newSize);
}

int DrawableElement::SetGravityEnabled(bool enabled) {
    ElementGravity* gravity = MyGravity.Get();
    return gravity ? gravity->SetGravityEnabled(enabled) : 0;
}

void DrawableElement::InitGravityEnabled(bool enabled, bool newlyCreatedByOwner) {
    if (ElementGravity* gravity = MyGravity.Get()) gravity->InitGravityEnabled(enabled, newlyCreatedByOwner);
}

std::optional<LineInformation> DrawableElement::ToLineInformation(bool shift, bool normalize) const {
    std::vector<platform::Vector2> points = GetRawPoints();
    if (points.empty()) return std::nullopt;
    // A disc's raw point is already its object's world position; shifting it would add the
    // position twice.
    if (shift && MyDrawType != DrawElementT::Disc) {
        // Falling strokes move and turn their object, never their points.
        const platform::Affine3 world = platform::ObjectToWorld(Object());
        // The turn is read from the transformed x axis and brought into 0..360, so -90 becomes
        // 270.
        float degrees = std::fmod(std::atan2(world.m[1][0], world.m[0][0]) * 57.29578f, 360.0f);
        if (degrees < 0) degrees += 360.0f;
        const float r = degrees * 0.017453292f;
        const float c = std::cos(r), s = std::sin(r);
        // Rotation comes first, then translation: with the object turned 90 degrees at (5, 2), the
        // point (1, 0) lands on (5, 3). Scale is not applied.
        for (platform::Vector2& p : points) p = {p.x * c - p.y * s + world.t.x, p.x * s + p.y * c + world.t.y};
    }
    // The element's own canvas; the current one only for elements shown outside a canvas.
    DrawCanvas* canvas = canvas_ ? canvas_ : (context_ ? context_->DrawModuleInstance() : nullptr);
    const DrawableSurface* surface = canvas ? canvas->Surface() : nullptr;
    if (normalize && surface != nullptr && surface->IsInitialised) {
        const float w = surface->MaxX - surface->MinX, h = surface->MaxY - surface->MinY;
        // On a surface from (-4, -2) to (4, 2), w is 8 and h is 4: the point (0, 1) becomes (0.5,
        // 0.75), with aspect ratio 2 and width scale 0.125.
        for (platform::Vector2& p : points) p = {(p.x - surface->MinX) / w, (p.y - surface->MinY) / h};
        return LineInformation::CreateInfo(*this, points, true, w / h, 1.0f / w);
    }
    // Also reached when normalising was asked for but no initialised surface exists; the record's
    // flag then tells readers that the points are still unscaled.
    return LineInformation::CreateInfo(*this, points, false, DEFAULT_ASPECT_RATIO, 1.0f);
}

}  // namespace scrivora
