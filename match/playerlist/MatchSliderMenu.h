#pragma once
// The phone's in-match slider menu: a panel that slides in from the right edge with its
// shadow (SliderMenuButton), holding the players button that opens and closes the tab-menu
// player list (ToggleTabViaButton_M; the wait screen switches it through
// SliderMenuPlayersButton) and the menu button of the leave prompt. Its entries scroll in
// a masked view whose slider follows touch drags (SliderDrag). On the desktop the Tab key
// and the menu button do these jobs, so only phone scenes build it. Object names the tests
// and bots find: "SliderMenu.Open", "SliderMenu.Close", "SliderMenu.Panel",
// "SliderMenu.Shadow", "SliderMenu.Buttons", "SliderMenu.Players",
// "SliderMenu.PlayersClose", "SliderMenu.Leave", "SliderMenu.Entries", "SliderMenu.Scroll".
//
//   MatchSliderMenu menu = BuildMatchSliderMenu(canvas, sources);
//
// Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/Slider.h"

namespace scrivora {

struct FormsContext;
class MatchContext;
class SliderMenuButton;
class SliderMenuPlayersButton;

struct MatchSliderMenuSources {
    // The client's form controls (the menu's sounds, the tab menu, the players button).
    FormsContext* forms = nullptr;
    // The touches the entries' slider follows.
    const platform::Input* input = nullptr;
    // UI texts by key; none: the keys themselves (the screen tests read them).
    const TextLookup* uiTexts = nullptr;
    // The leave prompt (ZoPlayer.ForwardDCPromptToggle).
    RequiredHook<void()> toggleLeavePrompt{"MatchSliderMenuSources", "toggleLeavePrompt"};
};

struct MatchSliderMenu {
    platform::SceneObject* root = nullptr;  // "SliderMenu"
    SliderMenuButton* menu = nullptr;
    SliderMenuPlayersButton* players = nullptr;
    platform::Slider* scroll = nullptr;
};

// Opens or closes the tab-menu player list of `match`'s client; whether it is open now.
bool ToggleMatchTabMenu(MatchContext& match);

// Builds the menu on `canvasRoot` (a 1280 x 720 overlay canvas); nothing without forms or
// input.
MatchSliderMenu BuildMatchSliderMenu(platform::SceneObject& canvasRoot, const MatchSliderMenuSources& sources);

}  // namespace scrivora
