#pragma once
// A plain menu for the end-to-end tests that drive lobby screens by clicks: Host (a
// public lobby) and Join by code (a room code field and its button), registered under the
// menu's scene name by the test's peers.
#include <functional>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputSource.h"

namespace scrivora {

struct TestMenuActions {
    std::function<void()> host;
    std::function<void(const std::string& roomCode)> joinByCode;
    // Scripted input for tests; none: the window's input.
    platform::Input* input = nullptr;
    platform::InputSource* inputSource = nullptr;
};

struct TestMenu {
    platform::Button* host = nullptr;
    platform::Button* join = nullptr;
    platform::InputField* code = nullptr;
};

TestMenu BuildTestMenu(platform::Runtime& runtime, TestMenuActions actions);

}  // namespace scrivora
