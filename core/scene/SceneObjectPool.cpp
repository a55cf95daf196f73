// Leases inactive copies of a template object and grows the pool by the count asked when it runs
// dry.
#include "core/scene/SceneObjectPool.h"

#include <algorithm>
#include <utility>

namespace scrivora {

using platform::SceneObject;

// Keeps handles to its copies in two lists and moves them between these. Get takes from the front
// of Available and Release appends to its back, so idle copies are reused in rotation. Handles let
// the pool notice copies that were destroyed elsewhere.
SceneObjectPool::SceneObjectPool(platform::ObjectTemplate pooledTemplate, SceneObject* parent, int orderDirection,
                                 int num)
    : PooledTemplate(std::move(pooledTemplate)), OrderDirection(orderDirection), parent_(parent) {
    AddNewPoolElements(num);
}

void SceneObjectPool::AddNewPoolElements(int num) {
    for (int i = 0; i < num; ++i) {
        SceneObject* copy = CreatePoolElement();
        // CreatePoolElement returns its copy active and in neither list; this loop makes it idle
        // and registers it.
        copy->SetActive(false);
        Available.emplace_back(copy);
    }
}

SceneObject* SceneObjectPool::CreatePoolElement() {
    SceneObject* copy = SceneObject::Instantiate(PooledTemplate, parent_.Get());
    if (OrderDirection < 0) {
        copy->SetAsFirstSibling();
    } else if (OrderDirection > 0) {
        copy->SetAsLastSibling();
    }
    copy->SetHiddenInHierarchy(true);
    copy->SetActive(true);
    return copy;
}

SceneObject* SceneObjectPool::Get() {
    for (;;) {
        // With 8 copies leased and none idle, 8 more are made; with nothing leased, max(0, 1)
        // makes one.
        if (Available.empty()) AddNewPoolElements(std::max<int>(static_cast<int>(Leased.size()), 1));
        SceneObject* copy = Available.front().Get();
        // Popped before the null check, so a dead handle leaves the list for good and the loop
        // moves on.
        Available.pop_front();
        if (copy == nullptr) continue;  // destroyed by someone else: skip it
        copy->SetActive(true);
        Leased.emplace_back(copy);
        copy->SetHiddenInHierarchy(false);
        return copy;
    }
}

void SceneObjectPool::Release(SceneObject* obj) {
    if (obj == nullptr) return;
    auto it = std::find(Leased.begin(), Leased.end(), platform::Handle<SceneObject>(obj));
    if (it != Leased.end()) Leased.erase(it);
    obj->SetActive(false);
    Available.emplace_back(obj);
    obj->SetHiddenInHierarchy(true);
}

void SceneObjectPool::ReleaseAll() {
    // Release erases from Leased, which would invalidate iterators of a loop running over it
    // directly.
    const auto snapshot = Leased;
    for (const auto& h : snapshot) {
        if (auto* o = h.Get()) Release(o);
    }
    // Drops the handles of destroyed copies, which the loop skipped.
    Leased.clear();
}

// Leased copies are destroyed too, so pointers handed out by Get must not be used after this.
void SceneObjectPool::Destroy() {
    const auto snapshot = Leased;
    for (const auto& h : snapshot) SceneObject::Destroy(h.Get());
    Leased.clear();
    while (!Available.empty()) {
        SceneObject::Destroy(Available.front().Get());
        Available.pop_front();
    }
}

}  // namespace scrivora
