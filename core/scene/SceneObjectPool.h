#pragma once
// A pool that recycles copies of a template object: screens lease copies instead of
// creating and destroying them. Idle copies are inactive and hidden in the hierarchy
// view; a leased copy is active. When no idle copy is left, the pool grows by as many
// copies as are leased (at least one), so it doubles. Main thread only.
#include <cstddef>
#include <deque>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class SceneObjectPool {
public:
    // Copies are made under `parent`. `orderDirection` below 0 puts new copies first among
    // their siblings, above 0 last, 0 leaves them where they were created.
    SceneObjectPool(platform::ObjectTemplate pooledTemplate, platform::SceneObject* parent, int orderDirection = 1,
                    int num = 8);

    void AddNewPoolElements(int num);
    platform::SceneObject* CreatePoolElement();
    template <typename T>
    T* CreatePoolElement() {
        auto* o = CreatePoolElement();
        return o ? o->GetComponent<T>() : nullptr;
    }

    // The oldest idle copy, activated (the pool grows first when none is idle).
    platform::SceneObject* Get();
    template <typename T>
    T* Get() {
        auto* o = Get();
        return o ? o->GetComponent<T>() : nullptr;
    }
    template <typename T>
    std::vector<T*> GetLeased() const {
        std::vector<T*> out;
        for (const auto& h : Leased) {
            if (auto* o = h.Get()) {
                if (auto* c = o->GetComponent<T>()) out.push_back(c);
            }
        }
        return out;
    }

    void Release(platform::SceneObject* obj);
    void ReleaseAll();
    // Destroys every copy; the pool is not used afterwards.
    void Destroy();

    std::size_t LeasedCount() const { return Leased.size(); }
    std::size_t AvailableCount() const { return Available.size(); }

    platform::ObjectTemplate PooledTemplate;
    int OrderDirection = 1;
    std::vector<platform::Handle<platform::SceneObject>> Leased;
    std::deque<platform::Handle<platform::SceneObject>> Available;

private:
    platform::Handle<platform::SceneObject> parent_;
};

}  // namespace scrivora
