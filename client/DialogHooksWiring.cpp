// Fills the dialog manager's account and character hooks: the confirmation resend, logout-and-quit,
// and catalogue portraits for gift cards.
#include "client/DialogHooksWiring.h"

#include "app/dialogs/ReceiveGiftDialogue.h"
#include "client/LobbyCharacterPictures.h"
#include "client/OnlineServices.h"
#include "platform/ui/Image.h"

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

// The character's portrait from the catalogue when the gift brings no picture of its own;
// animations are remembered only (a still picture has none).
class PortraitCharacterDisplay final : public CharacterDisplay {
public:
    PortraitCharacterDisplay(platform::Image* image, std::shared_ptr<const LobbyCharacterPictures> pictures)
        : image_(image), pictures_(std::move(pictures)) {}
    void SetCharacter(const DialogCharacter& character, const std::string&) override {
        if (image_ == nullptr) return;
        auto sprite = character.sprite ? character.sprite : pictures_->Portrait(character.catalogueId);
        if (sprite) image_->SetSprite(std::move(sprite));
    }
    void PlayAnimation(const std::string&, bool, bool) override {}

private:
    platform::Image* image_;
    std::shared_ptr<const LobbyCharacterPictures> pictures_;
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

void ConnectGiftCharacterDisplay(DialogServices& dialogs, std::shared_ptr<const CharacterCatalogue> catalogue,
                                 const std::filesystem::path& assets) {
    if (!catalogue) return;  // no catalogue: the box's own picture display
    auto pictures = std::make_shared<const LobbyCharacterPictures>(std::move(catalogue), assets);
    dialogs.makeCharacterDisplay = [pictures](platform::SceneObject& holder) -> std::unique_ptr<CharacterDisplay> {
        return std::make_unique<PortraitCharacterDisplay>(holder.GetComponent<platform::Image>(), pictures);
    };
}

}  // namespace scrivora
