// Loads and unloads scenes from registered builders, one operation at a time in request order over
// a number of frames.
#include "platform/runtime/SceneManager.h"

#include <algorithm>

#include "platform/runtime/HookGuard.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

using runtime_detail::RunGuarded;

// The frame count is raised to at least 1 because AdvanceOperations divides by it. Scene ids start
// at 1, so the kept scene gets 1 and "Untitled" gets 2, which leaves 0 free to mean "no scene" in
// Pending and Build.
SceneManager::SceneManager(int loadFrames) : loadFrames_(std::max(loadFrames, 1)) {
    keepScene_ = std::make_unique<Scene>(std::string(kKeepAcrossLoadsSceneName), nextSceneId_++);
    // The kept scene stays out of scenes_, so the unload loop of a single load and the lookups by
    // name, index or id pass it by.
    keepScene_->loaded_ = true;
    // Objects made before any load live in an empty start scene, as in common engines.
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextSceneId_++));
    scenes_.back()->loaded_ = true;
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() { UnloadAllForShutdown(); }

// Registering a name again replaces its builder. A queued load looks the builder up when its turn
// comes, so it runs the newest one.
void SceneManager::RegisterScene(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// An unregistered name is logged but still queued, so the caller gets an operation and has time to
// subscribe to Completed. The name is checked again at its turn, so registering it in the meantime
// lets the load succeed.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>(name);
    if (!IsRegistered(name)) RuntimeLog::Error("Scene '" + name + "' is not registered and cannot be loaded");
    pending_.push_back(Pending{operation, mode, 0, loadFrames_});
    return operation;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        RuntimeLog::Error("Scene '" + name + "' is not registered and cannot be loaded");
        return nullptr;
    }
    return Build(name, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto operation = std::make_shared<SceneLoadOperation>(scene != nullptr ? scene->Name() : std::string());
    std::uint64_t id = 0;
    if (scene == nullptr || scene == keepScene_.get() || FindById(scene->Id()) == nullptr) {
        RuntimeLog::Error("Only a loaded scene can be unloaded");
    } else {
        // The id is stored, not the pointer, because an earlier operation in the queue may unload
        // the scene first.
        id = scene->Id();
    }
    Pending pending{operation, LoadSceneMode::Additive, id, loadFrames_};
    if (id == 0) pending.framesLeft = 0;  // fails at the next frame
    pending_.push_back(std::move(pending));
    return operation;
}

// The kept scene is refused because FindById searches only scenes_. Choosing the scene that is
// already active succeeds without raising the event.
bool SceneManager::SetActiveScene(Scene* scene) {
    if (scene == nullptr || FindById(scene->Id()) != scene) return false;
    if (scene == active_) return true;
    Scene* previous = active_;
    active_ = scene;
    RunGuarded("ActiveSceneChanged", [&] { ActiveSceneChanged(previous, scene); });
    return true;
}

Scene* SceneManager::GetSceneAt(std::size_t index) const {
    return index < scenes_.size() ? scenes_[index].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::FindById(std::uint64_t id) const {
    for (const auto& s : scenes_) {
        if (s->Id() == id) return s.get();
    }
    return nullptr;
}

void SceneManager::AdvanceOperations() {
    // One operation at a time, in request order, as an engine's loading thread would.
    if (pending_.empty()) return;
    Pending& head = pending_.front();
    // Only the head counts down, so later requests wait with all their frames left. With
    // loadFrames_ at 4, three calls report 0.225, 0.45 and 0.675, and the fourth does the work and
    // sets 1.
    if (head.framesLeft > 0) --head.framesLeft;
    if (head.framesLeft > 0) {
        head.operation->progress_ =
            0.9f * static_cast<float>(loadFrames_ - head.framesLeft) / static_cast<float>(loadFrames_);
        return;
    }
    // The entry is moved out and erased before any work runs. Builders, hooks and listeners may
    // queue more operations, and a growing pending_ would leave head dangling.
    Pending done = std::move(head);
    pending_.erase(pending_.begin());
    if (done.unloadSceneId != 0) {
        Scene* scene = FindById(done.unloadSceneId);
        if (scene != nullptr) Unload(*scene);
        Finish(done, nullptr, scene != nullptr);
    } else if (IsRegistered(done.operation->SceneName())) {
        Scene* scene = Build(done.operation->SceneName(), done.mode);
        Finish(done, scene, true);
    } else {
        Finish(done, nullptr, false);
    }
}

// All result fields are set before Completed is raised, so listeners read the final state. A
// failed operation keeps the last progress it reported.
void SceneManager::Finish(Pending& pending, Scene* scene, bool succeeded) {
    SceneLoadOperation& op = *pending.operation;
    if (succeeded) op.progress_ = 1.0f;
    op.done_ = true;
    op.succeeded_ = succeeded;
    op.scene_ = scene;
    RunGuarded("Scene operation completion", [&] { op.Completed(op); });
}

Scene* SceneManager::Build(const std::string& name, LoadSceneMode mode) {
    Scene* previousActive = active_;
    const std::uint64_t previousId = previousActive != nullptr ? previousActive->Id() : 0;
    if (mode == LoadSceneMode::Single) {
        active_ = nullptr;  // no intermediate active-scene changes while unloading
        // Ids are collected first because Unload erases from scenes_ and its hooks may unload
        // further scenes. Each id is looked up again just before use.
        std::vector<std::uint64_t> ids;
        for (const auto& s : scenes_) ids.push_back(s->Id());
        for (auto id : ids) {
            if (Scene* s = FindById(id)) Unload(*s);
        }
    }
    scenes_.push_back(std::make_unique<Scene>(name, nextSceneId_++));
    Scene* scene = scenes_.back().get();
    // An additive load leaves the active scene alone unless there is none. A single load raises
    // one change, straight to the new scene.
    if (mode == LoadSceneMode::Single || active_ == nullptr) {
        active_ = scene;
        Scene* previous = FindById(previousId);  // nullptr when it was unloaded
        RunGuarded("ActiveSceneChanged", [&] { ActiveSceneChanged(previous, scene); });
    }
    Builder builder = builders_[name];  // a copy: the builder may register scenes
    // The outer scene is put back afterwards, so a builder that loads another scene synchronously
    // continues to create its own root objects in its own scene.
    Scene* outer = building_;
    building_ = scene;
    RunGuarded("Building scene '" + name + "'", [&] { builder(*scene); });
    building_ = outer;
    scene->loaded_ = true;
    RunGuarded("SceneLoaded", [&] { SceneLoaded(*scene, mode); });
    return FindById(scene->Id());
}

// Roots are destroyed while the scene is still listed and alive, since detaching a root object
// edits its scene's roots_. Handles are used because hooks of one root may destroy another, and
// DestroyImmediate ignores null.
void SceneManager::Unload(Scene& scene) {
    std::vector<Handle<SceneObject>> roots;
    for (auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto& r : roots) SceneObject::DestroyImmediate(r.Get());
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    // Local ownership keeps the scene valid as an argument for both events, although lookups no
    // longer find it.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    owned->loaded_ = false;
    const bool wasActive = active_ == owned.get();
    // The earliest loaded scene that remains becomes active.
    if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    RunGuarded("SceneUnloaded", [&] { SceneUnloaded(*owned); });
    if (wasActive && active_ != nullptr) {
        RunGuarded("ActiveSceneChanged", [&] { ActiveSceneChanged(owned.get(), active_); });
    }
}

// Waiting operations are dropped without raising Completed. The destructor calls this too, so it
// must also work when everything is already gone.
void SceneManager::UnloadAllForShutdown() {
    pending_.clear();
    auto destroyRoots = [](Scene& scene) {
        std::vector<Handle<SceneObject>> roots;
        for (auto& r : scene.roots_) roots.emplace_back(r.get());
        for (auto& r : roots) SceneObject::DestroyImmediate(r.Get());
    };
    // The size is read on each pass, so a scene appended by a destroy hook is visited as well.
    for (std::size_t i = 0; i < scenes_.size(); ++i) destroyRoots(*scenes_[i]);
    if (keepScene_) destroyRoots(*keepScene_);
    scenes_.clear();
    active_ = nullptr;
}

}  // namespace scrivora::platform
