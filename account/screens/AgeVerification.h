#pragma once
// The age page: a birth year and a month. Only a player older than 13 (days since the
// first of the birth month, divided by 365) goes on to the terms page; the year is written
// to the backend then. A younger player is told and sent back; no age is stored.
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

namespace scrivora {

class AcceptToS;
class SignUpOrLogin;

class AgeVerification final : public platform::Component {
public:
    SignUpOrLogin* SignUpHost = nullptr;
    platform::Button* SubmitButton = nullptr;
    platform::InputField* Year = nullptr;
    platform::Dropdown* Month = nullptr;  // 0-11 January to December; above: no month
    AcceptToS* AcceptToSPage = nullptr;
    int UserYear = 0;
    bool UserOldEnough = false;

    void SetUp();
    void Validate();
    void VerifyAge();
    void Submit();
    void Back();

protected:
    void OnEnabled() override;
};

}  // namespace scrivora
