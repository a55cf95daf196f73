#pragma once
// A named node of a scene: an active flag, a parent and children in sibling order, and
// components. Objects are owned by their parent (or, at the root, by their scene);
// everyone else refers to them through Handle<SceneObject>. Main thread only.
//
// Destroy() defers the destruction to the end of the frame (the object stays usable until
// then); DestroyImmediate() destroys at once. Destroying runs OnDisabled and OnDestroyed of
// every component below, children included.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/RuntimeObject.h"

namespace scrivora::platform {

class Runtime;
class Scene;

class SceneObject final : public RuntimeObject {
public:
    // Creates an active object in the current runtime: under `parent`, else at the root
    // of the scene being built (during a scene build) or of the active scene.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    static SceneObject* Create(Runtime& runtime, std::string name, SceneObject* parent = nullptr);
    static SceneObject* Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);

    static void Destroy(SceneObject* object);
    // Time-to-live destroy: at the end of the first frame at least `gameSeconds` later.
    static void Destroy(SceneObject* object, double gameSeconds);
    static void DestroyImmediate(SceneObject* object);

    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    bool HiddenInHierarchy() const { return hidden_; }
    void SetHiddenInHierarchy(bool hidden) { hidden_ = hidden; }

    // Tags mark objects for lookups ("DrawingTool", "RaycastBlock").
    void AddTag(std::string tag);
    void RemoveTag(std::string_view tag);
    bool HasTag(std::string_view tag) const;
    const std::vector<std::string>& Tags() const { return tags_; }

    SceneObject* Parent() const { return parent_; }
    // Moves the object (with its subtree) under a new parent, as its last child; nullptr
    // makes it a root of its scene. Refused (false) when it would create a cycle.
    bool SetParent(SceneObject* parent);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t index) const;
    std::vector<SceneObject*> Children() const;
    SceneObject* FindChild(std::string_view name) const;
    std::size_t SiblingIndex() const;
    // Sibling indices from the scene root down to this object: sorting by it gives
    // hierarchy (draw) order.
    std::vector<std::size_t> SiblingPath() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject& ancestor) const;
    void DestroyAllChildren();

    Scene* GetScene() const { return scene_; }
    Runtime& GetRuntime() const { return *runtime_; }
    // Moves this root object into the scene that survives scene loads.
    void KeepAcrossSceneLoads();

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        component->exactType_ = ExactTypeTag<T>();
        Attach(std::move(owned));
        return component;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsBeingDestroyed()) continue;
            if (auto* t = CastComponent<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectOwn(found);
        return found;
    }
    // Self first, then the subtree in sibling order; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Self first, then the ancestors upwards.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::vector<Component*> Components() const;

    Handle<SceneObject> GetHandle() { return Handle<SceneObject>(this); }

    // Changes whenever an object gets or starts destroying a component that places it
    // (Component::PlacesObject) or moves to another parent: the placing components of a
    // live object and of its ancestors stay as they were while this does not change (every
    // runtime counts into it, so it may change for another runtime's objects too).
    static std::uint64_t StructureVersion() { return structureVersion_.load(std::memory_order_relaxed); }

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;

    SceneObject(Runtime& runtime, std::string name);

    void Attach(std::unique_ptr<Component> component);

    // One address per type; a final type's instances all carry its tag, so a pointer compare
    // replaces the dynamic cast (whose failing type walk dominates per-frame transform lookups).
    template <typename T>
    static const void* ExactTypeTag() {
        static const char tag = 0;
        return &tag;
    }
    template <typename T>
    static T* CastComponent(Component* c) {
        if constexpr (std::is_final_v<T>) {
            if (c->exactType_ != nullptr) return c->exactType_ == ExactTypeTag<T>() ? static_cast<T*>(c) : nullptr;
        }
        return dynamic_cast<T*>(c);
    }
    template <typename T>
    void CollectOwn(std::vector<T*>& found) const {
        for (const auto& c : components_) {
            if (c->IsBeingDestroyed()) continue;
            if (auto* t = CastComponent<T>(c.get())) found.push_back(t);
        }
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        CollectOwn(found);
        for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
    }

    // Atomic: two clients in one process (each on its thread) bump and read it.
    static void NoteStructureChange() { structureVersion_.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<std::uint64_t> structureVersion_{0};

    bool ParentActive() const;
    // Brings activeInHierarchy of the subtree up to date and runs the hooks it implies.
    void RefreshActiveInHierarchy();
    void CollectSubtree(std::vector<Handle<SceneObject>>& out);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void SetSceneRecursive(Scene* scene);

    Runtime* runtime_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::vector<std::string> tags_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;  // inside Instantiate: inactive until the template is built
    bool hidden_ = false;
    bool destroyQueued_ = false;
};

}  // namespace scrivora::platform
