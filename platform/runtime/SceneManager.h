#pragma once
// Scenes are builder functions registered by name. Loading creates a fresh Scene and
// runs its builder, which creates the scene's objects. A single load first unloads every
// loaded scene (objects kept across scene loads survive in their own scene); an
// additive load adds the scene. Asynchronous loads finish over the next frames with
// progress; a synchronous load finishes inside the call. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneLoadOperation.h"

namespace scrivora::platform {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Name of the scene that holds objects kept across scene loads.
    static constexpr std::string_view kKeepAcrossLoadsSceneName = "KeepAcrossSceneLoads";

    explicit SceneManager(int loadFrames);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once; nullptr (logged) when the name is not registered.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(Scene* scene);

    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    // Loaded scenes in load order (the keep-across-loads scene is not among them).
    std::size_t SceneCount() const { return scenes_.size(); }
    Scene* GetSceneAt(std::size_t index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene& KeepAcrossLoadsScene() { return *keepScene_; }
    // The scene new root objects go to: the one being built, else the active scene.
    Scene* SceneForNewObjects() const { return building_ != nullptr ? building_ : active_; }

    // Raised after the builder ran.
    Event<Scene&, LoadSceneMode> SceneLoaded;
    // Raised after the scene's objects were destroyed.
    Event<Scene&> SceneUnloaded;
    // (previous active scene or nullptr, new active scene or nullptr)
    Event<Scene*, Scene*> ActiveSceneChanged;

    // Called once per frame by the runtime: advances pending loads and unloads.
    void AdvanceOperations();
    // Destroys every scene (runtime shutdown).
    void UnloadAllForShutdown();

private:
    struct Pending {
        std::shared_ptr<SceneLoadOperation> operation;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::uint64_t unloadSceneId = 0;  // non-zero for unloads
        int framesLeft = 0;
    };

    Scene* Build(const std::string& name, LoadSceneMode mode);
    void Unload(Scene& scene);
    void Finish(Pending& pending, Scene* scene, bool succeeded);
    Scene* FindById(std::uint64_t id) const;

    int loadFrames_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keepScene_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Pending> pending_;
    std::uint64_t nextSceneId_ = 1;
};

}  // namespace scrivora::platform
