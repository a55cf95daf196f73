#pragma once
// The menu buttons of a match's ending beside Back to lobby: the settings box, the issue
// report form and leaving the match to the main menu, each with the click sound. Object
// names the bots and tests find: "EndingMenu.Settings", "EndingMenu.Feedback",
// "EndingMenu.MainMenu".
#include "match/widgets/SmallWidgets.h"

namespace scrivora {

class ClientApp;
class MatchContext;
class UiSounds;
struct EndingHooks;

// The buttons' actions in the client: its dialogs, scenes and click sound (`sounds` may be
// null). Both must outlive the match scenes.
MenuButtonHooks ClientMenuButtons(ClientApp& app, UiSounds* sounds);
// Every ending built with `hooks` gets the row; its captions come from `hooks.uiTexts`
// as it stands now (the keys themselves without it). Leaving leaves `match` (the client's)
// when the buttons bring no leaveGame.
void ConnectEndingMenu(EndingHooks& hooks, MenuButtonHooks buttons, MatchContext& match);

}  // namespace scrivora
