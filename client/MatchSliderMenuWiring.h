#pragma once
// The phone's in-match slider menu in one client: its form controls (their sounds and
// their ways into the match: the tab-menu player list and the owner of the players
// button), the player lists' switch of the players button, and the menu's builder for the
// match scenes.
//
//   MatchSliderMenuRoot menus(app, match, sounds);
//   chain.buildSliderMenu = menus.Builder(&app.Client().Text(), platform::Input::Main());
//   lists.setPlayersButtonActive = menus.PlayersButtonSwitch();
//
// Main thread of the client only.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "match/playerlist/MatchSliderMenu.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Input.h"

namespace scrivora {

class ClientApp;
class MatchContext;
class UiSounds;
struct FormsContext;

class MatchSliderMenuRoot {
public:
    // `app`, `match` (whose local player the leave button reaches) and `sounds` outlive
    // this root.
    MatchSliderMenuRoot(ClientApp& app, MatchContext& match, UiSounds& sounds);
    // A menu still in a loaded scene goes first, while the forms it uses exist.
    ~MatchSliderMenuRoot();
    MatchSliderMenuRoot(const MatchSliderMenuRoot&) = delete;
    MatchSliderMenuRoot& operator=(const MatchSliderMenuRoot&) = delete;

    FormsContext& Forms() { return *forms_; }
    // SliderMenuPlayersButton.SetButtonActive for these forms (the player lists call it).
    std::function<void(bool active)> PlayersButtonSwitch();
    // Builds the menu on a match scene's canvas; its leave button opens the local player's
    // leave prompt. `input` outlives this root.
    std::function<void(platform::SceneObject& canvas)> Builder(const TextLookup* texts, const platform::Input& input);

    void ListWiring(WiringGaps& gaps) const;

private:
    MatchSliderMenuSources Sources(const TextLookup* texts, const platform::Input& input) const;

    MatchContext& match_;
    std::unique_ptr<FormsContext> forms_;
    platform::Handle<platform::SceneObject> menu_;
};

}  // namespace scrivora
