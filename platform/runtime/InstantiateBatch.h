#pragma once
// Creating many objects from one template as one asynchronous batch: the request returns at
// once, the objects are created on the main thread at the start of the next frame (before
// the frame's starts and updates), and the batch reports done. A parent destroyed before
// then gets no objects and the batch is done with none. Callers poll IsDone once a frame.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"

namespace scrivora::platform {

class Runtime;
class SceneObject;

class InstantiateBatch {
public:
    bool IsDone() const { return done_; }
    // The created objects in creation order (empty until done).
    const std::vector<Handle<SceneObject>>& Result() const { return result_; }

private:
    friend std::shared_ptr<InstantiateBatch> InstantiateAsync(Runtime&, ObjectTemplate, std::size_t, SceneObject*);
    bool done_ = false;
    std::vector<Handle<SceneObject>> result_;
};

std::shared_ptr<InstantiateBatch> InstantiateAsync(Runtime& runtime, ObjectTemplate objectTemplate, std::size_t count,
                                                   SceneObject* parent);

}  // namespace scrivora::platform
