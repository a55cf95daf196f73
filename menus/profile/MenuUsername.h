#pragma once
// The nickname area of the main menu: the nickname, the trust rank with its explanation
// and the button that opens the nickname change dialog. CanChangeNickname tells the
// change dialog whether the rate limit allows a change now.
#include <cstdint>

#include "menus/profile/ProfileServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Label.h"

namespace scrivora {

class MenuUsername final : public platform::Component {
public:
    explicit MenuUsername(ProfileServices services) : services_(std::move(services)) {}

    platform::Handle<platform::Label> NameChangePrevNick;
    platform::Handle<platform::SceneObject> TrustIcon;
    platform::Handle<platform::Label> Explanation;
    // Whether the rate limit allows a change now, for this menu's change dialog.
    bool CanChangeNickname = false;

    void Click();
    void InitNameChangeSection();
    void SetIconAndTrust(std::uint8_t rank);
    void RefreshTrustScoreText();

    bool RegisteredLoginListener = false;
    bool RegisteredNameChangeListener = false;

protected:
    void OnStarted() override { StartStep(Start()); }
    void OnDisabled() override;

private:
    platform::TimedStep Start();

    ProfileServices services_;
    std::uint8_t lastRank_ = TrustRanks::kNoRank;
    platform::Event<>::Scoped loginEnd_, nameChanged_, languageChanged_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~MenuUsername() override { *alive_ = false; }
};

}  // namespace scrivora
