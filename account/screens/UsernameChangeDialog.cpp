// The rename dialog: enforces the 29-day limit locally as the backend does, and counts a refused
// rename too.
#include "account/screens/UsernameChangeDialog.h"

#include "account/PlayfabData.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void UsernameChangeDialog::Show() {
    SubscribeToLanguage();
    if (SubmitButton) SubmitButton->SetOnlyListener([this] { Submit(); });
    NickInputField->onValueChanged.Subscribe(
        [this](const std::string& text) { ValidateAndSetSubmitButton(text, true); });
    const PlayfabData* user = User();
    NickInputField->SetTextWithoutNotify(user ? user->PlayfabUserName : std::string());
    ValidateAndSetSubmitButton(NickInputField->Text(), true);
    if (NickInputFieldGO) NickInputFieldGO->SetActive(true);
    SubmitButton->SetInteractable(false);  // the unchanged name cannot be submitted
}

void UsernameChangeDialog::ValidateAndSetSubmitButton(const std::string& input, bool clearLastError) {
    if (CheckIfRateLimited()) return;
    if (const auto differs = CheckInput(input, clearLastError)) SubmitButton->SetInteractable(*differs);
}

void UsernameChangeDialog::UpdateErrorMsg() {
    const bool allowed = !services_.canChangeNickname || services_.canChangeNickname();
    if (!allowed) SubmitButton->SetInteractable(false);
    if (LastResult) {
        const std::string text = GetErrorMsg(LastResult->Status);
        ErrorMsgTMP->SetText(text);
        ErrorMsgTMP->Object().SetActive(!text.empty());
        return;
    }
    ErrorMsgTMP->SetText("");
    // The menu's own block on renames stays in force.
    SubmitButton->SetInteractable(allowed);
}

void UsernameChangeDialog::Submit() {
    SubmitButton->SetInteractable(false);
    SendNick([this](NameChangeResult result) { HandleNickChangeResponse(std::move(result)); });
}

void UsernameChangeDialog::HandleNickChangeResponse(NameChangeResult result) {
    LastResult = result;
    LogResponse(result);
    PlayfabData* user = User();
    // The backend counts a refused rename against the limit too; so does the dialog.
    if (result.Status == ChangeNickResult::RATE_LIMITED && user) user->TrackSuccessfulNameChange(services_.Now());
    if (IsSuccessResponse(result.Status)) {
        UpdateErrorMsg();
        const bool changed = result.Status == ChangeNickResult::SUCCESS;
        // An unchanged name is no rename: it starts no new waiting time.
        if (changed && user) {
            user->SetName(NickInputField->Text());
            user->TrackSuccessfulNameChange(services_.Now());
        }
        SubmitButton->Object().SetActive(false);
        if (NickInputFieldGO) NickInputFieldGO->SetActive(false);
        Hide(changed);
        return;
    }
    NickInputField->SetInteractable(true);
    ValidateAndSetSubmitButton(NickInputField->Text(), false);
}

void UsernameChangeDialog::Hide(bool didChange) {
    if (didChange && services_.inLobbyOrMatch && services_.inLobbyOrMatch())
        services_.boxes->ShowInfoBox(services_.boxes->Loc().GetLoc(TranslateKey::RestartToApply));
    DestroyDialog();
}

}  // namespace scrivora
