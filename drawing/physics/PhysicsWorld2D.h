#pragma once
// One client's 2D physics (Box2D underneath): rigid bodies on scene objects, stepped on
// the runtime's fixed step. Bodies step the world from their fixed-update hook, so the
// world advances once per fixed period while any body is live, and moves the objects
// of the dynamic bodies afterwards. Contacts that begin during a step are handed to the
// two bodies after it, with the relative speed of the bodies. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/UiMath.h"

class b2World;
class b2Body;

namespace scrivora {

class RigidBody2D;

class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(platform::Vector2 gravity = {0, -9.81f});
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // Steps once for every fixed period up to `fixedTime` not yet stepped.
    void StepTo(double fixedTime, double fixedDelta);
    void Step(float seconds);
    std::size_t BodyCount() const;

private:
    friend class RigidBody2D;
    struct Contacts;
    b2World& World() { return *world_; }

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Contacts> contacts_;
    double steppedUntil_ = -1;
    std::vector<platform::Handle<RigidBody2D>> bodies_;
};

enum class BodyType2D { Static, Dynamic };

// A rigid body on its scene object. Shapes are given in the object's local units:
// convex polygons of 3 to 8 corners and circles; degenerate pieces are skipped. The
// body starts at the object's world position and turn; a dynamic body moves the object.
class RigidBody2D final : public platform::Component {
public:
    explicit RigidBody2D(PhysicsWorld2D& world, BodyType2D type = BodyType2D::Static) : world_(&world), type_(type) {}

    BodyType2D BodyType() const { return type_; }
    void SetBodyType(BodyType2D type);
    // Local centre of mass (kept across shape changes).
    void SetCenterOfMass(platform::Vector2 local);
    platform::Vector2 CenterOfMass() const { return centreOfMass_; }
    void SetPolygons(const std::vector<std::vector<platform::Vector2>>& convexPieces);
    void SetCircle(platform::Vector2 centre, float radius);
    void ClearShapes();
    // Switches the solid shapes off and on (a disabled collider).
    void SetShapesEnabled(bool enabled);
    std::size_t ShapeCount() const { return shapeCount_; }
    platform::Vector2 LinearVelocity() const;
    void SetLinearVelocity(platform::Vector2 velocity);
    // How strongly the world's gravity pulls this body (1: fully, 0: not at all).
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // A contact with another body began; the argument is the relative speed. Optional: a
    // notification; only a falling stroke (GravityAffected) plays its impact on it.
    OptionalHook<void(float)> OnContactBegin;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFixedUpdate() override;

private:
    friend class PhysicsWorld2D;
    struct Piece {
        std::vector<platform::Vector2> points;  // empty: a circle
        platform::Vector2 centre{0, 0};
        float radius = 0;
    };
    void RebuildFixtures();
    void ApplyMass();
    void SyncFromObject();
    void SyncToObject();

    PhysicsWorld2D* world_;
    BodyType2D type_;
    b2Body* body_ = nullptr;
    std::vector<Piece> pieces_;
    std::size_t shapeCount_ = 0;
    bool shapesEnabled_ = true;
    bool hasCentreOfMass_ = false;
    float gravityScale_ = 1.0f;
    platform::Vector2 centreOfMass_{0, 0};
};

}  // namespace scrivora
