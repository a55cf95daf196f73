// Fills the dialog manager's account and character hooks: the confirmation resend, logout-and-quit,
// and catalogue portraits for gift cards.
#include "client/DialogHooksWiring.h"

#include "app/dialogs/ReceiveGiftDialogue.h"
#include "catalogue/CharacterDictionary.h"
#include "client/OnlineServices.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "ui/characters/CharacterViews.h"

namespace scrivora {

namespace {

MailResendResult FromRegistration(PlayfabMailRegistration::ResendResult result) {
    switch (result) {
        case PlayfabMailRegistration::ResendResult::Mail_Sent: return MailResendResult::Mail_Sent;
        case PlayfabMailRegistration::ResendResult::No_Address_Available: return MailResendResult::No_Address_Available;
        case PlayfabMailRegistration::ResendResult::Already_Verified: return MailResendResult::Already_Verified;
        case PlayfabMailRegistration::ResendResult::Server_Error: break;
    }
    return MailResendResult::Server_Error;
}

// The catalogue's character placed by the client's views when the gift brings no picture
// of its own. The views play only the game's own animations: the box's named ones (the
// event bundle's) leave the idle one running.
class PlacedCharacterDisplay final : public CharacterDisplay {
public:
    PlacedCharacterDisplay(platform::SceneObject& holder, ICharacterViews& views) : holder_(&holder), views_(&views) {}
    void SetCharacter(const DialogCharacter& character, const std::string&) override {
        platform::SceneObject* holder = holder_.Get();
        if (holder == nullptr) return;
        auto* image = holder->GetComponent<platform::Image>();
        if (character.sprite) {
            if (image != nullptr) {
                image->SetSprite(character.sprite);
                image->color.a = 1;
            }
            if (platform::SceneObject* placed = holder->FindChild("AnimatedCharacter")) placed->SetActive(false);
            return;
        }
        views_->PlaceCharacter(*holder, character.catalogueId, CharacterAnim::Idle);
        // The placed character stands on the box in place of the blank picture.
        const platform::SceneObject* placed = holder->FindChild("AnimatedCharacter");
        if (image != nullptr && placed != nullptr && placed->ActiveSelf()) image->color.a = 0;
    }
    void PlayAnimation(const std::string&, bool, bool) override {}

private:
    platform::Handle<platform::SceneObject> holder_;
    ICharacterViews* views_;
};

}  // namespace

void ConnectAccountDialogs(DialogServices& dialogs, std::function<OnlineServices*()> online,
                           platform::Runtime& runtime) {
    dialogs.resendConfirmationMail = [online](std::function<void(MailResendResult)> done) {
        OnlineServices* services = online();
        if (services == nullptr || !services->network.Initialized()) return false;
        services->mailRegistration.ResendConfirmationMail(
            [done = std::move(done)](PlayfabMailRegistration::ResendResult result) {
                if (done) done(FromRegistration(result));
            });
        return true;
    };
    dialogs.logoutAndQuit = [online, &runtime] {
        OnlineServices* services = online();
        if (services == nullptr) return;
        services->login.LogoutAndQuit(services->network.PlayfabUser.has_value(), [&runtime] { runtime.RequestQuit(); });
    };
}

void ConnectGiftCharacterDisplay(DialogServices& dialogs, ICharacterViews* views) {
    if (views == nullptr) return;  // no characters: the box's own picture display
    dialogs.makeCharacterDisplay = [views](platform::SceneObject& holder) -> std::unique_ptr<CharacterDisplay> {
        return std::make_unique<PlacedCharacterDisplay>(holder, *views);
    };
}

void ConnectReportCharacter(DialogServices& dialogs, CharacterDictionary* characters, ICharacterViews* views) {
    if (characters == nullptr || views == nullptr) return;
    dialogs.freeCharacterSprite = [characters,
                                   views](const std::string& nick) -> std::shared_ptr<const platform::Sprite> {
        const CharacterObject* character = characters->GetFreeCharFromUsername(nick);
        return character != nullptr ? views->HeadSprite(character->PlayfabCatalogID) : nullptr;
    };
}

}  // namespace scrivora
