// Scene objects: creation, copies from templates, activity in the hierarchy, and destruction that
// runs disable and destroy hooks from the top down.
#include "platform/runtime/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/HookGuard.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/runtime/Scene.h"

namespace scrivora::platform {

using runtime_detail::RunGuarded;

SceneObject::SceneObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

// Left to themselves, members would go in reverse order of declaration, components first. The
// explicit clears free the children before this object's components.
SceneObject::~SceneObject() {
    // Hooks ran before; children and components go without further calls.
    children_.clear();
    components_.clear();
}

// A parent's runtime takes precedence over the current one, so an object shares the runtime of its
// parent.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    Runtime* runtime = parent != nullptr ? &parent->GetRuntime() : Runtime::Current();
    if (runtime == nullptr) throw std::logic_error("SceneObject::Create needs a Runtime");
    return Create(*runtime, std::move(name), parent);
}

SceneObject* SceneObject::Create(Runtime& runtime, std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(runtime, std::move(name)));
    SceneObject* object = owned.get();
    // A parent that is being destroyed is passed over, and the object becomes a root of the scene
    // for new objects.
    if (parent != nullptr && !parent->IsBeingDestroyed()) {
        object->parent_ = parent;
        object->scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* scene = runtime.Scenes().SceneForNewObjects();
        object->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    // The flag can be set directly because a new object has no components whose hooks would have
    // to run.
    object->activeInHierarchy_ = object->activeSelf_ && object->ParentActive();
    return object;
}

SceneObject* SceneObject::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent) {
    Runtime* runtime = parent != nullptr ? &parent->GetRuntime() : Runtime::Current();
    if (runtime == nullptr) throw std::logic_error("SceneObject::Instantiate needs a Runtime");
    SceneObject* object = Create(*runtime, objectTemplate.name, parent);
    // While this is set the object counts as inactive, and children created by the template
    // inherit that through ParentActive. The refresh after the build then switches on the whole
    // subtree together.
    object->constructing_ = true;
    object->activeInHierarchy_ = false;
    Handle<SceneObject> handle(object);
    if (objectTemplate.build) {
        RunGuarded("Building template '" + objectTemplate.name + "'", [&] { objectTemplate.build(*object); });
    }
    if (!handle) return nullptr;  // the template destroyed its own object
    object->constructing_ = false;
    object->RefreshActiveInHierarchy();
    return handle.Get();
}

void SceneObject::Destroy(SceneObject* object) { Destroy(object, 0.0); }

void SceneObject::Destroy(SceneObject* object, double gameSeconds) {
    if (object == nullptr || object->IsBeingDestroyed()) return;
    object->runtime_->QueueDestroy(object, nullptr, gameSeconds);
}

// Works in stages: mark the subtree, disable, run destroy hooks, then unlink and free. For A with
// child B the order is OnDisabled of A and B, then the destroy hooks of A and B.
void SceneObject::DestroyImmediate(SceneObject* object) {
    if (object == nullptr || object->IsBeingDestroyed()) return;
    std::vector<Handle<SceneObject>> subtree;
    object->CollectSubtree(subtree);
    // Everything is marked before the first hook runs. A hook that calls DestroyImmediate on one
    // of these objects then returns at once, and SetParent refuses to move them in or out.
    for (auto& h : subtree) {
        h->MarkBeingDestroyed();
        h->activeInHierarchy_ = false;
    }
    // OnDisabled of everything first, then OnDestroyed, both from the top down.
    for (auto& h : subtree) {
        SceneObject* o = h.Get();
        if (o == nullptr) continue;
        // Handles: a hook may remove components of the object.
        std::vector<Handle<Component>> components;
        for (auto& c : o->components_) components.emplace_back(c.get());
        for (auto& handle : components) {
            Component* c = handle.Get();
            if (c == nullptr) continue;
            // Only live components get OnDisabled. The flag is cleared before the call, so code
            // reached from the hook already sees the component as not live.
            if (c->live_) {
                c->live_ = false;
                o->runtime_->RemoveLive(*c);
                RunGuarded("OnDisabled of '" + o->name_ + "'", [c] { c->OnDisabled(); });
            }
            // The handle is tested again because OnDisabled may have destroyed its own component.
            if (handle) c->StopAllSteps();
        }
    }
    for (auto& h : subtree) {
        SceneObject* o = h.Get();
        if (o == nullptr) continue;
        // The list is gathered afresh, so components added by OnDisabled hooks get their destroy
        // hooks too.
        std::vector<Handle<Component>> components;
        for (auto& c : o->components_) components.emplace_back(c.get());
        for (auto& c : components) {
            if (Component* component = c.Get()) component->RunDestroyHooks();
        }
    }
    // Hooks may have freed the object itself, and its raw pointer must not be used then.
    if (!subtree.front()) return;
    std::unique_ptr<SceneObject> owned = object->DetachFromOwner();
    // Freed here, with its subtree; handles report destroyed from now on.
}

bool SceneObject::ParentActive() const { return parent_ == nullptr || parent_->activeInHierarchy_; }

// Under an inactive parent this only stores the flag: activeInHierarchy_ stays false and no hooks
// run until the parent is switched on.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    // First every flag of the subtree, then the hooks: a hook then sees a consistent tree.
    std::vector<Handle<SceneObject>> changed;
    // The walk stops where the value stays the same, because descendants depend on it only through
    // their parent. Switching off P whose child C is already off by itself records P alone. The
    // lambda receives itself as an argument in order to recurse.
    auto update = [&changed](SceneObject& o, auto& self) -> void {
        const bool now = o.activeSelf_ && !o.constructing_ && !o.IsBeingDestroyed() && o.ParentActive();
        if (now == o.activeInHierarchy_) return;
        o.activeInHierarchy_ = now;
        changed.emplace_back(&o);
        for (auto& child : o.children_) self(*child, self);
    };
    update(*this, update);
    // Hooks may destroy objects or components collected earlier, so each handle is resolved just
    // before use.
    for (auto& h : changed) {
        SceneObject* o = h.Get();
        if (o == nullptr) continue;
        std::vector<Handle<Component>> components;
        components.reserve(o->components_.size());
        for (auto& c : o->components_) components.emplace_back(c.get());
        for (auto& c : components) {
            if (Component* component = c.Get()) component->Reconcile();
        }
    }
}

// Each parent is added before its children, and DestroyImmediate relies on this for its top-down
// hook order.
void SceneObject::CollectSubtree(std::vector<Handle<SceneObject>>& out) {
    out.emplace_back(this);
    for (auto& child : children_) child->CollectSubtree(out);
}

// The links to object and runtime are set before any other call on the component. On an object
// being destroyed the component is still stored and owned, but Reconcile is skipped.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    c->runtime_ = runtime_;
    components_.push_back(std::move(component));
    if (c->PlacesObject()) NoteStructureChange();
    if (IsBeingDestroyed()) {
        RuntimeLog::Warn("A component was added to '" + name_ + "' while it is being destroyed");
        return;
    }
    c->Reconcile();
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> all;
    for (const auto& c : components_) {
        if (!c->IsBeingDestroyed()) all.push_back(c.get());
    }
    return all;
}

// Adding a tag twice has no effect.
void SceneObject::AddTag(std::string tag) {
    if (!HasTag(tag)) tags_.push_back(std::move(tag));
}

void SceneObject::RemoveTag(std::string_view tag) {
    std::erase_if(tags_, [tag](const std::string& t) { return t == tag; });
}

bool SceneObject::HasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> all;
    all.reserve(children_.size());
    for (const auto& c : children_) all.push_back(c.get());
    return all;
}

// Searches direct children only and returns the first match in sibling order.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

// An object is not a child of itself, which is why SetParent tests that case separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Hands ownership to the caller and closes the gap in the sibling list. parent_ and scene_ keep
// their old values, so a caller that moves the object must update them. Dropping the result frees
// the object with its subtree.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// A linear search among the siblings; 0 is also the answer when the object is not in the list.
std::size_t SceneObject::SiblingIndex() const {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

// The walk collects indices from the bottom up, then reverses them. The second child of the first
// root gives 0, 1. An ancestor's path is a prefix of its descendants' paths, so it sorts ahead of
// them.
std::vector<std::size_t> SceneObject::SiblingPath() const {
    std::vector<std::size_t> path;
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) path.push_back(o->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    const std::size_t from = SiblingIndex();
    // Too large an index means the last place. The list holds at least this object, so the
    // subtraction cannot wrap.
    const std::size_t to = std::min(index, list.size() - 1);
    // Draw and hit order follow sibling order.
    if (from != to) NoteStructureChange();
    // Rotating only the range between the two places keeps the order of the others. In A B C D,
    // moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    } else if (to < from) {
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    }
}

void SceneObject::SetAsLastSibling() {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(list.size() - 1);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Setting the current parent again succeeds and leaves the sibling order as it is. The refusals
// come before the detach, so a refused call changes nothing.
bool SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_) return true;
    if (IsBeingDestroyed() || (parent != nullptr && parent->IsBeingDestroyed())) return false;
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        RuntimeLog::Warn("'" + name_ + "' cannot become a child of itself or of its own child");
        return false;
    }
    std::unique_ptr<SceneObject> owned = DetachFromOwner();
    if (!owned) return false;
    NoteStructureChange();
    if (parent != nullptr) {
        parent_ = parent;
        // The new parent may belong to another scene, so the whole subtree takes over its scene.
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(owned));
    } else {
        parent_ = nullptr;
        // The object stays in the scene it was in and becomes its last root.
        scene_->roots_.push_back(std::move(owned));
    }
    // Runs after relinking, because activity depends on the new parent: moving an active object
    // under an inactive one switches its subtree off.
    RefreshActiveInHierarchy();
    return true;
}

// Destroying a child edits children_, and its hooks may destroy siblings, so handles are collected
// first.
void SceneObject::DestroyAllChildren() {
    std::vector<Handle<SceneObject>> children;
    for (auto& c : children_) children.emplace_back(c.get());
    for (auto& c : children) DestroyImmediate(c.Get());
}

void SceneObject::KeepAcrossSceneLoads() {
    SceneObject* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    if (root != this) {
        RuntimeLog::Warn("'" + name_ + "' is not a root object; its root '" + root->name_ +
                         "' is kept across scene loads instead");
    }
    Scene& keep = runtime_->Scenes().KeepAcrossLoadsScene();
    // A root that is already kept stays where it is, so repeated calls do not reorder it.
    if (root->scene_ == &keep) return;
    std::unique_ptr<SceneObject> owned = root->DetachFromOwner();
    if (!owned) return;
    // Activity needs no refresh, since the object was a root before and remains one.
    root->SetSceneRecursive(&keep);
    keep.roots_.push_back(std::move(owned));
}

}  // namespace scrivora::platform
