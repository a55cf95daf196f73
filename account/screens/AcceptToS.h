#pragma once
// The terms page: the terms of use and the privacy policy must both be accepted; the
// consent to data collection is optional and sets the data-collection setting.
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace scrivora {

class SignUpOrLogin;

class AcceptToS final : public platform::Component {
public:
    SignUpOrLogin* SignUpHost = nullptr;
    platform::Toggle* AcceptToSToggle = nullptr;
    platform::Toggle* AcceptPPToggle = nullptr;
    platform::Toggle* AcceptDataToggle = nullptr;
    platform::Button* ButtonAccept = nullptr;
    platform::SceneObject* DataCollection = nullptr;

    void SetUp();
    void Validate(bool changed = true);
    // For young players: no consent asked, none given.
    void SetYoung();
    void Submit();
    void Back();
};

}  // namespace scrivora
