#pragma once
// The lobby's gifting picker: opened from a lobby player's slot, it asks the backend what
// that player owns, marks the tiles by the recipient's ownership, selects the first
// character they lack (a random one when they own all) and gifts the previewed entry with
// one's own ink through the gift manager's confirmation. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "account/GiftTypes.h"
#include "cosmetics/pickers/AvatarSelection.h"

namespace scrivora {

class GiftManager;
class IGiftConnector;

class CharacterPreviewGiftingLobby final : public CharacterPreview {
public:
    using CharacterPreview::CharacterPreview;

    bool IsGiftingContext() const override { return true; }
    // The purchase button serves as the gift button.
    void SetGiftAvailable(bool isActive, bool isEnabled);
};

class LobbyGiftingAvatarSelectionManager final : public AvatarSelectionManager {
public:
    static constexpr int kStartFrames = 60;

    LobbyGiftingAvatarSelectionManager(ShopContext& context, IGiftConnector& connector)
        : AvatarSelectionManager(context), connector_(connector) {}

    platform::Handle<CharacterPreviewGiftingLobby> CharPreview;
    platform::Handle<scrivora::GiftManager> GiftManager;
    // Optional: the open wait prompt's closer; none while none is open.
    OptionalHook<void()> cancelWaitPrompt;
    std::string targetNick;

    bool IsGiftingContext() const override { return true; }
    void OnCharChange(const CharacterObject* character) override;

    void Show(const std::string& nick);
    void ClickGift();
    const std::vector<std::string>& RecipientOwnedCharIds() const { return _recipientOwnedCharIds; }

protected:
    void OnCreated() override;
    void OnStarted() override { StartStep(StartUp()); }
    void OnDestroyed() override;

private:
    platform::TimedStep StartUp();
    void ShowRecipientInventory(const std::vector<std::string>& ids);
    void CloseWait();
    void Info(GiftRecipientStatus status);
    bool RecipientOwns(const CharacterObject* entry) const;

    IGiftConnector& connector_;
    std::vector<std::string> _recipientOwnedCharIds;
};

}  // namespace scrivora
