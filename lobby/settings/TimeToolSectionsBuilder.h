#pragma once
// The desktop time and tool sections of the match settings page built in code: four
// notched pickers (rounds, chain length, drawing and guessing time with a typed-value
// notch), the fast-mode toggle, the round and drawing-time infos and the colour and brush
// dropdowns. The builder plugs the sections into the page's TimeSettings/ToolSettings slots;
// under the page's window the pickers follow its read-only hub.
#include "lobby/settings/MatchSettingsPage.h"
#include "lobby/settings/TimeSettings.h"
#include "lobby/settings/ToolSettings.h"

namespace scrivora {

struct TimeToolSections {
    TimeSettings* time = nullptr;
    ToolSettings* tools = nullptr;
    platform::SceneObject* area = nullptr;  // the sections' panel (1160 x 250)
};

// One of the section's notched pickers: the caption (the UI text of `captionKey`) above,
// the value text right of the notches, a typed value on the last notch when `typedNotch`.
DropdownSlider* BuildNotchedPicker(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                                   int notches, bool typedNotch, const MatchSettingsServices& services,
                                   const std::string& captionKey);

// `parent` holds the panel, its centre at `centre` (by default the page's window, below
// its modifiers; the lobby screen puts it on the page's second tab).
TimeToolSections BuildTimeAndToolSections(MatchSettingsPage& page, const MatchSettingsServices& services,
                                          platform::SceneObject& parent, platform::Vector2 centre = {0, -200});

}  // namespace scrivora
