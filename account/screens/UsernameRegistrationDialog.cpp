// The first-nickname dialog, one per dialog manager: a registry keyed by manager finds the live one
// and a second one destroys itself.
#include "account/screens/UsernameRegistrationDialog.h"

#include <map>

#include "account/NetworkInit.h"
#include "account/PlayfabData.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

std::map<const BoxManager*, platform::Handle<UsernameRegistrationDialog>>& Instances() {
    static std::map<const BoxManager*, platform::Handle<UsernameRegistrationDialog>> instances;
    return instances;
}

}  // namespace

UsernameRegistrationDialog* UsernameRegistrationDialog::Instance(const BoxManager& boxes) {
    auto it = Instances().find(&boxes);
    return it == Instances().end() ? nullptr : it->second.Get();
}

UsernameRegistrationDialog::~UsernameRegistrationDialog() {
    auto it = Instances().find(services_.boxes);
    if (it != Instances().end() && (it->second.Get() == this || it->second.Get() == nullptr)) Instances().erase(it);
}

void UsernameRegistrationDialog::Show() {
    UsernameRegistrationDialog* open = Instance(*services_.boxes);
    if (open && open != this) {
        DestroyDialog();
        return;
    }
    Instances()[services_.boxes] = platform::Handle<UsernameRegistrationDialog>(this);
    SubscribeToLanguage();
    if (RegisterButton) RegisterButton->SetOnlyListener([this] { Register(); });
    NickInputField->onValueChanged.Subscribe([this](const std::string& text) { Validate(text, true); });
    const bool platformKnown = services_.network && services_.network->LocalPlatformData;
    NickInputField->SetTextWithoutNotify(
        platformKnown ? TalvenStringExt::SanitizeNick(services_.network->LocalPlatformData->Username) : std::string());
    Validate(NickInputField->Text(), true);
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
    if (result.Status == ChangeNickResult::RATE_LIMITED && user) user->TrackSuccessfulNameChange(services_.Now());
    NickInputField->SetInteractable(true);
    Validate(NickInputField->Text(), false);
}

}  // namespace scrivora
