// One seat: assigns and clears its player and registers it in the tab.
#include "modes/ai/royale/ships/ShipSlot.h"

#include "core/GlobalVars.h"
#include "modes/ai/royale/ships/BRMLTab.h"
#include "modes/ai/royale/ships/MLBRCharAnimation.h"

namespace scrivora {

// Keeps a seat's player as plain fields: Assign fills them and marks the seat taken, Clear frees
// it, and RegisterInTab reads them, so it must run after Assign.
void ShipSlot::Assign(const std::string& id, const std::string& nick, const std::string& character) {
    Assigned = true;
    playerId_ = id;
    Nick = nick;
    Character = character;
}

void ShipSlot::Clear() {
    // Comes before playerId_ is emptied, because that id is what the entry is removed by. Nick and
    // Character keep their old values.
    MLBRCharAnimation::Remove(*services_, playerId_);
    Assigned = false;
    playerId_.clear();
}

void ShipSlot::RegisterInTab() {
    if (GlobalVars::IsMobile()) {
        if (BRMLTab_M* tab = BRMLTab_M::Instance()) tab->Register(playerId_, Character, Nick);
        return;
    }
    if (BRMLTabEntry* entry = TabEntry.Get()) entry->Configure(IsEven, this, Character, Nick);
}

}  // namespace scrivora
