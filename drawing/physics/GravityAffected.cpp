// Makes a stroke fall as a rigid body in the gravity mode and reports where it came to rest;
// strokes outside matches carry no physics.
#include "drawing/physics/GravityAffected.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawCanvas.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/physics/CollisionBand.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Divides by the number of points, so callers must rule out an empty list first.
Vector2 Mean(const std::vector<Vector2>& pts) {
    Vector2 sum{0, 0};
    for (Vector2 p : pts) sum = sum + p;
    return sum * (1.0f / static_cast<float>(pts.size()));
}

}  // namespace

void GravityAffected::OnCreated() {
    if (!context_->Match().IsInMatchScene()) {
        RemovePhysics();
        return;
    }
    // The body starts static and without shapes; InitGravityEnabled supplies the shapes once the
    // stroke's points are known.
    auto* body = Object().AddComponent<RigidBody2D>(context_->Physics(), BodyType2D::Static);
    body->OnContactBegin = [this](float speed) { OnImpact(speed); };
    RigidBody2d = body;
}

// Strokes outside matches carry no physics: the solid collider and this component go.
void GravityAffected::RemovePhysics() {
    // Set before anything is destroyed, so that later calls to SetGravityEnabled or
    // InitGravityEnabled return early and do not touch a stroke whose physics is gone.
    removed_ = true;
    if (RigidBody2D* body = RigidBody2d.Get()) platform::Component::Destroy(body);
    RigidBody2d.Reset();
    // OnCreated can get here before SetAssociatedElement was called, so the element is then looked
    // up on the object itself.
    DrawableElement* element = AssocDrawable ? AssocDrawable : Object().GetComponent<DrawableElement>();
    HoverCollider* solid = nullptr;
    if (auto* line = dynamic_cast<DrawableLine*>(element)) solid = line->MyGravityCollider.Get();
    else if (auto* disc = dynamic_cast<DrawableDisc*>(element))
        solid = disc->MyGravityCollider.Get();
    else if (auto* shape = dynamic_cast<DrawableShape*>(element))
        solid = shape->GravityCollider.Get();
    if (solid != nullptr) platform::Component::Destroy(solid);
    platform::Component::Destroy(this);
}

// Both must hold: the stroke was finished by its owner here, and the match is networked. Received
// strokes leave the flag false and so never send a position back.
bool GravityAffected::SendUpdateAtEnd() const {
    return SendUpdateLocalCondition && context_->Match().IsInP2PGameScene();
}

// Switches the body's type, its solid shapes and the element's own gravity collider together, so
// the three stay in step. The impact count is returned as it stands and is not reset.
int GravityAffected::SetGravityEnabled(bool enabled) {
    if (removed_) return HitCount;
    if (RigidBody2D* body = RigidBody2d.Get()) {
        body->SetBodyType(enabled ? BodyType2D::Dynamic : BodyType2D::Static);
        body->SetShapesEnabled(enabled);
    }
    if (AssocDrawable != nullptr) AssocDrawable->SetGravityColliderActive(enabled);
    return HitCount;
}

// Gives the body its shape by kind of element: a line gets one quad per segment, a shape gets
// triangles, a disc gets a circle. Only a stroke newly made by its owner goes on to fall and
// freeze; an inactive call strips the physics instead.
void GravityAffected::InitGravityEnabled(bool active, bool newlyCreatedByOwner) {
    if (removed_) return;
    if (!active) {
        RemovePhysics();
        return;
    }
    SetGravityEnabled(true);
    RigidBody2D* body = RigidBody2d.Get();
    DrawableElement* element = AssocDrawable;
    if (body == nullptr || element == nullptr) return;
    if (auto* line = dynamic_cast<DrawableLine*>(element)) {
        const std::vector<Vector2> pts = line->GetColliderPoints();
        if (pts.empty()) return;
        // The plain average of the points, not weighted by segment length: where points lie
        // densely, the centre of mass is pulled towards them.
        body->SetCenterOfMass(Mean(pts));
        // The element's collider takes the whole outline, while the body needs the convex pieces
        // of the same band.
        line->SetGravityColliderPoints(CollisionBand(pts, Width));
        body->SetPolygons(CollisionBandPieces(pts, Width));
    } else if (auto* shape = dynamic_cast<DrawableShape*>(element)) {
        if (shape->MyDrawType == DrawElementT::Fill) {
            SetGravityEnabled(false);  // fills never fall
            return;
        }
        const std::vector<Vector2> pts = shape->GetRawPoints();
        if (pts.empty()) return;
        body->SetCenterOfMass(Mean(pts));
        body->SetPolygons(Triangulate(pts));
    } else if (auto* disc = dynamic_cast<DrawableDisc*>(element)) {
        const HoverCollider* hover = disc->HoverTrigger();
        // Centred on the object's origin; without a hover collider the radius falls back to 0.05.
        body->SetCircle({0, 0}, hover ? hover->radius : 0.05f);
    }
    // The shapes are already in place, so a received stroke is still something other strokes can
    // land on. It skips the freeze, the flash and the sending.
    if (!newlyCreatedByOwner) {
        body->SetBodyType(BodyType2D::Static);
        return;
    }
    SendUpdateLocalCondition = true;
    // Taken now: 2.5 s later the turn may have moved on to the next drawing.
    drawingId_ = context_->Match().TryGenDrawingId();
    StartStep(Freeze());
}

void GravityAffected::OnImpact(float relativeSpeed) {
    // Written as a negated comparison so that NaN is refused too. A speed of exactly MinHitVelo,
    // 2.0 by default, does not count.
    if (!(relativeSpeed > MinHitVelo)) return;
    ++HitCount;
    std::uniform_real_distribution<float> pitch(PitchRange.x, PitchRange.y);
    context_->Match().PlayImpactSound(HitVolume, pitch(random_));
}

platform::TimedStep GravityAffected::Freeze() {
    using namespace platform;
    co_await WaitSeconds(TIME_UNTIL_FREEZE);
    // The handle is resolved again after the wait, because the body may have been destroyed in the
    // meantime.
    if (RigidBody2D* body = RigidBody2d.Get()) body->SetBodyType(BodyType2D::Static);
    frozen_ = true;
    co_await EndOfFrame();
    DrawableElement* element = AssocDrawable;
    if (element == nullptr) co_return;
    if (SendUpdateAtEnd()) {
        // Without a drawing id nothing is sent, but the stroke still flashes locally.
        if (!drawingId_) {
            LogHelper::Error("Couldn't generate drawing id! We're likely disconnected!");
        } else if (DrawCanvas* canvas = element->Canvas()) {
            if (auto record = element->ToLineInformation(true, true))
                canvas->OnSendUpdatePosition(element->Ident, *drawingId_, *record);
        }
    }
    Renderer2D* renderer = element->GetGenericRenderer();
    if (renderer == nullptr) co_return;
    // The flash spans several frames and the renderer can vanish between them, so it is held by
    // handle and resolved anew in each pass.
    Handle<Renderer2D> target = renderer;
    const Color c = renderer->color;
    const Color start{c.r, c.g, c.b, 0.5f}, end{c.r, c.g, c.b, 1.0f};
    double passed = 0;
    while (true) {
        Renderer2D* r = target.Get();
        if (r == nullptr) co_return;
        // Ends on the exact final colour, even if the last frame overshot the flash time.
        if (passed >= FLASH_SECONDS) {
            r->color = end;
            co_return;
        }
        // Alpha rises in a straight line from 0.5 to 1: after 0.15 s of 0.3 s, t is 0.5 and alpha
        // 0.75.
        const float t = std::clamp(static_cast<float>(passed / FLASH_SECONDS), 0.0f, 1.0f);
        r->color = {start.r, start.g, start.b, start.a + (end.a - start.a) * t};
        passed += GetRuntime().DeltaTime();
        co_await NextFrame();
    }
}

}  // namespace scrivora
