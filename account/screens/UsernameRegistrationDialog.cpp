// The first-nickname dialog, one per dialog manager: the manager's slot holds the live one
// and a second one destroys itself.
#include "account/screens/UsernameRegistrationDialog.h"

#include "account/NetworkInit.h"
#include "account/PlayfabData.h"
#include "app/dialogs/BoxManager.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// The cast gives null both for an empty slot and for a component of another type, so callers have
// one null test for "no registration dialog open".
UsernameRegistrationDialog* UsernameRegistrationDialog::Instance(const BoxManager& boxes) {
    // The slot is a weak handle: a destroyed dialog leaves it empty by itself.
    return dynamic_cast<UsernameRegistrationDialog*>(boxes.UsernameRegInstance().Get());
}

// Claims the manager's slot before anything else is wired, so a second dialog leaves here without
// subscribing to input or language. Calling Show again on the dialog that already holds the slot
// passes the check and goes on.
void UsernameRegistrationDialog::Show() {
    UsernameRegistrationDialog* open = Instance(*services_.boxes);
    if (open && open != this) {
        DestroyDialog();
        return;
    }
    services_.boxes->UsernameRegInstance() = platform::Handle<platform::Component>(this);
    SubscribeToLanguage();
    if (RegisterButton) RegisterButton->SetOnlyListener([this] { Register(); });
    NickInputField->onValueChanged.Subscribe([this](const std::string& text) { Validate(text, true); });
    const bool platformKnown = services_.network && services_.network->LocalPlatformData;
    // The text is set without notifying the listener subscribed above, so the explicit Validate
    // that follows is what gives the button and the error line their first state.
    NickInputField->SetTextWithoutNotify(
        platformKnown ? TalvenStringExt::SanitizeNick(services_.network->LocalPlatformData->Username) : std::string());
    Validate(NickInputField->Text(), true);
    // With nothing to start from, the player sees a disabled button but no complaint about a field
    // they have not touched yet. This has to come after Validate, which sets both.
    if (NickInputField->Text().empty()) {
        RegisterButton->SetInteractable(false);
        ErrorMsgTMP->Object().SetActive(false);
    }
    if (NickInputFieldGO) NickInputFieldGO->SetActive(true);
}

void UsernameRegistrationDialog::Validate(const std::string& input, bool clearLastError) {
    if (CheckIfRateLimited()) {
        RegisterButton->SetInteractable(false);
        return;
    }
    // No value from CheckInput means the input is invalid, and that switches the button off just
    // as an unchanged name does. Only a valid nickname that differs from the registered one
    // switches it on.
    RegisterButton->SetInteractable(CheckInput(input, clearLastError).value_or(false));
}

void UsernameRegistrationDialog::UpdateErrorMsg() {
    const std::string text = LastResult ? GetErrorMsg(LastResult->Status) : std::string();
    ErrorMsgTMP->SetText(text);
    ErrorMsgTMP->Object().SetActive(LastResult && !text.empty());
}

void UsernameRegistrationDialog::Register() {
    RegisterButton->SetInteractable(false);
    SendNick([this](NameChangeResult result) { HandleNickChangeResponse(std::move(result)); });
}

// Stores the result first, because UpdateErrorMsg reads LastResult. Hide comes last on the success
// path, since it destroys the dialog.
void UsernameRegistrationDialog::HandleNickChangeResponse(NameChangeResult result) {
    LastResult = result;
    LogResponse(result);
    PlayfabData* user = User();
    if (IsSuccessResponse(result.Status)) {
        UpdateErrorMsg();
        if (user) user->SetName(NickInputField->Text());
        RegisterButton->SetInteractable(false);
        NickInputField->SetInteractable(false);
        if (!ContinuesAfterRegistration()) Hide();
        return;
    }
    // Must run before the Validate below, whose rate check then finds the player limited and keeps
    // the button off.
    if (result.Status == ChangeNickResult::RATE_LIMITED && user) user->TrackSuccessfulNameChange(services_.Now());
    NickInputField->SetInteractable(true);
    // Passing false keeps the backend's refusal on the error line; true would wipe it before the
    // player could read it.
    Validate(NickInputField->Text(), false);
}

}  // namespace scrivora
