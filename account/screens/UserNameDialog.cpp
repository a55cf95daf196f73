// The shared nickname dialog logic: input validation (3 to 12 characters after sanitising), error
// texts per result, and the response log line.
#include "account/screens/UserNameDialog.h"

#include "account/NetworkInit.h"
#include "account/PlayfabData.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Holds the parts nickname dialogs share: checking the typed name, turning a result into an error
// text, and sending the name to the nickname service. CheckInput and CheckIfRateLimited record
// their findings in LastResult and then call UpdateErrorMsg, so the message follows that one
// field. SendNick leaves the outcome to the callback it is given.
std::optional<TranslateKey> UserNameDialog::GetErrorKey(ChangeNickResult status) {
    switch (status) {
        case ChangeNickResult::EMPTY_REQUEST:
        case ChangeNickResult::UNSUPPORTED_LENGTH:
        case ChangeNickResult::BLOCKED: return TranslateKey::NameRegNotAllowed;
        case ChangeNickResult::ALREADY_TAKEN: return TranslateKey::NameRegTaken;
        case ChangeNickResult::CONNECTION_ERROR:
        case ChangeNickResult::API_ERROR: return TranslateKey::NameRegServerIssue;
        case ChangeNickResult::RATE_LIMITED: return TranslateKey::NameRegTooManyReqs;
        // SUCCESS and NOT_CHANGED end up here; GetErrorMsg turns the missing key into an empty
        // text.
        default: return std::nullopt;
    }
}

// The enum value is the index into the table, so the names must keep the enum's order. A value
// past the nine entries is logged as its number, for example "9".
std::string UserNameDialog::StatusName(ChangeNickResult status) {
    static const char* const kNames[] = {"SUCCESS",          "EMPTY_REQUEST", "UNSUPPORTED_LENGTH",
                                         "BLOCKED",          "ALREADY_TAKEN", "NOT_CHANGED",
                                         "CONNECTION_ERROR", "API_ERROR",     "RATE_LIMITED"};
    const auto i = static_cast<std::size_t>(status);
    return i < std::size(kNames) ? kNames[i] : std::to_string(i);
}

std::string UserNameDialog::GetErrorMsg(ChangeNickResult status) const {
    const auto key = GetErrorKey(status);
    return key ? services_.boxes->Loc().GetLoc(*key) : std::string();
}

// Returns the sanitised name, not the raw input, and writes `reason` only on failure.
std::optional<std::string> UserNameDialog::ValidNick(const std::string& input, ChangeNickResult& reason) {
    std::string nick;
    if (!PlayfabUsernameReg::TrySanitizeIfNotEmpty(input, nick)) {
        reason = ChangeNickResult::EMPTY_REQUEST;
        return std::nullopt;
    }
    const std::size_t length = TextLengthInUnits(nick);
    if (length < kMinNickLength || length > kMaxNickLength) {
        reason = ChangeNickResult::UNSUPPORTED_LENGTH;
        return std::nullopt;
    }
    return nick;
}

// Has three answers: true for a valid name that differs from the current one, false for the
// current name itself, and nullopt for an invalid one. For a player called "Mira", "Mira" gives
// false, "Miro" true, and "Mi" nullopt with UNSUPPORTED_LENGTH. With clearLastError false, an
// earlier result survives valid input.
std::optional<bool> UserNameDialog::CheckInput(const std::string& input, bool clearLastError) {
    if (clearLastError) LastResult.reset();
    UpdateErrorMsg();
    ChangeNickResult reason = ChangeNickResult::EMPTY_REQUEST;
    if (const auto nick = ValidNick(input, reason)) {
        const PlayfabData* user = User();
        const bool hasNick = user && user->PlayfabUserNameAvailable;
        return !hasNick || *nick != user->PlayfabUserName;
    }
    LastResult = NameChangeResult{"", reason};
    UpdateErrorMsg();
    return std::nullopt;
}

// Reads the name from the field, which SendNick has overwritten with the sanitised form it sends.
void UserNameDialog::LogResponse(const NameChangeResult& result) const {
    LogHelper::Debug("Changing nickname to '" + NickInputField->Text() +
                     "' got response: " + StatusName(result.Status) + " [Error: " + result.ErrorDescription + "]");
}

void UserNameDialog::SubscribeToLanguage() {
    // The callback captures `this`, so the scoped subscription is kept in a member and ends with
    // the dialog.
    language_ = services_.boxes->Loc().OnLanguageChanged.SubscribeScoped([this] { UpdateErrorMsg(); });
}

// Null until a player record exists. The pointer leads into the record held by `network`, so ask
// again rather than store it.
PlayfabData* UserNameDialog::User() const {
    return services_.network && services_.network->PlayfabUser ? &*services_.network->PlayfabUser : nullptr;
}

bool UserNameDialog::CheckIfRateLimited() {
    if (!services_.network || !services_.network->Initialized() || !User()) return false;
    std::chrono::system_clock::duration left{};
    if (User()->IsRateLimited(left, services_.Now())) {
        // An existing rate limit result is kept, along with its description.
        if (!LastResult || LastResult->Status != ChangeNickResult::RATE_LIMITED)
            LastResult = NameChangeResult{"", ChangeNickResult::RATE_LIMITED};
        UpdateErrorMsg();
        return true;
    }
    // Once the limit has passed, only its own result is cleared; a refusal such as ALREADY_TAKEN
    // stays visible.
    if (LastResult && LastResult->Status == ChangeNickResult::RATE_LIMITED) {
        LastResult.reset();
        UpdateErrorMsg();
    }
    return false;
}

void UserNameDialog::SendNick(std::function<void(NameChangeResult)> answer) {
    if (const auto& click = services_.boxes->Services().sounds.click) click();
    NickInputField->SetInteractable(false);
    const std::string nick = TalvenStringExt::SanitizeNick(NickInputField->Text());
    // Set without notifying, so the rewrite doesn't count as typing. The field stays locked when
    // this method returns.
    NickInputField->SetTextWithoutNotify(nick);
    LogHelper::Debug("Requesting nickname '" + nick + "' (Length: " + std::to_string(TextLengthInUnits(nick)) + ")");
    if (!services_.nicknames) {
        // Here `answer` runs before SendNick returns, so callers must be ready for it beforehand.
        answer(NameChangeResult{"", ChangeNickResult::CONNECTION_ERROR});
        return;
    }
    // The reply may arrive after the dialog is gone; the handle is then empty and the reply is
    // dropped.
    platform::Handle<platform::Component> self(this);
    services_.nicknames->TryRegisterNick(nick, [self, answer = std::move(answer)](NameChangeResult result) {
        if (self.Get()) answer(std::move(result));
    });
}

void UserNameDialog::DestroyDialog() { platform::SceneObject::Destroy(&Object()); }

}  // namespace scrivora
