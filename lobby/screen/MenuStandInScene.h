#pragma once
// Stands for the main menu until it exists: a plain screen that says so, with Host (a
// public lobby) and Join by code (a room code field and its button). Registered under the
// menu's scene name by the root; the real main menu replaces it.
#include <functional>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputSource.h"

namespace scrivora {

struct MenuStandInActions {
    std::function<void()> host;
    std::function<void(const std::string& roomCode)> joinByCode;
    // Scripted input for tests; none: the window's input.
    platform::Input* input = nullptr;
    platform::InputSource* inputSource = nullptr;
};

struct MenuStandIn {
    platform::Button* host = nullptr;
    platform::Button* join = nullptr;
    platform::InputField* code = nullptr;
};

MenuStandIn BuildMenuStandIn(platform::Runtime& runtime, MenuStandInActions actions);

}  // namespace scrivora
