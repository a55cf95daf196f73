#pragma once
// Makes a stroke fall in the gravity mode: the stroke becomes a dynamic rigid body with
// a band around its points, falls onto the ground, and 2.5 s after it was finished it
// freezes where it lies, flashes, and (in a networked match) sends its new position
// through its canvas. Received strokes stay static; fills never fall. Outside match
// scenes the component removes its collider and itself when created. Impacts above
// MinHitVelo are counted and sounded. Main thread only.
#include <cstdint>
#include <optional>
#include <random>

#include "drawing/elements/ElementCompanions.h"
#include "drawing/physics/PhysicsWorld2D.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class DrawableElement;
class DrawingContext;

class GravityAffected final : public ElementGravity {
public:
    static constexpr float TIME_UNTIL_FREEZE = 2.5f;
    static constexpr float FLASH_SECONDS = 0.3f;

    explicit GravityAffected(DrawingContext& context) : context_(&context) {}

    platform::Handle<RigidBody2D> RigidBody2d;  // none outside match scenes
    float Width = 0.05f;                        // half-width of a line's band
    float HitVolume = 0.5f;
    platform::Vector2 PitchRange{0.9f, 1.1f};
    float MinHitVelo = 2.0f;
    DrawableElement* AssocDrawable = nullptr;
    bool SendUpdateLocalCondition = false;
    int HitCount = 0;

    bool SendUpdateAtEnd() const;
    // The drawing id taken when the own stroke was finished (none: no id was given).
    std::optional<std::int32_t> DrawingIdAtFinish() const { return drawingId_; }
    bool Frozen() const { return frozen_; }

    void SetAssociatedElement(DrawableElement& element) override { AssocDrawable = &element; }
    int SetGravityEnabled(bool enabled) override;
    void InitGravityEnabled(bool enabled, bool newlyCreatedByOwner) override;
    // A contact began at this relative speed.
    void OnImpact(float relativeSpeed);

protected:
    void OnCreated() override;

private:
    void RemovePhysics();
    platform::TimedStep Freeze();

    DrawingContext* context_;
    std::optional<std::int32_t> drawingId_;
    bool frozen_ = false;
    bool removed_ = false;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace scrivora
