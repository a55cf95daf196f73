// The phone's lobby name, confirmed with Ok or dropped with Cancel.
#include "lobby/screen/LobbyName_M.h"

#include "core/text/TalvenStringExt.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace scrivora {

void LobbyName_M::OnUpdate() {
    // Filled for the host and the others alike, whereas the base class fills ReadOnlyView only for
    // those who are not the host.
    if (auto* label = AdditionalLobbyName.Get(); label && hostDefaultName) {
        const std::string shown = TalvenStringExt::SanitizeChat(hostDefaultName());
        if (label->Text() != shown) label->SetText(shown);
    }
    LobbyName::OnUpdate();
}

void LobbyName_M::Ok() {
    OnEditDone();
    if (LocalUserIsHost()) UpdateLobbyService();
}

void LobbyName_M::Cancel() {
    // CurrentName is the last name that went through Set, so typed but unconfirmed text is
    // overwritten, without raising an edit.
    if (auto* input = NameInput.Get()) input->SetTextWithoutNotify(CurrentName());
}

}  // namespace scrivora
