// Creates a batch of objects from one template at the start of the next frame, under the parent, in
// order.
#include "platform/runtime/InstantiateBatch.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

std::shared_ptr<InstantiateBatch> InstantiateAsync(Runtime& runtime, ObjectTemplate objectTemplate, std::size_t count,
                                                   SceneObject* parent) {
    auto batch = std::make_shared<InstantiateBatch>();
    Handle<SceneObject> host(parent);
    const bool hasParent = parent != nullptr;
    runtime.Queue().Post([batch, host, hasParent, objectTemplate = std::move(objectTemplate), count] {
        SceneObject* target = host.Get();
        if (target != nullptr || !hasParent) {
            batch->result_.reserve(count);
            for (std::size_t i = 0; i < count; ++i)
                if (SceneObject* created = SceneObject::Instantiate(objectTemplate, target))
                    batch->result_.emplace_back(created);
        }
        batch->done_ = true;
    });
    return batch;
}

}  // namespace scrivora::platform
