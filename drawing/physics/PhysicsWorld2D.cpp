// One client's Box2D world stepped on the fixed step; contacts are collected in the step and handed
// out after it.
#include "drawing/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Transform2D.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using platform::Vector2;

constexpr float kDegrees = 57.29578f;
// Box2D welds corners closer than half its linear slop; such pieces are skipped.
constexpr float kMinEdge = 0.005f;

float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Filters corner lists before they reach Box2D: 3 to b2_maxPolygonVertices corners, no edge
// shorter than kMinEdge (the closing edge included), and an area above kMinEdge squared. The
// absolute area is tested, so either winding passes.
bool UsablePolygon(const std::vector<Vector2>& pts) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vector2 d = pts[(i + 1) % pts.size()] - pts[i];
        if (d.x * d.x + d.y * d.y < kMinEdge * kMinEdge) return false;
    }
    float area = 0;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) area += Cross(pts[0], pts[i], pts[i + 1]);
    return std::fabs(area) * 0.5f > kMinEdge * kMinEdge;
}

}  // namespace

// Contacts begin inside the step, where the world is locked: collect them and hand them
// out afterwards.
struct PhysicsWorld2D::Contacts final : b2ContactListener {
    struct Begun {
        // Handles rather than raw pointers, because a callback for one contact may destroy a body
        // named in a later one.
        platform::Handle<RigidBody2D> a, b;
        float speed;
    };
    std::vector<Begun> begun;

    void BeginContact(b2Contact* contact) override {
        b2Body* a = contact->GetFixtureA()->GetBody();
        b2Body* b = contact->GetFixtureB()->GetBody();
        // The difference of the bodies' linear velocities, with spin left out: a stroke falling at
        // (0,-3) onto a resting body reports 3.
        const b2Vec2 rel = b->GetLinearVelocity() - a->GetLinearVelocity();
        // OnCreated stored the component's address in the user data of its body.
        auto* ra = reinterpret_cast<RigidBody2D*>(a->GetUserData().pointer);
        auto* rb = reinterpret_cast<RigidBody2D*>(b->GetUserData().pointer);
        begun.push_back({ra, rb, rel.Length()});
    }
};

PhysicsWorld2D::PhysicsWorld2D(Vector2 gravity)
    : world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))), contacts_(std::make_unique<Contacts>()) {
    world_->SetContactListener(contacts_.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Bodies can outlive the world. b2World frees its own b2Body objects, so the pointers are
    // cleared here and OnDestroyed will not destroy them a second time.
    for (const auto& h : bodies_)
        if (RigidBody2D* body = h.Get()) body->body_ = nullptr;
    // Members go in reverse order of declaration, so contacts_ dies before world_; the world must
    // not keep a pointer to it.
    world_->SetContactListener(nullptr);
}

std::size_t PhysicsWorld2D::BodyCount() const { return static_cast<std::size_t>(world_->GetBodyCount()); }

// Every live body calls this in the same fixed period; the first call does the step and the rest
// find nothing left to do.
void PhysicsWorld2D::StepTo(double fixedTime, double fixedDelta) {
    // A negative value means never stepped. The first call then runs a single step instead of
    // catching up on all the time before it.
    if (steppedUntil_ < 0) steppedUntil_ = fixedTime - fixedDelta;
    // Half a period of tolerance absorbs rounding in the running sum. With a period of 0.02 and a
    // time of 1.00, 0.98 leads to a step (0.99 < 1.00), and 1.00 does not (1.01).
    while (steppedUntil_ + fixedDelta * 0.5 < fixedTime) {
        Step(static_cast<float>(fixedDelta));
        steppedUntil_ += fixedDelta;
    }
}

// Static bodies follow their objects before the step, and dynamic bodies move their objects after
// it. Contact callbacks come last, when the objects are already in their new places and the world
// is unlocked.
void PhysicsWorld2D::Step(float seconds) {
    // Dead handles go first, which is why the next loop can use each body without a null check.
    std::erase_if(bodies_, [](const auto& h) { return !h; });
    for (const auto& h : bodies_)
        if (RigidBody2D* body = h.Get(); body->type_ == BodyType2D::Static) body->SyncFromObject();
    world_->Step(seconds, 8, 3);
    for (const auto& h : bodies_)
        if (RigidBody2D* body = h.Get(); body != nullptr && body->type_ == BodyType2D::Dynamic) body->SyncToObject();
    std::vector<Contacts::Begun> begun;
    // Empties the collector for the next step and leaves the callbacks a list that nothing else
    // changes.
    begun.swap(contacts_->begun);
    for (const Contacts::Begun& c : begun) {
        if (RigidBody2D* a = c.a.Get(); a && a->OnContactBegin) a->OnContactBegin(c.speed);
        if (RigidBody2D* b = c.b.Get(); b && b->OnContactBegin) b->OnContactBegin(c.speed);
    }
}

void RigidBody2D::OnCreated() {
    b2BodyDef def;
    def.type = type_ == BodyType2D::Dynamic ? b2_dynamicBody : b2_staticBody;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    def.gravityScale = gravityScale_;
    body_ = world_->World().CreateBody(&def);
    world_->bodies_.emplace_back(this);
    // Position first, then any shapes that were set before the body existed: those calls only
    // filled pieces_.
    SyncFromObject();
    RebuildFixtures();
}

void RigidBody2D::OnEnabled() {
    if (body_) body_->SetEnabled(true);
}

void RigidBody2D::OnDisabled() {
    if (body_) body_->SetEnabled(false);
}

void RigidBody2D::OnDestroyed() {
    if (body_) world_->World().DestroyBody(body_);
    body_ = nullptr;
}

void RigidBody2D::OnFixedUpdate() { world_->StepTo(GetRuntime().FixedTime(), GetRuntime().FixedDeltaTime()); }

// Before creation only the type is remembered, and OnCreated applies it.
void RigidBody2D::SetBodyType(BodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (body_ == nullptr) return;
    // The object may have moved since the last step, so the fall starts from where it is now.
    if (type == BodyType2D::Dynamic) SyncFromObject();
    body_->SetType(type == BodyType2D::Dynamic ? b2_dynamicBody : b2_staticBody);
    // Box2D recomputes the mass from the fixtures when the type changes, which discards the chosen
    // centre of mass.
    if (type == BodyType2D::Dynamic) ApplyMass();
}

void RigidBody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void RigidBody2D::SetCenterOfMass(Vector2 local) {
    centreOfMass_ = local;
    hasCentreOfMass_ = true;
    ApplyMass();
}

void RigidBody2D::SetPolygons(const std::vector<std::vector<Vector2>>& convexPieces) {
    pieces_.clear();
    for (const auto& piece : convexPieces)
        if (UsablePolygon(piece)) pieces_.push_back({piece, {0, 0}, 0});
    RebuildFixtures();
}

void RigidBody2D::SetCircle(Vector2 centre, float radius) {
    pieces_.clear();
    if (radius > kMinEdge) pieces_.push_back({{}, centre, radius});
    RebuildFixtures();
}

void RigidBody2D::ClearShapes() {
    pieces_.clear();
    RebuildFixtures();
}

// The pieces are kept while switched off, so switching on again rebuilds the same shapes.
void RigidBody2D::SetShapesEnabled(bool enabled) {
    if (enabled == shapesEnabled_) return;
    shapesEnabled_ = enabled;
    RebuildFixtures();
}

Vector2 RigidBody2D::LinearVelocity() const {
    if (body_ == nullptr) return {0, 0};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody2D::SetLinearVelocity(Vector2 velocity) {
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

// Box2D fixtures cannot be switched off one by one here, so each change of shape removes them all
// and creates them anew from pieces_.
void RigidBody2D::RebuildFixtures() {
    shapeCount_ = 0;
    if (body_ == nullptr) return;
    while (b2Fixture* f = body_->GetFixtureList()) body_->DestroyFixture(f);
    if (shapesEnabled_) {
        for (const Piece& piece : pieces_) {
            b2FixtureDef def;
            def.density = 1;
            def.friction = 0.4f;
            // Both shapes are declared outside the branches because def.shape must stay valid
            // until CreateFixture, which makes its own copy.
            b2PolygonShape polygon;
            b2CircleShape circle;
            if (piece.points.empty()) {
                circle.m_p.Set(piece.centre.x, piece.centre.y);
                circle.m_radius = piece.radius;
                def.shape = &circle;
            } else {
                b2Vec2 corners[b2_maxPolygonVertices];
                for (std::size_t i = 0; i < piece.points.size(); ++i)
                    corners[i].Set(piece.points[i].x, piece.points[i].y);
                polygon.Set(corners, static_cast<int32>(piece.points.size()));
                def.shape = &polygon;
            }
            body_->CreateFixture(&def);
            ++shapeCount_;
        }
    }
    // Adding or removing fixtures resets the body's mass data, so the chosen centre is applied
    // again at the end.
    ApplyMass();
}

void RigidBody2D::ApplyMass() {
    if (body_ == nullptr || type_ != BodyType2D::Dynamic) return;
    b2MassData mass;
    body_->GetMassData(&mass);
    // A dynamic body without usable shapes still gets a mass and can fall.
    if (mass.mass <= 0) mass.mass = 1, mass.I = 0.1f;
    if (hasCentreOfMass_) {
        // Keep the rotational inertia about the new centre consistent (parallel axis).
        const b2Vec2 old = mass.center;
        // Box2D gives inertia about the body's origin. With mass 2, old centre (1,0) and I 2.5,
        // 0.5 remains about the centre; a new centre (0,2) then gives 0.5 + 2 * 4 = 8.5.
        const float iAboutCentre = mass.I - mass.mass * b2Dot(old, old);
        mass.center.Set(centreOfMass_.x, centreOfMass_.y);
        mass.I = std::max(iAboutCentre, 1e-4f) + mass.mass * b2Dot(mass.center, mass.center);
    }
    body_->SetMassData(&mass);
}

void RigidBody2D::SyncFromObject() {
    if (body_ == nullptr) return;
    const platform::Affine3 world = platform::ObjectToWorld(Object());
    // The turn is read from where the object's x axis points in the world: an axis along (0,1)
    // gives a quarter turn, in radians.
    const float angle = std::atan2(world.m[1][0], world.m[0][0]);
    const b2Vec2 position{world.t.x, world.t.y};
    // Moving a body updates the broad phase: only when its object really moved.
    if (body_->GetPosition() == position && body_->GetAngle() == angle) return;
    body_->SetTransform(position, angle);
}

void RigidBody2D::SyncToObject() {
    if (body_ == nullptr) return;
    auto& t = platform::Transform2D::Of(Object());
    const b2Vec2 p = body_->GetPosition();
    // The simulation has no depth, so the object keeps its own z.
    const float z = platform::ObjectToWorld(Object()).t.z;
    t.SetWorldPosition({p.x, p.y, z});
    t.localRotationDegrees = body_->GetAngle() * kDegrees;
}

}  // namespace scrivora
