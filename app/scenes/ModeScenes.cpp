// The scene loader: loads scenes by platform name, tracks the current one and runs load callbacks
// so that what they throw is logged and goes no further.
#include "app/scenes/ModeScenes.h"

#include <exception>

#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "net/party/GameSpecRecord.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Starts scene loads and updates the scene names and the changing flag as they complete. A
// single-scene load first records its start and raises the before event, then hands the name to
// the scene manager; a completion handler later clears the flag, runs callbacks and moves the
// current name. Handlers hold only a weak reference to the loader and do nothing once it is gone.
// The predicates ask the scene manager for the active scene instead of using the stored current
// name, so the two can differ while a load is finishing.
const char* StatusName(const platform::SceneLoadOperation& operation) {
    return operation.Succeeded() ? "Succeeded" : "Failed";
}

void LogFinished(const platform::SceneLoadOperation& operation) {
    LogHelper::Debug("Finished loading scene '" + operation.SceneName() + "': '" + StatusName(operation) + "'");
}

// Runs a callback of a load; what it throws is logged under `context` and goes no further.
template <typename F>
void RunCaught(const char* context, F&& callback) {
    // Two handlers are needed: the first keeps the exception's text, the second catches thrown
    // values that do not derive from std::exception.
    try {
        callback();
    } catch (const std::exception& error) {
        LogHelper::Exception(context, error);
    } catch (...) {
        LogHelper::Error(std::string(context) + " (unknown exception)");
    }
}

}  // namespace

// Previous and current both start as the splash screen, so the first load records it as the scene
// it came from.
ModeScenes::ModeScenes(platform::SceneManager& scenes)
    : scenes_(scenes),
      prevSceneName_(GlobalVars::SCENE_ACTIVE_PLATFORM_SPLASHSCREEN()),
      currentSceneName_(GlobalVars::SCENE_ACTIVE_PLATFORM_SPLASHSCREEN()),
      loadingSceneName_(GlobalVars::SCENE_FILENAME_SPLASHSCREEN) {}

void ModeScenes::LoadMenu() { LoadSceneInternal(GlobalVars::SCENE_ACTIVE_PLATFORM_MENU(), OnEnterMenu.Snapshot(), {}); }

void ModeScenes::LoadMenu(FailedCallback onFailed, SuccessCallback onSuccess) {
    auto enterMenu = OnEnterMenu.Snapshot();
    // The menu listeners run before the caller's own callback. Both are part of one success
    // callback, so if a listener throws, onSuccess is not called.
    SuccessCallback combined = [enterMenu = std::move(enterMenu), onSuccess = std::move(onSuccess)] {
        if (enterMenu) enterMenu();
        if (onSuccess) onSuccess();
    };
    LoadSceneInternal(GlobalVars::SCENE_ACTIVE_PLATFORM_MENU(), std::move(combined), std::move(onFailed));
}

void ModeScenes::LoadLobby() {
    LoadSceneInternal(GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY(), OnEnterLobby.Snapshot(), {});
}
void ModeScenes::LoadWordEditor() { LoadSceneInternal(GlobalVars::SCENE_ACTIVE_PLATFORM_WORDEDITOR(), {}, {}); }
void ModeScenes::LoadSketchbook() { LoadSceneInternal(GlobalVars::SCENE_ACTIVE_PLATFORM_SKETCHBOOK(), {}, {}); }
void ModeScenes::LoadBattleRoyale() { LoadSceneInternal(GlobalVars::SCENE_ACTIVE_PLATFORM_BATTLEROYALE(), {}, {}); }
void ModeScenes::LoadForSpec(const GameSpec& spec) { LoadSceneInternal(spec.SceneName(), {}, {}); }

// Tells an unknown name from a known scene that failed to build by asking the manager when the
// failure is reported.
std::string ModeScenes::FailureText(const platform::SceneLoadOperation& operation) const {
    return scenes_.IsRegistered(operation.SceneName()) ? "the scene could not be built"
                                                       : "no scene of that name is known";
}

void ModeScenes::BeginSingleLoad(const std::string& sceneName) {
    LogHelper::Debug("Loading scene '" + sceneName + "' ...");
    isChangingScene_ = true;
    loadingSceneName_ = sceneName;
    // Set at the start and not rolled back. If the lobby load fails while the menu is current,
    // previous and current both name the menu and the loading name stays at the lobby.
    prevSceneName_ = currentSceneName_;
    // A listener that throws is logged here, so the load still starts.
    RunCaught("Exception occurred in BeforeSceneChange callback", [&] { BeforeSceneChange.Invoke(); });
}

void ModeScenes::LoadSceneInternal(const std::string& sceneName, SuccessCallback onSuccess, FailedCallback onFailed) {
    BeginSingleLoad(sceneName);
    auto operation = scenes_.LoadSceneAsync(sceneName, platform::LoadSceneMode::Single);
    // Only this object owns the shared pointer, so locking the weak one fails after its
    // destruction. The handler must go through it and not capture `this`, because the operation
    // can outlive the loader.
    std::weak_ptr<ModeScenes*> self = self_;
    // The name is captured by copy: the parameter refers to a caller's string that may be gone
    // when the load completes.
    operation->Completed.Subscribe([self, sceneName, onSuccess = std::move(onSuccess),
                                    onFailed = std::move(onFailed)](platform::SceneLoadOperation& op) {
        auto alive = self.lock();
        if (!alive) return;
        ModeScenes& me = **alive;
        LogFinished(op);
        // Cleared before any callback runs. A callback may start another load, which sets the flag
        // again; clearing it afterwards would wipe that load's flag.
        me.isChangingScene_ = false;
        if (!op.Succeeded()) {
            LogHelper::Error("Failed to load scene '" + sceneName + "': " + me.FailureText(op));
            if (onFailed) RunCaught("Exception occurred in onFailed callback", [&] { onFailed(op); });
            return;
        }
        // Both steps share one guard, so a throwing onSuccess also skips AfterSceneChanged.
        RunCaught("Exception occurred in onSuccess or AfterSceneChanged callback", [&] {
            if (onSuccess) onSuccess();
            me.AfterSceneChanged.Invoke();
        });
        // Stands outside the guard so that the name is updated even when a callback threw.
        me.currentSceneName_ = sceneName;
    });
}

// Repeats the single-load steps with its own handler, because the order on success differs and the
// callbacks run without a guard.
std::shared_ptr<platform::SceneLoadOperation> ModeScenes::LoadLobbyAsync() {
    const std::string sceneName = GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY();
    BeginSingleLoad(sceneName);
    auto operation = scenes_.LoadSceneAsync(sceneName, platform::LoadSceneMode::Single);
    std::weak_ptr<ModeScenes*> self = self_;
    operation->Completed.Subscribe([self, sceneName](platform::SceneLoadOperation& op) {
        auto alive = self.lock();
        if (!alive) return;
        ModeScenes& me = **alive;
        LogFinished(op);
        me.isChangingScene_ = false;
        if (!op.Succeeded()) {
            LogHelper::Error("Failed to load scene: " + sceneName + ": " + me.FailureText(op));
            return;
        }
        // Must come before the unguarded callbacks: if one throws, the rest of the handler is
        // skipped, and the name would otherwise stay at the old scene.
        me.currentSceneName_ = sceneName;
        // The list is read on completion here, so a callback added while this load runs is called
        // too, unlike in LoadLobby, which takes its snapshot at the start.
        me.OnEnterLobby.Invoke();
        me.AfterSceneChanged.Invoke();
    });
    return operation;
}

void ModeScenes::LoadExtraDDOL(FailedCallback onFailed) {
    const std::string sceneName = GlobalVars::SCENE_ACTIVE_PLATFORM_EXTRADDOL();
    LogHelper::Debug("Loading scene '" + sceneName + "' ...");
    // Additive keeps the loaded scenes. BeginSingleLoad is not called, so the handler has no flag
    // to clear and no name to move.
    auto operation = scenes_.LoadSceneAsync(sceneName, platform::LoadSceneMode::Additive);
    std::weak_ptr<ModeScenes*> self = self_;
    operation->Completed.Subscribe([self, sceneName, onFailed = std::move(onFailed)](platform::SceneLoadOperation& op) {
        auto alive = self.lock();
        if (!alive) return;
        LogFinished(op);
        if (op.Succeeded()) return;
        LogHelper::Error("Failed to load scene '" + sceneName + "': " + (*alive)->FailureText(op));
        if (onFailed) RunCaught("Exception occurred in onFailed callback", [&] { onFailed(op); });
    });
}

// ---- predicates ----------------------------------------------------------------------

std::string ModeScenes::ActiveSceneName() const {
    // There may be no active scene; an empty name then stands in for it in the comparisons.
    const platform::Scene* active = scenes_.ActiveScene();
    return active != nullptr ? active->Name() : std::string();
}

// Exact match with this platform's name: where the menu is "Menu", the phone name "Menu_M" does
// not count.
bool ModeScenes::IsMainMenuScene(const std::string& name) { return name == GlobalVars::SCENE_ACTIVE_PLATFORM_MENU(); }
bool ModeScenes::IsLobbyScene(const std::string& name) { return name == GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY(); }
bool ModeScenes::IsChainMatchScene(const std::string& name) {
    return name == GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN();
}
bool ModeScenes::IsSyncMatchScene(const std::string& name) { return name == GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC(); }
bool ModeScenes::IsMLMatchScene(const std::string& name) { return name == GlobalVars::SCENE_ACTIVE_PLATFORM_ML(); }
bool ModeScenes::IsWordEditorScene(const std::string& name) {
    return name == GlobalVars::SCENE_ACTIVE_PLATFORM_WORDEDITOR();
}
bool ModeScenes::IsBRMLScene(const std::string& name) {
    return name == GlobalVars::SCENE_ACTIVE_PLATFORM_BATTLEROYALE();
}

// The name is read once, so every comparison sees the same scene.
bool ModeScenes::IsInMatchScene() const {
    const std::string name = ActiveSceneName();
    return IsChainMatchScene(name) || IsMLMatchScene(name) || IsSyncMatchScene(name) || IsBRMLScene(name);
}

bool ModeScenes::IsInP2PGameScene() const {
    const std::string name = ActiveSceneName();
    return IsChainMatchScene(name) || IsMLMatchScene(name) || IsSyncMatchScene(name);
}

bool ModeScenes::IsInContentModerationEditScene() const {
    const std::string name = ActiveSceneName();
    return IsLobbyScene(name) || IsMainMenuScene(name) || IsChainMatchScene(name) || IsSyncMatchScene(name);
}

}  // namespace scrivora
