#pragma once
// Three small scene components of the match screens:
// - ScrollBrushSizeDisabler: while it is enabled the scroll wheel scrolls the open panel
//   instead of changing the brush size;
// - SessionLogScene: adds each frame's scaled time to the session statistic named after
//   its scene;
// - SettingsAndReturnToMenu: the menu buttons (settings, main menu, leave the match to the
//   main menu, issue report), each with the click sound.
// Main thread only.
#include <functional>

#include "core/RequiredHook.h"
#include "app/services/SessionStatsLog.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class MatchContext;

class ScrollBrushSizeDisabler final : public platform::Component {
public:
    // The brush control's scroll-wheel switch (ScrollBrushSize.SetActive); empty when the
    // screen has none.
    // Optional: only screens with a brush control set it; empty when the screen has none.
    OptionalHook<void(bool active)> ScrollListener;

protected:
    void OnEnabled() override {
        if (ScrollListener) ScrollListener(false);
    }
    void OnDisabled() override {
        if (ScrollListener) ScrollListener(true);
    }
};

class SessionLogScene final : public platform::Component {
public:
    explicit SessionLogScene(SessionStatsLog& stats) : stats_(stats) {}

protected:
    void OnUpdate() override;

private:
    SessionStatsLog& stats_;
};

// What the menu buttons reach.
struct MenuButtonHooks {
    // Required: every button sounds its click.
    RequiredHook<void()> clickSound{"MenuButtonHooks", "clickSound"};
    // Required: the settings button opens BoxManager.ShowSettings.
    RequiredHook<void()> showSettings{"MenuButtonHooks", "showSettings"};
    // Required: the menu button loads the main menu (ModeScenes.LoadMenu).
    RequiredHook<void()> loadMenu{"MenuButtonHooks", "loadMenu"};
    // Required: the feedback button opens BoxManager.ShowFeedback at low priority.
    RequiredHook<void()> showFeedback{"MenuButtonHooks", "showFeedback"};
    void ListWiring(WiringGaps& gaps) const { gaps.Check(clickSound, showSettings, loadMenu, showFeedback); }
    // Leaving the match to the main menu. Optional: empty, LeaveGameHelper::LeaveGame(true)
    // of the buttons' match.
    OptionalHook<void()> leaveGame;
};

class SettingsAndReturnToMenu final : public platform::Component {
public:
    // `match`: the client's, left when the hooks bring no leaveGame.
    SettingsAndReturnToMenu(MenuButtonHooks hooks, MatchContext& match) : hooks_(std::move(hooks)), match_(match) {}

    void OpenSettings();
    void LoadMenu();
    void TryDisconnectAndGoToMenu();
    void OpenFeedback();

private:
    void Click() const {
        if (hooks_.clickSound) hooks_.clickSound();
    }
    MenuButtonHooks hooks_;
    MatchContext& match_;
};

}  // namespace scrivora
