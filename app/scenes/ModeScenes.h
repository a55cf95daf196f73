#pragma once
// The scene loader of one client and its authority on which scene is current: loads the
// game's scenes by their platform names ("Menu", or "Menu_M" on phones), keeps the
// previous and current names and a changing-scene flag, raises events around a change
// and on entering the menu or the lobby, and answers which scene is active.
//
// A single-scene load (every Load* but LoadLobbyAsync and LoadExtraDDOL):
//   IsChangingScene = true, PrevSceneName = CurrentSceneName, BeforeSceneChange;
//   on completion IsChangingScene = false; on failure onFailed runs (CurrentSceneName
//   stays); on success onSuccess, then AfterSceneChanged, and only then
//   CurrentSceneName = the new name, so the callbacks still see the previous one.
// A callback that throws is logged and never leaves IsChangingScene set or the name
// stale. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "app/scenes/CallbackList.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/SceneLoadOperation.h"
#include "platform/runtime/SceneManager.h"

namespace scrivora {

class GameSpec;

class ModeScenes {
public:
    using FailedCallback = std::function<void(platform::SceneLoadOperation&)>;
    using SuccessCallback = std::function<void()>;

    explicit ModeScenes(platform::SceneManager& scenes);
    ModeScenes(const ModeScenes&) = delete;
    ModeScenes& operator=(const ModeScenes&) = delete;

    platform::Event<> BeforeSceneChange;
    platform::Event<> AfterSceneChanged;
    // Taken as they are when a menu or lobby load starts: a callback added while the
    // load runs is called for the next load, not this one.
    CallbackList OnEnterMenu;
    CallbackList OnEnterLobby;

    const std::string& PrevSceneName() const { return prevSceneName_; }
    const std::string& CurrentSceneName() const { return currentSceneName_; }
    bool IsChangingScene() const { return isChangingScene_; }
    const std::string& LoadingSceneName() const { return loadingSceneName_; }

    void LoadMenu();
    void LoadMenu(FailedCallback onFailed, SuccessCallback onSuccess);
    void LoadLobby();
    void LoadWordEditor();
    void LoadSketchbook();
    void LoadBattleRoyale();
    // The match scene of the settings record's mode.
    void LoadForSpec(const GameSpec& spec);
    // The lobby; the caller may wait for the returned operation. CurrentSceneName names
    // the lobby before OnEnterLobby and AfterSceneChanged run; their exceptions go on to
    // the frame loop.
    std::shared_ptr<platform::SceneLoadOperation> LoadLobbyAsync();
    // The persistent extra scene, added to the loaded ones; names, flag and events are
    // left alone.
    void LoadExtraDDOL(FailedCallback onFailed);

    // The active scene against the platform names.
    bool IsInMainMenuScene() const { return IsMainMenuScene(ActiveSceneName()); }
    bool IsInLobbyScene() const { return IsLobbyScene(ActiveSceneName()); }
    bool IsInChainMatchScene() const { return IsChainMatchScene(ActiveSceneName()); }
    bool IsInSyncMatchScene() const { return IsSyncMatchScene(ActiveSceneName()); }
    bool IsInMLMatchScene() const { return IsMLMatchScene(ActiveSceneName()); }
    bool IsInWordEditorScene() const { return IsWordEditorScene(ActiveSceneName()); }
    bool IsInBRMLScene() const { return IsBRMLScene(ActiveSceneName()); }
    // Chain, ML, Sync or the battle royale.
    bool IsInMatchScene() const;
    // A relay-hosted match scene (not the battle royale).
    bool IsInP2PGameScene() const;
    // Lobby, main menu, Chain or Sync match: where moderation settings may be edited.
    bool IsInContentModerationEditScene() const;

    static bool IsMainMenuScene(const std::string& name);
    static bool IsLobbyScene(const std::string& name);
    static bool IsChainMatchScene(const std::string& name);
    static bool IsSyncMatchScene(const std::string& name);
    static bool IsMLMatchScene(const std::string& name);
    static bool IsWordEditorScene(const std::string& name);
    static bool IsBRMLScene(const std::string& name);

private:
    std::string ActiveSceneName() const;
    void LoadSceneInternal(const std::string& sceneName, SuccessCallback onSuccess, FailedCallback onFailed);
    void BeginSingleLoad(const std::string& sceneName);
    std::string FailureText(const platform::SceneLoadOperation& operation) const;

    platform::SceneManager& scenes_;
    std::string prevSceneName_;
    std::string currentSceneName_;
    std::string loadingSceneName_;
    bool isChangingScene_ = false;
    // Stops completions from reaching a ModeScenes that is gone.
    std::shared_ptr<ModeScenes*> self_ = std::make_shared<ModeScenes*>(this);
};

}  // namespace scrivora
