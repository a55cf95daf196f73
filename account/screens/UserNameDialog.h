#pragma once
// What the two nickname dialogs share: the error line for a result, the input, the last
// result (the dialog's whole error state) and the rules of a valid nickname (3 to 12
// characters after sanitising). The dialogs are boxes of the dialog manager
// (InstallNicknameDialogs) and destroy themselves when done.
#include <optional>
#include <string>

#include "account/PlayfabUsernameReg.h"
#include "account/screens/AccountScreenServices.h"
#include "app/text/TranslateKey.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace scrivora {

class PlayfabData;

class UserNameDialog : public platform::Component {
public:
    using ChangeNickResult = PlayfabUsernameReg::ChangeNickResult;
    using NameChangeResult = PlayfabUsernameReg::NameChangeResult;
    static constexpr std::size_t kMinNickLength = 3;
    static constexpr std::size_t kMaxNickLength = 12;

    explicit UserNameDialog(AccountScreenServices services) : services_(std::move(services)) {}

    platform::Label* ErrorMsgTMP = nullptr;
    platform::SceneObject* NickInputFieldGO = nullptr;
    platform::InputField* NickInputField = nullptr;
    std::optional<NameChangeResult> LastResult;

    // The text reference of a result's error line (TranslateKey), or none for no text.
    static std::optional<TranslateKey> GetErrorKey(ChangeNickResult status);
    std::string GetErrorMsg(ChangeNickResult status) const;
    static std::string StatusName(ChangeNickResult status);
    static bool IsSuccessResponse(ChangeNickResult status) {
        return status == ChangeNickResult::SUCCESS || status == ChangeNickResult::NOT_CHANGED;
    }
    // The nickname as it would be registered; none when blank (EMPTY_REQUEST) or of a wrong
    // length (UNSUPPORTED_LENGTH), with the reason in `reason`.
    static std::optional<std::string> ValidNick(const std::string& input, ChangeNickResult& reason);

protected:
    void SubscribeToLanguage();
    virtual void UpdateErrorMsg() = 0;
    // The rate check of a validation: true while the player may not rename (LastResult
    // then holds RATE_LIMITED).
    bool CheckIfRateLimited();
    // The input check both dialogs run after an edit: clears the last error when asked, then
    // either answers whether the valid nickname differs from the registered one, or records
    // why the input is invalid (LastResult) and answers none.
    std::optional<bool> CheckInput(const std::string& input, bool clearLastError);
    void LogResponse(const NameChangeResult& result) const;
    PlayfabData* User() const;
    void SendNick(std::function<void(NameChangeResult)> answer);
    void DestroyDialog();

    AccountScreenServices services_;

private:
    platform::Event<>::Scoped language_;
};

}  // namespace scrivora
