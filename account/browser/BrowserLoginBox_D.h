#pragma once
// The desktop browser-login box: it opens on the prompt, and the player starts the attempt
// with the start button.
#include "account/browser/BrowserLoginBox.h"

namespace scrivora {

class BrowserLoginBox_D final : public BrowserLoginBox {
public:
    using BrowserLoginBox::BrowserLoginBox;
    void ConfigureForPromptUser() override;

protected:
    void OnShow() override { ConfigureForPromptUser(); }
};

}  // namespace scrivora
