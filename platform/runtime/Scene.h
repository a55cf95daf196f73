#pragma once
// A loaded scene: a name and its root objects in order. Scenes are created by the
// SceneManager from registered builder functions. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora::platform {

class SceneObject;

class Scene {
public:
    Scene(std::string name, std::uint64_t id) : name_(std::move(name)), id_(id) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    std::uint64_t Id() const { return id_; }
    bool IsLoaded() const { return loaded_; }

    std::size_t RootCount() const { return roots_.size(); }
    std::vector<SceneObject*> RootObjects() const;
    SceneObject* FindRoot(std::string_view name) const;

private:
    friend class SceneManager;
    friend class SceneObject;

    std::string name_;
    std::uint64_t id_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace scrivora::platform
