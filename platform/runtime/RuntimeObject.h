#pragma once
// Base of scene objects and components: a stable instance id and the life token that
// weak handles watch. The token dies when the object is destroyed, so every Handle to it
// reports "destroyed" from then on instead of dangling.
#include <cstdint>
#include <memory>

namespace scrivora::platform {

class RuntimeObject {
public:
    RuntimeObject(const RuntimeObject&) = delete;
    RuntimeObject& operator=(const RuntimeObject&) = delete;

    std::uint64_t InstanceId() const { return instanceId_; }
    // True once destruction has begun (hooks may still be running).
    bool IsBeingDestroyed() const { return beingDestroyed_; }

    const std::shared_ptr<const void>& LifeToken() const { return life_; }

protected:
    RuntimeObject();
    ~RuntimeObject() = default;

    void MarkBeingDestroyed() { beingDestroyed_ = true; }
    void EndLife() { life_.reset(); }

private:
    std::uint64_t instanceId_;
    std::shared_ptr<const void> life_;
    bool beingDestroyed_ = false;
};

}  // namespace scrivora::platform
