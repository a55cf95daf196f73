#pragma once
// The phone browser-login box: it starts the attempt as soon as it opens. The prompt shows
// only after the player acknowledged an error; its start button then retries.
#include "account/browser/BrowserLoginBox.h"

namespace scrivora {

class BrowserLoginBox_M final : public BrowserLoginBox {
public:
    using BrowserLoginBox::BrowserLoginBox;
    void ConfigureForPromptUser() override;

protected:
    void OnShow() override { StartLogin(); }
};

}  // namespace scrivora
