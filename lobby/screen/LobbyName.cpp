// The host's editable lobby name, following the host role every frame; other players see it as
// plain text.
#include "lobby/screen/LobbyName.h"

#include "core/text/TalvenStringExt.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"

namespace scrivora {

void LobbyName::OnStarted() {
    if (auto* input = NameInput.Get())
        editDone_ = input->onEndEdit.Subscribe([this](const std::string&) { OnEditDone(); });
    // A name kept from an earlier match of this lobby wins over the default. Both branches go
    // through Set, so the state, the editor and the lobby service are brought in line from the
    // start.
    if (state_.LastUsedLobbyName.empty()) SetDefaultName();
    else
        Set(state_.LastUsedLobbyName);
}

void LobbyName::OnDestroyed() {
    // An id of 0 means that no subscription was made, as when the input was missing at the start.
    if (auto* input = NameInput.Get(); input && editDone_ != 0) input->onEndEdit.Unsubscribe(editDone_);
}

void LobbyName::SetDefaultName() { Set(defaultName_ ? defaultName_() : std::string()); }

void LobbyName::Set(const std::string& lobbyName) {
    state_.Name = lobbyName;
    // Written without notifying, so that a name set by code does not come back as an edit; equal
    // text is left alone.
    if (auto* input = NameInput.Get(); input && input->Text() != lobbyName) input->SetTextWithoutNotify(lobbyName);
    UpdateLobbyService();
    state_.LastUsedLobbyName = lobbyName;
}

void LobbyName::OnUpdate() {
    const bool host = LocalUserIsHost();
    if (auto* target = DisableTarget.Get(); target && target->ActiveSelf() != host) target->SetActive(host);
    if (auto* view = ReadOnlyView.Get()) {
        // The editor and the plain text swap places with the host role, and each is switched only
        // when its state differs.
        if (view->Object().ActiveSelf() == host) view->Object().SetActive(!host);
        if (!host && hostDefaultName) {
            // The host's name comes from the host's record: shown as plain text.
            const std::string shown = TalvenStringExt::SanitizeChat(hostDefaultName());
            if (view->Text() != shown) view->SetText(shown);
        }
    }
    // Gives a host without a name the default once the lobby is in sync.
    if (host && IsSyncdInLobby() && state_.Name.empty()) SetDefaultName();
}

void LobbyName::OnEditDone() {
    const platform::InputField* input = NameInput.Get();
    const std::string typed = input ? input->Text() : std::string();
    // A missing input reads as empty text and so also leads to the default name.
    if (typed.empty() || state_.Name.empty()) SetDefaultName();
    else
        Set(typed);
}

}  // namespace scrivora
