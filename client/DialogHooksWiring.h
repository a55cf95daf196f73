#pragma once
// The dialog manager's hooks into the account and the characters, filled by the root per
// client: the mail-confirmation box's resend and its logout-and-quit, the gift box's
// character (the client's placed character) and the report box's free character.
#include <functional>
#include <memory>

#include "app/dialogs/DialogServices.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

class CharacterDictionary;
class ICharacterViews;
class OnlineServices;

// `online` gives the client's online services while they exist (none before or after).
void ConnectAccountDialogs(DialogServices& dialogs, std::function<OnlineServices*()> online,
                           platform::Runtime& runtime);
void ConnectGiftCharacterDisplay(DialogServices& dialogs, ICharacterViews* views);
// The head of the free character a nick maps to; none of either: left unconnected.
void ConnectReportCharacter(DialogServices& dialogs, CharacterDictionary* characters, ICharacterViews* views);

}  // namespace scrivora
