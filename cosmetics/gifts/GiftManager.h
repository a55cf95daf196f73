#pragma once
// Giving a character or skin, bought with one's own ink, to another player named by
// nickname. The shop's prompt (ShopGiftManager) and the lobby's gifting picker end in the
// same confirmation and gift step (GiftManager): a confirmation with the price, a wait box
// while the backend checks and transfers, and a result message. Who may receive what is
// the gift connector's decision. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "account/GiftTypes.h"
#include "app/text/TranslateKey.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class CharacterObject;
class CharacterShopLoader;
class IGiftConnector;
class ShopContext;
class TransactionConfirmDialogue;

namespace platform {
class InputField;
class Label;
}  // namespace platform

class GiftManager : public platform::Component {
public:
    GiftManager(ShopContext& context, IGiftConnector& connector) : context_(context), giftConnector(connector) {}

    platform::Handle<TransactionConfirmDialogue> ConfirmDialogue;

    // The UI text key of a failed check or gift.
    static TranslateKey GetErr(GiftRecipientStatus status);
    std::string ErrText(GiftRecipientStatus status) const;

    void OpenGiftConfirmDialogue(const std::string& nick, const CharacterObject* entry,
                                 std::function<void()> onSuccess);
    bool GiftRunning() const { return static_cast<bool>(cancelWait); }

protected:
    virtual void OnGiftResultComplete(GiftRecipientStatus) {}
    void InfoBox(const std::string& text) const;

    ShopContext& context_;
    IGiftConnector& giftConnector;

private:
    void Confirm(const std::string& nick, const CharacterObject* entry);
    void OnResult(GiftRecipientStatus status, const std::string& nick, const CharacterObject* entry);

    // Optional: the open wait box's closer and the sent gift's follow-up; none between gifts.
    OptionalHook<void()> cancelWait;
    OptionalHook<void()> _onSuccess;
    std::int32_t _inkToDeduct = 0;
};

// The shop's recipient prompt: a speech bubble under the preview with a nickname input.
class ShopGiftManager final : public GiftManager {
public:
    using GiftManager::GiftManager;

    platform::Handle<CharacterShopLoader> Loader;
    platform::Handle<platform::SceneObject> GiftSpeechBubble;
    platform::Handle<platform::Label> InfoMsg;
    platform::Handle<platform::InputField> NickInput;
    const CharacterObject* toGiftChar = nullptr;
    std::string recipient;

    void OpenSpeechBubble();
    void CloseSpeechBubble();
    void CheckRecipient();

protected:
    void OnGiftResultComplete(GiftRecipientStatus) override;

private:
    // Optional: the recipient check's wait box closer; none while no check runs.
    OptionalHook<void()> cancelCheckWait_;
};

}  // namespace scrivora
